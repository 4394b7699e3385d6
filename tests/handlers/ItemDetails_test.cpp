// Item details for a window (42), the viewed player's worn items (94), a market stand's item
// (104) and the gem inlay result (124).
#include "handlers/HandlerTestSupport.h"
#include "peer/DataRoad.h"
#include "render/Image.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemStands.h"
#include "world/ItemTemplates.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Cases look for this text in captured standard output: present means the handler gave up on the
// reply, absent means it found its item.
constexpr const char* kFailLine = "Controller.requestItemInfo()";

// Items are built by hand, placed in the lists of the slot's state and then changed through
// dispatched messages, so a test keeps its own pointer to an item to see what the handler wrote
// into it.
class ItemDetailsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Kind 20 makes the reply for template 233 a picture, while 234 (kind 3) and 500 (kind 34) are
    // read with an element and options. The templates must be in the table before item() looks
    // them up.
    addTemplate(233, 20);
    addTemplate(234, 3);
    addTemplate(500, 34);
  }
  static void addTemplate(int id, int type) {
    auto t = std::make_shared<ItemTemplate>();
    t->id = static_cast<int16_t>(id);
    t->type = static_cast<int8_t>(type);
    ItemTemplates::add(t);
  }
  // The template is taken from the table at this moment; an id the table lacks leaves it null. The
  // item's typeUI is set apart from the list it is later put in, which the price cases rely on.
  static std::shared_ptr<Item> item(int templateId, int typeUI, int indexUI = 0) {
    auto it = std::make_shared<Item>();
    it->template_ = ItemTemplates::get(static_cast<int16_t>(templateId));
    it->typeUI = typeUI;
    it->indexUI = indexUI;
    return it;
  }
  // Flattens the list to pairs of option id and value. A missing list and an empty one both come
  // out empty, so tests that care about the difference also check the options pointer.
  static std::vector<std::pair<int, int>> options(const Item& it) {
    std::vector<std::pair<int, int>> out;
    if (!it.options) return out;
    for (const auto& o : it.options->snapshot()) out.emplace_back(o->optionTemplate->id, o->param);
    return out;
  }
  // 42: UI type, slot, expiry, then the rest as given.
  static Buf details(int typeUI, int slot, int64_t expires, const PeerWriter& rest = {}) {
    // These three fields take 1 + 1 + 8 = 10 bytes. Without a rest the payload ends right after
    // the expiry, which is enough only for replies that fail before a price is read.
    PeerWriter w;
    w.i8(typeUI).u8(slot).i64(expires).bytes(rest.view());
    return w.take();
  }
  LogCapture log;
};

TEST_F(ItemDetailsTest, TypesWithoutAListPrintTheFailureLine) {
  for (int typeUI : {10, 11, 12, 13, 31, 33, 36, 37, 38, 39, 60, -1}) {
    SCOPED_TRACE(typeUI);
    // A capture for each type, so that the line printed for an earlier type cannot satisfy a later
    // one.
    LogCapture one;
    MessagePtr m = dispatch(42, details(typeUI, 0, 77));
    EXPECT_NE(one.out().find(kFailLine), std::string::npos);
    EXPECT_EQ(m->reader().available(), 0u);  // the expiry was read before the item was used
  }
  // An empty slot, a slot outside the list, an item without a template.
  scr().arrItemWeapon = {nullptr, std::make_shared<Item>()};
  for (int slot : {0, 1, 2}) {
    LogCapture one;
    // The payload goes on past the expiry, so the failure comes from the slot or the missing
    // template and not from data running out.
    dispatch(42, details(2, slot, 77, PeerWriter().i32(1).i32(2).i32(3)));
    EXPECT_NE(one.out().find(kFailLine), std::string::npos);
  }
  EXPECT_EQ(scr().arrItemWeapon[1]->expires, 77);  // written before the template was needed
}

