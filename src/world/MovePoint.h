#pragma once
// A point a character walks to, received from the server.
//
// Minimal form for the dispatcher: the end point and its state.
namespace qel {

class MovePoint {
 public:
  MovePoint(int xEnd, int yEnd) : xEnd(xEnd), yEnd(yEnd) {}
  int xEnd = 0, yEnd = 0;
  int status = 0;
};

}  // namespace qel
