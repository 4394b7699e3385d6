#pragma once
// The game's drawing object: game pixels multiplied by the zoom level and handed to the one
// drawing context. Anchor and transform codes are passed on unscaled.
#include <memory>

#include "render/Graphics.h"
#include "render/Image.h"

namespace qel {

// The game's drawing object: game pixels scaled by the zoom level.
class mGraphics {
 public:
  // The zoom level (Display::zoomLevel).
  static int zoomLevel();

  // Made without a context; the canvas sets `graphics` before each paint.
  mGraphics() = default;
  explicit mGraphics(Graphics* context) : graphics(context) {}

  Graphics* graphics = nullptr;

  void setColor(int rgb);
  // 0xRRGGBB with an opacity from 0 (clear) to 1 (opaque).
  void setColor(int rgb, float alpha);
  void fillRect(int x, int y, int w, int h);
  void drawRect(int x, int y, int w, int h);
  void drawLine(int x1, int y1, int x2, int y2);
  void setClip(int x, int y, int w, int h);
  void translate(int dx, int dy);
  int getTranslateX() const;
  int getTranslateY() const;
  void drawImage(const std::shared_ptr<Image>& image, int x, int y, int anchor);
  void drawRegion(const std::shared_ptr<Image>& image, int srcX, int srcY, int w, int h,
                  int transform, int x, int y, int anchor);
  // The whole picture in its size in game pixels: drawRegion(image, 0, 0, getWidth, getHeight,
  // ...) with one look at the zoom level.
  void drawWhole(Image& image, int transform, int x, int y, int anchor);
  void drawRegion(Sprite* sprite, int srcX, int srcY, int w, int h, int transform, int x, int y,
                  int anchor);
  // A screen rectangle (untranslated) that an opaque fill drawn later covers: see
  // Graphics::occlude.
  void occlude(int x, int y, int w, int h);
  void clearOccluder();
  // A full ellipse.
  void drawArc(int x, int y, int w, int h);
  static int getWidth(const std::shared_ptr<Image>& image);
  static int getHeight(const std::shared_ptr<Image>& image);

 private:
  Graphics& g() const { return need(graphics, "mGraphics without a drawing context"); }
};

// A sheet of equal animation frames stacked vertically in one picture.
class FrameImage {
 public:
  // Throws GameError for a frame height of 0 with a picture.
  FrameImage(std::shared_ptr<Image> image, int frameWidth, int frameHeight);

  std::shared_ptr<Image> imgFrame;
  int frameWidth = 0, frameHeight = 0;  // game pixels
  int nFrame = 0;
  std::vector<int> pos;  // top of each frame, game pixels

  // Draws frame index (nothing when out of range).
  void drawFrame(int index, int x, int y, int transform, int anchor, mGraphics& g);
};

}  // namespace qel
