// Ground items placed (6), dropped (-12, -6), taken (-13), picked up (-14) and removed (-15);
// dummies (75, 77); the reputation task (44), task orders (97) and the option menu (63).
#include "autoplay/Auto_NVHN.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "render/MyImage.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "world/BuNhin.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TaskDanhVong.h"
#include "world/TaskOrder.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Ground items, dummies, tasks and the option menu are driven by raw payloads against the seeded
// map, whose ground items have the ids 1, 2 and 3. Items are found by id but the helpers use list
// positions, so ground(1) is the item with id 2. The pick-up gate is armed by hand before an
// answer is dispatched, since a released gate looks the same as one that was never armed.
class CombatGroundTest : public HandlerTest {
 protected:
  static std::shared_ptr<ItemMap> ground(int i) { return scr().vItemMap.elementAt(i); }
  static std::vector<int> groundIds() {
    std::vector<int> ids;
    for (const auto& i : scr().vItemMap.snapshot()) ids.push_back(i->itemMapID);
    return ids;
  }
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  static void armPickUp() { LockGame::arm(Gate::pickUp); }
  static bool pickUpWaiting() { return LockGame::isWaiting(Gate::pickUp); }
  // The shortest complete payload for command 6: id, template, x 70 and y 80. Tests append a
  // picture part or use it as it is.
  static Buf lying(int id, int templateId) {
    return PeerWriter().i16(id).i16(templateId).i16(70).i16(80).take();
  }
};

TEST_F(CombatGroundTest, AnItemLiesOnTheMapWithOrWithoutAPicture) {
  struct Row {
    const char* what;
    Buf tail;
    bool holder;
  };
  // After y there may be a four-byte count and that many picture bytes. Only a count that is
  // positive and covered by the bytes present gives a picture. In the other rows, such as a count
  // of 9 with 3 bytes left, the item is placed without one.
  const Row rows[] = {
      {"ends after y", {}, false},
      {"count 0", {0, 0, 0, 0}, false},
      {"count beyond the bytes", {0, 0, 0, 9, 1, 2, 3}, false},
      {"cut count", {0, 0}, false},
      {"bytes", {0, 0, 0, 3, 1, 2, 3}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    Buf payload = lying(40, 16);
    payload.insert(payload.end(), row.tail.begin(), row.tail.end());
    dispatch(6, payload);
    auto item = scr().vItemMap.lastElement();
    EXPECT_EQ(item->itemMapID, 40);
    EXPECT_EQ(item->x, 70);
    EXPECT_EQ(item->y, 80);
    EXPECT_EQ(item->status, 1);
    EXPECT_EQ(item->imgCaptcha != nullptr, row.holder);
  }
  LogCapture log;
  // Here y itself is missing. That is an error, and the item must not enter the list: the last one
  // is still 40.
  dispatch(6, PeerWriter().i16(41).i16(16).i16(70).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 6\n");
  EXPECT_EQ(scr().vItemMap.lastElement()->itemMapID, 40);
}

TEST_F(CombatGroundTest, TheOwnCharacterDropsABagItem) {
  dispatch(-12, PeerWriter().i8(world::kHpSlot).i16(50).i16(160).i16(90).take());
  auto item = scr().vItemMap.lastElement();
  EXPECT_EQ(item->itemMapID, 50);
  EXPECT_EQ(item->template_->id, 16);
  EXPECT_EQ(item->xEnd, 160);
  EXPECT_EQ(item->yEnd, 90);
  // The speed is a quarter of the way to the end point: (160 - 120) / 4 = 10.
  EXPECT_EQ(item->vx, 10);  // from the own character at 120
  EXPECT_FALSE(me().arrItemBag[world::kHpSlot]);
  // The potion count follows the bag, so dropping the potions brings it to 0.
  EXPECT_EQ(scr().hpPotion, 0);
  LogCapture log;
  // The first slot was emptied by the drop above, so a second drop from it fails. Slots 11, 12 and
  // -1 fail as well, and none of the four adds an item to the ground.
  for (int slot : {world::kHpSlot, 11, 12, -1})
    dispatch(-12, PeerWriter().i8(slot).i16(51).i16(1).i16(1).take());
  std::string lines;
  for (int i = 0; i < 4; ++i) lines += "ERROR COMAND: -12\n";
  EXPECT_EQ(log.out(), lines);
  EXPECT_EQ(scr().vItemMap.size(), 4);
}

TEST_F(CombatGroundTest, DummiesComeAndGo) {
  dispatch(75, PeerWriter().utf("Bù nhìn 3").i16(210).i16(90).take());
  ASSERT_EQ(scr().vBuNhin.size(), 3);
  EXPECT_EQ(scr().vBuNhin.lastElement()->name, "Bù nhìn 3");
  LogCapture log;
  // The two bytes are a position in the list and not an id. With three dummies the valid positions
  // are 0 to 2, so 3 fails and removes nothing.
  dispatch(77, {0x00, 0x03});
  EXPECT_EQ(log.out(), "ERROR COMAND: 77\n");
  EXPECT_EQ(scr().vBuNhin.size(), 3);
  // Removing the first two brings the new dummy to position 0, where its known place (210, 90) can
  // be compared with the effect's.
  scr().vBuNhin.removeElementAt(0);
  scr().vBuNhin.removeElementAt(0);
  Effect2::st().vEffect2.removeAllElements();
  dispatch(77, {0x00, 0x00});
  EXPECT_TRUE(scr().vBuNhin.isEmpty());
  const auto effects = startedEffects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].id, 60);
  EXPECT_EQ(effects[0].x, 210);
  EXPECT_EQ(effects[0].y, 90);
  EXPECT_EQ(effects[0].loop, 1);
}

