// The own skill list (-30 / -125), a skill learnt from a book (-102) and the shortcut records
// (-65).
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "handlers/SkillSeed.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Skill ids and template ids differ by 10 in the seed: skill 13 belongs to template 3. Messages
// carry skill ids, while most expected lists hold template ids.
class SkillsTest : public HandlerTest {
 protected:
  // The base set-up comes first because seeding adds to class 0, which must exist by then. The
  // slots are emptied so that an unfilled one shows as -1.
  void SetUp() override {
    HandlerTest::SetUp();
    seedSkills();
    for (auto& s : scr().keySkill) s.reset();
    for (auto& s : scr().onScreenSkill) s.reset();
  }
  // The order is sub-command, speed, health 900, mana 800, 6 skill points, a one-byte count and
  // the two-byte skill ids.
  static Buf skillList(std::vector<int> ids, int speed = 5) {
    PeerWriter w;
    w.i8(-125).i8(speed).i32(900).i32(800).i16(6).i8(static_cast<int>(ids.size()));
    for (int id : ids) w.i16(id);
    return w.take();
  }
  // The length covers the data alone; the byte after it is extra and can be left out.
  static Buf record(const std::string& name, const Buf& data, bool trailing = true) {
    PeerWriter w;
    w.i8(-65).utf(name).i32(static_cast<int64_t>(data.size())).bytes(data);
    if (trailing) w.i8(0);
    return w.take();
  }
  // Gives the template id of each slot and -1 for an empty one. The templates must still be alive,
  // which class 0 ensures for the seeded skills.
  static std::vector<int> ids(const std::vector<std::shared_ptr<Skill>>& slots) {
    std::vector<int> out;
    for (const auto& s : slots) out.push_back(s ? s->template_.lock()->id : -1);
    return out;
  }
  template <size_t N>
  static std::vector<int> ids(const std::array<std::shared_ptr<Skill>, N>& a) {
    return ids(std::vector<std::shared_ptr<Skill>>(a.begin(), a.end()));
  }
  static std::vector<int> fightIds() { return ids(me().vSkillFight.snapshot()); }
  // The layouts stored on the server (-30 / -67), in order.
  static std::vector<std::pair<std::string, Buf>> stored() {
    std::vector<std::pair<std::string, Buf>> out;
    for (const Sent& s : sent()) {
      peer::PeerReader r(s.payload);
      // The sub-command is read just for messages of command -30, since the left side is tested
      // first. For the layouts it leaves the reader at the name.
      if (s.command != -30 || r.i8() != -67) continue;
      std::string name = r.utf();
      int n = r.i32();
      Buf data;
      for (int i = 0; i < n; ++i) data.push_back(static_cast<uint8_t>(r.i8()));
      // The stored length does not count the form flag, so one more byte is read and appended.
      data.push_back(static_cast<uint8_t>(r.i8()));  // the form flag last
      out.emplace_back(name, data);
    }
    return out;
  }
  static std::vector<Sent> selections() {
    std::vector<Sent> out;
    for (const Sent& s : sent())
      if (s.command == 41) out.push_back(s);
    return out;
  }
};

TEST_F(SkillsTest, TheSkillListReplacesTheListsAndReleasesItsWaiter) {
  me().statusMe = 1;
  // The release counter keeps growing, so the cases here compare it with its value before the
  // message.
  const int since = LockGame::st().releaseCalls[static_cast<size_t>(Gate::skills)];
  LogCapture log;
  // The ids are sent out of order to show that the fight list is sorted by template. Skill 12 is
  // left out as passive and 11 as it has no point of its 5, while 13 stays because it takes no
  // points.
  dispatch(-30, skillList({14, 12, 11, 10, 13}));
  EXPECT_EQ(me().cspeed, 5);
  EXPECT_EQ(me().cHP, 900);
  EXPECT_EQ(me().cMP, 800);
  EXPECT_EQ(me().sPoint, 6);
  EXPECT_EQ(me().vSkill.size(), 5);
  EXPECT_EQ(fightIds(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(selections(), (std::vector<Sent>{{41, {0, 0}}}));
  EXPECT_TRUE(log.outHas("LOAD XONG ME LOAD SKILL 5"));
  EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::skills)] - since, 1);

  // None: both lists empty, the selected skill kept; dying keeps the health.
  auto selected = me().myskill;
  me().statusMe = 5;
  // Sets values that differ from the 900 and 800 in the message, so an overwrite would be seen.
  me().cHP = me().cMP = 1;
  dispatch(-30, skillList({}, 7));
  EXPECT_EQ(me().vSkill.size(), 0);
  EXPECT_EQ(me().vSkillFight.size(), 0);
  EXPECT_EQ(me().myskill, selected);
  EXPECT_EQ(me().cHP, 1);
  EXPECT_TRUE(log.outHas("LOAD XONG ME LOAD SKILL 0"));
}

