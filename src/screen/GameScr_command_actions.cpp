// The in-game screen's own command bodies that no window file holds: the Buy menu of the
// focused item of the open shop.
#include <memory>

#include "screen/GameScr.h"
#include "screen/GameScr_cmdbar.h"
#include "screen/GameScr_menu_items.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace qel {

void GameScr::shopBuyMenu() {
  const GameScrState& s = st();
  for (const cmdbar::RuleSet& shop : cmdbar::kShops) {
    if (!(s.*shop.flag)) continue;
    // The shop's first row reads its goods; the other tab is the own bag.
    const cmdbar::Row& goods = shop.rows.front();
    if (goods.menu != s.indexMenu) return;
    const std::shared_ptr<Item> item = goods.read(*this).item;
    if (!item) return;
    const TextTable& t = mResources::t();
    MenuItems m;
    m.add(t.buyCaption, 110851, item);
    m.add(t.buyManyCaption, 110852, item);
    m.show();
    return;
  }
}

}  // namespace qel
