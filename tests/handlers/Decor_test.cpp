// Command 117: map decorations, pet items, pet monsters and count-down icons.
#include "handlers/HandlerTestSupport.h"
#include "platform/RMS.h"
#include "world/CharCountDown.h"
#include "world/Item.h"
#include "world/ItemTree.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using kit::PeerPicture;
using kit::PeerTree;

// Feeds command 117 payloads through the dispatcher and checks the game state they leave behind.
// SetUp puts one stale entry into the monster list, the picture table and the three tree layers,
// so a size of 1 in sizes() means a list was left alone and 0 means it was emptied. The later
// cases use the same command for a character's pet items and pet monster and for the scene's
// count-downs. The singletons are shared, so the order of messages within a case matters.
class DecorTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Something of an earlier map in every list the case rebuilds.
    Mob::st().vEggMonter.addElement(nullptr);
    // A null value is enough, because the cases look at sizes; no payload uses the key 99, so it
    // cannot be mistaken for a new picture.
    TileMap::st().itemMap.put("99", nullptr);
    for (auto* layer : layers()) layer->addElement(std::make_shared<ItemTree>(1, 1));
  }
  static std::vector<MyVector<std::shared_ptr<ItemTree>>*> layers() {
    return {&scr().vItemTreeBehind, &scr().vItemTreeBetwen, &scr().vItemTreeFront};
  }
  static Buf png() {
    return [] {
      Bytes b = pngBytes(2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
      return Buf(b.begin(), b.end());
    }();
  }
  // The expected vectors follow this order: pet monsters, pictures, trees behind, trees between,
  // trees in front.
  static std::vector<int> sizes() {
    return {Mob::st().vEggMonter.size(), TileMap::st().itemMap.size(), scr().vItemTreeBehind.size(),
            scr().vItemTreeBetwen.size(), scr().vItemTreeFront.size()};
  }
};

TEST_F(DecorTest, DecorationsReplaceThePicturesAndTheThreeLayers) {
  LogCapture log;
  MessagePtr m = dispatch(117, kit::decorations({{5, png()}, {6, png()}, {5, png()}}, {{1, 2, 3}},
                                                {}, {{7, 0, 0}, {8, 10, 1}}));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(log.err(), "");
  // Three pictures with ids 5, 6 and 5 leave two table entries, since the repeated id shares a
  // key. The 0 for monsters and the missing key 99 show the seeds are gone.
  EXPECT_EQ(sizes(), (std::vector<int>{0, 2, 1, 0, 2}));
  EXPECT_TRUE(TileMap::st().itemMap.get("5"));
  auto tree = scr().vItemTreeFront.elementAt(1);
  EXPECT_EQ(tree->idTree, 8);
  // Column 10 gives x = 252 and row 1 gives y = 51, so tile indices travel in the message and
  // pixels are stored.
  EXPECT_EQ(tree->xTree, 24 * 10 + 12);
  EXPECT_EQ(tree->yTree, 24 * 1 + 27);
}

