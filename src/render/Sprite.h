#pragma once
// A texture region with its own position, size, origin, rotation, flips and tint, drawn into a
// sprite batch. Made with the region's size and the origin at its centre. A sprite made over a
// picture takes the picture's texture when it is first drawn (or asked for its texture).
#include <memory>

#include "render/SpriteBatch.h"

namespace qel {

class Image;

// A texture region with its own placement, drawn into a sprite batch.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<Texture> texture);
  Sprite(std::shared_ptr<Texture> texture, int srcX, int srcY, int srcW, int srcH);
  // The whole picture (its size in pixels); window thread only once drawn.
  explicit Sprite(std::shared_ptr<Image> image);

  const std::shared_ptr<Texture>& texture() const;
  void setPosition(float x, float y) { x_ = x, y_ = y; }
  void setSize(float w, float h) { width_ = w, height_ = h; }
  void setOrigin(float x, float y) { originX_ = x, originY_ = y; }
  void setRotation(float degrees) { rotation_ = degrees; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  // The flip state, whatever it was before.
  void setFlip(bool x, bool y) { flipX_ = x, flipY_ = y; }
  // The region of the texture; keeps the size and the flips.
  void setRegion(int srcX, int srcY, int srcW, int srcH);
  void setColor(const Color& c) { color_ = c; }

  float getX() const { return x_; }
  float getY() const { return y_; }
  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  float getRotation() const { return rotation_; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  int regionX() const { return srcX_; }
  int regionWidth() const { return srcW_; }
  int regionHeight() const { return srcH_; }

  // Draws with the sprite's tint; the batch's colour is kept.
  void draw(SpriteBatch& batch) const;

 private:
  mutable std::shared_ptr<Texture> texture_;
  mutable std::shared_ptr<Image> image_;  // until its texture is taken
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0, originX_ = 0, originY_ = 0;
  float rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
  int srcX_ = 0, srcY_ = 0, srcW_ = 0, srcH_ = 0;
  bool flipX_ = false, flipY_ = false;
  Color color_;
};

}  // namespace qel
