#include "ui/MsgDlg.h"

#include "host/GameCanvas.h"
#include "render/Paint.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace qel {

MsgDlg::MsgDlg() : padLeft(GameCanvas::st().w >= 177 ? 30 : 10) {}

void MsgDlg::setInfo(const std::string& text, std::shared_ptr<Command> l,
                     std::shared_ptr<Command> c, std::shared_ptr<Command> r) {
  const auto& cv = GameCanvas::st();
  info = mFont::tahoma_7b_white().gameAB(text, cv.w - 2 * padLeft - 40);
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
  h = lines >= 5 ? lines * mFont::tahoma_8b().gameAV + 20 : 80;
}

void MsgDlg::paint(mGraphics& g) {
  const auto& cv = GameCanvas::st();
  const int hw = cv.w / 2;
  const int y0 = cv.h - h - 38;
  Paint::paintFrame(padLeft, y0, cv.w - 2 * padLeft, h, g);
  const mFont& font = mFont::tahoma_7b_white();
  const int lineH = mFont::tahoma_8b().gameAV;
  const int lines = static_cast<int>(info.size());
  const int yt = y0 + (h - lines * lineH) / 2;
  int y = yt - 2;
  if (isWait) {
    GameCanvas::paintShukiren(hw, yt - 6, g);
    y = yt + 6;
  }
  for (const std::string& line : info) {
    font.drawString(g, line, hw, y, 2);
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
