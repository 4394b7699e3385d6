// The stone and gem windows through the real client in a real window (run under xvfb-run)
// against the scripted server, keys only: two stones trained, the server's new stone taking
// their place in the window; a +2 weapon split after its preview and the question; a gem levelled
// with two feed gems; equipment socketed with a gem and a stone after the bound-item question. Each
// window is kept before its Start as road_stones_<name>.png.
#include <GLFW/glfw3.h>

#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kBag = 12;
constexpr int kWeapon = 1, kStone = 2, kBigStone = 3, kGem = 5;
// Bag slots: two stones to train, the weapon to split, a gem and its two feed gems, then the
// equipment, the gem and the stone of the socketing.
constexpr int kStoneA = 0, kStoneB = 1, kSplitSlot = 2, kGemSlot = 3, kFeedA = 4, kFeedB = 5,
              kSocketSlot = 6, kSocketGem = 7, kSocketStone = 8;

class StonesRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(kBag);
    for (const int s : {kStoneA, kStoneB, kSocketStone})
      own.bag[s] = {kStone, false, std::nullopt, false, 1};
    own.bag[kSplitSlot] = {kWeapon, false, 2, false, 1};
    for (const int s : {kGemSlot, kFeedA, kFeedB, kSocketGem})
      own.bag[s] = {kGem, false, 1, false, 1};
    own.bag[kSocketSlot] = {kWeapon, false, 0, false, 1};
    oneFightSkill(own);
    serveItems(templates(10, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kWeapon ? 1 : i == kStone || i == kBigStone ? 26 : i == kGem ? 34 : 20;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      // The training gives a stone of the next level in the first stone's bag slot.
      if (r.command == 19)
        c.send(19, kit::refine(1, kStoneA, kBigStone, false, false, {}, 2'500'000));
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The stone tables of the game data: stones 2 and 3 are worth 10 and 20, any training costs
  // one coin; a weapon took 20 per level; a level-1 gem costs 1000 and needs 20.
  void stoneTables() {
    slot1([](GameCanvasState&) {
      auto& s = GameScr::st();
      s.crystals = {0, 0, 10, 20};
      s.coinUpCrystals = {1, 1, 1, 1};
      s.upWeapon = {20, 20};
      s.coinUpWeapons = {1000, 1000};
      return 0;
    });
  }
  void snapshot(const std::string& name) {
    for (int i = 0; i < 10; ++i) app->frame();  // the icons arrive
    shot("road_stones_" + name);
  }
  // The request's wait dialog put away, every window closed.
  void done() {
    slot1([](GameCanvasState&) {
      GameCanvas::endDlg();
      return 0;
    });
    closeAll();
  }
};

TEST_F(StonesRoadTest, TrainingSplitLevellingAndSocketingByKeys) {
  ASSERT_TRUE(enterWithBag(kBag)) << peer->dump();
  stoneTables();

  // Stone training: two stones, Start on an empty slot.
  openWindow(11, "paintUpPearl");
  chooseFromBag(11109, kBag, {kStoneA, kStoneB});
  toWindow(1);
  stepTo(2, kBag);
  ASSERT_TRUE(leftIs(11062)) << where();
  snapshot("training");
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(19, peer::Buf{kStoneA, kStoneB})) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& slots = GameScr::st().arrItemUpPeal;
    return !slots.empty() && slots[0] && slots[0]->template_ &&
           slots[0]->template_->id == kBigStone && slots[0]->indexUI == kStoneA && !slots[1];
  })) << peer->dump();
  done();

  // Stone split: the +2 weapon shows its preview (half of 40: one stone of 20); Start, "Có".
  openWindow(13, "paintSplit");
  chooseFromBag(11106, kBag, {kSplitSlot});
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& preview = GameScr::st().arrItemSplit;
    return !preview.empty() && preview[0] && preview[0]->template_ &&
           preview[0]->template_->id == kBigStone && !preview[1];
  })) << where();
  toWindow(2);
  ASSERT_TRUE(leftIs(11105)) << where();
  snapshot("split");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(questionShown()) << where();
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(22, peer::Buf{kSplitSlot})) << peer->dump();
  done();

  // Gem levelling: the gem, two feed gems; the grid's menu, Start.
  openWindow(46, "paintLuyenNgoc");
  chooseFromBag(222, kBag, {kGemSlot, kFeedA, kFeedB});
  toWindow(2);
  stepTo(2, kBag);
  ASSERT_TRUE(leftIs(1604)) << where();
  snapshot("gem_levelling");
  key(GLFW_KEY_F1);
  ASSERT_EQ(menu(), (std::vector<std::string>{"Bắt đầu"})) << where();
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(124, peer::Buf{1, kGemSlot, kFeedA, kFeedB})) << peer->dump();
  done();

  // Socketing: equipment, gem and a stone (50 %); Start, the bound-item question, "Có".
  openWindow(47, "paintSocket");
  chooseFromBag(337, kBag, {kSocketSlot, kSocketGem, kSocketStone});
  toWindow(2);
  stepTo(1, kBag);
  ASSERT_TRUE(leftIs(341)) << where();
  snapshot("socketing");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(questionShown()) << where();
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(124, peer::Buf{0, kSocketSlot, kSocketGem, kSocketStone})) << peer->dump();
  done();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
