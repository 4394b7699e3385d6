/*
 * Holds a texture region with its placement and hands both to the batch's region draw. A sprite
 * made over an Image keeps it until texture() is first called, by draw or a caller; the texture
 * then replaces the Image, which is released.
 */
#include "render/Sprite.h"

#include "render/Image.h"

namespace qel {

// The texture is copied rather than moved here, because the other arguments read it in an
// unspecified order.
Sprite::Sprite(std::shared_ptr<Texture> texture)
    : Sprite(texture, 0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, int srcX, int srcY, int srcW, int srcH)
    : texture_(std::move(texture)) {
  setRegion(srcX, srcY, srcW, srcH);
  // A negative source size stays in the region, where it mirrors the picture, but the drawn size
  // must be positive.
  setSize(static_cast<float>(srcW < 0 ? -srcW : srcW), static_cast<float>(srcH < 0 ? -srcH : srcH));
  setOrigin(width_ / 2, height_ / 2);
}

Sprite::Sprite(std::shared_ptr<Image> image) : image_(std::move(image)) {
  int w = image_ ? image_->width : 0, h = image_ ? image_->height : 0;
  setRegion(0, 0, w, h);
  setSize(static_cast<float>(w), static_cast<float>(h));
  setOrigin(width_ / 2, height_ / 2);
}

const std::shared_ptr<Texture>& Sprite::texture() const {
  if (image_) {
    texture_ = image_->getTexture();
    image_.reset();
  }
  return texture_;
}

void Sprite::setRegion(int srcX, int srcY, int srcW, int srcH) {
  srcX_ = srcX, srcY_ = srcY, srcW_ = srcW, srcH_ = srcH;
}

void Sprite::draw(SpriteBatch& batch) const {
  if (!texture()) return;
  Color keep = batch.color();
  batch.setColor(color_);
  batch.draw(texture_, x_, y_, originX_, originY_, width_, height_, scaleX_, scaleY_, rotation_,
             srcX_, srcY_, srcW_, srcH_, flipX_, flipY_);
  batch.setColor(keep);
}

}  // namespace qel
