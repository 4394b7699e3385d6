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

constexpr int kTile = 24;

void clampCamera(GameScrState& s) {
  if (s.cmx < 24) s.cmx = 24;
  if (s.cmx > s.gameGX) s.cmx = s.gameGX;
  if (s.cmy < 0) s.cmy = 0;
  if (s.cmy > s.gameGY) s.cmy = s.gameGY;
}

void touchAnchors(GameScrState& s, const GameCanvasState& c) {
  s.yHP = s.gH - 88;
  s.xC = s.gW - 100;
  s.yC = 2;
  if (c.isTouchControlSmallScreen) {
    s.xC = s.gW / 2 - 2;
    s.yC = s.yHP + 50;
  }
  s.gamePO = 1;
  s.gamePP = s.gamePT = s.gameQB = s.yHP + 50;
  s.gamePS = 42;
  s.gamePU = s.gW - 50;
  s.gamePV = s.yHP + 35;
  s.gamePW = 22;
  s.gamePX = s.yHP + 19;
  s.gamePY = s.gW - 74;
  s.gamePZ = s.yHP + 13;
  s.gameQA = s.gW - 85;
  s.gameQC = s.gW - 37;
  s.gameQD = s.yHP - 1;
  // Wider canvases spread the controls.
  using Shift = std::pair<int GameScrState::*, int>;
  static constexpr Shift kWide[] = {
      {&GameScrState::gamePX, -15}, {&GameScrState::gamePW, 28}, {&GameScrState::gamePS, 45},
      {&GameScrState::gamePO, 10},  {&GameScrState::gameQD, -12}, {&GameScrState::gamePZ, -7},
      {&GameScrState::gamePU, -18}, {&GameScrState::gameQC, -10}, {&GameScrState::gamePY, -17},
      {&GameScrState::gameQA, -24}};
  static constexpr Shift kMiddle[] = {
      {&GameScrState::gamePX, -5}, {&GameScrState::gamePW, 6},  {&GameScrState::gamePS, 12},
      {&GameScrState::gameQD, -2}, {&GameScrState::gamePZ, -2}, {&GameScrState::gamePY, -2},
      {&GameScrState::gameQA, -2}};
  if (c.w >= 450)
    for (const auto& [field, by] : kWide) s.*field += by;
  else if (c.w >= 360)
    for (const auto& [field, by] : kMiddle) s.*field += by;
}

void skillSlots(GameScrState& s, const GameCanvasState& c) {
  const int n = static_cast<int>(s.onScreenSkill.size());
  s.gameQE.assign(static_cast<size_t>(n), 0);
  s.gameQF.assign(static_cast<size_t>(n), 0);
  if (!c.isTouch) {
    s.gameQG = 0;
    for (int i = 0; i < n; ++i) {
      s.gameQE[static_cast<size_t>(i)] = 2;
      s.gameQF[static_cast<size_t>(i)] = 2 + 25 * i;
    }
    return;
  }
  if (c.isTouchControlSmallScreen) {
    s.gameQG = 2;
    s.gameQH = 55;
  } else {
    s.gameQG = s.gW2 - (25 * n) / 2 - (c.w < 321 ? 15 : 0);
    s.gameQH = s.yHP + 58;
  }
  for (int i = 0; i < n; ++i) {
    s.gameQE[static_cast<size_t>(i)] = 30 * i;
    s.gameQF[static_cast<size_t>(i)] = s.gameQH;
  }
}

}  // namespace

void GameScr::loadCamera(bool fullScreen) {
  const auto& c = GameCanvas::st();
  auto& s = st();
  const bool touchControls = c.isTouch && c.isTouchControl;
  s.gW = c.w;
  s.gameAN = touchControls ? 8 : 36 + (c.isTouch ? 3 : 0);
  s.gH = c.h - s.gameAN - 20;
  if (fullScreen || touchControls) s.gH = c.h;
  if (c.h == 160) s.gH = 150;
  s.gameQY = s.gW - (c.w >= 177 ? 50 : 0);
  s.cmdBarY = c.h - (c.h < 161 ? 15 : 0) - s.gameAN;
  s.gW2 = s.gW >> 1;
  s.gH2 = s.gH >> 1;
  s.gH23 = s.gH * 2 / 3;
  s.gW6 = s.gW / 6;
  s.gameGQ = s.gW / kTile + 2 + (s.gW % kTile != 0 ? 1 : 0);
  s.gameGR = s.gH / kTile + 2;
  const auto& map = TileMap::st();
  s.gameGX = (map.tmw - 1) * kTile - s.gW;
  s.gameGY = (map.tmh - 1) * kTile - s.gH + (touchControls ? 60 : 0);
  // Before a login the reset has no own character: the camera stands where a new one would.
  std::shared_ptr<Char> own = Char::st().myChar;
  if (!own) own = std::make_shared<Char>();
  const Char& me = *own;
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
  skillSlots(s, c);
}

void GameScr::updateCamera() {
  auto& s = st();
  if (s.shaking != 0 && !GameCanvas::st().lowGraphic) {
    s.cmx += TarnuUtil::randomz().nextInt(14) - 7;
    if (++s.count >= 21) s.shaking = s.count = 0;
  } else if (s.cmx != s.cmtoX || s.cmy != s.cmtoY) {
    int v = (s.cmtoX - s.cmx) * (s.isFullView ? 2 : 4) + s.gameGT;
    s.cmx += v >> 4;
    s.gameGT = v & 15;
    v = (s.cmtoY - s.cmy) * 4 + s.gameGU;
    s.cmy += v >> 4;
    s.gameGU = v & 15;
    clampCamera(s);
  }
  updateTileWindow();
}

void GameScr::updateTileWindow() {
  auto& s = st();
  s.gssx = std::max(s.cmx / kTile - 1, 0);
  s.gssy = s.cmy / kTile;
  s.gssxe = s.gssx + s.gameGQ;
  s.gssye = s.gssy + s.gameGR;
  if (s.gssy < 0) s.gssy = 0;
  const int last = TileMap::st().tmh - 1;
  if (s.gssye > last) s.gssye = last;
}

}  // namespace qel
