#include "ui/MsgDlg.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"
#include "ui/TextCut.h"

namespace qel {

MsgDlg::MsgDlg() : padLeft(GameCanvas::st().w >= 177 ? 30 : 10) {}

int MsgDlg::mostLines() {
  const auto& cv = GameCanvas::st();
  return std::max(1, (cv.h - kBottomGap - kTextPad) / mFont::tahoma_8b().fontHeight);
}

void MsgDlg::setInfo(const std::string& text, std::shared_ptr<Command> l,
                     std::shared_ptr<Command> c, std::shared_ptr<Command> r) {
  const auto& cv = GameCanvas::st();
  const int wrapWidth = cv.w - 2 * padLeft - 40;
  const size_t most = static_cast<size_t>(mostLines());
  // A text taller than the screen shows the lines that fit, laid out once here. Every shown
  // character is at least a pixel wide, so the lines that fit come from this much of the text.
  const size_t enough = most * static_cast<size_t>(std::max(wrapWidth, 0) + 2);
  info = mFont::tahoma_7b_white().wrapText(firstCodePoints(text, enough), wrapWidth);
  if (info.size() > most) info.resize(most);
  left = std::move(l);
  center = std::move(c);
  right = std::move(r);
  const int hw = cv.w / 2, y = cv.h - 26;
  if (center) {
    place(center, hw - 35, y);
    place(left, hw - 115, y);
    place(right, hw + 45, y);
  } else {
    place(left, hw - 80, y);
    place(right, hw + 10, y);
  }
  isWait = false;
  // A message shown while a self-closing one was counting must not close unread.
  timeShow = 0;
  const int lines = static_cast<int>(info.size());
  h = lines >= 5 ? lines * mFont::tahoma_8b().fontHeight + kTextPad : 80;
}

void MsgDlg::paint(mGraphics& g) {
  const auto& cv = GameCanvas::st();
  const int hw = cv.w / 2;
  const int y0 = cv.h - h - kBottomGap;
  Paint::paintFrame(padLeft, y0, cv.w - 2 * padLeft, h, g);
  const mFont& font = mFont::tahoma_7b_white();
  const int lineH = mFont::tahoma_8b().fontHeight;
  const int lines = static_cast<int>(info.size());
  const int yt = y0 + (h - lines * lineH) / 2;
  int y = yt - 2;
  if (isWait) {
    GameCanvas::paintShukiren(hw, yt - 6, g);
    y = yt + 6;
  }
  for (const std::string& line : info) {
    font.drawString(g, line, hw, y, mFont::kAlignCentre);
    y += lineH;
  }
  Dialog::paint(g);
}

void MsgDlg::update() {
  if (timeShow >= 1 && timeShow-- == 2) {
    GameCanvas::endDlg();
    timeShow = 0;
  }
  Dialog::update();
}

}  // namespace qel
