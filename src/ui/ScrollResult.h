#pragma once
// What one pointer update of a list scroller reports.
namespace qel {

// What one pointer update of a list scroller reports.
class ScrollResult {
 public:
  int selected = -1;       // the item chosen by the pointer, -1 for none
  bool isDowning = false;  // a press on the list is going on
  bool isFinish = false;   // a choice was completed in this update (tap, or release after a hold)
};

}  // namespace qel
