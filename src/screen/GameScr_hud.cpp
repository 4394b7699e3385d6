// The pictures and layout of the heads-up display: the splash frames and slots, the command-bar
// pictures, and the bars, chat button, menu key and mini-map box.
#include "host/GameCanvas.h"
#include "platform/Res.h"
#include "render/Image.h"
#include "screen/GameScr.h"
#include "ui/Info.h"
#include "world/TileMap.h"

namespace qel {

namespace {

int widthOf(const std::shared_ptr<Image>& img) {
  return img ? img->getWidth() : 0;
}

}  // namespace

void GameScr::resetSplashes() {
  auto& s = st();
  s.splashX.assign(2, 0);
  s.splashY.assign(2, 0);
  s.splashState.assign(2, -1);
  s.splashF.assign(2, 0);
  s.splashDir.assign(2, 0);
}

void GameScr::loadGameScr() {
  auto& s = st();
  if (s.imgSplash.empty())
    for (int i = 0; i < 3; ++i)
      s.imgSplash.push_back(GameCanvas::loadImage("/e/sp" + std::to_string(i) + ".png"));
  resetSplashes();
  loadCmdBar();
  Res::init();
}

void GameScr::loadCmdBar() {
  auto& s = st();
  if (s.imgCmdBar.empty())
    for (int i = 0; i < 2; ++i)
      s.imgCmdBar.push_back(GameCanvas::loadImage("/u/c" + std::to_string(i) + ".png"));
  s.cmdBarLeftW = widthOf(s.imgCmdBar[0]);
  s.cmdBarMiddleW = s.gW - s.cmdBarLeftW - widthOf(s.imgCmdBar[1]) + 1;
  s.hpBarH = 5;
  if (GameCanvas::st().w >= 177) s.cmdBarMiddleW -= 50;
  loadInforBar();
}

void GameScr::loadInforBar() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  const int hI = Info::st().hI;
  s.hpBarW = 82;
  s.mpBarW = 57;
  s.hpBarX = 52;
  s.hpBarY = c.isKiemduyet ? 25 : hI + 10;
  s.expBarW = s.gW - 61;
  if (!c.isTouchControlSmallScreen) {
    if (const auto& scr = s.instance; scr && scr->menu) scr->menu->y = hI + 6;
    s.xC = s.gW - 100;
    s.yC = hI + 2;
  } else {
    s.xC = s.gW / 2 - 2;
    s.yC = s.yHP + 50;
  }
  // The small screen's skill row moves down while a notice scrolls; the bar's taps read it here.
  if (c.isTouchControlSmallScreen)
    for (int& y : s.skillSlotY) y = hI >= 1 ? hI + 55 : 55;
  auto& map = TileMap::st();
  map.wMiniMap = 60;
  map.hMiniMap = 42;
  map.posMiniMapX = c.w - 60;
  map.posMiniMapY = c.isKiemduyet ? 16 : hI;
}

}  // namespace qel
