#pragma once
// The next-map runner: the body of the thread TileMap::nextMap starts.
namespace qel {

// The next-map runner.
class Auto_NextMap {
 public:
  explicit Auto_NextMap(int index = 0) : exitIndex(index) {}
  // Walks into exit exitIndex (0 when negative, the last exit when past the end) and asks for the
  // map change without waiting, then ends the journey as Auto_GoMap does. A failure (no exit at
  // all) is printed and the ending still runs.
  void run();

  int exitIndex;  // exit index in TileMap vGo
};

}  // namespace qel
