#pragma once
// A point a character walks to: where the server, a rising jump or the screen sends it.
namespace qel {

// A point a character walks to.
class MovePoint {
 public:
  MovePoint(int xEnd, int yEnd) : xEnd(xEnd), yEnd(yEnd) {}

  int xEnd = 0, yEnd = 0;  // target, map pixels
  int status = 0;
};

}  // namespace qel
