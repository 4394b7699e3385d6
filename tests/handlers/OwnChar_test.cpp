// The own character's whole information: -30 / -127 on entering the game and -30 / 115.
#include <functional>

#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "handlers/SkillSeed.h"
#include "platform/RMS.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Skills.h"

namespace qel::test {
namespace {

using kit::PeerOwnChar;

// Builds the full -30 record from base(), changes a few fields, dispatches it and reads the result
// from the own character, the game screen and the send queue. The same record arrives as -127 on
// entry and as 115 for an update, and the tests pin down where the two differ: the map, open
// windows and how often the shortcuts are requested. SetUp() seeds skills and the experience table
// after the base fixture. Character, screen and queue are shared, so loops reseed the world, and
// tests that count messages clear the queue between rounds.
class OwnCharTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    seedSkills();
    scr().exps = {100, 200, 400};
  }

  static PeerOwnChar base(int sub = -127) {
    PeerOwnChar c;
    c.sub = sub;
    c.charId = world::kOwnId;
    c.name = world::kOwnName;
    return c;
  }

  // Keeps the list's own order, so comparing the result also checks the sorting. lock() must find
  // a living template: the skill does not own it.
  static std::vector<int> fightTemplates() {
    std::vector<int> out;
    for (const auto& s : me().vSkillFight.snapshot()) out.push_back(s->template_.lock()->id);
    return out;
  }
  // The checks run left to right and each read moves the reader on: the command is tested first,
  // then the -65 byte is consumed, and only then is the key read.
  static int requestsFor(const std::string& key) {
    int n = 0;
    for (const Sent& s : sent()) {
      peer::PeerReader r(s.payload);
      if (s.command == -30 && r.i8() == -65 && r.utf() == key) ++n;
    }
    return n;
  }
  static int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Counts command 41 messages whose payload is exactly two zero bytes; the comparison adds 1 or
  // 0.
  static int selects() {
    int n = 0;
    for (const Sent& s : sent()) n += s.command == 41 && s.payload == Buf{0, 0};
    return n;
  }
};

