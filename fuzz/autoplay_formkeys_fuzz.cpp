// Any sequence of keys, typed characters, pointer presses, drags and releases, frames, paints,
// message boxes and commands into an open settings form (the 11-field cave form, the thresholds
// form, a name list, the ring-order form, the lucky-draw bot form or the shop bot form, chosen by
// the first byte).
// No failure may escape; the list's scroll stays within its bounds; at most one field is
// focused, and it is the form's focused field.
//
// Input: the form byte, then operations of an operation byte and its arguments (big-endian).
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzHome.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormSellPro.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/mScreen.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace {

using namespace qel;

std::shared_ptr<BaseForm> openForm(int which) {
  switch (which % 6) {
    case 0: return BaseForm::open<FormHD>();
    case 1: return BaseForm::open<FormKichYen>();
    case 3: return BaseForm::open<FormNTGT>();
    case 4: return FormThueBotVXMM::show();
    case 5: return BaseForm::open<FormSellPro>();
    default: return BaseForm::open<FormListPk>();
  }
}

void check(const BaseForm& f) {
  if (f.scrollY > 0 || f.scrollY < -f.maxScrollY) std::abort();
  int focused = 0;
  for (const auto& field : f.allFields) {
    if (!field->isFocused) continue;
    ++focused;
    if (field != f.focusedField) std::abort();
  }
  if (focused > 1 || (f.focusedField && focused == 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(5);
  static RecordingBatch batch(240, 300);
  static Graphics context(&batch);
  static mGraphics g(&context);
  SlotScope scope(slot);
  static bool ready = [] {
    fuzz::useOwnHome();
    Display::setZoomLevel(1);
    mFont::reload();
    Res::init();
    MotherCanvas::gI().zoomLevel = 1;
    mScreen::st().cmdH = 26;
    auto& c = GameCanvas::st();
    c.instance = std::make_shared<GameCanvas>();
    c.isTouch = true;
    c.w = 240, c.h = 300, c.hw = 120, c.hh = 150;
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  auto& c = GameCanvas::st();
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.isPointerDown = c.isPointerJustRelease = c.isPointerClick = false;
  std::shared_ptr<BaseForm> form = openForm(data[0]);
  ByteReader in(reinterpret_cast<const int8_t*>(data + 1), size - 1);
  try {
    for (int ops = 0; ops < 2000; ++ops) {
      const int op = in.readUnsignedByte() % 12;
      switch (op) {
        case 0:
        case 1: GameCanvas::keyPressed(in.readShort()); break;
        case 2: MotherCanvas::gI().keyPressed(in.readShort()); break;
        case 3: GameCanvas::charTyped(static_cast<char32_t>(in.readUnsignedShort())); break;
        case 4: MotherCanvas::gI().pointerPressed(in.readShort(), in.readShort()); break;
        case 5: MotherCanvas::gI().pointerDragged(in.readShort(), in.readShort()); break;
        case 6: MotherCanvas::gI().pointerReleased(in.readShort(), in.readShort()); break;
        case 7:
        case 8:
          if (std::shared_ptr<Dialog> d = c.currentDialog) d->update();
          break;
        case 9:
          batch.clear();
          batch.begin();
          if (std::shared_ptr<Dialog> d = c.currentDialog) d->paint(g);
          batch.end();
          break;
        case 10: form->startOKDlg(in.readByte() & 1 ? "a\nb\nc" : ""); break;
        default:
          // A Save or a Close took the form away: the next one opens.
          if (c.currentDialog != form) form = openForm(in.readUnsignedByte());
          break;
      }
      check(*form);
    }
  } catch (const GameError&) {
    // The end of the input.
  }
  c.currentDialog.reset();
  return 0;
}
