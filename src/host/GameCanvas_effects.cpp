// Dust puffs behind a running character, the busy spinner and the water-splash slots.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"

namespace qel {

// Direction 1 uses slot 0 and any other direction slot 1. State -1 marks a free slot, so a puff
// still running on that side refuses a new one.
bool GameCanvas::startDust(int dir, int x, int y) {
  const size_t slot = dir == 1 ? 0 : 1;
  if (st().lowGraphic || dustState[slot] != -1) return false;
  dustState[slot] = 0;
  dustX[slot] = x;
  dustY[slot] = y;
  return true;
}

void GameCanvas::updateDust() {
  for (size_t i = 0; i < 2; ++i) {
    if (dustState[i] == -1) continue;
    // A puff shows states 0 to 4; the fifth update frees the slot.
    if (++dustState[i] >= 5) dustState[i] = -1;
    dustY[i] -= 1;
    dustX[i] += i == 0 ? -1 : 1;
  }
}

void GameCanvas::paintDust(mGraphics& g) {
  const GameCanvasState& c = st();
  const GameScrState& scr = GameScr::st();
  for (size_t i = 0; i < 2; ++i) {
    if (dustState[i] == -1) continue;
    int x = dustX[i], y = dustY[i];
    // Puffs outside the camera view are skipped, with 30 extra pixels allowed below it.
    if (x < scr.cmx || x > scr.cmx + scr.gW || y < scr.cmy || y > scr.cmy + scr.gH + 30) continue;
    if (i < c.imgDust.size() && static_cast<size_t>(dustState[i]) < c.imgDust[i].size())
      g.drawImage(c.imgDust[i][static_cast<size_t>(dustState[i])], x, y, Graphics::kCentre);
  }
}

void GameCanvas::paintShukiren(int x, int y, mGraphics& g) {
  // The picture holds three 16-pixel frames stacked vertically: tick 7 gives 7 mod 3 = 1, so the
  // source starts at y 16.
  g.drawRegion(st().imgShuriken, 0, 16 * imod(st().gameTick, 3), 16, 16, 0, x, y,
               Graphics::kCentre);
}

void GameCanvas::loadWaterSplash() {
  GameCanvasState& c = st();
  c.imgWS.clear();
  for (int i = 0; i < 3; ++i) c.imgWS.push_back(loadImage("/e/w" + std::to_string(i) + ".png"));
  c.wsX = {0, 0};
  c.wsY = {0, 0};
  // Reloading also frees both slots, ending any splash in progress.
  c.wsState = {-1, -1};
}

bool GameCanvas::startWaterSplash(int x, int y) {
  GameCanvasState& c = st();
  // Slot 1 is the fallback when slot 0 is taken; the next check refuses the splash if both are
  // busy.
  const size_t slot = c.wsState[0] == -1 ? 0 : 1;
  if (c.lowGraphic || c.wsState[slot] != -1) return false;
  c.wsState[slot] = 0;
  c.wsX[slot] = x;
  c.wsY[slot] = y;
  return true;
}

}  // namespace qel
