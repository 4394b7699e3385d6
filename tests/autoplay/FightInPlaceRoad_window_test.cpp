// Fighting in place through the real client in a real window (run under xvfb-run) against the
// scripted server, started and stopped by "ak" typed into the public chat line: the skill is
// chosen, then the two monsters side by side are attacked together (with the chain lightning
// between them), again only after the skill's cool-down; a drop is picked up once; killed, the
// character goes back to town, travels home through the town's exit and fights again. A monster
// that dies is left for the live one beside it until it is back; so is one that dies struck by
// the own character before its pictures came, though its status stays. The connection dropped,
// the automatic re-login brings the task back to the fight: from the in-game screen, from the
// verification form (which the new server has not asked for) and from the login screen shown
// from the game; not from the login screen reached from server selection.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Auto.h"
#include "handlers/WorldWindowTest.h"
#include "net/Session_ME.h"
#include "peer/FightRoad.h"
#include "peer/TravelRoad.h"
#include "ui/LoginScr.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/Lightning.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Skills.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kTown = 22;  // one exit step from the home map 21 (its second exit)

class FightInPlaceRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = home();
    e.mobs.resize(monstersAtHome);
    if (eliteAtHome) {
      // An elite (its hit points above its template's): the task hunts it first.
      e.mobs[1].levelBoss = 1;
      e.mobs[1].hp = e.mobs[1].maxHp = 200;
    }
    oneCharacterRoad(e);
    if (quickPlayAccount) road.account = {{"tmpusr7", "k3x9"}};
    road.mapFiles[kMap] = groundRowMap();
    road.mapFiles[kTown] = groundRowMap();
    oneFightSkill();
    if (reachInBlob) {
      // The skill data carries what fightGear() gives the skill: the skill of a later login
      // reaches and cools down as the first one does.
      peer::SkillBlob skills;
      peer::PeerSkillLevel level;
      level.skillId = 5;
      level.point = 1;
      level.coolDown = 500;
      level.dx = 60;
      level.dy = 40;
      level.maxFight = 2;
      skills.classes = {{"Ninja", {{0, "Chém", 0, 1, 0, "", {level}, {}}}, {}}};
      road.blobReplies[-120] = peer::blobPayload(-120, skills.build());
    }
    // Each road takes the road's answers over: all three answer here, the pick-ups, the journey
    // and the way back to town from the dead (the town's entry).
    fight = std::make_unique<peer::FightRoad>(road);
    auto picks = road.onRequest;
    travel = std::make_unique<peer::TravelRoad>(road);
    road.onRequest = [picks, journey = road.onRequest](peer::PeerConn& c, const RoadRequest& r) {
      picks(c, r);
      journey(c, r);
      if (r.command != -9) return;
      kit::PeerMapEntry town = entryAt("Thị trấn", 240);
      town.mapId = kTown;
      town.y = 96;
      town.exits = {{0, 48, 20, 96}, {460, 48, 480, 96}};
      c.send(-16, {});
      c.send(-18, kit::mapEntry(town));
      c.send(-10, {});  // alive again in town
    };
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
    storeItemTemplates();  // template 19 is yen
  }
  // The home map: the own character at (120, 96), two monsters side by side within reach.
  static kit::PeerMapEntry home() { return twoMonstersEntry("Đồng", kMap); }
  std::vector<RoadRequest> requestsOf(int command) {
    std::vector<RoadRequest> out;
    for (const RoadRequest& r : road.requests())
      if (r.command == command) out.push_back(r);
    return out;
  }
  int countOf(int command) { return static_cast<int>(requestsOf(command).size()); }
  // The task's last attack and monster 0 (read in the slot).
  struct Look {
    int64_t stamp = 0;          // the last attack's
    std::vector<int> targets;   // its monsters, the target first
    int status0 = -1, hp0 = 0;  // monster 0 now
    bool struck0 = false;       // monster 0 marked hurt by the own character
  };
  static Look lookNow() {
    Look l;
    if (const std::shared_ptr<Skill> s = Auto::st().skill) l.stamp = s->lastTimeUseThisSkill;
    for (const auto& m : Auto::st().mobTargets.snapshot())
      if (m) l.targets.push_back(m->mobId);
    if (const std::shared_ptr<Mob> m = Mob::findById(0)) {
      l.status0 = m->status;
      l.hp0 = m->hp;
      l.struck0 = m->injureBy != nullptr;
    }
    return l;
  }
  // Into the game, the fight gear on (a 500 ms cool-down, maxFight monsters a hit; struck: the
  // hit effect has a frame, so a hit marks the monster hurt by the own character), then "ak".
  void enterAndFight(int maxFight, bool struck) {
    ASSERT_TRUE(enterGame()) << peer->dump();
    for (int i = 0; i < 30; ++i) app->frame();  // the character lands
    ASSERT_TRUE(focusWindow());
    slot1([&](GameCanvasState&) {
      fightGear();
      if (struck) GameScr::st().efs[0]->arrEfInfo = {std::make_shared<EffectInfoPaint>()};
      Char::gI().myskill->coolDown = 500;
      Char::gI().myskill->maxFight = maxFight;
      return 0;
    });
    say("ak");
    EXPECT_EQ(ownBubble(), "Bật tự đánh");
  }
  // Frames until n attacks after the stamp `since`, each handed to `each` once.
  bool attacksAfter(int64_t since, int n, const std::function<void(const Look&)>& each) {
    int64_t last = since;
    int seen = 0;
    return frameUntil([&](GameCanvasState&) {
      const Look l = lookNow();
      if (l.stamp > last) {
        last = l.stamp;
        ++seen;
        each(l);
      }
      return seen >= n;
    });
  }
  bool lightningShown() {
    return slot1([](GameCanvasState&) {
      for (const auto& e : Effect2::st().vEffect2.snapshot())
        if (dynamic_cast<Lightning*>(e.get())) return true;
      return false;
    });
  }

  int countOn(int conn, int command) {
    int n = 0;
    for (const RoadRequest& r : road.requests()) n += r.conn == conn && r.command == command;
    return n;
  }

  // The screen the watched slot shows now is the verification form.
  static bool onTheForm(GameCanvasState& c) { return c.regScr && c.currentScreen == c.regScr; }
  // The login screen shown from the game by the register prompt, which the main menu offers a
  // quick-play account from level 3 on: the server raises the own character to level 3 on
  // connection conn, then "Xác thực tài khoản" of the main menu and the prompt's "Tiếp tục".
  void registerFromTheGame(int conn) {
    road.push(-30, peer::PeerWriter().i8(-128).i32(1000).i32(500).i32(500).u8(3).take(), conn);
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().clevel == 3; }))
        << peer->dump();
    ASSERT_NO_FATAL_FAILURE(openMainMenu());
    ASSERT_NO_FATAL_FAILURE(choose("Xác thực tài khoản"));
    ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog != nullptr; }, 100));
    key(GLFW_KEY_F1);
    ASSERT_TRUE(frameUntilScreen<LoginScr>(100));
    ASSERT_EQ(slot1([](GameCanvasState&) { return LoginScr::gI()->left->caption; }), "Hủy");
  }
  // The lost-connection dialogs the watched slot was shown so far.
  int cannotConnectDialogs() {
    return slot1([](GameCanvasState& c) {
      return static_cast<int>(std::count(c.dialogLog.begin(), c.dialogLog.end(),
                                         "OK:Không thể kết nối đến Máy Chủ. Hãy thử lại sau!!!"));
    });
  }

  int monstersAtHome = 2;         // of home()'s two
  bool quickPlayAccount = false;  // the login's answer gives the quick play a temporary account
  bool reachInBlob = false;       // the road's skill data gives the skill its reach and cool-down
  bool eliteAtHome = false;       // monster 1 of home() is an elite
  std::unique_ptr<peer::FightRoad> fight;
  std::unique_ptr<peer::TravelRoad> travel;
};

