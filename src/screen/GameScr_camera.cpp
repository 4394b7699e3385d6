// The camera: the view geometry from the canvas size, the camera on the own character, the
// per-frame shake or follow, and the visible tile range. Tiles are the fixed 24 pixels, so the
// geometry holds before the first map too.
#include <utility>

#include "host/GameCanvas.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Turns canvas size, map size and the own character's place into shared view values in
// GameScrState. loadCamera computes them all and puts the camera directly on its target;
// updateCamera then moves it each frame towards cmtoX and cmtoY, or shakes it. Both end by
// deriving the visible tile range from the new position, so that range must be refreshed whenever
// cmx or cmy changes.
constexpr int kTile = 24;

// The upper limit is applied last and therefore wins on a map smaller than the view: 10 tiles
// across in a 320 view give cmxMax 216 - 320 = -104, and cmx ends there, not at 24.
void clampCamera(GameScrState& s) {
  if (s.cmx < 24) s.cmx = 24;
  if (s.cmx > s.cmxMax) s.cmx = s.cmxMax;
  if (s.cmy < 0) s.cmy = 0;
  if (s.cmy > s.cmyMax) s.cmy = s.cmyMax;
}

void touchAnchors(GameScrState& s, const GameCanvasState& c) {
  s.yHP = s.gH - 88;
  s.xC = s.gW - 100;
  s.yC = 2;
  if (c.isTouchControlSmallScreen) {
    s.xC = s.gW / 2 - 2;
    s.yC = s.yHP + 50;
  }
  s.leftBtnX = 1;
  s.leftBtnY = s.rightBtnY = s.mpBtnY = s.yHP + 50;
  s.rightBtnX = 42;
  s.fireBtnX = s.gW - 50;
  s.fireBtnY = s.yHP + 35;
  s.upBtnX = 22;
  s.upBtnY = s.yHP + 19;
  s.hpBtnX = s.gW - 74;
  s.hpBtnY = s.yHP + 13;
  s.mpBtnX = s.gW - 85;
  s.focusBtnX = s.gW - 37;
  s.focusBtnY = s.yHP - 1;
  // Wider canvases spread the controls.
  using Shift = std::pair<int GameScrState::*, int>;
  // The shifts are added to base values assigned afresh above, so repeated calls do not add up. At
  // width 480 fireBtnX becomes 480 - 50 - 18 = 412. Fields not listed keep their base.
  static constexpr Shift kWide[] = {
      {&GameScrState::upBtnY, -15},    {&GameScrState::upBtnX, 28},
      {&GameScrState::rightBtnX, 45},  {&GameScrState::leftBtnX, 10},
      {&GameScrState::focusBtnY, -12}, {&GameScrState::hpBtnY, -7},
      {&GameScrState::fireBtnX, -18},  {&GameScrState::focusBtnX, -10},
      {&GameScrState::hpBtnX, -17},    {&GameScrState::mpBtnX, -24}};
  static constexpr Shift kMiddle[] = {
      {&GameScrState::upBtnY, -5},    {&GameScrState::upBtnX, 6},  {&GameScrState::rightBtnX, 12},
      {&GameScrState::focusBtnY, -2}, {&GameScrState::hpBtnY, -2}, {&GameScrState::hpBtnX, -2},
      {&GameScrState::mpBtnX, -2}};
  if (c.w >= 450)
    for (const auto& [field, by] : kWide) s.*field += by;
  else if (c.w >= 360)
    for (const auto& [field, by] : kMiddle) s.*field += by;
}

void skillSlots(GameScrState& s, const GameCanvasState& c) {
  // The slot arrays take the size onScreenSkill has now; if that size changes, this has to run
  // again before the arrays are indexed by skill.
  const int n = static_cast<int>(s.onScreenSkill.size());
  s.skillSlotDx.assign(static_cast<size_t>(n), 0);
  s.skillSlotY.assign(static_cast<size_t>(n), 0);
  if (!c.isTouch) {
    s.skillBarX = 0;
    for (int i = 0; i < n; ++i) {
      s.skillSlotDx[static_cast<size_t>(i)] = 2;
      s.skillSlotY[static_cast<size_t>(i)] = 2 + 25 * i;
    }
    return;
  }
  if (c.isTouchControlSmallScreen) {
    s.skillBarX = 2;
    s.skillBarY = 55;
  } else {
    // Centres n slots of 25 pixels: with gW2 200 and five slots the bar starts at 200 - 62 = 138.
    // Canvases under 321 wide move it 15 further left.
    s.skillBarX = s.gW2 - (25 * n) / 2 - (c.w < 321 ? 15 : 0);
    s.skillBarY = s.yHP + 58;
  }
  for (int i = 0; i < n; ++i) {
    s.skillSlotDx[static_cast<size_t>(i)] = 30 * i;
    s.skillSlotY[static_cast<size_t>(i)] = s.skillBarY;
  }
}

}  // namespace

