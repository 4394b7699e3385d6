#pragma once
// What the bag, item, list, stand and trade tests share: the payload builders, notices, gate
// release counts and the dialogs asked for.
#include <string>
#include <vector>

#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/ItemPayloads.h"
#include "ui/InfoMe.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace qel::test {

class TradeTest : public HandlerTest {
 protected:
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  static int releases(Gate g) { return LockGame::st().releaseCalls[static_cast<size_t>(g)]; }
  static std::vector<std::string>& dialogs() { return GameCanvas::st().dialogLog; }
  static std::shared_ptr<Item>& bag(int i) { return me().arrItemBag.at(static_cast<size_t>(i)); }
  static std::shared_ptr<ItemTemplate> tpl(int id) {
    return ItemTemplates::get(static_cast<int16_t>(id));
  }
  // Adds a template of that id, type and level named "<name>".
  static void addTemplate(int id, int type, const std::string& name, int level = 1) {
    auto t = std::make_shared<ItemTemplate>();
    t->id = static_cast<int16_t>(id);
    t->type = static_cast<int8_t>(type);
    t->level = static_cast<int8_t>(level);
    t->name = name;
    ItemTemplates::add(t);
  }
  static std::shared_ptr<Item> item(int templateId, int quantity = 1, int typeUI = 3,
                                    int indexUI = 0) {
    auto i = std::make_shared<Item>();
    i->template_ = tpl(templateId);
    i->quantity = quantity;
    i->typeUI = typeUI;
    i->indexUI = indexUI;
    return i;
  }
};

}  // namespace qel::test