TEST_F(FightInPlaceRoadWindowTest, AkFightsPicksUpComesBackAndStops) {
  fight->yen(9, 500);
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  slot1([](GameCanvasState&) {
    fightGear();
    Char::gI().myskill->coolDown = 1000;
    Char::gI().myskill->maxFight = 3;
    return 0;
  });

  say("ak");
  EXPECT_EQ(ownBubble(), "Bật tự đánh");
  // The skill, then one attack on both monsters with the lightning between them.
  bool lightning = false;
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        lightning = lightning || lightningShown();
        return countOf(60) >= 1 && lightning;
      },
      0))
      << peer->dump();
  shot("fight_in_place_lightning");
  const std::vector<RoadRequest> select = requestsOf(41);
  ASSERT_FALSE(select.empty());
  EXPECT_EQ(select[0].payload, (peer::Buf{0, 0}));  // the skill's template
  int selectAt = -1, attackAt = -1, k = 0;
  for (const RoadRequest& r : road.requests()) {
    if (r.command == 41 && selectAt < 0) selectAt = k;
    if (r.command == 60 && attackAt < 0) attackAt = k;
    ++k;
  }
  EXPECT_LT(selectAt, attackAt);
  EXPECT_EQ(requestsOf(60)[0].payload, (peer::Buf{0, 1}));
  // The next attacks wait for the cool-down: the skill's stamps at each attack sent.
  std::vector<int64_t> stamps;
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        const int64_t t = Auto::st().skill->lastTimeUseThisSkill;
        if (stamps.empty() || stamps.back() != t) stamps.push_back(t);
        return countOf(60) >= 3 && stamps.size() >= 3;
      },
      0))
      << peer->dump();
  for (size_t k = 1; k < stamps.size(); ++k) EXPECT_GE(stamps[k] - stamps[k - 1], 1000);
  const std::vector<RoadRequest> attacks = requestsOf(60);
  EXPECT_EQ(attacks[1].payload, (peer::Buf{0, 1}));

  // Both die, one drop lands beside the character: one pick-up of it.
  fight->monsterDies(0, 100, 9, 19, 130, 96);
  fight->monsterDies(1, 100, 10, 3, 400, 96);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !fight->pickUps().empty(); }, 0))
      << peer->dump();
  for (int i = 0; i < 60; ++i) app->frame();
  EXPECT_EQ(fight->pickUps(), std::vector<int>{9});

  // Killed: back to town, through its exit home, and fighting again at the spot.
  fight->monsterBack(0, 100);
  fight->monsterBack(1, 100);
  travel->enter(home());
  fight->monsterAttacksMe(0, 1000, 0);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().cHP <= 1; }, 0));
  // The client keeps the own character at 1 HP until it is told of its death: it lies dead now.
  slot1([](GameCanvasState&) {
    Char::gI().cHP = 0;
    Char::gI().statusMe = 14;
    return 0;
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return countOf(-9) == 1; }, 0)) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return TileMap::st().mapID == kTown; }, 0))
      << peer->dump();
  const int attacksInTown = countOf(60);
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState& c) {
        return TileMap::st().mapID == kMap && !c.isLoading && countOf(60) > attacksInTown;
      },
      0))
      << peer->dump();
  std::vector<peer::ChangeRequest> changes = travel->changes();
  ASSERT_EQ(changes.size(), 1u) << peer->dump();
  EXPECT_EQ(countOf(-9), 1);
  EXPECT_EQ(changes[0].text, "-17");
  // The exit was asked for after the way back to town.
  int townAt = -1, exitAt = -1;
  k = 0;
  for (const RoadRequest& r : road.requests()) {
    if (r.command == -9 && townAt < 0) townAt = k;
    if (r.command == -17 && exitAt < 0) exitAt = k;
    ++k;
  }
  EXPECT_LT(townAt, exitAt) << peer->dump();

  // "ak" again stops the task: nothing more is asked.
  say("ak");
  EXPECT_EQ(ownBubble(), "Tắt tự đánh");
  const size_t after = requestsSoFar();
  for (int f = 0; f < 90; ++f) app->frame();
  const std::vector<RoadRequest> all = road.requests();
  for (size_t k = after; k < all.size(); ++k)
    EXPECT_TRUE(all[k].command != 60 && all[k].command != 41 && all[k].command != -14)
        << int(all[k].command);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// A monster that dies is left at its death message, though it lies dying on the map, for the
