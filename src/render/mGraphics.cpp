/*
 * Multiplies game-pixel positions and sizes by the zoom level and passes them to the drawing
 * context reached through g(). The zoom is read afresh by each scaling call and never stored here,
 * so callers stay in game pixels throughout. FrameImage likewise keeps its frame tops in game
 * pixels and scales them only when it draws.
 */
#include "render/mGraphics.h"

#include "render/Display.h"

namespace qel {

int mGraphics::zoomLevel() {
  return Display::zoomLevel();
}

void mGraphics::setColor(int rgb) {
  g().setColor(rgb);
}

void mGraphics::setColor(int rgb, float alpha) {
  Graphics& c = g();
  c.setColor(rgb);
  // Written after the colour, so this opacity stands whatever the colour call leaves in the field.
  c.a = alpha;
}

void mGraphics::fillRect(int x, int y, int w, int h) {
  int z = zoomLevel();
  g().fillRect(x * z, y * z, w * z, h * z);
}

void mGraphics::drawRect(int x, int y, int w, int h) {
  int z = zoomLevel();
  g().drawRect(x * z, y * z, w * z, h * z);
}

void mGraphics::drawLine(int x1, int y1, int x2, int y2) {
  int z = zoomLevel();
  g().drawLine(x1 * z, y1 * z, x2 * z, y2 * z);
}

void mGraphics::setClip(int x, int y, int w, int h) {
  int z = zoomLevel();
  g().setClip(x * z, y * z, w * z, h * z);
}

void mGraphics::occlude(int x, int y, int w, int h) {
  // A float zoom makes each product a float; int products would be a narrowing error inside the
  // braces of RectF.
  const float z = static_cast<float>(zoomLevel());
  g().occlude(RectF{x * z, y * z, w * z, h * z});
}

void mGraphics::clearOccluder() {
  // Unlike the drawing calls, this does nothing while no context is set.
  if (graphics) graphics->clearOccluder();
}

void mGraphics::translate(int dx, int dy) {
  int z = zoomLevel();
  g().translate(dx * z, dy * z);
}

int mGraphics::getTranslateX() const {
  return idiv(g().getTranslateX(), zoomLevel());
}
int mGraphics::getTranslateY() const {
  return idiv(g().getTranslateY(), zoomLevel());
}

void mGraphics::drawImage(const std::shared_ptr<Image>& image, int x, int y, int anchor) {
  if (!image) return;
  const auto& tex = image->textureToDraw();
  if (!tex) return;
  int z = zoomLevel();
  // The texture's own size goes in unscaled; only the position is multiplied.
  g()._drawRegion(tex, 0, 0, tex->width(), tex->height(), 0, x * z, y * z, anchor);
}

void mGraphics::drawRegion(const std::shared_ptr<Image>& image, int srcX, int srcY, int w, int h,
                           int transform, int x, int y, int anchor) {
  int z = zoomLevel();
  srcX *= z;
  srcY *= z;
  w *= z;
  h *= z;
  x *= z;
  y *= z;
  if (!image) return;
  const auto& tex = image->textureToDraw();
  if (!tex) return;
  g()._drawRegion(tex, srcX, srcY, w, h, transform, x, y, anchor);
}

void mGraphics::drawWhole(Image& image, int transform, int x, int y, int anchor) {
  const int z = zoomLevel();
  const auto& tex = image.textureToDraw();
  if (!tex) return;
  // Rounds the size down to a multiple of the zoom: a width of 33 at zoom 2 draws 32.
  g()._drawRegion(tex, 0, 0, image.width / z * z, image.height / z * z, transform, x * z, y * z,
                  anchor);
}

void mGraphics::drawRegion(Sprite* sprite, int srcX, int srcY, int w, int h, int transform, int x,
                           int y, int anchor) {
  int z = zoomLevel();
  g().drawRegion(sprite, srcX * z, srcY * z, w * z, h * z, transform, x * z, y * z, anchor);
}

void mGraphics::drawArc(int x, int y, int w, int h) {
  int z = zoomLevel();
  g().drawArc(x * z, y * z, w * z, h * z, 0, 360);
}

int mGraphics::getWidth(const std::shared_ptr<Image>& image) {
  return need(image, "missing picture").getWidth();
}

int mGraphics::getHeight(const std::shared_ptr<Image>& image) {
  return need(image, "missing picture").getHeight();
}

FrameImage::FrameImage(std::shared_ptr<Image> image, int frameWidth, int frameHeight)
    : imgFrame(std::move(image)), frameWidth(frameWidth), frameHeight(frameHeight) {
  // A picture 192 high at zoom 2 is 96 game pixels, so a frame height of 32 gives 3 frames; a
  // partial last frame is dropped. Without a picture the count stays 0.
  if (imgFrame) nFrame = idiv(idiv(imgFrame->height, Display::zoomLevel()), frameHeight);
  // A negative frame height gives a negative count, which the cast below would turn into a huge
  // size.
  if (nFrame < 0) nFrame = 0;
  pos.resize(static_cast<size_t>(nFrame));
  for (int i = 0; i < nFrame; ++i) pos[static_cast<size_t>(i)] = i * frameHeight;
}

void FrameImage::drawFrame(int index, int x, int y, int transform, int anchor, mGraphics& g) {
  if (index < 0 || index >= nFrame || !imgFrame) return;
  const auto& tex = imgFrame->textureToDraw();
  if (!tex) return;
  int z = Display::zoomLevel();
  // With frames 32 high, index 2 at zoom 2 reads from row 128, 64 high.
  need(g.graphics, "mGraphics without a drawing context")
      ._drawRegion(tex, 0, pos[static_cast<size_t>(index)] * z, frameWidth * z, frameHeight * z,
                   transform, x * z, y * z, anchor);
}

}  // namespace qel