TEST_F(SkillsTest, TheSelectedSkillFollowsItsTemplateOrTakesTheFirst) {
  // With nothing selected, the first skill is taken.
  me().myskill.reset();
  dispatch(-30, skillList({13, 14}));
  EXPECT_EQ(me().myskill, skill(13));
  // A new level of the selected template replaces it (the same template object).
  auto next = std::make_shared<Skill>();
  // The selection is matched by template and not by skill id, so skill 15 takes over from 14. It
  // has to be registered first because the list carries ids alone.
  next->template_ = skill(14)->template_;
  next->skillId = 15;
  Skills::add(next);
  me().myskill = skill(14);
  dispatch(-30, skillList({13, 15}));
  EXPECT_EQ(me().myskill, next);
}

TEST_F(SkillsTest, AnUnknownSkillEndsTheListPrintedAndStillReleasesTheWaiter) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    Buf payload = skillList({10, 999, 13});
    // Five bytes hold the sub-command, the speed and three of the four health bytes, so reading
    // fails before any skill id.
    if (cut) payload = Buf(payload.begin(), payload.begin() + 5);
    const int since = LockGame::st().releaseCalls[static_cast<size_t>(Gate::skills)];
    LogCapture log;
    dispatch(-30, payload);
    EXPECT_TRUE(log.errHas("Controller.runSubCommands skills"));
    if (!cut) {
      // Skill 10 was added before the unknown 999 stopped the loop, and 13 is never reached. The
      // cut message ends before its list, so this is not checked for it.
      EXPECT_EQ(ids(me().vSkill.snapshot()), std::vector<int>{0});
    }
    // A failed list must release too, or whoever waits for the skills would go on waiting.
    EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::skills)] - since, 1);
  }
}

