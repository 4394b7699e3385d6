// The road into the world through the real client in a real window (run under xvfb-run): quick
// play, the version check, the character list, the selection, the own character and the map
// entry of a map the client lacks, whose file it asks of the scripted server once; then the
// server's prompts and a clan invitation answered in the game, and an item completed from the
// server's item table.
#include "autoplay/forms/FormListBlock.h"
#include "handlers/WorldWindowTest.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/DetailsRoad.h"
#include "peer/FightRoad.h"
#include "peer/MonsterPayloads.h"
#include "peer/WorldKit.h"
#include "platform/RMS.h"
#include "render/MyImage.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/SelectCharScr.h"
#include "ui/TField.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/EffAtutoTemp.h"
#include "world/EffectAuto.h"
#include "world/EffectBlob.h"
#include "world/EffectData.h"
#include "world/GameData.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::Buf;
using peer::RoadRequest;

class RoadWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entry(48));
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The entry of the map the client lacks, the own character at x.
  static kit::PeerMapEntry entry(int x) {
    kit::PeerMapEntry e = entryAt("Rừng", x);
    e.zone = 3;
    e.exits = {{0, 0, 24, 144}};
    e.mobs = {{}, {}};
    e.dummies = {{"Bù nhìn", 96, 120}};
    e.items = {{1, 16, 60, 120}};
    e.displayName = "Rừng Già";
    e.cells = {{2, 5}};
    return e;
  }
  // The map file came and could not be used: the slot goes on updating, out of the game.
  void expectUpdatingOutsideTheGame() {
    ASSERT_TRUE(frameUntil([&](GameCanvasState& c) {
      return mapFileRequests().size() == 1 && !c.isLoading;
    })) << peer->dump();
    int tick = slot1([](GameCanvasState& c) { return c.gameTick; });
    for (int i = 0; i < 5; ++i) app->frame();
    slot1([&](GameCanvasState& c) {
      EXPECT_NE(c.gameTick, tick);
      EXPECT_TRUE(c.bRun);
      EXPECT_FALSE(GameScr::isCurrent());
      return 0;
    });
  }
  // The map-file requests in the transcript, as "<connection>:<payload>".
  std::vector<std::string> mapFileRequests() {
    std::vector<std::string> out;
    for (const RoadRequest& r : road.requests())
      if (r.kind == "mapFile")
        out.push_back(std::to_string(r.conn) + ":" + std::to_string(r.mapId));
    return out;
  }
  std::vector<std::string> mapFileFrames() {
    std::vector<std::string> out;
    for (const auto& f : peer->frames())
      if (f.command == -28 && !f.payload.empty() && f.payload[0] == 0x93)
        out.push_back(peer::hex(f.payload));
    return out;
  }
  // Lists of the watched slot's map: monsters, dummies, ground items, exits.
  std::vector<int> world() {
    return slot1([](GameCanvasState&) {
      GameScrState& s = GameScr::st();
      return std::vector<int>{s.vMob.size(), s.vBuNhin.size(), s.vItemMap.size(),
                              TileMap::st().vGo.size()};
    });
  }
};

