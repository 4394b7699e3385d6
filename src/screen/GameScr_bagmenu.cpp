// The menu of the focused bag item ("Chọn" on the bag): the bag's own operations and the
// auto-play entries (auto-use, refining, gem refining, transfer, open-all, typed-count opening).
#include <memory>
#include <string>

#include "autoplay/Code.h"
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

// Assembles the menu from the item's present state, so entries that switch something on or off
// appear as one or the other and never together. Each added entry holds just an action id, not the
// item, so the handler has to find the item again.
void GameScr::bagItemMenu() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item) return;
  // An item without a template gets -1, which keeps it out of the id range tested for Luyện Ngọc.
  const int id = item->template_ ? item->template_->id : -1;
  const int refine = item->getTinhLuyen();
  const bool stack = item->quantity >= 2;
  auto items = std::make_shared<CommandList>();
  auto add = [&](const std::string& caption, int action) {
    items->addElement(std::make_shared<Command>(caption, action));
  };
  items->addElement(cmdUse);
  if (Code::isItemInUse(id))
    add("Tắt Tự Dùng", 110263);
  else
    add("Tự Dùng", 110262);
  if (id >= 652 && id <= 655) add("Luyện Ngọc", 11000880);
  // An item already listed for refining gets the off entry whatever its level; otherwise levels 0
  // to 8 offer the on entry, and -1 or 9 offers neither.
  if (Code::st().vItemTinhLuyen.indexOf(item) >= 0)
    add("Tắt Tự TL", 110265);
  else if (refine >= 0 && refine <= 8)
    add("Tự TL", 110264);
  if (item->upgrade >= 12 && refine == -1) add("Tự Dịch Chuyển", 110266);
  if (stack) {
    add("Mở all", 110261);
    add("Mở số lượng", 110267);
    items->addElement(cmdSplit);
  }
  items->addElement(cmdThrow);
  add("Bán", stack ? 11072 : 11073);
  items->addElement(cmdBagSort);
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

}  // namespace qel