TEST_F(DecorTest, EmptyDecorationsClearEverything) {
  dispatch(117, {0x00, 0x00, 0x00, 0x00});
  // All seeds are gone although the message brought nothing to replace them.
  EXPECT_EQ(sizes(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(DecorTest, LowGraphicsLeavesEverythingAndTheRestUnread) {
  // The record has to be stored before loadGraphicsLevel() runs, which then picks up the low
  // setting for the dispatch below.
  RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{1});
  GameCanvas::loadGraphicsLevel();
  MessagePtr m = dispatch(117, {0x00, 0x00, 0x00, 0x00});
  // One byte is consumed and the other three stay unread; the seeds in all five lists survive.
  EXPECT_EQ(m->reader().position(), 1u);
  EXPECT_EQ(sizes(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(DecorTest, ABadPictureEndsTheCaseWithATraceAndKeepsWhatCameBefore) {
  struct Row {
    const char* what;
    PeerPicture bad;
  };
  // A third value in a row replaces the announced length while the bytes stay as listed. The first
  // row has a fitting length and fails on its content instead.
  for (const Row& r :
       {Row{"not a picture", {6, {1, 2, 3, 4}}},
        Row{"a length of 7F FF FF FF", {6, {1, 2, 3}, 0x7FFFFFFF}},
        Row{"a negative length", {6, {}, -1}}, Row{"a length past the payload", {6, {1, 2}, 3}}}) {
    SCOPED_TRACE(r.what);
    LogCapture log;
    MessagePtr m = dispatch(117, kit::decorations({{5, png()}, r.bad}, {{1, 2, 3}}, {}, {}));
    EXPECT_EQ(log.out(), "");  // no failure line
    EXPECT_TRUE(log.errHas("decorations"));
    // The lists were emptied before the bad picture was met, and picture 5 was already stored. The
    // tree {1, 2, 3} comes later in the payload and is not reached.
    EXPECT_EQ(sizes(), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_TRUE(TileMap::st().itemMap.get("5"));
  }
}

TEST_F(DecorTest, AnUnknownSubByteReadsNothingMore) {
  MessagePtr m = dispatch(117, {0xFF, 0x07, 0x01, 0x02});
  // The 0xFF and the 0x07 are consumed, while 0x01 and 0x02 remain.
  EXPECT_EQ(m->reader().position(), 2u);
  EXPECT_EQ(sizes(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(DecorTest, PetItemsGiveTheCharacterFiveNewSlots) {
  // An item is placed in slot 2 first, so that five empty records have something to wipe out.
  me().arrItemViThu[2] = std::make_shared<Item>();
  dispatch(117, kit::petItems(world::kOwnId, std::vector<kit::PeerPetItem>(5)));
  EXPECT_EQ(me().arrItemViThu, std::vector<std::shared_ptr<Item>>(5));

  std::vector<kit::PeerPetItem> five(5);
  // The expiry is far above the 32-bit maximum of 2,147,483,647, so a narrowing anywhere on the
  // way would show.
  five[1] = {16, 3, 1'800'000'000'000LL, 2, {{4, 250}, {9, -1}}};
  five[3] = {777, 0, 0, 0, {}};  // a template the table lacks
  dispatch(117, kit::petItems(world::kOtherId, five));
  auto other = GameScr::findCharById(world::kOtherId);
  const auto& slots = other->arrItemViThu;
  ASSERT_TRUE(slots[1] && slots[3]);
  EXPECT_EQ(slots[1]->template_->id, 16);
  EXPECT_EQ(slots[1]->typeUI, 51);
  EXPECT_EQ(slots[1]->indexUI, 1);
  EXPECT_EQ(slots[1]->upgrade, 3);
  EXPECT_EQ(slots[1]->expires, 1'800'000'000'000LL);
  EXPECT_EQ(slots[1]->sys, 2);
  ASSERT_EQ(slots[1]->options->size(), 2);
  EXPECT_EQ(slots[1]->options->elementAt(0)->optionTemplate->id, 4);
  EXPECT_EQ(slots[1]->options->elementAt(1)->param, -1);
  // An unknown template still yields an item, just without a template; an empty record yields a
  // null slot.
  EXPECT_FALSE(slots[3]->template_);
  EXPECT_FALSE(slots[0] || slots[2] || slots[4]);

  // An option id beyond the table ends the sub-command silently; the slots made stay.
  five[1].options = {{200, 1}};
  LogCapture log;
  dispatch(117, kit::petItems(world::kOwnId, five));
  EXPECT_EQ(log.out() + log.err(), "");
  // Slot 1 was filled before its option failed, and slot 3 lies behind the failure, so it stays
  // null.
  EXPECT_TRUE(me().arrItemViThu[1]);
  EXPECT_FALSE(me().arrItemViThu[3]);
}

TEST_F(DecorTest, APetMonsterStandsAboveItsCharacterAndTemplateZeroRemovesIt) {
  dispatch(117, kit::petMonster(world::kOwnId, 12, 3));
  ASSERT_TRUE(me().mobVithu);
  EXPECT_EQ(me().mobVithu->templateId, 12);
  EXPECT_EQ(me().mobVithu->x, me().cx);
  // y grows downwards, so 40 less is 40 pixels higher.
  EXPECT_EQ(me().mobVithu->y, me().cy - 40);
  EXPECT_EQ(me().mobVithu->status, 5);
  EXPECT_TRUE(me().mobVithu->isBoss);  // the flag
  dispatch(117, kit::petMonster(world::kOwnId, 0, 0));
  EXPECT_FALSE(me().mobVithu);
  LogCapture log;
  dispatch(117, kit::petMonster(4242, 12, 0));
  EXPECT_EQ(log.out() + log.err(), "");
  // Dropping the last byte makes the read run out of data, which must end in a trace.
  Buf cut = kit::petMonster(world::kOwnId, 12, 0);
  cut.pop_back();
  dispatch(117, cut);
  EXPECT_TRUE(log.errHas("Readmsg.readSubCommand"));
  EXPECT_EQ(log.out(), "");
}

TEST_F(DecorTest, CountDownsAreAddedOnceAndUpdatedByIcon) {
  auto& list = scr().vCountDown;
  list.removeAllElements();
  dispatch(117, kit::countDown(9, "Boss", 30, 4, 0));
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.elementAt(0)->endTime, Clock::now() + 30'000);
  // Moving the clock separates an end time counted from the second message from one still based on
  // the first.
  clock->advance(5000);
  dispatch(117, kit::countDown(9, "Boss đến", 3'000'000, 5, -2));
  ASSERT_EQ(list.size(), 1);
  auto e = list.elementAt(0);
  EXPECT_EQ(e->text, "Boss đến");
  EXPECT_EQ(e->iconMode, 5);
  // 3,000,000 seconds become 3,000,000,000 ms, which no longer fits a signed 32-bit integer.
  EXPECT_EQ(e->endTime, Clock::now() + 3'000'000'000LL);  // 64-bit
  EXPECT_TRUE(e->WantDestroy);
  // A negative time for an icon not yet listed adds no entry, whereas a time of 0 below does.
  dispatch(117, kit::countDown(10, "Khác", -1, 0, 0));
  EXPECT_EQ(list.size(), 1);
  dispatch(117, kit::countDown(10, "Khác", 0, 0, 1));
  EXPECT_EQ(list.size(), 2);
}

}  // namespace
}  // namespace qel::test