// live one beside it; back, it is attacked again. Each attack's targets are read in the slot
// with the monster's state, so none built before the death counts after it.
TEST_F(FightInPlaceRoadWindowTest, AkLeavesADyingMonsterAndTakesItAgainWhenItIsBack) {
  ASSERT_NO_FATAL_FAILURE(enterAndFight(2, false));
  ASSERT_TRUE(attacksAfter(0, 1, [](const Look& l) {
    EXPECT_EQ(l.targets, (std::vector<int>{0, 1}));
  })) << peer->dump();

  fight->monsterDies(0, 100, 9, 19, 130, 96);
  Look dead;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    dead = lookNow();
    return dead.status0 == 1 || dead.status0 == 0;
  })) << peer->dump();
  ASSERT_TRUE(attacksAfter(dead.stamp, 4, [](const Look& l) {
    EXPECT_EQ(l.targets, std::vector<int>{1});
  })) << peer->dump();

  fight->monsterBack(0, 100);
  Look back;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    back = lookNow();
    return back.status0 == 5 && back.hp0 == 100;
  })) << peer->dump();
  bool again = false;
  ASSERT_TRUE(attacksAfter(back.stamp, 3, [&](const Look& l) {
    again = again || std::find(l.targets.begin(), l.targets.end(), 0) != l.targets.end();
  })) << peer->dump();
  EXPECT_TRUE(again);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// Alone on the map, the monster is struck by the own character (its hit effect has a frame), and
