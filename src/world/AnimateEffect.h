#pragma once
// Weather of the current map: a field of falling particles drawn over the scene in screen space,
// flags (type 1, always 10 particles) or snow (type 3, three depth layers with parallax; layer 0
// moves but is not drawn). Particles leaving the view are put back near its top. Held in
// vAnimateEffect from the map build to the next map change; window thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/MyVector.h"
#include "render/mGraphics.h"
#include "ui/Position.h"
#include "world/Effect2.h"

namespace qel {

class Image;

// The weather's pictures, one set per slot (AnimateEffect::st()).
struct AnimateEffectState {
  bool setUp = false;
  std::shared_ptr<Image> imgTuyet;    // "/x<zoom>/u/tuyet.png", none when it cannot be made
  std::shared_ptr<Image> imgCoBay;    // "/u/cobay.png" of the zoom folder
  std::optional<FrameImage> img;      // flag frames, 16 x 10; made by the first flag effect
  std::optional<FrameImage> imgSnow;  // snow frames, 5 x 5; made by the first snow effect
};

// The weather of the current map: flags or snow.
class AnimateEffect : public Effect2 {
 public:
  static AnimateEffectState& st();

  // The flag is not read. Particles are spread over the view (random draws of Res.r).
  AnimateEffect(int type, int flag, int count);

  // Puts p back at a random place across the view, from half a view above its top to its middle.
  void respawnParticle(Position& p);

  void paint(mGraphics& g) override;
  void update() override;

  MyVector<std::shared_ptr<Position>> list;
  int number = 0;
  int8_t type = 0;

 private:
  // The snow parallax offset of a layer, game pixels.
  static int parallax(int layer);
};

}  // namespace qel
