#pragma once
// One image part: a rectangle of an effect's or a monster's picture, game pixels.
namespace qel {

// One image part: a rectangle of a picture.
class ImageInfo {
 public:
  int x0 = 0, y0 = 0, w = 0, h = 0;
};

}  // namespace qel
