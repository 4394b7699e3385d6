// The working windows through the real client in a real window (run under xvfb-run) against the
// scripted server: the server opens each of them (command 30); with a weapon in the upgrade
// window the server's upgrade result raises it and plays the success effect over the item slot
// until its last frame; each window is kept in the gallery as road_work_<name>.png.
#include <algorithm>
#include <memory>

#include "peer/DataRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kWeaponSlot = 2, kWeaponTemplate = 1;

class WorkWindowsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(18);
    own.bag[0] = {3, false, std::nullopt, false, 4};  // stones
    own.bag[1] = {4, true, std::nullopt, false, 2};
    own.bag[kWeaponSlot] = {kWeaponTemplate, false, 7, false, 1};
    own.bag[3] = {20, false, 2, false, 1};  // a gem
    own.bag[4] = {5, false, 3, false, 1};
    oneFightSkill(own);
    // Templates 0 to 39: 3 to 8 stones, 20 and 21 gems, 1 a weapon, the others of type n % 10.
    serveItems(templates(40, [](int i, peer::PeerItemTemplate& t) {
      t.type = i >= 3 && i <= 8 ? 26 : i == 20 || i == 21 ? 34 : i == kWeaponTemplate ? 1 : i % 10;
      t.upToUp = t.type == 26;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    storeWorldRecords(2);
  }
  // A window the server opens by its command 30, kept in the gallery as road_work_<name>.png.
  struct Window {
    int typeUI;
    const char* name;
    const char* painter;
  };
  void open(const Window& w) {
    SCOPED_TRACE(w.name);
    road.push(30, kit::titledWindow(w.typeUI, "", ""), conn);
    ASSERT_TRUE(shown(w.painter)) << peer->dump();
    for (int i = 0; i < 10; ++i) app->frame();  // the icons arrive
    shot(std::string("road_work_") + w.name);
    closeAll();
  }
};

// The windows are two tests, each in a process of its own: the road through all of them took
// more than a test's time under the sanitizers on a loaded machine.
TEST_F(WorkWindowsRoadTest, TheServerOpensTheUpgradeAndStoneWindows) {
  ASSERT_TRUE(enterWithBag(18)) << peer->dump();
  for (const Window& w :
       {Window{31, "upgrade_careful", "paintUpGrade"}, Window{90, "breakthrough", "paintDotPha"},
        Window{13, "split", "paintSplit"}, Window{44, "refine", "paintTinhLuyen"},
        Window{45, "transfer", "paintDichChuyen"},
        Window{11, "stone_training_coin", "paintUpPearl"},
        Window{12, "stone_training", "paintUpPearl"}})
    ASSERT_NO_FATAL_FAILURE(open(w));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(WorkWindowsRoadTest, TheServerOpensTheGemAndCraftWindowsAndAnUpgradePlaysItsEffect) {
  ASSERT_TRUE(enterWithBag(18)) << peer->dump();
  for (const Window& w :
       {Window{43, "essence", "paintLuyenThach"}, Window{33, "conversion", "paintConvert"},
        Window{46, "gem_leveling", "paintLuyenNgoc"}, Window{47, "socketing", "paintSocket"},
        Window{48, "hand_in", "paintDelivery"}, Window{53, "crafting", "paintKhamNgoc"}})
    ASSERT_NO_FATAL_FAILURE(open(w));

  // The upgrade window with the bag's weapon in its item slot (the item operations that put it
  // there with "Chọn" are still to come: the test places it for them).
  road.push(30, kit::titledWindow(10, "", ""), conn);
  ASSERT_TRUE(shown("paintUpGrade")) << peer->dump();
  slot1([](GameCanvasState&) {
    auto& s = GameScr::st();
    s.itemUpGrade = Char::gI().arrItemBag[kWeaponSlot];
    return 0;
  });
  // The success effect of the game data (entry 53 of the effect table): two frames.
  slot1([](GameCanvasState&) {
    auto& s = GameScr::st();
    s.indexMenu = 0;
    s.efs.resize(54);
    auto e = std::make_shared<EffectCharPaint>();
    for (int id : {2030, 2031}) {
      auto f = std::make_shared<EffectInfoPaint>();
      f->idImg = id;
      e->arrEfInfo.push_back(f);
    }
    s.efs[53] = e;
    return 0;
  });
  road.push(-94, kit::upgrade(1, 5'000, 2'400'000, 100'000, 8), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.effUpok && s.itemUpGrade && s.itemUpGrade->upgrade == 8;
  })) << peer->dump();
  shot("road_work_upgrade_effect");
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().effUpok; }))
      << "the effect ends after its last frame";
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
