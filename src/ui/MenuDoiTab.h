#pragma once
// The slot-tab menu (GameCanvas::st().menuDoiTab): the strip of MenuStrip drawn as one tab
// picture per client slot, its button size taken from the pictures. It reads no keys, and the
// highlighted tab stays from one opening to the next.
#include <memory>

#include "ui/MenuStrip.h"

namespace qel {

class Image;

// The class-level state of the slot-tab menu, one per slot (MenuDoiTab::st()).
struct MenuDoiTabState {
  MenuScroll scroll;
};

// The slot-tab menu: one tab picture per client slot.
class MenuDoiTab : public MenuStrip {
 public:
  static MenuDoiTabState& st();

  int cyTabPaint = 0;  // top of the tab pictures in touch mode; the menu y from the first update

  // The picture of tab i (0 to 5): "/hd/tl<i+1>.png" for the running slot's own tab,
  // "/hd/t<i+1>.png" for the others.
  static std::shared_ptr<Image> getImgTab(int i);

 protected:
  MenuScroll& scrollState() override { return st().scroll; }
  void itemSize(int& w, int& h) override;
  void paintButton(mGraphics& g, int i, int x, int y) override;
  int touchButtonY() const override { return cyTabPaint + 1; }
  bool keepsSelection() const override { return true; }
  void onShow() override;
  void beforeInput() override;
};

}  // namespace qel
