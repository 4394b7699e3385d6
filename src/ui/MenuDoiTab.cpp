/*
 * Supplies what the slot-tab menu adds to the strip engine: one picture per tab, a button size
 * measured from the first picture, and a separate top for the row in touch mode.
 */
#include "ui/MenuDoiTab.h"

#include <string>

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/mGraphics.h"

namespace qel {

namespace {
constexpr int kTabSize = 40;  // the size of the tab pictures, when they cannot be read
}

MenuDoiTabState& MenuDoiTab::st() {
  return Slot::current().state<MenuDoiTabState>();
}

std::shared_ptr<Image> MenuDoiTab::getImgTab(int i) {
  const bool own = i == GameMidlet::st().index;
  return GameCanvas::loadImage(std::string(own ? "/hd/tl" : "/hd/t") + std::to_string(i + 1) +
                               ".png");
}

void MenuDoiTab::itemSize(int& w, int& h) {
  // One picture sets the size for the whole row; width and height fall back to kTabSize
  // independently.
  std::shared_ptr<Image> first = getImgTab(0);
  w = first && first->getWidth() > 0 ? first->getWidth() : kTabSize;
  h = first && first->getHeight() > 0 ? first->getHeight() : kTabSize;
}

void MenuDoiTab::paintButton(mGraphics& g, int i, int x, int y) {
  g.drawImage(getImgTab(i), x, y, Graphics::kTopLeft);
}

void MenuDoiTab::onShow() {
  cyTabPaint = GameCanvas::st().h;
}

void MenuDoiTab::beforeInput() {
  // onShow starts cyTabPaint at the canvas height, so the first update brings it up to menuY.
  if (menuY < cyTabPaint) cyTabPaint = menuY;
}

}  // namespace qel
