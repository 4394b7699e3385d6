#pragma once
// The scrolling server-notice ticker of the in-game screen, one per slot.
//
// Minimal form for the dispatcher: queued lines wait in order.
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "ui/InfoItem.h"

namespace qel {

class mFont;

struct InfoState {
  MyVector<std::shared_ptr<InfoItem>> infoWaitToShow;  // oldest first
  int hI = 0;  // the ticker's height: 20 while a notice scrolls, else 0
};

class Info {
 public:
  static InfoState& st();
  // Queues the text for the ticker at the speed, in the font.
  static void gameAA(const std::string& text, int speed, const mFont& font);
  // Per frame: the ticker's step (nothing scrolls until the ticker lands).
  static void gameAA() {}
};

}  // namespace qel