TEST_F(CombatGroundTest, AnotherCharacterDropsAnItem) {
  // Only the four-byte character id is read when nobody has it, and no item is added.
  MessagePtr m = dispatch(-6, PeerWriter().i32(4242).i16(60).i16(16).i16(1).i16(1).take());
  EXPECT_EQ(m->reader().position(), 4u);
  EXPECT_EQ(scr().vItemMap.size(), 3);
  dispatch(-6, PeerWriter().i32(world::kOtherId).i16(60).i16(16).i16(241).i16(1).take());
  auto item = scr().vItemMap.lastElement();
  EXPECT_EQ(item->itemMapID, 60);
  // The item starts at the dropping character's x and moves a quarter of the distance: (241 - 201)
  // / 4 = 10.
  EXPECT_EQ(item->x, 201);
  EXPECT_EQ(item->vx, 10);
  EXPECT_EQ(item->xEnd, 241);
}

TEST_F(CombatGroundTest, APlacementOfAListedIdReplacesThatItemAndLeavesNoGhost) {
  struct Row {
    const char* what;
    int command;
    Buf payload;
  };
  // Four commands that can place an item, each using id 2, which already lies on the map, and each
  // ending with template 17.
  const Row rows[] = {
      {"it lies (6)", 6, lying(2, 17)},
      {"the own character drops it (-12)", -12,
       PeerWriter().i8(world::kMpSlot).i16(2).i16(160).i16(90).take()},
      {"another character drops it (-6)", -6,
       PeerWriter().i32(world::kOtherId).i16(2).i16(17).i16(241).i16(90).take()},
      {"a monster drops it (78)", 78, PeerWriter().u8(2).i16(2).i16(17).i16(10).i16(90).take()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    // Holding the old item keeps its address in use, so the later inequality really proves that a
    // new object took its place.
    auto old = ground(1);
    ASSERT_EQ(old->itemMapID, 2);
    me().itemFocus = old;
    dispatch(row.command, row.payload);
    // The new item takes the old one's position in the list. Had it been appended, the ids would
    // read 1, 3, 2 or hold 2 twice.
    EXPECT_EQ(groundIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(ground(1), old);
    EXPECT_EQ(ground(1)->template_->id, 17);
    // The focus follows to the new object, so it does not point at an item that is no longer in
    // the list.
    EXPECT_EQ(me().itemFocus, ground(1));
    // Taken away, the item of that id is gone from the map.
    dispatch(-15, {0x00, 0x02});
    // A second entry with id 2 would survive this single removal and show up here.
    EXPECT_EQ(groundIds(), (std::vector<int>{1, 3}));
  }
}

TEST_F(CombatGroundTest, ACharacterTakesAGroundItem) {
  struct Row {
    int itemX, itemY, cx, cy;
    int dir, vx, vy;
    bool released;
  };
  // Speeds are a quarter of the distance rounded down, also below zero: (96 - 10 - 96) / 4 = -2.5
  // becomes -3, and (7 - 10) / 4 becomes -1, while (13 - 10) / 4 is 0. The taker turns towards the
  // item. The gate is released in the rows where the taker stands at the item's x or right of it.
  const Row rows[] = {
      {100, 96, 60, 96, 1, -10, -3, false}, {100, 96, 140, 96, -1, 10, -3, true},
      {10, 10, 13, 40, -1, 0, 5, true},     {10, 10, 7, 40, 1, -1, 5, false},
      {10, 10, 10, 40, 5, 0, 5, true},  // straight above: the facing stays
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.itemX << " to " << row.cx);
    world::seed();
    auto item = ground(1);
    item->x = row.itemX;
    item->y = row.itemY;
    auto c = GameScr::findCharById(world::kOtherId);
    c->cx = row.cx;
    c->cy = row.cy;
    // No real facing has the value 5, so the row with equal x shows that the direction was left
    // alone.
    c->cdir = 5;
    me().itemFocus = item;
    armPickUp();
    dispatch(-13, PeerWriter().i16(2).i32(world::kOtherId).take());
    EXPECT_EQ(item->xEnd, row.cx);
    // The item flies to a point 10 above the taker's y.
    EXPECT_EQ(item->yEnd, row.cy - 10);
    EXPECT_EQ(item->vx, row.vx);
    EXPECT_EQ(item->vy, row.vy);
    EXPECT_EQ(item->status, 2);
    EXPECT_EQ(c->cdir, row.dir);
    EXPECT_EQ(item->cantPickUp, row.released);
    EXPECT_EQ(pickUpWaiting(), !row.released);
  }
}

TEST_F(CombatGroundTest, TakingAnUnknownItemOrByAnUnknownCharacterChangesNothing) {
  // A second item with id 2 at the end of the list, to show that taking an item affects the first
  // match alone.
  auto twin = std::make_shared<ItemMap>(2, 16, 500, 96);
  scr().vItemMap.addElement(twin);
  MessagePtr m = dispatch(-13, PeerWriter().i16(99).i32(world::kOtherId).take());
  // An unknown item ends the reading after its two-byte id.
  EXPECT_EQ(m->reader().position(), 2u);
  // The item exists but the taker does not, so the item keeps status 1.
  dispatch(-13, PeerWriter().i16(2).i32(4242).take());
  EXPECT_EQ(ground(1)->status, 1);
  dispatch(-13, PeerWriter().i16(2).i32(world::kOtherId).take());
  EXPECT_EQ(ground(1)->status, 2);
  EXPECT_EQ(twin->status, 1);
}

TEST_F(CombatGroundTest, TheOwnPickUp) {
  auto& items = ItemTemplates::st().itemTemplates;
  // Template 238 is added here for the row in which a pick-up raises the yen but queues no notice.
  auto rare = std::make_shared<ItemTemplate>();
  rare->id = 238;
  rare->type = 19;
  items.put(rare->id, rare);
  struct Row {
    const char* what;
    int templateId;
    Buf tail;
    int64_t yen;
    std::vector<std::string> notices;
  };
  // The two bytes after the item id are an unsigned amount: 0xFFFE is 65534 and not -2. They count
  // for the yen rows, and without them the yen stays 0 and no notice is queued. The task item
  // queues its template's name and ignores the amount, and the other item does neither.
  const Row rows[] = {
      {"yen", 19, {0xFF, 0xFE}, 65534, {"Bạn nhận được 65534 Yên"}},
      {"yen without amount", 19, {}, 0, {}},
      {"yen of template 238", 238, {0x01, 0xF4}, 500, {}},
      {"task item", 25, {0x01, 0xF4}, 0, {"Bạn nhận được Vật 25"}},
      {"other item", 16, {0x01, 0xF4}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    InfoMe::st().infoWaitToShow.removeAllElements();
    auto item = std::make_shared<ItemMap>(9, row.templateId, 100, 96);
    scr().vItemMap.addElement(item);
    me().cx = 90;
    me().itemFocus = item;
    armPickUp();
    Buf payload{0x00, 0x09};
    payload.insert(payload.end(), row.tail.begin(), row.tail.end());
    dispatch(-14, payload);
    EXPECT_FALSE(me().itemFocus);
    // The way from 100 to 90 is -10, and a quarter of it rounded down is -3.
    EXPECT_EQ(item->vx, -3);
    EXPECT_EQ(item->yEnd, 86);
    EXPECT_EQ(item->status, 2);
    EXPECT_TRUE(item->cantPickUp);
    EXPECT_EQ(me().yen, row.yen);
    EXPECT_EQ(notices(), row.notices);
    EXPECT_FALSE(pickUpWaiting());
  }
}

TEST_F(CombatGroundTest, APickUpAnswerReleasesTheGateOnEveryPath) {
  me().itemFocus = ground(0);
  armPickUp();
  // 0x63 is id 99, which no ground item has. The answer still has to clear the focus and open the
  // gate, or the waiting side would go on waiting for this pick-up.
  dispatch(-14, {0x00, 0x63});  // not on the ground
  EXPECT_FALSE(pickUpWaiting());
  EXPECT_FALSE(me().itemFocus);
  EXPECT_EQ(ground(0)->status, 1);
  scr().vItemMap.addElement(std::make_shared<ItemMap>(8, 777, 100, 96));  // no template
  armPickUp();
  LogCapture log;
  dispatch(-14, {0x00, 0x08});
  EXPECT_EQ(log.out(), "ERROR COMAND: -14\n");
  // The item was already set flying when the lookup of template 777 failed, so its status is 2
  // despite the error line. The gate opens on this path too.
  EXPECT_EQ(scr().vItemMap.lastElement()->status, 2);
  EXPECT_FALSE(pickUpWaiting());
}

TEST_F(CombatGroundTest, RemovingAGroundItemTakesTheFirstOfItsId) {
  // Ids are read as signed 16-bit values, so the bytes FF FF mean -1 and do not match the item
  // with id 65535. Of the two items with id -1 the first goes, and the one with template 17
  // remains.
  scr().vItemMap.addElement(std::make_shared<ItemMap>(-1, 16, 1, 1));
  scr().vItemMap.addElement(std::make_shared<ItemMap>(65535, 16, 1, 1));
  scr().vItemMap.addElement(std::make_shared<ItemMap>(-1, 17, 1, 1));
  dispatch(-15, {0xFF, 0xFF});
  EXPECT_EQ(groundIds(), (std::vector<int>{1, 2, 3, 65535, -1}));
  EXPECT_EQ(scr().vItemMap.lastElement()->template_->id, 17);
  // Removing an id that is not on the ground changes nothing and needs no error.
  dispatch(-15, {0x00, 0x07});
  EXPECT_EQ(scr().vItemMap.size(), 5);
}

TEST_F(CombatGroundTest, TheReputationTask) {
  // The first number selects the action and the second is stored in countDanhVong. Action 1
  // carries a whole new task: index, text, count and required count.
  dispatch(44, PeerWriter().i32(1).i32(12).i32(3).utf("Diệt 10 quái").i32(4).i32(10).take());
  EXPECT_EQ(me().countDanhVong, 12);
  auto task = me().taskDanhVong;
  ASSERT_TRUE(task);
  EXPECT_EQ(task->indexTask, 3);
  EXPECT_EQ(task->details, "Diệt 10 quái");
  EXPECT_EQ(task->count, 4);
  EXPECT_EQ(task->require, 10);
  // Action 2 changes the count of the task already held, so the object taken above shows the new
  // value.
  dispatch(44, PeerWriter().i32(2).i32(11).i32(7).take());
  EXPECT_EQ(task->count, 7);
  // Action 5 has no meaning for the task: the count is stored, and the 99 behind it has no effect
  // on which task is held.
  dispatch(44, PeerWriter().i32(5).i32(10).i32(99).take());
  EXPECT_EQ(me().countDanhVong, 10);
  EXPECT_EQ(me().taskDanhVong, task);
  dispatch(44, PeerWriter().i32(0).i32(9).take());
  EXPECT_FALSE(me().taskDanhVong);
  LogCapture log;
  // Action 0 has just removed the task, so an update has nothing to change and fails. The new
  // countDanhVong of 8 was stored before that and stays.
  dispatch(44, PeerWriter().i32(2).i32(8).i32(7).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 44\n");
  EXPECT_EQ(me().countDanhVong, 8);
}

TEST_F(CombatGroundTest, TaskOrderProgress) {
  me().taskOrders.addElement(std::make_shared<TaskOrder>(3, 0, 10, "Đơn", "", 1, 1));
  me().taskOrders.addElement(std::make_shared<TaskOrder>(0, 0, 5, "Ngày", "", 1, 1));
  auto order = me().taskOrders.elementAt(0);
  // A count of 11 passes the required 10 without meeting it, so no effect starts. The completion
  // effect needs exactly the required count.
  dispatch(97, PeerWriter().i8(3).i32(11).take());
  EXPECT_EQ(order->count, 11);
  EXPECT_EQ(me().indexEffTask, -1);
  EXPECT_FALSE(Auto_NVHN::st().dailyProgressChanged);
  dispatch(97, PeerWriter().i8(3).i32(10).take());
  EXPECT_EQ(me().indexEffTask, 0);
  // The effect is entry 61 of scr().efs, a position the end of this test depends on.
  EXPECT_EQ(me().effTask, scr().efs[61]);
  // Order 0 is the one that raises dailyProgressChanged; progress on order 3 left it down.
  dispatch(97, PeerWriter().i8(0).i32(1).take());
  EXPECT_TRUE(Auto_NVHN::st().dailyProgressChanged);
  MessagePtr m = dispatch(97, PeerWriter().i8(9).i32(1).take());
  // For an order that is not held, only its one-byte id is read.
  EXPECT_EQ(m->reader().position(), 1u);
  // Shrinking the list to 61 entries leaves 60 as the last position, so the effect at 61 cannot be
  // found.
  scr().efs.resize(61);
  LogCapture log;
  // The count meets the required 5, so the missing effect is needed and the command fails. The
  // count was written first and remains 5.
  dispatch(97, PeerWriter().i8(0).i32(5).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 97\n");
  EXPECT_EQ(me().taskOrders.elementAt(1)->count, 5);
}

TEST_F(CombatGroundTest, TheOptionMenu) {
  auto& menu = *canvas().menu;
  // Without any caption the menu is not opened.
  dispatch(63);
  EXPECT_FALSE(menu.showMenu);
  Buf cut = PeerWriter().utf("Một").utf("Hai").utf("Ba").utf("Bốn").take();
  // Two bytes are cut from the last caption, so its stated length is more than what is left.
  // Reading stops there, and the three complete captions still make a menu.
  cut.resize(cut.size() - 2);
  dispatch(63, cut);
  ASSERT_TRUE(menu.showMenu);
  ASSERT_EQ(menu.menuItems->size(), 3);
  EXPECT_EQ(menu.menuItems->elementAt(2)->caption, "Ba");
  EXPECT_EQ(menu.menuItems->elementAt(2)->idAction, 88817);
  // The selection is set by hand because the action reports the selected position, which comes
  // back as the 2 in the sent message.
  menu.menuSelectedItem = 2;
  menu.menuItems->elementAt(2)->performAction();
  EXPECT_EQ(sent(), (std::vector<Sent>{{29, {0, 0, 2, 0}}}));
}

}  // namespace
}  // namespace qel::test
