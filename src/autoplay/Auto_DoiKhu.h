#pragma once
// The zone-change runner: the body of the thread GameScr::changeZone starts.
namespace qel {

// The zone-change runner.
class Auto_DoiKhu {
 public:
  explicit Auto_DoiKhu(int zone = 0) : targetZone(zone) {}
  // Asks the zone NPC (or a zone item) for zone targetZone, waits for the map change (at most
  // 10,000 ms), then 100 ms. Nothing when the zone cannot be changed here or is below 0.
  void run();

  int targetZone;  // the zone to change to
};

}  // namespace qel