TEST_F(SkillsTest, ALearntSkillJoinsTheListsAndTheShortcuts) {
  me().myskill.reset();
  // The human form is stored as flag 0, the last byte of both layouts below.
  me().isHuman = true;
  me().vSkill.removeAllElements();
  me().vSkillFight.removeAllElements();
  PeerWriter w;
  // The message names the bag slot of the book and then the skill; the slot is empty afterwards.
  w.i8(-102).i8(world::kGearSlot).i16(10);
  dispatch(-30, w.take());
  EXPECT_FALSE(me().arrItemBag[world::kGearSlot]);
  EXPECT_EQ(fightIds(), std::vector<int>{0});
  // The skill takes the first free slot of both sets, six on the screen and three on the keys.
  EXPECT_EQ(ids(scr().onScreenSkill), (std::vector<int>{0, -1, -1, -1, -1, -1}));
  EXPECT_EQ(ids(scr().keySkill), (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(me().myskill, skill(10));
  // The selection of template 0 goes out before the layouts are stored.
  ASSERT_EQ(sent().size(), 3u);
  EXPECT_EQ(sent()[0], (Sent{41, {0, 0}}));
  using Stored = std::vector<std::pair<std::string, Buf>>;
  // An empty slot is stored as 0xFF, which is -1 in a byte. The key layout goes out before the
  // screen layout.
  EXPECT_EQ(stored(), (Stored{{"KSkill", {0, 0xFF, 0xFF, 0}},
                              {"OSkill", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}}}));
  auto& notices = InfoMe::st().infoWaitToShow;
  EXPECT_EQ(notices.elementAt(notices.size() - 1)->s, "Bạn học được  Chiêu 0");

  // A passive skill changes no slot and stores nothing.
  SendQueue::gI().clear();
  PeerWriter passive;
  passive.i8(-102).i8(world::kStackSlot).i16(12);
  dispatch(-30, passive.take());
  // The passive skill does join the list of own skills, which makes two.
  EXPECT_EQ(me().vSkill.size(), 2);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(ids(scr().keySkill), (std::vector<int>{0, -1, -1}));

  // A bag index outside the bag ends the case before the skill is read.
  PeerWriter outside;
  outside.i8(-102).i8(100).i16(13);
  dispatch(-30, outside.take());
  EXPECT_EQ(me().vSkill.size(), 2);
}

TEST_F(SkillsTest, ShortcutRecords) {
  me().isHuman = false;  // the clone's layouts carry the form flag 1
  me().skillCaiTrang = std::make_shared<Skill>();
  // This skill gives the last on-screen slot its template 2 in the default layout below.
  me().skillCaiTrang->template_ = skill(12)->template_;
  me().vSkillFight.removeAllElements();
  // The order matters, as default layouts are filled in the order of the fight list: templates 3,
  // 4, 0, 1.
  for (int id : {13, 14, 10, 11}) me().vSkillFight.addElement(skill(id));
  using Stored = std::vector<std::pair<std::string, Buf>>;

  // An empty record means no saved layout: the first three fight skills go on the keys and the
  // result is stored on the server.
  dispatch(-30, record("KSkill", {}));
  EXPECT_EQ(ids(scr().keySkill), (std::vector<int>{3, 4, 0}));
  EXPECT_EQ(stored(), (Stored{{"KSkill", {3, 4, 0, 1}}}));

  SendQueue::gI().clear();
  // A saved layout is applied and not sent back. The three slots take 4, empty and 4 again, so
  // duplicates are allowed, and the fourth byte reaches no slot.
  dispatch(-30, record("KSkill", {4, 0xFF, 4, 3}, false));
  EXPECT_EQ(ids(scr().keySkill), (std::vector<int>{4, -1, 4}));
  EXPECT_TRUE(sent().empty());

  dispatch(-30, record("OSkill", {}));
  EXPECT_EQ(ids(scr().onScreenSkill), (std::vector<int>{3, 4, 0, 1, -1, 2}));
  // The last slot shows template 2 on the screen but is stored as 0xFF, so this skill does not
  // enter the saved layout.
  EXPECT_EQ(stored(), (Stored{{"OSkill", {3, 4, 0, 1, 0xFF, 0xFF, 1}}}));

  SendQueue::gI().clear();
  me().myskill = skill(13);
  dispatch(-30, record("CSkill", {9}));  // no such fight skill: the selection is sent again
  EXPECT_EQ(me().myskill, skill(13));
  EXPECT_EQ(selections(), (std::vector<Sent>{{41, {0, 3}}}));
  // The first byte picks the skill and the 7 after it has no effect. The choice is also kept as
  // the last normal skill.
  dispatch(-30, record("CSkill", {4, 7}));
  EXPECT_EQ(me().myskill, skill(14));
  EXPECT_EQ(me().lastNormalSkill, skill(14));

  SendQueue::gI().clear();
  me().vSkillFight.removeAllElements();
  me().myskill.reset();
  // With no fight skills and no selection there is nothing to pick or send. The record named
  // "skill" below has no effect either.
  dispatch(-30, record("CSkill", {}));
  dispatch(-30, record("skill", {1, 2, 3}));
  EXPECT_FALSE(me().myskill);
  EXPECT_TRUE(sent().empty());
}

TEST_F(SkillsTest, ARecordLongerThanItsMessageIsRefused) {
  // Two data bytes follow the length. A negative length, one of 4 and the largest 32-bit value
  // must all leave the slot as it was.
  for (int64_t length : {int64_t{-1}, int64_t{4}, int64_t{0x7FFFFFFF}}) {
    SCOPED_TRACE(length);
    scr().keySkill[0] = skill(13);
    PeerWriter w;
    w.i8(-65).utf("KSkill").i32(length).i8(3).i8(4);
    dispatch(-30, w.take());
    EXPECT_EQ(scr().keySkill[0], skill(13));
    EXPECT_TRUE(sent().empty());
  }
}

}  // namespace
}  // namespace qel::test
