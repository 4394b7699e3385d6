#pragma once
// The boss finder: walks the zones of the current map from zone 0 up to 29 until it stands in
// a zone with a live boss, on a thread of its own (one per slot). It neither attacks nor
// announces nor changes the current task.
namespace qel {

// The boss finder.
class Auto_TimBoss {
 public:
  static constexpr int kZones = 30;
  static constexpr int kZoneNpcReach = 23;
  static constexpr int kAfterChangeMs = 100;

  // Starts a finder on a thread of its own. While the slot's finder runs none is started (one
  // line on standard output) and the answer is false.
  static bool start();
  // The zone walk.
  void run();
  // Whether the monster list holds a live boss (a boss with hp 1 or more, status not 0).
  static bool liveBossHere();
};

}  // namespace qel
