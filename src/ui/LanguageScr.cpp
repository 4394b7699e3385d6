/*
 * Lets the user pick one of two regions and restarts the pre-game flow in that language. Keys and
 * taps set indexRow and end in perform(), which fetches the server list first if it is empty and
 * then hands over to choose(). choose() wipes the cached data, rebuilds the canvas and moves to
 * server selection, so nothing is discarded until a list is there.
 */
#include "ui/LanguageScr.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "platform/RMS.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel {

void LanguageScr::setMaxTextLenght(int language) {
  mResources::saveLanguage(language);
}

int LanguageScr::loadLanguage() {
  return mResources::loadLanguage();
}

LanguageScr::LanguageScr() = default;

void LanguageScr::switchToMe() {
  auto& c = GameCanvas::st();
  GameScr::st().gH = c.h;
  PreGameBackdrop::show(*this);
  PreGameBackdrop::placePopup(*this, 175);
  const TextTable& t = mResources::t();
  center = std::make_shared<Command>(c.isTouch ? "" : t.OK, self_.get(), kChoose);
  right = GameCanvas::command(t.exitCaption, kCanvasExit);
  left.reset();
  // On touch no row is highlighted at first; with keys the first row is.
  indexRow = c.isTouch ? -1 : 0;
}

void LanguageScr::update() {
  PreGameBackdrop::scroll();
}

void LanguageScr::updateKey() {
  auto& c = GameCanvas::st();
  // With two rows, the four direction keys all do the same: they swap the row, and from -1 they go
  // to row 0.
  if (c.keyPressedz[2] || c.keyPressedz[4] || c.keyPressedz[6] || c.keyPressedz[8])
    indexRow = indexRow == 0 ? 1 : 0;
  if (c.isPointerJustRelease && c.px >= popupX + 10 && c.px <= popupX + popupW &&
      c.py >= popupY + 45 && c.py <= popupY + 115) {
    // Tap bands are 35 high and start 45 below the popup's top. A tap at popupY + 90 gives 45 / 35
    // = 1, the second row; the last pixel, 115, gives 2, which perform() also takes as English.
    if (c.isPointerClick) indexRow = (c.py - popupY - 45) / 35;
    perform(kChoose, {});
  }
  mScreen::updateKey();
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

void LanguageScr::perform(int idAction, std::any) {
  if (idAction != kChoose) return;
  bool english = indexRow != 0;
  if (GameMidlet::st().ipList.empty()) {
    // Nothing to choose from yet: fetch the list again before anything is discarded.
    GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
    // The callback holds the choice by value and calls a static method, so it needs nothing of
    // this screen when the answer arrives.
    GameMidlet::fetchServerList([english] {
      GameCanvas::endDlg();
      if (GameMidlet::st().ipList.empty())
        GameCanvas::startOKDlg(english ? kNoListEn : kNoListVi);
      else
        choose(english);
    });
    return;
  }
  choose(english);
}

// The order matters: the records go before initGameCanvas() rebuilds the screens, and selectsvScr
// is read after that, so the switch goes to the screen the slot holds now.
void LanguageScr::choose(bool english) {
  auto& c = GameCanvas::st();
  c.currentDialog.reset();
  RMS::deleteGameDataRecords();
  GameCanvas::initGameCanvas();
  mResources::setEnglish(english);
  SelectServerScr::setMaxTextLenght(SelectServerScr::firstServerOf(english));
  need(c.selectsvScr, "no server selection screen").switchToMe();
}

void LanguageScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  PreGameBackdrop::paint(g);
  Paint::paintFrame(popupX, popupY, popupW, popupH, g);
  const TextTable& t = mResources::t();
  const mFont& title = mFont::tahoma_8b();
  int tw = title.getWidth(t.regionTitle);
  g.setColor(0x3C0014);
  g.fillRect(c.hw - tw / 2 - 12, popupY + 7, tw + 22, 24);
  title.drawString(g, t.regionTitle, c.hw, popupY + 12, mFont::kAlignCentre);
  for (size_t i = 0; i < t.regionNames.size(); ++i) {
    int row = static_cast<int>(i);
    // The boxes are 28 high in steps of 35: the second spans popupY + 85 to 113, inside its tap
    // band of 80 to 114.
    int x = popupX + 10, y = popupY + 50 + 35 * row, w = popupW - 20;
    g.setColor(0x3C0014);
    g.fillRect(x, y, w, 28);
    g.setColor(0x574949);
    g.drawRect(x, y, w, 28);
    // The chosen row is painted over its plain box, before the name, so the text stays on top.
    if (row == indexRow) {
      g.setColor(0x920032);
      g.fillRect(x, y, w, 28);
      g.setColor(0xA8A8A8);
      g.drawRect(x, y, w, 28);
    }
    mFont::tahoma_7b_white().drawString(g, t.regionNames[i], popupX + popupW / 2,
                                        popupY + 58 + 35 * row, mFont::kAlignCentre);
  }
  mScreen::paint(g);
  Paint::paintSoftKeys(g, nullptr, center, right);
}

}  // namespace qel
