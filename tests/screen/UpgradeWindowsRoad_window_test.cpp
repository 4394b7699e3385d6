// The upgrade, conversion and breakthrough windows through the real client in a real window (run
// under xvfb-run) against the scripted server, keys only: a weapon and two stones placed with
// "Chọn", Start, the lock question, "Có" and the request, the server's answer raising the weapon
// and taking the stones; the same weapon, now bound, in the second mode; three items converted
// after the question; a destiny item and its gems sent at once. The windows and the question are
// kept as road_upgrade_<name>.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <optional>
#include <string>

#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kBag = 12;
constexpr int kWeapon = 1, kStone = 2, kConverter = 269, kDestiny = 300, kGem = 1487;
// Bag slots: the weapon, two stones and a third, the target weapon, the conversion item, the
// destiny item and its gems.
constexpr int kWeaponSlot = 0, kStoneA = 1, kStoneB = 2, kStoneC = 3, kTargetSlot = 4,
              kConverterSlot = 5, kDestinySlot = 6, kGemSlot = 7;

class UpgradeWindowsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(kBag);
    own.bag[kWeaponSlot] = {kWeapon, false, 0, false, 1};
    for (const int s : {kStoneA, kStoneB, kStoneC})
      own.bag[s] = {kStone, false, std::nullopt, false, 1};
    own.bag[kTargetSlot] = {kWeapon, false, 0, false, 1};
    own.bag[kConverterSlot] = {kConverter, false, std::nullopt, false, 1};
    own.bag[kDestinySlot] = {kDestiny, false, 0, false, 1};
    own.bag[kGemSlot] = {kGem, false, std::nullopt, false, 10};
    oneFightSkill(own);
    serveItems(templates(kGem + 1, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kWeapon ? 1 : i == kStone ? 26 : i == kDestiny ? 40 : 20;
      if (i == kDestiny) t.name = "Mệnh cách Xanh";
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      // The upgrade succeeds: the weapon one level up, the money as it was.
      if (r.command == 21) c.send(21, kit::upgrade(1, 5'000, 2'500'750, 150'000, 1));
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The upgrade tables of the game data at level 0 and 1: 20 % for two stones, 1000 coins and
  // one gold bar.
  void upgradeTables() {
    slot1([](GameCanvasState&) {
      auto& s = GameScr::st();
      s.crystals.assign(kStone + 1, 0);
      s.crystals[kStone] = 10;
      s.upWeapon = {100, 100};
      s.coinUpWeapons = {1000, 1000};
      s.goldUps = {1, 1};
      s.maxPercents = {100, 100};
      return 0;
    });
  }
};

TEST_F(UpgradeWindowsRoadTest, UpgradeConversionAndBreakthroughByKeys) {
  ASSERT_TRUE(enterWithBag(kBag)) << peer->dump();
  upgradeTables();

  // The upgrade window: the weapon and two stones, Start on the empty third material slot.
  openWindow(10, "paintUpGrade");
  chooseFromBag(11102, kBag, {kWeaponSlot, kStoneA, kStoneB});
  toWindow(2);
  stepTo(2);
  ASSERT_TRUE(leftIs(110981)) << where();
  for (int i = 0; i < 10; ++i) app->frame();  // the icons arrive
  shot("road_upgrade_window");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(questionShown()) << where();
  shot("road_upgrade_lock_question");
  key(GLFW_KEY_F1);  // "Có"
  EXPECT_TRUE(requested(21, peer::Buf{0, kWeaponSlot, kStoneA, kStoneB})) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.itemUpGrade && s.itemUpGrade->upgrade == 1 &&
           std::none_of(s.arrItemUpGrade.begin(), s.arrItemUpGrade.end(),
                        [](auto& i) { return i; });
  })) << peer->dump();
  closeAll();

  // The second mode: the weapon is bound now, so Start sends at once with the flag.
  openWindow(31, "paintUpGrade");
  chooseFromBag(11102, kBag, {kWeaponSlot, kStoneC});
  toWindow(2);
  stepTo(1);
  ASSERT_TRUE(leftIs(110981)) << where();
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(21, peer::Buf{1, kWeaponSlot, kStoneC})) << peer->dump();
  closeAll();

  // The conversion window: the item, the target, the source in any order; the question, "Có".
  openWindow(33, "paintConvert");
  chooseFromBag(14012, kBag, {kConverterSlot, kTargetSlot, kWeaponSlot});
  toWindow(2);
  stepTo(1);
  ASSERT_TRUE(leftIs(140131)) << where();
  for (int i = 0; i < 10; ++i) app->frame();
  shot("road_upgrade_conversion");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(questionShown()) << where();
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(-28, peer::Buf{0xA8, kWeaponSlot, kTargetSlot, kConverterSlot}))
      << peer->dump();
  closeAll();

  // The breakthrough window: a destiny item and 10 gems make 100 %: sent without a question.
  openWindow(90, "paintDotPha");
  chooseFromBag(11102, kBag, {kDestinySlot, kGemSlot});
  toWindow(2);
  stepTo(1);
  ASSERT_TRUE(leftIs(110982)) << where();
  for (int i = 0; i < 10; ++i) app->frame();
  shot("road_upgrade_breakthrough");
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(-94, peer::Buf{kDestinySlot, kGemSlot})) << peer->dump();
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
