#pragma once
// The in-game screen.
//
// Minimal form for the request catalogue: the class-level fields it reads, the singleton and the
// window reset that the item use calls.
#include <memory>

namespace qel {

class GameScr;

struct GameScrState {
  std::shared_ptr<GameScr> instance;
  int indexSelect = 0;        // focused slot of the open window
  bool isPaintTrade = false;  // the trade window is open
};

class GameScr {
 public:
  static GameScrState& st();
  // The slot's in-game screen, made on first use.
  static GameScr& gI();

  // Closes every window; cancels the trade when the trade window is open.
  void resetButton();
};

}  // namespace qel