// The prices in the reply are chosen by the typeUI stored in the item, not by the UI type in the
// message, which only picks the list. Case{2, 3} separates the two: list 2 holds an item of typeUI
// 3 and one sale price is read.
TEST_F(ItemDetailsTest, PricesFollowTheItemsOwnKind) {
  struct Case {
    int listUI, itemUI;
    bool sale, buy;
  };
  for (const Case& c : {Case{4, 4, true, false}, Case{6, 6, false, true}, Case{7, 7, false, true},
                        Case{2, 3, true, false}, Case{30, 30, false, false},
                        Case{35, 35, false, false}, Case{14, 14, false, true}}) {
    SCOPED_TRACE(c.listUI);
    auto it = item(3, c.itemUI);
    me().arrItemBox = {it};
    // The same item stands in slot 0 of these lists and of the box, so whichever list a case's
    // type picks, the item found is this one.
    scr().arrItemWeapon = scr().arrItemStack = scr().arrItemStackLock = scr().arrItemTradeOrder =
        scr().arrItemElites = scr().arrItemStore = {it};
    PeerWriter rest;
    if (c.sale) rest.i32(900);
    if (c.buy) rest.i32(10).i32(20).i32(30);
    // Element 2, then option 1 with value -4: six bytes after the prices. A wrong price layout
    // shows here: a sale reply has 4 + 6 bytes after the expiry, too few for the 12 bytes of three
    // purchase prices.
    rest.i8(2).u8(1).i32(-4);
    MessagePtr m = dispatch(42, details(c.listUI, 0, -1, rest));
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(it->expires, -1);
    EXPECT_EQ(it->saleCoinLock, c.sale ? 900 : 0);
    EXPECT_EQ(it->buyCoin, c.buy ? 10 : 0);
    EXPECT_EQ(it->buyCoinLock, c.buy ? 20 : 0);
    EXPECT_EQ(it->buyGold, c.buy ? 30 : 0);
    EXPECT_EQ(it->sys, 2);
    EXPECT_EQ(options(*it), (std::vector<std::pair<int, int>>{{1, -4}}));
  }
  EXPECT_EQ(log.out().find(kFailLine), std::string::npos);
}

// An item lifted out of the bag into a work window leaves its bag slot empty, and the reply must
// still find it. The single places are tried first, sale, upgrade, then split, and after them the
// upgrade and split lists. A candidate counts only if its indexUI equals the slot in the message.
TEST_F(ItemDetailsTest, AnEmptiedBagSlotIsFoundInTheWorkWindows) {
  const int slot = world::kGearSlot;
  me().arrItemBag[slot].reset();
  auto split = item(3, 3, slot), upgrade = item(3, 3, slot), sale = item(3, 3, slot);
  // One slot further on, so `other` must be passed over wherever it is met.
  auto listed = item(3, 3, slot), other = item(3, 3, slot + 1);
  struct Case {
    std::shared_ptr<Item> split, upgrade, sale;
    std::vector<std::shared_ptr<Item>> upgradeList, splitList;
    std::shared_ptr<Item> want;
  };
  // The first three cases take away one single place at a time to fix their order. The next two
  // put an empty entry and a wrong index before the match, and the last holds no match at all. No
  // case fills both lists, so their order between themselves is not pinned down.
  for (const Case& c : {Case{split, upgrade, sale, {listed}, {}, sale},
                        Case{split, upgrade, nullptr, {listed}, {}, upgrade},
                        Case{split, nullptr, nullptr, {listed}, {}, split},
                        Case{nullptr, nullptr, nullptr, {nullptr, other, listed}, {}, listed},
                        Case{other, nullptr, nullptr, {}, {nullptr, listed}, listed},
                        Case{nullptr, nullptr, nullptr, {other}, {}, nullptr}}) {
    // The items are shared by the cases; without this reset an expiry of 55 from an earlier case
    // would look like a hit.
    for (auto* it : {&split, &upgrade, &sale, &listed, &other}) (*it)->expires = 0;
    scr().itemSplit = c.split;
    scr().itemUpGrade = c.upgrade;
    scr().itemSell = c.sale;
    scr().arrItemUpGrade = c.upgradeList;
    scr().arrItemSplit = c.splitList;
    LogCapture one;
    dispatch(42, details(3, slot, 55, PeerWriter().i32(1).i8(0)));
    // Checks the items that must stay untouched as well as the wanted one; when nothing is wanted,
    // none of the five may hold 55.
    for (auto* it : {&split, &upgrade, &sale, &listed, &other})
      EXPECT_EQ((*it)->expires, *it == c.want ? 55 : 0);
    EXPECT_EQ(one.out().find(kFailLine) != std::string::npos, c.want == nullptr);
  }
}

