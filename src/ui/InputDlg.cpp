/*
 * Asks for one text above the soft keys. The constructor places the field once from the canvas
 * size; show() then empties it, wraps the prompt and puts in the caller's command. While the
 * dialog is open, a key goes to the field first and to Dialog second, and paint() draws frame,
 * prompt and field in that order.
 */
#include "ui/InputDlg.h"

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace qel {

InputDlg::InputDlg() : tfInput(std::make_shared<TField>()) {
  const auto& c = GameCanvas::st();
  const int item = mScreen::st().ITEM_HEIGHT;
  padLeft = c.w < 177 ? 10 : 40;
  tfInput->x = padLeft + 10;
  // The item height cancels out at the bottom edge: h - item - 43 + item + 2 is h - 41.
  tfInput->y = c.h - item - 43;
  tfInput->width = c.w - 2 * (padLeft + 10);
  tfInput->height = item + 2;
  tfInput->isFocus = true;
  right = tfInput->cmdClear;
}

void InputDlg::show(const std::string& prompt, std::shared_ptr<Command> ok, int type) {
  guard("InputDlg.show", [&] {
    auto& c = GameCanvas::st();
    tfInput->setText("");
    tfInput->inputType = type;
    // The field takes typed text at once, whatever the last prompt's taps left, and keeps it
    // when the tap that opened the prompt ends.
    tfInput->takeFocus();
    info = mFont::tahoma_8b().wrapText(prompt, c.w - 2 * padLeft);
    GameCanvas::gI();
    left = std::make_shared<Command>(mResources::t().closePopupCaption, c.instance, 8882);
    center = std::move(ok);
    right = tfInput->cmdClear;
    placeInputKeys();
    // Making the dialog current is the last step, so a throw in a step above never opens it half
    // prepared.
    c.currentDialog = shared_from_this();
  });
}

void InputDlg::keyPress(int keyCode) {
  tfInput->handleKey(keyCode);
  Dialog::keyPress(keyCode);
}

void InputDlg::update() {
  tfInput->update(releaseOnSoftKey());
  Dialog::update();
}

void InputDlg::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  const int y0 = c.h - 77 - mScreen::st().cmdH;
  const int frameW = c.w - 2 * padLeft;
  Paint::paintFrame(padLeft, y0, frameW, 69, g);
  const mFont& font = mFont::tahoma_8b();
  int y = y0 + 20 - font.fontHeight;
  for (const std::string& line : info) {
    font.drawString(g, line, padLeft + frameW / 2, y, mFont::kAlignCentre);
    y += font.fontHeight;
  }
  tfInput->paint(g);
  Dialog::paint(g);
}

}  // namespace qel