// the server never sends the monster's pictures: at its death message its hit points go to 0 and
// its status stays, for its update waits for a picture. No attack goes to it until it is back.
class FightInPlaceAloneRoadWindowTest : public FightInPlaceRoadWindowTest {
 protected:
  FightInPlaceAloneRoadWindowTest() { monstersAtHome = 1; }
};

TEST_F(FightInPlaceAloneRoadWindowTest,
       AkLeavesAStruckMonsterThatDiedWithoutPicturesUntilItIsBack) {
  ASSERT_NO_FATAL_FAILURE(enterAndFight(1, true));
  ASSERT_TRUE(attacksAfter(0, 1, [](const Look& l) { EXPECT_EQ(l.targets, std::vector<int>{0}); }))
      << peer->dump();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return lookNow().struck0; })) << peer->dump();

  fight->monsterDies(0, 100, 9, 19, 130, 96);
  Look dead;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    dead = lookNow();
    return dead.hp0 == 0;
  })) << peer->dump();
  EXPECT_NE(dead.status0, 0);
  EXPECT_NE(dead.status0, 1);
  // Four cool-downs and a hundred passes of the worker later, it still has not been attacked.
  const std::pair<int64_t, int64_t> died =
      slot1([](GameCanvasState&) { return std::make_pair(Code::st().taskBlocks, Clock::now()); });
  const int64_t passes = died.first, diedAt = died.second;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return Code::st().taskBlocks >= passes + 100 && Clock::now() >= diedAt + 2000;
  })) << peer->dump();
  const Look later = slot1([](GameCanvasState&) { return lookNow(); });
  EXPECT_EQ(later.stamp, dead.stamp) << "attacked after its death";
  EXPECT_EQ(later.hp0, 0);

  fight->monsterBack(0, 100);
  Look back;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    back = lookNow();
    return back.hp0 == 100;
  })) << peer->dump();
  ASSERT_TRUE(attacksAfter(back.stamp, 2, [](const Look& l) {
    EXPECT_EQ(l.targets, std::vector<int>{0});
  })) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
  // Its update never ran, so it still holds the own character that hurt it while the own
  // character holds it: the map's reset drops those links, as leaving the map does.
  slot1([](GameCanvasState&) {
    GameScr::resetAllvector();
    return 0;
  });
}

// The server drops the connection while "ak" runs: the automatic re-login enters again with the
// first character, its login brings the skill data anew, and the same task fights on with the
// skill of the new data, among the monsters of the new entry: the elite it hunted before the drop
// is the new entry's, and once that one dies the task turns to the other monster.
class FightInPlaceReLoginRoadWindowTest : public FightInPlaceRoadWindowTest {
 protected:
  FightInPlaceReLoginRoadWindowTest() { reachInBlob = eliteAtHome = true; }
};

TEST_F(FightInPlaceReLoginRoadWindowTest, AkFightsOnAfterTheAutomaticReLogin) {
  ASSERT_NO_FATAL_FAILURE(enterAndFight(2, false));
  ASSERT_TRUE(attacksAfter(0, 2, [](const Look& l) {
    EXPECT_EQ(l.targets, (std::vector<int>{1, 0}));  // the elite first
  })) << peer->dump();
  const std::shared_ptr<Auto> task = slot1([](GameCanvasState&) { return Code::st().auto_; });
  ASSERT_TRUE(task);
  const int first = connections().at(1);
  ASSERT_GE(countOn(first, 60), 2);

  road.drop(first);
  // The runner's pause, the login (which asks for the skill data again), the first character.
  ASSERT_TRUE(serverGot("select", 2)) << peer->dump();
  const int second = connections().at(2);
  EXPECT_NE(second, first);
  ASSERT_TRUE(inGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return countOn(second, 60) >= 3; }))
      << peer->dump();
  int blobs = 0;
  for (const RoadRequest& r : road.requests()) blobs += r.kind == "updateSkill" && r.conn == second;
  EXPECT_EQ(blobs, 1);
  // The same task, its skill the new data's (which is the one selected).
  struct After {
    const Auto* task;
    const Skill *skill, *selected, *inTable;
    int templateId = -1;  // the skill's template's, -1 without one
  };
  const After after = slot1([](GameCanvasState&) {
    After a{Code::st().auto_.get(), Auto::st().skill.get(), Char::gI().myskill.get(),
            Skills::get(5).get()};
    if (const std::shared_ptr<SkillTemplate> t = Skill::templateOf(Auto::st().skill))
      a.templateId = t->id;
    return a;
  });
  EXPECT_EQ(after.task, task.get());
  EXPECT_EQ(after.templateId, 0);
  EXPECT_EQ(after.skill, after.inTable);
  EXPECT_EQ(after.selected, after.skill);
  // The elite of the new entry dies: the other monster is attacked alone.
  fight->monsterDies(1, 200, 9, 19, 130, 96, second);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const std::shared_ptr<Mob> elite = Mob::findById(1);
    return !elite || elite->status == 0 || elite->status == 1;
  })) << peer->dump();
  const int64_t diedAt = slot1([](GameCanvasState&) { return lookNow().stamp; });
  ASSERT_TRUE(attacksAfter(diedAt, 3, [](const Look& l) {
    EXPECT_EQ(l.targets, std::vector<int>{0});
  })) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// The server asks for the verification form while "ak" runs, then drops the connection: the
