#pragma once
// The slot's auto-play state: the worker's running flag and thread, and the current task.
//
// Minimal form for the network session, the item moves and map travel: the fields they read
// and write, and the purchase of a travel token.
#include <memory>
#include <thread>

namespace qel {

class Auto;
class AutoDapDo;

struct CodeState {
  CodeState();

  bool isAuto = false;                    // the worker's running flag
  std::shared_ptr<std::jthread> fieldCB;  // the worker thread; a stop request interrupts it
  std::shared_ptr<Auto> auto_;            // the current task, or none
  std::shared_ptr<AutoDapDo> aDapDo;      // the item-upgrade task
  int aSPgameValue = 0;  // frame time in milliseconds; the frame loop paces itself by slot 1's
};

class Code {
 public:
  static CodeState& st();
  // Buys one travel token (item template 490) from the shop of non-player character 26; with
  // fewer than 10 luong it shows "Không đủ lượng" and sends nothing.
  static void muaCoLenh();
};

}  // namespace qel