void GameScr::loadCamera(bool fullScreen) {
  const auto& c = GameCanvas::st();
  auto& s = st();
  const bool touchControls = c.isTouch && c.isTouchControl;
  s.gW = c.w;
  s.cmdBarHeight = touchControls ? 8 : 36 + (c.isTouch ? 3 : 0);
  s.gH = c.h - s.cmdBarHeight - 20;
  if (fullScreen || touchControls) s.gH = c.h;
  // Comes last so that a canvas 160 high gets 150 even in full screen. The values below derive
  // from gH, so it must be final here.
  if (c.h == 160) s.gH = 150;
  s.cmdBarRightX = s.gW - (c.w >= 177 ? 50 : 0);
  s.cmdBarY = c.h - (c.h < 161 ? 15 : 0) - s.cmdBarHeight;
  s.gW2 = s.gW >> 1;
  s.gH2 = s.gH >> 1;
  s.gH23 = s.gH * 2 / 3;
  s.gW6 = s.gW / 6;
  // Two spare columns plus one for a partial tile: 320 gives 13 + 2 + 1 = 16, and 240, an exact
  // multiple, gives 12.
  s.viewTilesW = s.gW / kTile + 2 + (s.gW % kTile != 0 ? 1 : 0);
  s.viewTilesH = s.gH / kTile + 2;
  const auto& map = TileMap::st();
  s.cmxMax = (map.tmw - 1) * kTile - s.gW;
  s.cmyMax = (map.tmh - 1) * kTile - s.gH + (touchControls ? 60 : 0);
  // Before a login the reset has no own character: the camera stands where a new one would.
  std::shared_ptr<Char> own = Char::st().myChar;
  if (!own) own = std::make_shared<Char>();
  const Char& me = *own;
  // Target and position are set together, so the camera starts in place without gliding. The
  // offset of a sixth of the view shows more of the side cdir points to.
  s.cmtoX = s.cmx = me.cx - s.gW2 + s.gW6 * me.cdir;
  s.cmtoY = s.cmy = me.cy - s.gH23;
  clampCamera(s);
  updateTileWindow();
  // The chat line belongs to the in-game screen (none before the first game entry) and stands
  // 35 pixels above the canvas bottom.
  ChatTextField& line = ChatTextField::gI();
  line.parentScreen = s.instance;
  if (line.tfChat) line.tfChat->y = c.h - 35 - line.tfChat->height;
  auto& mini = TileMap::st();
  if (touchControls) {
    mini.wMiniMap = 60;
    mini.hMiniMap = 42;
    mini.posMiniMapX = c.w - 60;
    mini.posMiniMapY = 0;
  } else {
    mini.wMiniMap = 50;
    mini.hMiniMap = 40;
    mini.posMiniMapX = c.w - 51;
    mini.posMiniMapY = s.cmdBarY - 4;
  }
  if (c.isTouch) touchAnchors(s, c);
  // Must follow touchAnchors, whose yHP places the touch skill bar.
  skillSlots(s, c);
}

void GameScr::updateCamera() {
  auto& s = st();
  if (s.shaking != 0 && !GameCanvas::st().lowGraphic) {
    s.cmx += TarnuUtil::randomz().nextInt(14) - 7;
    // The shake ends when count reaches 21; both values return to 0 and the next frame follows the
    // target again.
    if (++s.count >= 21) s.shaking = s.count = 0;
  } else if (s.cmx != s.cmtoX || s.cmy != s.cmtoY) {
    // Moves in sixteenths of a pixel and carries the remainder over. A distance of 3 gives 12, so
    // no step and 12 kept; the next frame has 24, so one pixel and 8 kept. Without the remainder
    // the camera would stop short of its target.
    int v = (s.cmtoX - s.cmx) * (s.isFullView ? 2 : 4) + s.cmRemX;
    s.cmx += v >> 4;
    s.cmRemX = v & 15;
    v = (s.cmtoY - s.cmy) * 4 + s.cmRemY;
    s.cmy += v >> 4;
    s.cmRemY = v & 15;
    clampCamera(s);
  }
  updateTileWindow();
}

void GameScr::updateTileWindow() {
  auto& s = st();
  s.gssx = std::max(s.cmx / kTile - 1, 0);
  s.gssy = s.cmy / kTile;
  s.gssxe = s.gssx + s.viewTilesW;
  s.gssye = s.gssy + s.viewTilesH;
  // Runs after gssye is computed, so a negative start row shortens the range at the top without
  // pushing its end down.
  if (s.gssy < 0) s.gssy = 0;
  const int last = TileMap::st().tmh - 1;
  if (s.gssye > last) s.gssye = last;
}

}  // namespace qel