TEST_F(ItemDetailsTest, TheClanStoreUsesTheFocusedSlot) {
  auto clan = std::make_shared<Clan>();
  // Long enough for both slot 4 and slot 9, so that the slot in the message would land on an empty
  // entry and not outside the list.
  clan->items.assign(30, nullptr);
  auto focused = item(20, 39, 4);
  clan->items[4] = focused;
  Char::st().clan = clan;
  scr().indexSelect = 4;
  // The message says slot 9, yet the item at indexSelect, 4, is filled. An item of typeUI 39 takes
  // a single price, here 66.
  dispatch(42, details(39, 9, 1234, PeerWriter().i32(66)));
  EXPECT_EQ(focused->expires, 1234);
  EXPECT_EQ(focused->saleCoinLock, 66);
}

TEST_F(ItemDetailsTest, OptionListsAndPictures) {
  auto gear = item(3, 4);
  auto picture = item(233, 4);
  auto equipped233 = item(234, 4);
  me().arrItemBox = {gear, picture, equipped233};
  // An old option that each outcome below must replace: even a reply without options leaves an
  // empty list, not this one and not null.
  gear->options = std::make_shared<ItemOptions>();
  gear->options->addElement(std::make_shared<ItemOption>(9, 9));
  struct Case {
    Buf options;
    std::vector<std::pair<int, int>> want;
  };
  // Option 1 is whole, but option 2 has two of its four value bytes, so the list ends after {1, 5}
  // and the half-read option is dropped.
  Buf cut = PeerWriter().u8(1).i32(5).u8(2).i16(7).take();
  // Id 10 ends the list where it stands, so the valid option 2 behind it is not added either.
  Buf outside = PeerWriter().u8(1).i32(5).u8(10).i32(6).u8(2).i32(7).take();
  for (const Case& c : {Case{{}, {}}, Case{cut, {{1, 5}}}, Case{outside, {{1, 5}}}}) {
    dispatch(42, details(4, 0, 1, PeerWriter().i32(0).i8(1).bytes(c.options)));
    EXPECT_EQ(options(*gear), c.want);
    ASSERT_TRUE(gear->options);
  }

  Buf png = peer::pngPicture(3, 2, 0xFF00FFFF);
  // For template 233 the sale price is followed by a four-byte length and the encoded picture,
  // with no element or options. That is why the options stay null below and arrayLength is the
  // size of the encoded data, not of the pixels.
  dispatch(42, details(4, 1, 1, PeerWriter().i32(0).i32(static_cast<int>(png.size())).bytes(png)));
  ASSERT_TRUE(picture->img);
  EXPECT_EQ(picture->img->arrayLength, static_cast<int>(png.size()));
  EXPECT_FALSE(picture->options);
  // Template 234 follows the ordinary layout, so the same position in the payload holds the
  // element, 3, and then option 4 with value 8.
  dispatch(42, details(4, 2, 1, PeerWriter().i32(0).i8(3).u8(4).i32(8)));
  EXPECT_FALSE(equipped233->img);
  EXPECT_EQ(options(*equipped233), (std::vector<std::pair<int, int>>{{4, 8}}));
}

// Whether an option is active depends on the item's upgrade level, and it is worked out only for
// worn items. It must happen even when the option list breaks off, or the options already read
// would stay inactive.
TEST_F(ItemDetailsTest, AWornItemReplyRecomputesAfterACutList) {
  scr().iOptionTemplates[3]->type = 3;  // applies from upgrade 4
  me().arrItemBody.assign(48, nullptr);
  auto worn = item(3, 5);
  worn->upgrade = 5;
  me().arrItemBody[3] = worn;
  // Option 3 is whole, then id 4 comes without a value. Option 3 is kept and, with upgrade 5
  // against the required 4, becomes active.
  dispatch(42, details(5, 3, 1, PeerWriter().i32(0).i8(0).u8(3).i32(1).u8(4)));
  ASSERT_EQ(options(*worn).size(), 1u);
  EXPECT_TRUE(worn->options->elementAt(0)->active);
  // The same in the box: nothing recomputed.
  auto boxed = item(3, 4);
  boxed->upgrade = 5;
  me().arrItemBox = {boxed};
  dispatch(42, details(4, 0, 1, PeerWriter().i32(0).i8(0).u8(3).i32(1)));
  EXPECT_FALSE(boxed->options->elementAt(0)->active);
}