TEST_F(OwnCharTest, TheWholeRecordIsRead) {
  struct Row {
    const char* what;
    std::function<void(PeerOwnChar&)> make;
    std::function<void()> check;
  };
  std::vector<Row> rows = {
      {"a clan name is followed by its rank",
       [](PeerOwnChar& c) {
         c.clanName = "Rồng";
         c.clanRank = 4;
         c.taskId = 9;
       },
       [] {
         EXPECT_EQ(me().cClanName, "Rồng");
         EXPECT_EQ(me().ctypeClan, 4);
         EXPECT_EQ(me().ctaskId, 9);
       }},
      {"no clan: the task id follows the name at once",
       [](PeerOwnChar& c) {
         c.taskId = 7;
         c.gender = 1;
       },
       [] {
         EXPECT_EQ(me().cClanName, "");
         EXPECT_EQ(me().ctaskId, 7);
         EXPECT_EQ(me().cgender, 1);
         // Gender 1's defaults with nothing worn.
         EXPECT_EQ(me().wp, 15);
         EXPECT_EQ(me().body, 1);
         EXPECT_EQ(me().leg, 0);
       }},
      {"values, the level from the experience and the tags taken off the name",
       [](PeerOwnChar& c) {
         c.name = "[VIP]Kiếm";
         c.exp = 350;
         c.expDown = 7;
         c.maxHp = 900;
         c.hp = 800;
         c.maxMp = -1;
         c.mp = 70000;
         c.potential[0] = -2;
         c.potential[3] = 1 << 20;
         c.xu = -5;
         c.yen = 0x7FFFFFFF;
         c.luong = 12;
         c.classId = 3;
       },
       [] {
         EXPECT_EQ(me().cName, "Kiếm");
         // With steps of 100, 200 and 400, an experience of 350 pays for two levels (350 - 100 -
         // 200) and leaves 50, less than the 400 of the third.
         EXPECT_EQ(me().clevel, 2);
         EXPECT_EQ(me().cExpR, 50);
         EXPECT_EQ(me().cExpDown, 7);
         EXPECT_EQ(me().cHP, 800);
         EXPECT_EQ(me().cMaxMP, -1);
         EXPECT_EQ(me().cMP, 70000);
         EXPECT_EQ(me().potential, (std::array<int, 4>{-2, 0, 0, 1 << 20}));
         EXPECT_EQ(me().xu, -5);
         EXPECT_EQ(me().yen, 0x7FFFFFFF);
         EXPECT_EQ(me().luong, 12);
         EXPECT_EQ(me().nClass, scr().nClasss[3]);
       }},
      {"bag entries with and without an upgrade byte, potions and tickets",
       [](PeerOwnChar& c) {
         // An empty optional means that no upgrade byte is written. Reader and writer must agree
         // on which items carry one, or everything after the entry is read out of step.
         c.bag = {{16, false, {}, false, 5}, {-1, false, {}, false, 0}, {17, true, {}, true, 3},
                  {20, false, {}, false, 1}, {29, false, 6, false, 1},  {340, false, 0, false, 2},
                  {3, false, 4, false, 1}};
       },
       [] {
         const auto& bag = me().arrItemBag;
         ASSERT_EQ(bag.size(), 7u);
         // A template id of -1 leaves the slot empty without closing it up, so the last entry
         // still has index 6.
         EXPECT_FALSE(bag[1]);
         EXPECT_EQ(bag[2]->quantity, 3);
         EXPECT_TRUE(bag[2]->isLock);
         EXPECT_TRUE(bag[2]->isExpires);
         EXPECT_EQ(bag[4]->upgrade, 6);
         EXPECT_EQ(bag[6]->upgrade, 4);
         EXPECT_EQ(bag[6]->indexUI, 6);
         EXPECT_EQ(bag[6]->typeUI, 3);
         // The counters come from the bag's quantities: 5 of template 16, 3 of template 17 and 2
         // tickets of template 340.
         EXPECT_EQ(scr().hpPotion, 5);
         EXPECT_EQ(scr().mpPotion, 3);
         EXPECT_EQ(scr().numSprinLeft, 2);
       }},
      {"equipment goes to the slot of its type, later entries win, outfit overrides",
       [](PeerOwnChar& c) {
         c.set1[0] = {1, 3, 2};
         c.set1[1] = {6, 0, 0};
         // Entries 5 and 6 both carry template 2 and so aim at the same slot; the second, with
         // upgrade 9, is the one that remains.
         c.set1[5] = {2, 1, 1};
         c.set1[6] = {2, 9, 4};
         c.set2[0] = {15, 2, 2};
         c.set3[3] = {3, 0, 1};
         c.outfit[1] = 0;
       },
       [] {
         const auto& body = me().arrItemBody;
         // Three sets of 16 slots share the one array. Template 15 in the second set lands at 16 +
         // 15 = 31, template 3 in the third at 32 + 3 = 35.
         ASSERT_EQ(body.size(), 48u);
         ASSERT_TRUE(body[1] && body[2] && body[6]);
         EXPECT_EQ(body[1]->upgrade, 3);
         EXPECT_EQ(body[1]->sys, 2);
         EXPECT_TRUE(body[1]->isLock);
         EXPECT_EQ(body[1]->typeUI, 5);
         EXPECT_EQ(body[1]->quantity, 0);
         EXPECT_EQ(body[2]->upgrade, 9);
         EXPECT_EQ(body[6]->indexUI, 6);
         ASSERT_TRUE(body[31] && body[35]);
         EXPECT_EQ(body[35]->sys, 1);
         EXPECT_EQ(me().wp, 0);  // the outfit's weapon 0
         EXPECT_EQ(me().body, 102);
         EXPECT_EQ(me().leg, 106);
       }},
      {"the ten parts and the last part id",
       [](PeerOwnChar& c) {
         c.parts = {1, 2, 3, 4, 5, 3002, 7, 8, 9, 10};
         c.susano = 44;
         c.human = false;
         c.clone = true;
       },
       [] {
         EXPECT_EQ(me().ID_HAIR, 1);
         EXPECT_EQ(me().specialForm, 2);
         EXPECT_EQ(me().ID_SUSANO, 44);
         EXPECT_FALSE(me().isHuman);
         EXPECT_TRUE(me().isNhanban);
       }},
      {"the message ends before the last part id", [](PeerOwnChar& c) { c.susano.reset(); },
       [] { EXPECT_EQ(me().ID_SUSANO, -1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    world::seed();
    PeerOwnChar c = base();
    r.make(c);
    MessagePtr m = dispatch(-30, kit::ownChar(c));
    // Nothing may be left unread: a field skipped or read with the wrong width would show up here
    // even if the checked values happened to match.
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(me().statusMe, 4);
    EXPECT_EQ(scr().currentCharViewInfo, Char::gIPtr());
    r.check();
  }
}

TEST_F(OwnCharTest, SkillsAndTheFightSkillRule) {
  // With no skill selected, the first message has to choose one and report it to the server, which
  // is the single select counted below.
  me().myskill.reset();
  PeerOwnChar c = base();
  c.skills = {14, 12, 11, 10, 13};
  dispatch(-30, kit::ownChar(c));
  ASSERT_EQ(me().vSkill.size(), 5);
  EXPECT_EQ(me().myskill, Skills::get(int16_t{14}));
  // Passive 12 and 11 without a point stay out; the rest sorted by template.
  EXPECT_EQ(fightTemplates(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(selects(), 1);
  // A second message rebuilds both lists and keeps the selected skill.
  SendQueue::gI().clear();
  c.skills = {12};
  dispatch(-30, kit::ownChar(c));
  EXPECT_EQ(me().vSkill.size(), 1);
  EXPECT_EQ(fightTemplates(), std::vector<int>{});
  // Skill 14 stays selected although the new list no longer has it, and so no select is sent
  // either.
  EXPECT_EQ(me().myskill, Skills::get(int16_t{14}));
  EXPECT_EQ(selects(), 0);
}

TEST_F(OwnCharTest, TheAutoSkillFollowsTheNewLevelOfItsTemplate) {
  // This object is not in the skill table and shares only template 4 with skill 14. The match
  // therefore goes by template, and the automatic play must not go on with the old level.
  auto old = std::make_shared<Skill>();
  old->template_ = need(scr().nClasss[0]).skillTemplates[4];
  Auto::st().skill = old;
  Code::st().auto_ = std::make_shared<Auto>();
  PeerOwnChar c = base();
  c.skills = {10, 14};
  dispatch(-30, kit::ownChar(c));
  EXPECT_EQ(Auto::st().skill, Skills::get(int16_t{14}));
  // Code::st() is shared, so the Auto object set above is taken away again.
  Code::st().auto_.reset();
}

TEST_F(OwnCharTest, EntryEmptiesTheMapClosesWindowsAndAsksForTheShortcutsOnce) {
  scr().isPaintInfoMe = true;
  scr().numSprinLeft = 9;
  // The record named after the character plus "vci" is what turns the clan invite view on.
  RMS::saveRMS(std::string(world::kOwnName) + "vci", Bytes{1});
  // An already empty map would make the zero counts below meaningless.
  ASSERT_GT(scr().vCharInMap.size(), 0);
  PeerOwnChar c = base();
  c.bag = {{340, false, 0, false, 2}};
  dispatch(-30, kit::ownChar(c));
  dispatch(-30, kit::ownChar(c));
  EXPECT_EQ(scr().vCharInMap.size(), 0);
  EXPECT_EQ(scr().vItemMap.size(), 0);
  EXPECT_FALSE(scr().isPaintInfoMe);
  EXPECT_TRUE(scr().isViewClanInvite);
  // The tickets are the bag's, not added on each message.
  EXPECT_EQ(scr().numSprinLeft, 2);
  for (const char* key : {"KSkill", "OSkill", "CSkill"}) EXPECT_EQ(requestsFor(key), 2) << key;
  // Two entries with three requests each make six. The record lists no skills, so no select
  // message is mixed in.
  ASSERT_EQ(sent().size(), 6u);
  EXPECT_EQ(peer::PeerReader(sent()[2].payload).i8(), -65);
}

TEST_F(OwnCharTest, AnUpdateKeepsTheMapAndWindowsAndAsksForTheShortcutsTwice) {
  scr().isPaintInfoMe = true;
  scr().isViewClanInvite = true;  // no record "<name>vci": off
  me().lastNormalSkill = std::make_shared<Skill>();
  // The counts are taken before the dispatch, as an update must leave other characters and items
  // on the map alone.
  int others = scr().vCharInMap.size(), items = scr().vItemMap.size();
  LogCapture log;
  PeerOwnChar c = base(115);
  c.hp = 321;
  c.set3[0] = {15, 1, 1};
  dispatch(-30, kit::ownChar(c));
  EXPECT_TRUE(log.outHas("UPDATE INFO ME"));
  EXPECT_EQ(me().cHP, 321);
  EXPECT_EQ(scr().vCharInMap.size(), others);
  EXPECT_EQ(scr().vItemMap.size(), items);
  EXPECT_TRUE(scr().isPaintInfoMe);
  EXPECT_FALSE(scr().isViewClanInvite);
  EXPECT_FALSE(me().lastNormalSkill);
  // Template 15 in the third set: 32 + 15 = 47, the last slot of the array.
  EXPECT_TRUE(me().arrItemBody[47]);
  // One update alone sends each request twice, where an entry sends it once.
  for (const char* key : {"KSkill", "OSkill", "CSkill"}) EXPECT_EQ(requestsFor(key), 2) << key;
}

TEST_F(OwnCharTest, APayloadEndingAfterTheOutfitStillCompletes) {
  for (int sub : {-127, 115}) {
    SCOPED_TRACE(sub);
    world::seed();
    SendQueue::gI().clear();
    // Stale values show the difference: the parts are applied as a whole or not at all, so 55
    // survives, while the last part id is reset to -1.
    me().ID_HAIR = 55;
    me().ID_SUSANO = 8;
    PeerOwnChar c = base(sub);
    c.outfit[0] = 12;
    c.parts = std::vector<int>(10, 1);
    Buf payload = kit::ownChar(c);
    // Cuts 86 bytes off the end: ten parts of two bytes, two equipment sets of 16 empty two-byte
    // slots, and the two-byte last part id.
    payload.resize(payload.size() - (20 + 32 + 32 + 2));
    LogCapture log;
    dispatch(-30, payload);
    EXPECT_EQ(me().head, 12);
    EXPECT_EQ(me().ID_HAIR, 55);  // the ten parts are not applied
    EXPECT_EQ(me().ID_SUSANO, -1);
    EXPECT_EQ(me().statusMe, 4);
    // One line for each of the two missing sets; the first failure does not keep the second set
    // from being tried.
    EXPECT_EQ(occurrences(log.err(), "Controller.runSubCommands equipment"), 2);
    EXPECT_EQ(requestsFor("CSkill"), sub == -127 ? 1 : 2);
  }
}

TEST_F(OwnCharTest, AFailureEndsTheCaseKeepingWhatWasStored) {
  struct Row {
    const char* what;
    std::function<void(PeerOwnChar&)> make;
    std::function<void()> check;
  };
  std::vector<Row> rows = {
      {"a class outside the table ends after field 19",
       [](PeerOwnChar& c) {
         c.classId = 40;
         c.hp = 77;
         c.sPoint = 5;
       },
       [] {
         EXPECT_EQ(me().cHP, 77);
         // Class 40 stops the reading before the skill points, while the hit points stored earlier
         // remain. The shortcut requests come later still and are not sent.
         EXPECT_NE(me().sPoint, 5);
         EXPECT_EQ(requestsFor("KSkill"), 0);
       }},
      {"a bag item without a template stays in its slot without one",
       [](PeerOwnChar& c) {
         c.bag = {{16, false, {}, false, 4}, {777, false, {}, false, 1}};
       },
       [] {
         ASSERT_EQ(me().arrItemBag.size(), 2u);
         ASSERT_TRUE(me().arrItemBag[1]);
         // Code walking the bag must check template_ as well as the slot. The potions in the slot
         // before are counted all the same.
         EXPECT_FALSE(me().arrItemBag[1]->template_);
         EXPECT_EQ(scr().hpPotion, 4);
       }},
      {"equipment without a template ends its set, the case goes on",
       [](PeerOwnChar& c) {
         c.set1[0] = {1, 3, 2};
         c.set1[1] = {777};
         c.set1[2] = {2, 3, 2};
         c.susano = 9;
       },
       [] {
         EXPECT_TRUE(me().arrItemBody[1]);
         // Template 2 follows the unknown 777 in the same set and is never placed; the sets and
         // fields after that set are still handled.
         EXPECT_FALSE(me().arrItemBody[2]);
         EXPECT_EQ(me().statusMe, 4);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    world::seed();
    SendQueue::gI().clear();
    // Cleared here so that a 5 could only come from this message.
    me().sPoint = 0;
    PeerOwnChar c = base();
    r.make(c);
    LogCapture log;
    dispatch(-30, kit::ownChar(c));
    EXPECT_FALSE(log.outHas("ERROR"));
    r.check();
  }
}

}  // namespace
}  // namespace qel::test