TEST_F(RoadWindowTest, AMapTheClientLacksIsAskedOnceThenEntered) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  EXPECT_EQ(mapFileFrames(), std::vector<std::string>{"93 15"});
  EXPECT_EQ(world(), (std::vector<int>{2, 1, 1, 1}));
  slot1([](GameCanvasState&) {
    EXPECT_EQ(TileMap::st().mapName, "Rừng Già");
    EXPECT_EQ(TileMap::st().tmw, 8);
    EXPECT_EQ(Char::gI().cx, 48);
    EXPECT_EQ(InfoDlg::st().title, "Rừng Già");
    EXPECT_EQ(InfoDlg::st().subtitle, "Khu vực 3");
    EXPECT_FALSE(Char::st().isLockKey || Char::st().ischangingMap);
    return 0;
  });

  // Leaving and entering the same map again asks nothing.
  road.push(-16, {});
  road.push(-18, kit::mapEntry(entry(96)));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return Char::gI().cx == 96 && GameScr::isCurrent() && !c.isLoading;
  })) << peer->dump();
  EXPECT_EQ(world(), (std::vector<int>{2, 1, 1, 1}));
  EXPECT_EQ(mapFileFrames().size(), 1u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(RoadWindowTest, AFightOnTheEnteredMapReachesTheWorldAndAPickUpBringsTheYen) {
  peer::FightRoad fight(road);
  fight.yen(2, 500);
  peer::SkillBlob skills;  // the class the arriving characters name
  skills.classes = {{"Ninja", {}, {}}};
  road.blobReplies[-120] = peer::blobPayload(-120, skills.build());
  kit::PeerMapEntry e = entry(48);
  e.items.push_back({2, 19, 50, 120});
  road.mapEntry = kit::mapEntry(e);
  storeItemTemplates();
  ASSERT_TRUE(enterGame()) << peer->dump();
  auto mob = [](int i) { return GameScr::st().vMob.elementAt(i); };
  ASSERT_EQ(world(), (std::vector<int>{2, 1, 2, 1}));

  fight.monsterHit(0, 60, 40);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return mob(0)->hp == 60; })) << peer->dump();
  fight.monsterDies(1, 50, 9, 16, 100, 120);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    auto items = GameScr::st().vItemMap.snapshot();
    return mob(1)->hp == 0 && items.size() == 3 && items.back()->itemMapID == 9;
  })) << peer->dump();
  fight.monsterBack(1, 150);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return mob(1)->maxHp == 150 && mob(1)->hp == 150 && mob(1)->x == mob(1)->xFirst;
  })) << peer->dump();
  fight.monsterAttacksMe(0, 5, 3);  // a new monster's hit is due: it lands at once
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return Char::gI().cHP == 495 && Char::gI().cMP == 297;
  })) << peer->dump();

  // Two others arrive; one walks, drops an item and takes it; they duel.
  for (int id : {2001, 2002}) {
    kit::PeerCharInfo other;
    other.name = "Khách " + std::to_string(id);
    other.hp = 90;
    road.push(3, kit::charArrives(id, other));
  }
  fight.walkDropTake(2001, 70, 120, 11, 16);
  fight.duel(2002, 2001, 4);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    auto loser = GameScr::findCharById(2002);
    return loser && loser->cHP == 4 && GameScr::findCharById(2001)->cxMoveLast == 70;
  })) << peer->dump();

  // The own pick-up of the yen on the ground.
  slot1([](GameCanvasState&) {
    Service::gI().pickItem(2);
    return 0;
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return Char::gI().yen == 500; })) << peer->dump();
  EXPECT_EQ(fight.pickUps(), std::vector<int>{2});
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(RoadWindowTest, TheOwnCharacterAsksForItsShortcutsOnceAndOthersArrive) {
  oneFightSkill();
  ASSERT_TRUE(enterGame()) << peer->dump();
  // The stored layouts the server has none of are filled from the fight skills and stored.
  ASSERT_TRUE(serverGot("saveRms", 2)) << peer->dump();
  std::vector<std::string> asked;
  std::vector<RoadRequest> stored;
  for (const RoadRequest& r : road.requests()) {
    if (r.kind == "loadRMS") asked.push_back(r.texts.at(0));
    if (r.kind == "saveRms") stored.push_back(r);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"KSkill", "OSkill", "CSkill"}));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].texts.at(0), "KSkill");
  EXPECT_EQ(stored[0].data, (Buf{0, 0xFF, 0xFF}));
  EXPECT_EQ(stored[0].id, 0);
  EXPECT_EQ(stored[1].texts.at(0), "OSkill");
  ASSERT_TRUE(serverGot("selectSkill", 2)) << peer->dump();
  slot1([](GameCanvasState&) {
    EXPECT_EQ(Char::gI().vSkillFight.size(), 1);
    EXPECT_EQ(GameScr::st().keySkill[0], Char::gI().myskill);
    return 0;
  });

  // Another character arrives.
  kit::PeerCharInfo other;
  other.name = "Bình";
  road.push(3, kit::charArrives(2001, other));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::findCharById(2001) != nullptr; }))
      << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(RoadWindowTest, AFileTheServerRefusesLeavesTheSlotUpdating) {
  road.mapFiles[kMap] = Buf{};
  app->create();
  playAndChoose(1);
  expectUpdatingOutsideTheGame();
}

TEST_F(RoadWindowTest, AFileCutBeforeItsSizeLeavesTheSlotUpdating) {
  road.mapFiles[kMap] = Buf{0x08};
  app->create();
  playAndChoose(1);
  expectUpdatingOutsideTheGame();
}

TEST_F(RoadWindowTest, TheReEntryWaitClosesTheSessionFromItsOwnReader) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  road.push(-26, kit::text("Bạn chỉ có thể vào lại game sau 30 giây nữa"));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.waitCountDown == 30 && !Session_ME::gI().connected;
  })) << peer->dump();
  ASSERT_TRUE(peer->waitIdle()) << peer->dump();  // the client closed its connection
  EXPECT_TRUE(slot1([](GameCanvasState& c) { return c.currentDialog != nullptr; }));
}

