/*
 * Runs a prompt with two text fields, one of which takes the keys at a time. layOut() places the
 * fields beside their labels, show() sets the prompt and commands and makes the dialog current,
 * and keyPress(), update() and paint() then work on what those two left. The focus index is the
 * master value: update() derives both isFocus flags and the right soft key from it.
 */
#include "ui/Input2Dlg.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"

namespace qel {

namespace {

bool inBox(const TField& f, int px, int py) {
  return f.x <= px && px <= f.x + f.width && f.y <= py && py <= f.y + f.height;
}

}  // namespace

Input2Dlg::Input2Dlg() : tfInput(std::make_shared<TField>()), tfInput2(std::make_shared<TField>()) {
  padLeft = GameCanvas::st().w < 177 ? 10 : 40;
}

void Input2Dlg::layOut(const std::string& label1, const std::string& label2) {
  const auto& c = GameCanvas::st();
  const int item = mScreen::st().ITEM_HEIGHT;
  const mFont& font = mFont::tahoma_8b();
  titleLenght = std::max(font.getWidth(label1), font.getWidth(label2));
  padLeft = c.w < 177 ? 10 : 40;
  focus = 0;
  // Both fields start right of the wider label. On a canvas 320 wide with padLeft 40 and a label
  // width of 50, x is 100 and the width 320 - 80 - 50 - 20 = 170, so a field ends at 270, 10
  // pixels inside the frame.
  for (TField* f : {tfInput.get(), tfInput2.get()}) {
    f->x = padLeft + titleLenght + 10;
    f->width = c.w - 2 * padLeft - titleLenght - 20;
    f->height = item + 2;
  }
  tfInput->y = c.h - 2 * item - 50;
  tfInput->isFocus = true;
  tfInput->label = label1;
  tfInput2->y = c.h - item - 43;
  tfInput2->label = label2;
  right = tfInput->cmdClear;
}

// The focus index is reset in layOut(), not here: showing again without a new layout opens on the
// field used last.
void Input2Dlg::show(const std::string& prompt, std::shared_ptr<Command> l,
                     std::shared_ptr<Command> c, int type1, int type2) {
  auto& cv = GameCanvas::st();
  tfInput->setText("");
  tfInput->inputType = type1;
  tfInput2->setText("");
  tfInput2->inputType = type2;
  info = mFont::tahoma_8b().wrapText(prompt, cv.w - 3 * padLeft);
  line = static_cast<int>(info.size());
  left = std::move(l);
  center = std::move(c);
  // The focused field takes typed text at once, before the first update, and keeps it when the
  // tap that opened the dialog ends.
  tfInput->isFocus = tfInput2->isFocus = false;
  focused().takeFocus();
  cv.currentDialog = shared_from_this();
}

void Input2Dlg::keyPress(int keyCode) {
  focused().handleKey(keyCode);
  Dialog::keyPress(keyCode);
}

void Input2Dlg::update() {
  auto& c = GameCanvas::st();
  if (c.keyPressedz[2]) focus = 0;
  if (c.keyPressedz[8]) focus = 1;
  tfInput->isFocus = focus == 0;
  tfInput2->isFocus = focus != 0;
  right = focused().cmdClear;
  focused().update(releaseOnSoftKey());
  // A tap changes the index after the flags were set, so the flags follow on the next update.
  if (c.isTouch && c.isPointerJustRelease && c.isPointerClick) {
    if (inBox(*tfInput, c.px, c.py))
      focus = 0;
    else if (inBox(*tfInput2, c.px, c.py))
      focus = 1;
  }
  placeInputKeys();
  Dialog::update();
}

void Input2Dlg::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  const int cmdH = mScreen::st().cmdH;
  // The frame's bottom edge stays at h - 5 - cmdH, and a further prompt line raises its top by 13.
  Paint::paintLinesFrame(g, padLeft, c.h - 85 - cmdH - 13 * line, c.w - 2 * padLeft, 13 * line + 80,
                         info, nullptr);
  const mFont& font = mFont::tahoma_8b();
  for (TField* f : {tfInput.get(), tfInput2.get()}) {
    font.drawString(g, f->label + ": ", f->x - titleLenght - 5, f->y + 5, mFont::kAlignLeft);
    f->paint(g);
    g.setClip(0, 0, c.w, c.h);
  }
  Dialog::paint(g);
}

}  // namespace qel
