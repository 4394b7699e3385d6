// Small not-map cases (-28): aggressive points, the dropped quest, an upgrade moved between two
// bag items, notices, accumulation points, account protection, background, position report.
#include <functional>

#include "handlers/HandlerTestSupport.h"
#include "ui/Info.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Sends -28 messages built by sub(), a signed sub-command byte followed by its body, and reads the
// outcome from the shared game objects: the own character, the game screen and the two notice
// queues. put() plants bag items before a dispatch, bag() looks at the slot afterwards, and
// ticker() returns the waiting notices in queue order. Since these objects live on between
// dispatches, tests with several rows restore the state that a row depends on before sending.
class NotMapValuesTest : public HandlerTest {
 protected:
  static Buf sub(int s, PeerWriter w = {}) {
    PeerWriter out;
    out.i8(s).bytes(w.view());
    return out.take();
  }
  static std::vector<std::string> ticker() {
    std::vector<std::string> out;
    for (const auto& i : Info::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  static std::shared_ptr<Item> bag(int slot) { return me().arrItemBag.at(slot); }
  // The slot must already exist, because at() throws outside the bag. The expiry of 123 is a
  // recognisable non-zero value, so a handler that clears it can be told from one that leaves it
  // alone.
  static std::shared_ptr<Item> put(int slot, int templateId) {
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplates::get(static_cast<int16_t>(templateId));
    item->expires = 123;
    me().arrItemBag.at(slot) = item;
    return item;
  }
};

TEST_F(NotMapValuesTest, AggressivePointsShowANoticeAndTheTaskEffect) {
  // With -1 as the starting index, the 0 expected below can only come from the handler starting
  // the effect.
  me().indexEffTask = -1;
  // The points are read as a signed byte: 200 arrives as 200 - 256 = -56, and the notice prints
  // that same negative number.
  dispatch(-28, sub(-117, std::move(PeerWriter().u8(200))));
  EXPECT_EQ(me().cPk, -56);
  EXPECT_EQ(ticker(), std::vector<std::string>{"Điểm hiếu chiến của bạn hiện tại là  -56"});
  EXPECT_EQ(me().indexEffTask, 0);
  EXPECT_EQ(me().effTask, scr().efs[21]);
}

TEST_F(NotMapValuesTest, WithoutTheTaskEffectOnlyTheEffectIsLeftOut) {
  // Leaves indices 0 to 20, so the task effect at index 21 does not exist, and the handler must
  // check the size before using it.
  scr().efs.resize(21);
  me().indexEffTask = -1;
  dispatch(-28, sub(-117, std::move(PeerWriter().u8(3))));
  EXPECT_EQ(me().cPk, 3);
  EXPECT_EQ(ticker().size(), 1u);
  EXPECT_EQ(me().indexEffTask, -1);
  // Dropping the quest looks for the same effect; its absence must not stop the task slot and the
  // task from being cleared.
  dispatch(-28, sub(-98));
  EXPECT_FALSE(bag(world::kTaskSlot));
  EXPECT_FALSE(me().taskMaint);
}

TEST_F(NotMapValuesTest, ADroppedQuestEmptiesItsBagItems) {
  auto other = put(6, 25);
  put(7, 24);
  auto kept = put(8, 20);
  // Without this guard, an item whose template was not found could be kept or removed for the
  // wrong reason.
  ASSERT_TRUE(other->template_ && kept->template_);
  dispatch(-28, sub(-98));
  // Templates 25 and 24 leave the bag along with the box and task slots, while template 20 in slot
  // 8 stays as the very same object.
  for (int slot : {world::kBoxSlot, world::kTaskSlot, 6, 7}) EXPECT_FALSE(bag(slot)) << slot;
  EXPECT_EQ(bag(8), kept);
  EXPECT_FALSE(me().taskMaint);
  EXPECT_EQ(me().effTask, scr().efs[21]);
}

TEST_F(NotMapValuesTest, AnUpgradeMovedBetweenTwoBagItems) {
  struct Row {
    const char* what;
    int first, second;  // bag slots
    bool firstChanged, secondChanged, notice;
  };
  for (Row r : {Row{"both items", 6, 7, true, true, true},
                Row{"a first empty slot stops at once", 9, 7, false, false, false},
                Row{"a first slot outside the bag", 40, 7, false, false, false},
                Row{"a bad second slot keeps the first change", 6, -1, true, false, false}}) {
    SCOPED_TRACE(r.what);
    // The previous row may have locked and upgraded the items, so the world is rebuilt and the
    // notices dropped; ticker() then counts this row's only.
    world::seed();
    Info::st().infoWaitToShow.removeAllElements();
    auto keeps = put(6, 29);  // type 29 keeps its expiry, 34 loses it
    auto loses = put(7, 34);
    scr().isPaintInfoMe = true;
    // The body is two pairs of slot and new upgrade: the first item gets 5, the second 9. The
    // pairs are applied in order, which is why a bad second slot leaves the first item changed but
    // gives no notice.
    dispatch(-28, sub(-88, std::move(PeerWriter().i8(r.first).i8(5).i8(r.second).i8(9))));
    // The window closes in all four rows, even where no item is touched.
    EXPECT_FALSE(scr().isPaintInfoMe);
    EXPECT_EQ(keeps->isLock, r.firstChanged);
    EXPECT_EQ(keeps->upgrade, r.firstChanged ? 5 : 0);
    EXPECT_EQ(keeps->expires, 123);
    EXPECT_EQ(loses->isLock, r.secondChanged);
    EXPECT_EQ(loses->upgrade, r.secondChanged ? 9 : 0);
    EXPECT_EQ(loses->expires, r.secondChanged ? 0 : 123);
    EXPECT_EQ(ticker().size(), r.notice ? 1u : 0u);
    if (r.notice) {
      EXPECT_EQ(ticker()[0], "Chuyển hóa trang bị thành công.");
    }
  }
}

TEST_F(NotMapValuesTest, SmallValuesAndTheirNotices) {
  struct Row {
    const char* what;
    Buf payload;
    std::function<void()> check;
  };
  std::vector<Row> rows = {
      {"a personal notice closes the dialog and windows",
       sub(-86, std::move(PeerWriter().utf("Chú ý"))),
       [] {
         auto& q = InfoMe::st().infoWaitToShow;
         // Stops the check on an empty queue, where size() - 1 would be -1.
         ASSERT_GT(q.size(), 0);
         EXPECT_EQ(q.elementAt(q.size() - 1)->s, "Chú ý");
         EXPECT_FALSE(GameCanvas::st().currentDialog);
         EXPECT_FALSE(scr().isPaintInfoMe);
       }},
      {"cave points", sub(-84, std::move(PeerWriter().i16(-2))),
       [] { EXPECT_EQ(Char::st().pointPB, -2); }},
      {"battlefield points", sub(-81, std::move(PeerWriter().i16(30000))),
       [] { EXPECT_EQ(Char::st().pointChienTruong, 30000); }},
      {"account protection", sub(-106, std::move(PeerWriter().u8(2))),
       [] { EXPECT_EQ(scr().typeActive, 2); }},
      {"the map's background", sub(-77, std::move(PeerWriter().i8(4))),
       [] { EXPECT_EQ(TileMap::st().bgID, 4); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A dialog and the info window are opened before dispatching, otherwise the personal notice
    // row would pass without closing anything.
    GameCanvas::startOKDlg("chờ");
    scr().isPaintInfoMe = true;
    dispatch(-28, r.payload);
    r.check();
  }
}

TEST_F(NotMapValuesTest, APositionRequestIsAnsweredEachTime) {
  dispatch(-28, sub(-59));
  dispatch(-28, sub(-59));
  // 0xC5 is -59 as a signed byte, so the answer repeats the request's sub-command and adds four
  // zero bytes. Two equal answers show that an unchanged position is still reported.
  Sent answer{-28, Buf{0xC5, 0, 0, 0, 0}};
  EXPECT_EQ(sent(), (std::vector<Sent>{answer, answer}));
}

}  // namespace
}  // namespace qel::test