TEST_F(RoadWindowTest, TwoSlotsEnterTheirMapsApart) {
  storeWorldRecords(2);
  ASSERT_TRUE(enterGame()) << peer->dump();
  QEL::doitab(2);
  watched = 2;
  playAndChoose(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  // Each slot holds its own map files: both asked on their own connection.
  std::vector<std::string> asked = mapFileRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0], asked[1]);
  // Slot 2 leaves its map; slot 1 keeps its world.
  int conn2 = road.requests().back().conn;
  road.push(-16, {}, conn2);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::st().ischangingMap; }));
  EXPECT_EQ(world(), (std::vector<int>{0, 0, 0, 1}));  // the exits go with the next entry
  watched = 1;
  EXPECT_EQ(world(), (std::vector<int>{2, 1, 1, 1}));
  EXPECT_FALSE(slot1([](GameCanvasState&) { return Char::st().ischangingMap; }));
}

// ---- Prompts and invitations in the game, answered through the real client.

class PromptWindowTest : public RoadWindowTest {
 protected:
  // Frames until the client has sent an answer of that kind; the answer (empty kind if none).
  peer::DetailsAnswer clientAnswered(const std::string& kind) {
    peer::DetailsAnswer found;
    frameUntil([&](GameCanvasState&) {
      for (const auto& f : peer->frames())
        if (peer::DetailsAnswer a = peer::decodeDetailsAnswer(f); a.kind == kind) found = a;
      return !found.kind.empty();
    });
    return found;
  }
};

TEST_F(PromptWindowTest, ARenameTypedAndConfirmedSendsTheIdAndTheNameAndWaits) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  road.push(-28, peer::PeerWriter().i8(-97).i32(7).take());
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.currentDialog && c.currentDialog == c.inputDlg;
  })) << peer->dump();
  slot1([](GameCanvasState& c) {
    c.inputDlg->tfInput->setText("Hùng");
    c.inputDlg->center->performAction();
    return 0;
  });
  peer::DetailsAnswer a = clientAnswered("rename");
  ASSERT_EQ(a.kind, "rename") << peer->dump();
  EXPECT_EQ(a.id, 7);
  EXPECT_EQ(a.texts, std::vector<std::string>{"Hùng"});
  slot1([](GameCanvasState& c) {
    EXPECT_EQ(c.dialogLog.back(), "WAIT:Xin chờ");
    return 0;
  });
}

TEST_F(PromptWindowTest, TheClanWarQuestionAnsweredYesJoins) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  road.push(-28, peer::PeerWriter().i8(-70).utf("Hổ").take());
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.currentDialog && c.currentDialog == c.msgdlg;
  })) << peer->dump();
  slot1([](GameCanvasState& c) {
    c.msgdlg->left->performAction();
    return 0;
  });
  EXPECT_EQ(clientAnswered("joinClanWar").kind, "joinClanWar") << peer->dump();
}

TEST_F(PromptWindowTest, AnInvitationFromABlockedNameIsDeclined) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  // The inviter is looked up on the map (the own character included); its name is blocked.
  int inviter = slot1([](GameCanvasState&) {
    FormListBlock::st().list.addElement(Char::gI().cName);
    return Char::gI().charID;
  });
  road.push(-30, peer::PeerWriter().i8(-63).i32(inviter).utf("Rồng").take());
  ASSERT_EQ(clientAnswered("declineInvite").kind, "declineInvite") << peer->dump();
  slot1([](GameCanvasState& c) {
    EXPECT_EQ(c.dialogLog.back(), "END");
    return 0;
  });
}