TEST_F(ItemDetailsTest, TheViewedPlayersWornItems) {
  auto viewed = GameScr::findCharById(world::kOtherId);
  viewed->arrItemBody.assign(16, nullptr);
  auto worn = item(3, 5);
  viewed->arrItemBody[2] = worn;
  // Slot, expiry and price, then the element unless `element` is false, which ends the payload
  // after the price.
  auto reply = [](int slot, const PeerWriter& options = {}, bool element = true) {
    PeerWriter w;
    w.u8(slot).i64(88).i32(700);
    if (element) w.i8(3);
    return w.bytes(options.view()).take();
  };
  // No viewed character yet.
  dispatch(94, reply(2));
  EXPECT_EQ(worn->expires, 0);
  scr().currentCharViewInfo = viewed;
  struct Case {
    Buf options;
    std::vector<std::pair<int, int>> want;
  };
  // The cases run on one item in turn, so each also shows that the previous list is replaced. The
  // last one leaves {5, 6}, which the short reply further down must not disturb.
  for (const Case& c : {Case{{}, {}}, Case{PeerWriter().u8(1).i32(2).u8(3).i16(0).take(), {{1, 2}}},
                        Case{PeerWriter().u8(1).i32(2).u8(99).i32(4).u8(2).i32(1).take(), {{1, 2}}},
                        Case{PeerWriter().u8(5).i32(6).take(), {{5, 6}}}}) {
    dispatch(94, reply(2, PeerWriter().bytes(c.options)));
    EXPECT_EQ(worn->expires, 88);
    EXPECT_EQ(worn->saleCoinLock, 700);
    EXPECT_EQ(worn->sys, 3);
    EXPECT_EQ(options(*worn), c.want);
  }
  // An empty slot consumes the expiry only; a payload ending before the element keeps the
  // options as they were.
  MessagePtr m = dispatch(94, reply(0));
  // The four price bytes and the element byte remain.
  EXPECT_EQ(m->reader().available(), 5u);
  worn->sys = 0;
  dispatch(94, reply(2, {}, false));
  EXPECT_EQ(options(*worn), (std::vector<std::pair<int, int>>{{5, 6}}));
  // The body has 16 slots, so 16 is the first index outside it. The element sent is 3, and a write
  // to the item would show in sys, which was cleared above.
  dispatch(94, reply(16));
  EXPECT_EQ(worn->sys, 0);
}

