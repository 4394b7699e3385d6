// The window tests the painters and the keys ask every frame, the reset of the drawing context
// and the windows' title bar.
#include "host/GameCanvas.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/SmallImage.h"

namespace qel {

bool GameScr::isOpenUI() {
  const auto& s = st();
  return isPaintUI() || s.isPaintInfoMe || s.isPaintItemInfo;
}

// Builds on isOpenUI, so whatever makes that true makes this true as well.
bool GameScr::isPaintPopup() {
  const auto& s = st();
  return isOpenUI() || s.isPaintRankedList || s.isPaintAlert || s.isPaintTask || s.isPaintParty ||
         s.isPaintFindParty || s.isPaintFriend || s.isPaintDunList || s.isPaintEnemies ||
         s.isPaintCharInMap || s.isPaintZone || s.isPaintMessage || s.isPaintClan || s.isPaintVXMM;
}

bool GameScr::isSmallUI() {
  const auto& s = st();
  // The tab number is shared by the windows, so it means something only together with the flag of
  // the window that is open.
  const int tab = s.indexMenu;
  if (s.isPaintRankedList) return true;
  if (s.isPaintInfoMe && ((tab >= 1 && tab <= 4) || (tab == 6 && s.biJuuPage != 0))) return true;
  if (s.isPaintAuto || s.isPaintZone) return true;
  if (s.isPaintClan && tab != 2 && tab >= 0 && tab <= 4) return true;
  return s.isPaintCharInMap || s.isPaintParty || s.isPaintFindParty || s.isPaintFriend ||
         s.isPaintDunList || s.isPaintEnemies || s.isPaintTask || s.isPaintMessage ||
         s.isPaintAlert || s.isPaintVXMM;
}

void GameScr::resetTranslate(mGraphics& g) {
  const auto& c = GameCanvas::st();
  // translate adds to the present offset, so moving by its negative brings it to zero whatever was
  // set before.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  // The clip starts 200 above the screen and ends at its bottom edge: for a height of 320 it runs
  // from -200 to 320.
  g.setClip(0, -200, c.w, c.h + 200);
}

void GameScr::paintTitle(mGraphics& g, const std::string& title, bool arrows) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  // A title held in svTitle replaces the caller's, and the box and arrows below are then sized by
  // it.
  const std::string& text = s.svTitle.empty() ? title : s.svTitle;
  const int w = mFont::tahoma_8b().getWidth(text);
  const int cx = s.gW / 2;
  g.setColor(0x3C0014);
  g.fillRect(cx - w / 2 - 12, s.popupY + 4, w + 22, 24);
  if (arrows && (s.indexTitle == 0 || c.isTouch)) {
    // The arrows step two pixels outwards for four ticks and back for the next four.
    const int d = c.gameTick % 8 < 4 ? 2 : 0;
    SmallImage::drawSmallImage(g, 989, cx - w / 2 - 22 - d, s.popupY + 16, 2, Graphics::kCentre);
    SmallImage::drawSmallImage(g, 989, cx + w / 2 + 20 + d, s.popupY + 16, 0, Graphics::kCentre);
  }
  g.setColor(s.indexTitle == 0 ? 0xFFFFFF : 0xE8004F);
  mFont::tahoma_8b().drawString(g, text, cx, s.popupY + 9, mFont::kAlignCentre);
}

}  // namespace qel
