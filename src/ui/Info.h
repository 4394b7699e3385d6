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
};

class Info {
 public:
  static InfoState& st();
  // Queues the text for the ticker at the speed, in the font.
  static void gameAA(const std::string& text, int speed, const mFont& font);
};

}  // namespace qel