TEST_F(ItemDetailsTest, AStandsItem) {
  auto stand = [](const std::shared_ptr<Item>& it) {
    auto s = std::make_shared<ItemStands>();
    s->item = it;
    return s;
  };
  auto first = item(3, 36), gear = item(3, 36), plain = item(20, 36), shopItem = item(500, 36);
  // Ids are one more than the position in the list, so a lookup by position instead of by itemId
  // would pick the wrong stand.
  first->itemId = 1;
  gear->itemId = 2;
  plain->itemId = 3;
  shopItem->itemId = 4;
  plain->options = std::make_shared<ItemOptions>();
  plain->options->addElement(std::make_shared<ItemOption>(1, 1));
  scr().arrItemStands = {stand(first), stand(gear), stand(plain), stand(shopItem)};
  auto reply = [](int id, const PeerWriter& rest = {}) {
    return PeerWriter().i32(id).i32(5000).bytes(rest.view()).take();
  };
  // Upgrade 6, element 1, option 2 with value 3, then an id whose value is missing: the list keeps
  // what was complete. The match also moves the item from typeUI 36 to 37 and sets its expiry to
  // -1.
  dispatch(104, reply(2, PeerWriter().i8(6).i8(1).u8(2).i32(3).u8(4)));
  EXPECT_EQ(gear->typeUI, 37);
  EXPECT_EQ(gear->expires, -1);
  EXPECT_EQ(gear->saleCoinLock, 5000);
  EXPECT_EQ(gear->upgrade, 6);
  EXPECT_EQ(gear->sys, 1);
  EXPECT_EQ(options(*gear), (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(first->typeUI, 36);

  MessagePtr m = dispatch(104, reply(3, PeerWriter().i8(6)));
  EXPECT_EQ(plain->expires, -1);
  EXPECT_EQ(m->reader().available(), 1u);  // not equipment: id and price only
  EXPECT_EQ(options(*plain), (std::vector<std::pair<int, int>>{{1, 1}}));
  // Kind 34 is read like equipment here, so the first byte after the price is the upgrade level.
  dispatch(104, reply(4, PeerWriter().i8(2).i8(0)));
  EXPECT_EQ(shopItem->upgrade, 2);

  dispatch(104, reply(99));  // no such stand: nothing changes
  // An empty stand before the match ends the walk.
  auto later = item(3, 36);
  later->itemId = 7;
  scr().arrItemStands = {stand(first), nullptr, stand(later)};
  dispatch(104, reply(7));
  EXPECT_EQ(later->expires, 0);
  // A stand that is there but holds no item ends the walk too. Had `later` been reached, its
  // expiry would be -1.
  scr().arrItemStands = {stand(nullptr), stand(later)};
  dispatch(104, reply(7));
  EXPECT_EQ(later->expires, 0);
}

TEST_F(ItemDetailsTest, GemInlayOutcomes) {
  // Outcome, then the three balances stored in luong, xu and yen. The level byte is optional
  // because it is read only for outcome 1 with an item in the work place.
  auto result = [](int outcome, std::optional<int> level = {}) {
    PeerWriter w;
    w.i8(outcome).i32(11).i32(-22).i32(33);
    if (level) w.i8(*level);
    return w.take();
  };
  struct Case {
    int outcome;
    bool workItem, itemKept, slotsEmptied, effect;
  };
  // Outcome 0 loses the work item, 1 upgrades and locks it, 2 and 3 keep it unchanged; these four
  // empty the gem slots, while 7 touches neither. Outcome 1 without a work item still empties the
  // slots but has nothing to upgrade.
  for (const Case& c : {Case{0, true, false, true, false}, Case{1, true, true, true, true},
                        Case{1, false, false, true, false}, Case{2, true, true, true, false},
                        Case{3, true, true, true, false}, Case{7, true, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.outcome << c.workItem);
    auto work = item(3, 3);
    scr().itemSplit = c.workItem ? work : nullptr;
    scr().arrItemSplit = {item(6, 3), nullptr, item(6, 3)};
    scr().effUpok.reset();
    // A value other than 0, so that restarting the animation can be seen.
    scr().indexEff = 9;
    scr().isPaintKhamNgoc = true;
    GameScr::gI().left = GameCanvas::command("x", 1);
    GameCanvas::startWaitDlg("chờ");
    // Drops the record of opening the wait dialog, leaving only what the handler itself does.
    canvas().dialogLog.clear();
    MessagePtr m =
        dispatch(124, result(c.outcome, c.workItem ? std::optional<int>(4) : std::nullopt));
    // One byte left over is the level, sent with a work item but not read for outcomes other than
    // 1.
    EXPECT_EQ(m->reader().available(), c.outcome == 1 || !c.workItem ? 0u : 1u);
    EXPECT_EQ(me().luong, 11);
    EXPECT_EQ(me().xu, -22);
    EXPECT_EQ(me().yen, 33);
    EXPECT_EQ(scr().itemSplit, c.itemKept ? work : nullptr);
    EXPECT_EQ(scr().arrItemSplit[0] == nullptr, c.slotsEmptied);
    // Slots are cleared in place; the list keeps its length, including the entry that was already
    // empty.
    EXPECT_EQ(scr().arrItemSplit.size(), 3u);
    if (c.effect) {
      EXPECT_TRUE(work->isLock);
      EXPECT_EQ(work->upgrade, 4);
      EXPECT_EQ(scr().effUpok, scr().efs[53]);
      EXPECT_EQ(scr().indexEff, 0);
    } else {
      EXPECT_FALSE(scr().effUpok);
    }
    EXPECT_FALSE(GameScr::gI().left);
    EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{"END"});
  }
}

TEST_F(ItemDetailsTest, GemInlayClosesTheWaitDialogOnEveryPath) {
  auto work = item(3, 3);
  scr().itemSplit = work;
  scr().arrItemSplit = {item(6, 3)};
  // The last index is now 52, so the lookup of animation 53 finds nothing. The upgrade and the
  // emptied slots must not depend on it.
  scr().efs.resize(53);                              // no success animation
  GameScr::gI().left = GameCanvas::command("x", 1);  // no window open: the keys stay
  dispatch(124, PeerWriter().i8(1).i32(1).i32(2).i32(3).i8(5).take());
  EXPECT_EQ(work->upgrade, 5);
  EXPECT_FALSE(scr().effUpok);
  EXPECT_FALSE(scr().arrItemSplit[0]);
  EXPECT_TRUE(GameScr::gI().left);
  canvas().dialogLog.clear();
  // Only the first of the three balances is there, so reading fails midway, and the wait dialog
  // must be closed all the same.
  dispatch(124, PeerWriter().i8(1).i32(1).take());  // cut short
  EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{"END"});
}

}  // namespace
}  // namespace qel::test
