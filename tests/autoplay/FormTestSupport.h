#pragma once
// Fixtures of the settings-form tests: a bound and locked slot with a canvas of 240 x 300 game
// pixels at a chosen zoom level, a recording drawing context, the pointer and keys delivered as
// the window delivers them, one frame of the current dialog, and readers of what was painted,
// bubbled and shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/forms/BaseForm.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/mScreen.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/Texture.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "support/TestSupport.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Effect2.h"

namespace qel::test {

// The bubbles over the own character, oldest first, their lines joined by blanks.
inline std::vector<std::string> ownBubbles() {
  std::vector<std::string> out;
  for (const auto& e : Effect2::st().vEffect2.snapshot()) {
    auto b = std::dynamic_pointer_cast<ChatPopup>(e);
    if (!b) continue;
    std::string text;
    for (const std::string& line : b->says) text += (text.empty() ? "" : " ") + line;
    out.push_back(text);
  }
  return out;
}

class FormFixture {
 public:
  static constexpr int kW = 240, kH = 300;

  explicit FormFixture(int zoom = 1) : zoom(zoom), batch(kW * zoom, kH * zoom) {
    Display::setZoomLevel(zoom);
    Display::setSize(kW * zoom, kH * zoom);
    // The fonts are built for the zoom level in force.
    static int fontsFor = 0;
    if (fontsFor != zoom) {
      mFont::reload();
      fontsFor = zoom;
    }
    scope_ = std::make_unique<SlotScope>(slot);
    Res::init();
    MotherCanvas::gI().zoomLevel = zoom;
    mScreen::st().cmdW = 70;
    mScreen::st().cmdH = 26;
    auto& c = GameCanvas::st();
    c.instance = std::make_shared<GameCanvas>();
    c.isTouch = true;
    setCanvasSize(kW, kH);
    batch.begin();
  }
  ~FormFixture() { batch.end(); }

  GameCanvasState& canvas() { return GameCanvas::st(); }
  std::shared_ptr<Dialog> current() { return canvas().currentDialog; }

  // One frame of the current dialog, as the canvas runs it.
  void frame() {
    if (std::shared_ptr<Dialog> d = canvas().currentDialog) d->update();
  }
  // The pointer in game pixels, as the window delivers it.
  void press(int x, int y) { MotherCanvas::gI().pointerPressed(x * zoom, y * zoom); }
  void drag(int x, int y) { MotherCanvas::gI().pointerDragged(x * zoom, y * zoom); }
  void release(int x, int y) { MotherCanvas::gI().pointerReleased(x * zoom, y * zoom); }
  // A tap: the press and the release, each seen by a frame.
  void tap(int x, int y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
  }
  // A game key code as the on-screen keyboard delivers it (no character follows).
  void code(int keyCode) { GameCanvas::keyPressed(keyCode); }
  // A key of the window's keyboard: its code, then the character it types (0: none).
  void windowKey(int keyCode, char32_t typed = 0) {
    MotherCanvas::gI().keyPressed(keyCode);
    if (typed) MotherCanvas::gI().charTyped(typed);
  }
  // Text typed on the window's keyboard, a key per character (ASCII).
  void typeText(const std::string& text) {
    for (char ch : text) {
      int keyCode = ch;
      if (ch >= 'A' && ch <= 'Z') keyCode = ch - 'A' + 'a';
      windowKey(keyCode, static_cast<char32_t>(ch));
    }
  }

  // The current dialog painted afresh.
  void paint() {
    batch.clear();
    if (std::shared_ptr<Dialog> d = canvas().currentDialog) d->paint(g);
  }
  // Quads of the colour 0xRRGGBB, their bounds in game pixels.
  std::vector<RectF> rectsOf(int rgb) {
    context.setColor(rgb);
    const std::shared_ptr<Texture> tex = context.colorTexture();
    std::vector<RectF> out;
    for (const Recorded& r : batch.quads())
      if (r.texture == tex) {
        RectF b = r.bounds();
        out.push_back({b.x / zoom, b.y / zoom, b.w / zoom, b.h / zoom});
      }
    return out;
  }
  bool filled(int rgb, float x, float y, float w, float h) {
    for (const RectF& r : rectsOf(rgb))
      if (r.x == x && r.y == y && r.w == w && r.h == h) return true;
    return false;
  }
  // An outline of the box (the lines one device pixel wide): its top and right edges.
  bool outlined(int rgb, float x, float y, float w, float h) {
    const float px = 1.0f / static_cast<float>(zoom);
    bool top = false, rightEdge = false;
    for (const RectF& r : rectsOf(rgb)) {
      top = top || (r.x == x && r.y == y && r.w == w && r.h == px);
      rightEdge = rightEdge || (r.x == x + w && r.y == y && r.w == px && r.h == h + px);
    }
    return top && rightEdge;
  }
  // The text marks of a text, in paint order.
  std::vector<Recorded> textMarks(const std::string& text) const {
    std::vector<Recorded> out;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text && r.text == text) out.push_back(r);
    return out;
  }

  std::vector<std::string> bubbles() { return ownBubbles(); }
  // The standard dialogs asked for since the last call ("OK:<text>", "END", ...).
  std::vector<std::string> dialogs() {
    std::vector<std::string> out = canvas().dialogLog;
    canvas().dialogLog.clear();
    return out;
  }

  const int zoom;
  TempHome home;
  Slot slot{0};
  RecordingBatch batch;
  Graphics context{&batch};
  mGraphics g{&context};

 private:
  std::unique_ptr<SlotScope> scope_;
};

}  // namespace qel::test
