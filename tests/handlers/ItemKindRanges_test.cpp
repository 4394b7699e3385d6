// The kinds of item whose records carry an upgrade level, an element and options, at the ends of
// their ranges and just outside them: the own character's bag (-30 / -127) and the item details
// of a window (42) read each record whole and nothing of the next.
#include "handlers/HandlerTestSupport.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// A template kind and whether its items carry an upgrade level, an element and options: the
// ends of the equipment (and every kind below it, for the bag), the mount items, the gem and
// the destiny items, and their neighbours.
struct Kind {
  int type;
  bool upgradable;  // in the item details; the bag adds every kind below the first equipment's
};
constexpr Kind kKinds[] = {{-128, false}, {-1, false}, {0, true},  {15, true},  {16, false},
                           {28, false},   {29, true},  {33, true}, {34, true},  {35, false},
                           {39, false},   {40, true},  {43, true}, {44, false}, {127, false}};

class ItemKindRangesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    for (const Kind& k : kKinds) {
      auto t = std::make_shared<ItemTemplate>();
      t->id = templateOf(k.type);
      t->type = static_cast<int8_t>(k.type);
      t->name = "Loại " + std::to_string(k.type);
      ItemTemplates::add(t);
    }
  }
  // Template ids of their own, clear of the seeded world's.
  static int16_t templateOf(int type) { return static_cast<int16_t>(2000 + type); }
  using Options = std::vector<std::pair<int, int>>;
  static Options options(const Item& it) {
    Options out;
    if (!it.options) return out;
    for (const auto& o : it.options->snapshot()) out.emplace_back(o->optionTemplate->id, o->param);
    return out;
  }
};

TEST_F(ItemKindRangesTest, TheOwnBagReadsTheUpgradeOfEveryKindThatCarriesOne) {
  kit::PeerOwnChar c;
  c.charId = world::kOwnId;
  c.name = world::kOwnName;
  int n = 0;
  for (const Kind& k : kKinds) {
    kit::PeerOwnItem item;
    item.templateId = templateOf(k.type);
    item.locked = n % 2 == 0;
    if (k.upgradable || k.type < 0) item.upgrade = 10 + n;
    item.expires = true;
    item.quantity = 300 + n;  // a byte of it read as the upgrade or a flag shows
    c.bag.push_back(item);
    ++n;
  }
  c.set1[1] = {1, 4, 2};  // after the bag: read from its own place
  MessagePtr m = dispatch(-30, kit::ownChar(c));
  EXPECT_EQ(m->reader().available(), 0u);
  const auto& bag = me().arrItemBag;
  ASSERT_EQ(bag.size(), std::size(kKinds));
  for (size_t i = 0; i < bag.size(); ++i) {
    const Kind& k = kKinds[i];
    SCOPED_TRACE(k.type);
    ASSERT_TRUE(bag[i] && bag[i]->template_);
    EXPECT_EQ(bag[i]->template_->type, k.type);
    EXPECT_EQ(bag[i]->isLock, i % 2 == 0);
    EXPECT_EQ(bag[i]->upgrade, k.upgradable || k.type < 0 ? 10 + static_cast<int>(i) : 0);
    EXPECT_TRUE(bag[i]->isExpires);
    EXPECT_EQ(bag[i]->quantity, 300 + static_cast<int>(i));
  }
  ASSERT_TRUE(me().arrItemBody[1]);
  EXPECT_EQ(me().arrItemBody[1]->upgrade, 4);
  EXPECT_EQ(me().arrItemBody[1]->sys, 2);
}

TEST_F(ItemKindRangesTest, TheDetailsOfAnItemReadTheElementAndOptionsOfEveryKindThatCarriesThem) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.type);
    auto it = std::make_shared<Item>();
    it->template_ = ItemTemplates::get(templateOf(k.type));
    it->typeUI = 4;
    me().arrItemBox = {it};
    PeerWriter reply;
    reply.i8(4).u8(0).i64(99).i32(500);  // the box, slot 0, expiry, sale price
    if (k.upgradable) reply.i8(7).u8(2).i32(-9);
    LogCapture log;
    MessagePtr m = dispatch(42, reply.take());
    EXPECT_EQ(log.out().find("Controller.requestItemInfo()"), std::string::npos) << log.out();
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(it->expires, 99);
    EXPECT_EQ(it->saleCoinLock, 500);
    EXPECT_EQ(it->sys, k.upgradable ? 7 : 0);
    EXPECT_EQ(it->options != nullptr, k.upgradable);
    EXPECT_EQ(options(*it), (k.upgradable ? Options{{2, -9}} : Options{}));
  }
}

}  // namespace
}  // namespace qel::test
