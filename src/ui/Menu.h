#pragma once
// The popup command menu of a slot (GameCanvas::st().menu): the strip of MenuStrip with 60 x 60
// buttons, walked by the arrow keys and chosen by fire or the left soft key as well as by the
// pointer. Open on the in-game chat-tab list, it blinks the names with unread lines and, in key
// mode, offers the centre soft key "Ẩn" to hide a private conversation's tab.
#include <memory>

#include "ui/MenuStrip.h"

namespace qel {

class Image;

// The popup menu's pictures and scroll, one per slot (Menu::st()).
struct MenuState {
  MenuState();
  std::shared_ptr<Image> imgNormal, imgChosen;  // "/hd/btnlBig0.png", "/hd/btnlBig1.png"
  MenuScroll scroll;
};

// The popup command menu.
class Menu : public MenuStrip {
 public:
  static constexpr int kItemSize = 60;

  static MenuState& st();

 protected:
  MenuScroll& scrollState() override { return st().scroll; }
  void itemSize(int& w, int& h) override { w = h = kItemSize; }
  void paintButton(mGraphics& g, int i, int x, int y) override;
  bool keys() override;
};

}  // namespace qel
