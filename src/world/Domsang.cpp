/*
 * Draws and ages one trail sprite. The kind picks a row of a fixed table holding the picture, cell
 * size, frame count, offset and anchor; paint() cuts the current frame from that picture, and
 * age() moves the frame on and tells when the sprite ends.
 */
#include "world/Domsang.h"

#include <memory>

#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"

namespace qel {

namespace {

struct TrailKind {
  // A pointer to member, so the static table holds no picture itself and paint() reads the one in
  // the current slot's state.
  std::shared_ptr<Image> GameScrState::*picture;
  int w, h, frames, dx, dy, anchor;
};

const TrailKind* kindOf(int type) {
  static const TrailKind kinds[] = {
      {&GameScrState::imgMatcho, 3, 3, 6, 0, 0, Graphics::kTopLeft},
      {&GameScrState::imgFiremoto, 20, 20, 6, 0, 0, Graphics::kBottomCentre},
      {&GameScrState::imgsmokeFollow, 14, 15, 4, 20, 4, Graphics::kTopLeft},
      {&GameScrState::imgEffMob1, 8, 8, 4, 20, 4, Graphics::kTopLeft},
      {&GameScrState::imgEffMob2, 8, 8, 4, 20, 4, Graphics::kTopLeft},
      {&GameScrState::imgEffMob3, 14, 14, 4, 20, 4, Graphics::kTopLeft},
  };
  return type >= 0 && type < 6 ? &kinds[type] : nullptr;
}

}  // namespace

void Domsang::paint(mGraphics& g) {
  const TrailKind* k = kindOf(typeEff);
  if (!k || frame < 0 || frame >= k->frames) return;
  const auto& picture = GameScr::st().*(k->picture);
  // Frames are stacked downwards: frame 2 of kind 2, 15 high, starts at 30.
  if (picture)
    g.drawRegion(picture, 0, frame * k->h, k->w, k->h, 0, xS + k->dx, yS + k->dy, k->anchor);
}

bool Domsang::age() {
  if (typeEff == 0) {
    ++frame;
  } else if (typeEff >= 1 && typeEff <= 5) {
    // Kinds 1 to 5 thus end on the eighth call, kind 0 on the fourth.
    if (++dem % 2 == 0) ++frame;
  }
  return frame >= 4;
}

}  // namespace qel