// automatic re-login enters again, and the new server, which has not asked for the form, gets a
// slot that stays in the game and fights on. The form shows again once that server asks.
TEST_F(FightInPlaceReLoginRoadWindowTest, AkFightsOnAfterAReLoginFromTheVerificationForm) {
  ASSERT_NO_FATAL_FAILURE(enterAndFight(2, false));
  ASSERT_TRUE(attacksAfter(0, 1, [](const Look&) {})) << peer->dump();
  const int first = connections().at(1);
  road.push(123, peer::verificationPayload(0), first);
  ASSERT_TRUE(frameUntil(onTheForm)) << peer->dump();

  road.drop(first);
  ASSERT_TRUE(serverGot("select", 2)) << peer->dump();
  const int second = connections().at(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  bool formShown = false;
  ASSERT_TRUE(frameUntil([&](GameCanvasState& c) {
    formShown = formShown || onTheForm(c);
    return countOn(second, 60) >= 3;
  })) << peer->dump();
  EXPECT_FALSE(formShown);
  EXPECT_TRUE(current<GameScr>());

  road.push(123, peer::verificationPayload(0), second);
  EXPECT_TRUE(frameUntil(onTheForm)) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// The login screen shown from the game, the game's connection still up, is in the game: lost
// there, the automatic re-login enters again and the task fights on. Shown from server selection
// it is not, though the slot went there from the game by that screen's OK and its connection is
// still in the map: lost there, the slot gets the lost-connection dialog and server selection,
// and no re-login.
class FightInPlaceRegisterRoadWindowTest : public FightInPlaceReLoginRoadWindowTest {
 protected:
  FightInPlaceRegisterRoadWindowTest() { quickPlayAccount = true; }
};

TEST_F(FightInPlaceRegisterRoadWindowTest, OnlyTheLoginScreenShownFromTheGameLogsInAgain) {
  ASSERT_NO_FATAL_FAILURE(enterAndFight(2, false));
  road.account.reset();  // the server gives the quick play its account once
  ASSERT_TRUE(attacksAfter(0, 1, [](const Look&) {})) << peer->dump();
  const int first = connections().at(1);
  ASSERT_NO_FATAL_FAILURE(registerFromTheGame(first));
  road.drop(first);
  ASSERT_TRUE(serverGot("select", 2)) << peer->dump();
  const int second = connections().at(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return countOn(second, 60) >= 2; }))
      << peer->dump();

  ASSERT_NO_FATAL_FAILURE(registerFromTheGame(second));
  key(GLFW_KEY_F2);  // OK (the right soft key of the touch layout) with nothing typed
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(100));
  const auto [x, y] = row(2);  // another account
  click(x, y);
  // The warning of a quick-play account, then "Tiếp tục".
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog != nullptr; }, 100));
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntilScreen<LoginScr>(100));
  ASSERT_NE(slot1([](GameCanvasState&) { return LoginScr::gI()->left->caption; }), "Hủy");
  ASSERT_TRUE(slot1([](GameCanvasState&) { return Session_ME::gI().connected.load(); }));
  const int dialogs = cannotConnectDialogs();

  road.drop(second);
  ASSERT_TRUE(frameUntil([&](GameCanvasState& c) {
    return cannotConnectDialogs() > dialogs && c.currentScreen == c.selectsvScr;
  })) << peer->dump();
  slot1([](GameCanvasState&) {
    const Session_ME& s = Session_ME::gI();
    EXPECT_EQ(s.reLoginStarts, 1);
    EXPECT_FALSE(s.isReLogin || s.reLoginRunning);
    EXPECT_FALSE(s.connected.load());
    return 0;
  });
  EXPECT_EQ(connections().size(), 2u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
