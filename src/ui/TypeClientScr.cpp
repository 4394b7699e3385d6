#include "ui/TypeClientScr.h"

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/mResources.h"

namespace qel {

namespace {

constexpr int kMarkRim = 3;  // the marked row's grey rim, game pixels

}  // namespace

const std::array<const char*, TypeClientScr::kRows> TypeClientScr::kCaptions = {
    "Bản Đẹp", "Bản Java Ngang", "Bản Java Dọc + Bàn Phím Ảo"};

TypeClientScr::TypeClientScr() = default;

void TypeClientScr::switchToMe() {
  auto& c = GameCanvas::st();
  GameScr::st().gH = c.h;
  PreGameBackdrop::show(*this);
  PreGameBackdrop::placePopup(*this, 200);
  right = GameCanvas::command("Đóng", kCanvasBackToServers);
  indexRow = c.isTouch ? -1 : 0;
}

void TypeClientScr::update() {
  PreGameBackdrop::scroll();
}

void TypeClientScr::updateKey() {
  auto& c = GameCanvas::st();
  // Keys move the selection over the captioned rows and fire confirms it, so that a client laid
  // out for keys (variant 2) can change its variant too.
  if (c.keyPressedz[2] || c.keyPressedz[4]) {
    indexRow = indexRow <= 0 ? kRows - 1 : indexRow - 1;
  } else if (c.keyPressedz[8] || c.keyPressedz[6]) {
    indexRow = indexRow < 0 || indexRow >= kRows - 1 ? 0 : indexRow + 1;
  }
  bool fire = c.keyPressedz[5] && indexRow >= 0;
  if (c.isPointerJustRelease && c.px >= popupX + 10 && c.px <= popupX + popupW &&
      c.py >= popupY + 45 && c.py < popupY + 185) {
    if (c.isPointerClick) indexRow = (c.py - popupY - 45) / 35;
    fire = true;
  }
  if (fire) {
    c.keyPressedz.fill(false);
    c.isPointerJustRelease = false;
    perform(kChoose, {});
    return;
  }
  mScreen::updateKey();
  GameCanvas::endDlg();
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

void TypeClientScr::perform(int idAction, std::any) {
  if (idAction != kChoose) return;
  GameCanvas::st().currentDialog.reset();
  std::string line = mResources::pick({kSavedLineVi, kSavedLineEn});
  // The caches' clearing failing does not keep the choice from being saved. The line tells the
  // outcome of the write, so it is waited for.
  guard("TypeClientScr.perform", [] { RMS::deleteAllResInQel(); });
  try {
    RMS::saveRMSAndWait("typeClient", Bytes{static_cast<int8_t>(indexRow)});
  } catch (const std::exception& e) {
    printBoundary("TypeClientScr.perform", e);
    line = mResources::pick({kNotSavedLineVi, kNotSavedLineEn}) + RMS::folder().string() + " (" +
           e.what() + ").";
  }
  // The process ends with a failing status, as it always has; the line says whether the choice
  // is kept.
  printLine(line);
  QEL::exit(-1);
}

void TypeClientScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  g.setColor(0x000000);
  g.setClip(0, 0, c.w, c.h);
  GameCanvas::paintBGGameScr(g);
  Paint::paintFrame(popupX, popupY, popupW, popupH, g);
  const mFont& title = mFont::tahoma_8b();
  int tw = title.getWidth(kTitle);
  g.setColor(0x3C0014);
  g.fillRect(c.hw - tw / 2 - 12, popupY + 7, tw + 22, 24);
  title.drawString(g, kTitle, c.hw, popupY + 12, mFont::kAlignCentre);
  for (int i = 0; i < kRows; ++i) {
    int x = popupX + 10, y = popupY + 50 + 35 * i;
    g.setClip(x, y, popupW - 20, 28);
    g.setColor(0x3C0014);
    g.fillRect(x, y, popupW - 20, 28);
    if (i == indexRow) {
      g.setColor(0xA8A8A8);
      g.fillRect(x, y, popupW - 20, 28);
      // The white caption does not read on the light grey: the mark is the grey rim around
      // the row's own dark fill.
      g.setColor(0x3C0014);
      g.fillRect(x + kMarkRim, y + kMarkRim, popupW - 20 - 2 * kMarkRim, 28 - 2 * kMarkRim);
    }
    mFont::tahoma_7b_white().drawString(g, kCaptions[static_cast<size_t>(i)], popupX + popupW / 2,
                                        popupY + 58 + 35 * i, mFont::kAlignCentre);
  }
  mScreen::paint(g);
}

}  // namespace qel
