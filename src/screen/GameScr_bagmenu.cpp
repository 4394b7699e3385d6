// The menu of the focused bag item ("Chọn" on the bag): the bag's own operations.
#include <memory>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/MenuStrip.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

// The gem-refining entry stands on gems 652 to 655; the other auto-play entries (auto-use,
// refining, transfer) join this list with the auto-play menus; the order of the rest stays.
void GameScr::gameHR() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item) return;
  const bool stack = item->quantity >= 2;
  auto items = std::make_shared<CommandList>();
  items->addElement(gameTU);
  if (const int id = item->template_ ? item->template_->id : -1; id >= 652 && id <= 655)
    items->addElement(std::make_shared<Command>("Luyện Ngọc", 11000880));
  if (stack) {
    items->addElement(std::make_shared<Command>("Mở all", 110261));
    items->addElement(gameTY);
  }
  items->addElement(gameTX);
  items->addElement(std::make_shared<Command>("Bán", stack ? 11072 : 11073));
  items->addElement(gameTV);
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

}  // namespace qel