TEST_F(PromptWindowTest, AnItemWithoutDetailsIsCompletedFromTheServersTable) {
  // Kept alive by the road's hook, which the server's thread calls until it stops.
  auto details = std::make_shared<peer::DetailsRoad>();
  details->items[{4, 0}] = {123456, {900}, {}, 2, {{1, 5}, {3, 7}}, {}};
  road.onRequest = [details](peer::PeerConn& c, const peer::RoadRequest& r) {
    details->answer(c, r);
  };
  ASSERT_TRUE(enterGame()) << peer->dump();
  auto boxed = std::make_shared<Item>();
  slot1([&](GameCanvasState&) {
    auto t = std::make_shared<ItemTemplate>();
    t->id = 700;
    t->type = 3;
    ItemTemplates::add(t);
    auto& options = GameScr::st().iOptionTemplates;
    for (int i = 0; i < 4; ++i) options.push_back(std::make_shared<ItemOptionTemplate>());
    boxed->template_ = t;
    boxed->typeUI = 4;
    Char::gI().arrItemBox = {boxed};
    Service::gI().requestItemInfo(4, 0);
    return 0;
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return boxed->expires != 0; })) << peer->dump();
  slot1([&](GameCanvasState&) {
    EXPECT_EQ(boxed->expires, 123456);
    EXPECT_EQ(boxed->saleCoinLock, 900);
    EXPECT_EQ(boxed->sys, 2);
    EXPECT_EQ(boxed->options->size(), 2);
    return 0;
  });
}

// Monster templates and effect data are asked of the server once each and filled by its
// answers.
class AssetRoadWindowTest : public RoadWindowTest {
 protected:
  void SetUp() override {
    RoadWindowTest::SetUp();
    const Bytes blob =
        test::EffectBlob{{{0, 0, 4, 4}}, {{{0, 0, 0, 0, 1}}}, {0}, {}, {}, {}, {}}.bytes();
    monsters.effectData[44] = Buf(blob.begin(), blob.end());
    const Bytes auto3 = test::autoTemplate({{0, 0, 4, 4}}, {{{0, 0, 0}}}, {0});
    monsters.autoTemplates[3] = Buf(auto3.begin(), auto3.end());
    road.onRequest = [this](peer::PeerConn& c, const RoadRequest& r) { monsters.answer(c, r); };
  }
  size_t requestsOf(int command, int first) {
    size_t n = 0;
    for (const RoadRequest& r : road.requests())
      if (r.command == command && !r.payload.empty() && r.payload[0] == first) ++n;
    return n;
  }
  peer::MonsterRoad monsters;
};

TEST_F(AssetRoadWindowTest, ATemplateAndAnEffectBlobAreAskedOnceAndFilled) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  // Two monsters of template 0 in the entry: one request; its answer fills the template.
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto t = Mob::st().arrMobTemplate.at(0);
    return t->imgs && t->imgs->size() == 2 && t->frameBoss.size() == 1;
  })) << peer->dump();
  EXPECT_EQ(requestsOf(-28, 0x94), 1u);
  // A later monster of the template asks nothing; an effect on the own character asks for its
  // blob (after anything the monster would have asked).
  kit::PeerAddedMob nine;
  nine.id = 9;
  road.push(122, kit::addedMobs({nine}));
  const int own = slot1([](GameCanvasState&) { return Char::gI().charID; });
  road.push(125, kit::effectOn(0, own, 44, -1, 1, false));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(125, 2) == 1; }))
      << peer->dump();
  EXPECT_EQ(requestsOf(-28, 0x94), 1u);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto entry = GameData::st().listbyteData.get("44");
    return entry && entry->data && GameScr::st().vMob.size() == 3;
  })) << peer->dump();
  // The attached effect takes the blob; a second one of that id asks nothing more.
  road.push(125, kit::effectOn(0, own, 44, -1, 1, false));
  road.push(125, kit::effectOn(0, own, 45, -1, 1, false));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(125, 2) == 2; }))
      << peer->dump();
  // It takes the blob at its next load (its paint loads it; here the camera does not show the
  // own character, so the load is called as the paint would).
  slot1([](GameCanvasState&) {
    std::shared_ptr<DataSkillEff> e44;
    for (const auto& e : Char::gI().vecEFfect.snapshot())
      if (e && e->effId == 44) e44 = e;
    EXPECT_EQ(Char::gI().vecEFfect.size(), 2);
    if (!e44) {
      ADD_FAILURE() << "effect 44 missing";
      return 0;
    }
    e44->load(nullptr);
    EXPECT_TRUE(e44->isLoadData);
    EXPECT_EQ(e44->smallImage.size(), 1u);
    return 0;
  });
  // An auto effect asks for its template, then its picture; the answers fill both.
  road.push(122, peer::PeerWriter().i8(1).u8(3).i16(40).i16(60).i8(-1).i16(0).take());
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto t = EffectAuto::st().dataEffAuto.get("3");
    auto p = EffectAuto::st().imgEffAuto.get("3");
    return t && t->frameRunning && p && p->img;
  })) << peer->dump();
  EXPECT_EQ(requestsOf(-28, 122), 2u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
