#pragma once
// Fixtures of the widget tests: a bound and locked slot with a canvas of a chosen size at zoom
// level 1, a recording drawing context, pointer and key events delivered as the window delivers
// them, and listeners that record what they are given.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/mScreen.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"
#include "ui/Command.h"
#include "ui/IActionListener.h"
#include "ui/Paint.h"

namespace qel::test {

// Records every action with its argument.
class ActionLog : public IActionListener {
 public:
  struct Entry {
    int id;
    std::any p;
  };
  void perform(int idAction, std::any p) override { entries.push_back({idAction, std::move(p)}); }
  std::vector<int> ids() const {
    std::vector<int> v;
    for (const Entry& e : entries) v.push_back(e.id);
    return v;
  }
  std::vector<Entry> entries;
};

// A screen that records the keys that reach it.
class KeyScreen : public mScreen {
 public:
  void keyPress(int keyCode) override { keys.push_back(keyCode); }
  std::vector<int> keys;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::setZoomLevel(1);
    Display::setSize(480, 640);
    static bool fontsBuilt = false;
    if (!fontsBuilt) {
      mFont::reload();
      fontsBuilt = true;
    }
    scope_ = std::make_unique<SlotScope>(slot);
    Res::init();
    MotherCanvas::gI().zoomLevel = 1;
    mScreen::st().cmdH = 26;
    auto& c = GameCanvas::st();
    c.instance = std::make_shared<GameCanvas>();
    c.isTouch = true;
    setCanvasSize(240, 320);
    batch.begin();
  }
  void TearDown() override {
    batch.end();
    scope_.reset();
  }

  GameCanvasState& canvas() { return GameCanvas::st(); }

  // Pointer events as the window delivers them (zoom level 1).
  void press(int x, int y) { MotherCanvas::gI().pointerPressed(x, y); }
  void drag(int x, int y) { MotherCanvas::gI().pointerDragged(x, y); }
  void release(int x, int y) { MotherCanvas::gI().pointerReleased(x, y); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  // A key of the window's keyboard: its game code, then the character it types (if any).
  void windowKey(int code, char32_t typed = 0) {
    MotherCanvas::gI().keyPressed(code);
    if (typed) MotherCanvas::gI().charTyped(typed);
  }

  // The text marks painted, in order.
  std::vector<Recorded> texts() const {
    std::vector<Recorded> v;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text) v.push_back(r);
    return v;
  }
  const Recorded* textMark(const std::string& text) const {
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text && r.text == text) return &r;
    return nullptr;
  }
  // Quads drawn with the texture of a picture.
  std::vector<Recorded> quadsOf(const std::shared_ptr<Image>& img) const {
    std::vector<Recorded> v;
    if (!img || !img->texture) return v;
    for (const Recorded& r : batch.quads())
      if (r.texture == img->texture) v.push_back(r);
    return v;
  }

  ProcessStateScope process;  // the display put back, no fonts of another zoom
  TempHome home;
  Slot slot{0};
  RecordingBatch batch{480, 640};
  Graphics context{&batch};
  mGraphics g{&context};

 private:
  std::unique_ptr<SlotScope> scope_;
};

}  // namespace qel::test
