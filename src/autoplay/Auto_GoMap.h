#pragma once
// The go-to-map runner: the body of the thread TileMap::goToMap starts.
namespace qel {

// The go-to-map runner.
class Auto_GoMap {
 public:
  explicit Auto_GoMap(int target = 0) : targetMap(target) {}
  // Travels to targetMap (the result is not used), then ends the journey: the in-game screen when
  // connected, the wait dialog closed, loading cleared (posted to the window thread). Runs with
  // the slot bound; a failure is printed and the ending still runs.
  void run();

  int targetMap;  // target map id
};

}  // namespace qel
