// The skill blob reader: option templates, classes, skill templates with wrapped descriptions,
// levels registered in the skill table, and where a blob that ends early or holds a bad count
// leaves them.
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"
#include "render/mFont.h"

namespace qel {
namespace {

using peer::Buf;
using peer::PeerSkillLevel;
using peer::PeerSkillTemplate;
using peer::SkillBlob;

// Each option pair holds a value and then the index of an option template: {5, 0} gives option
// template 0 the value 5. After the id come point 1, level 10 and mana 3.
PeerSkillLevel level(int id, std::vector<std::pair<int, int>> options = {{5, 0}}) {
  return {id, 1, 10, 3, 2500, 80, -40, 2, std::move(options), {}};
}

// The cases share the global tables of GameScr and Skills. One read can therefore be checked
// against what an earlier read in the same case left behind.
class SkillBlobTest : public test::GameDataTest {
 protected:
  // Returns the reader's own result, which is false when the data ends early. A GameError for a
  // bad count or index is not caught here.
  static bool read(const Buf& blob) {
    ByteReader r(test::toBytes(blob));
    return Controller::readSkillBlob(r);
  }
  // Class 0 has no templates. Class 1 has t1 with levels 10 and 11, and t2 with level 12, so a
  // full read registers three skills. The cases below depend on these positions and ids.
  static SkillBlob small() {
    SkillBlob b;
    b.version = 4;
    b.optionTemplates = {"Tấn công +#", "Né #"};
    PeerSkillTemplate t1{
        1, "Chém", 15, 1, 321, "Một nhát chém.", {level(10), level(11, {{7, 1}, {-3, 0}})}, {}};
    PeerSkillTemplate t2{2, "Nội công", 0, 0, 322, "", {level(12, {})}, {}};
    b.classes = {{"Chưa vào lớp", {}, {}}, {"Kiếm", {t1, t2}, {}}};
    return b;
  }
  static std::shared_ptr<Skill> skill(int16_t id) { return Skills::get(id); }
};

TEST_F(SkillBlobTest, EveryFieldReachesItsTableAndEveryLevelTheSkillTable) {
  // The second blob is read over the tables of the first, and neither read may log anything.
  for (const SkillBlob& b : {small(), peer::standInData().skill}) {
    LogCapture log;
    EXPECT_TRUE(read(b.build()));
    test::expectSkillTables(b);
    EXPECT_EQ(log.out() + log.err(), "");
  }
}

TEST_F(SkillBlobTest, EmptyTablesAndEmptyArraysRegisterNothing) {
  // Fills the skill table with 10, 11 and 12, so that the later counts of 3 show what an empty
  // blob leaves alone.
  read(small().build());
  SkillBlob empty;
  empty.version = 9;
  EXPECT_TRUE(read(empty.build()));
  EXPECT_EQ(GameScr::st().vcSkill, 9);
  EXPECT_TRUE(GameScr::st().sOptionTemplates.empty());
  EXPECT_TRUE(GameScr::st().nClasss.empty());
  EXPECT_EQ(Skills::st().skills.size(), 3);  // never emptied

  SkillBlob b = small();
  // The new template replaces both t1 and t2 and has no levels, so the three skills still counted
  // below come from the first read.
  b.classes[1].templates = {{5, "Thụ động", 0, 0, 1, "", {}, {}}};
  EXPECT_TRUE(read(b.build()));
  EXPECT_TRUE(GameScr::st().nClasss[0]->skillTemplates.empty());
  EXPECT_TRUE(GameScr::st().nClasss[1]->skillTemplates[0]->skills.empty());
  EXPECT_EQ(Skills::st().skills.size(), 3);
}

TEST_F(SkillBlobTest, TheLastLevelReadUnderAnIdStaysAndOldIdsAreKept) {
  SkillBlob b = small();
  // Levels are registered in reading order, here 10, 11, 10, so the level of t2 takes the place of
  // the first level of t1.
  b.classes[1].templates[1].levels[0].skillId = 10;  // the id of the first level of t1
  EXPECT_TRUE(read(b.build()));
  auto& templates = GameScr::st().nClasss[1]->skillTemplates;
  EXPECT_EQ(skill(10), templates[1]->skills[0]);
  EXPECT_NE(templates[0]->skills[0], nullptr);  // still in its template

  // A shorter second blob: the option and class tables show only it, the skill table keeps the
  // ids it no longer holds.
  SkillBlob second;
  second.optionTemplates = {"Hồi #"};
  second.classes = {{"Tiêu", {{3, "Phi tiêu", 10, 1, 400, "", {level(11)}, {}}}, {}}};
  EXPECT_TRUE(read(second.build()));
  test::expectSkillTables(second);
  ASSERT_TRUE(skill(10));
  // A skill holds its template weakly. The skill table keeps skill 10 alive, but not the template
  // that went with the old classes.
  EXPECT_EQ(skill(10)->template_.lock(), nullptr);  // its class table was replaced
  EXPECT_EQ(skill(11)->template_.lock()->name, "Phi tiêu");
  // Id 10 is left from the first blob and 11 now belongs to the second, which makes two.
  EXPECT_EQ(Skills::st().skills.size(), 2);
}

TEST_F(SkillBlobTest, BadCountsAndOptionIndexesPassToTheCaller) {
  // Levels are registered one at a time, so the number left behind tells how far the reader came.
  // A bad level count in t2 is met after 10 and 11, which gives 2.
  struct Case {
    const char* what;
    void (*bad)(SkillBlob&);
    int registered;  // skills in the table afterwards
  } cases[] = {
      {"option template count", [](SkillBlob& b) { b.optionCount = -1; }, 0},
      {"skill template count 200", [](SkillBlob& b) { b.classes[1].templateCount = 200; }, 0},
      {"level count", [](SkillBlob& b) { b.classes[1].templates[1].levelCount = 255; }, 2},
      {"option count", [](SkillBlob& b) { b.classes[1].templates[0].levels[1].optionCount = 128; },
       1},
      {"option index outside the templates",
       [](SkillBlob& b) {
         // Two option templates allow the indexes 0 and 1, so 2 is the first one outside. Level 10
         // was registered before it.
         b.classes[1].templates[0].levels[1].options = {{1, 2}};
       },
       1},
      {"option index 0 without option templates",
       [](SkillBlob& b) {
         // With no option templates even index 0 is out of range. The first level already fails,
         // so nothing is registered.
         b.optionTemplates.clear();
         b.classes[1].templates[0].levels[0].options = {{1, 0}};
       },
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Reading does not empty the skill table, so the skills of the previous case are removed by
    // hand. The loop runs over a snapshot because it changes the table.
    for (const auto& [id, s] : Skills::st().skills.snapshot()) Skills::st().skills.remove(id);
    SkillBlob b = small();
    k.bad(b);
    LogCapture log;
    EXPECT_THROW(read(b.build()), GameError);
    EXPECT_EQ(Skills::st().skills.size(), k.registered);
    // The version is in place even when the option template count, the first count read, is bad.
    EXPECT_EQ(GameScr::st().vcSkill, 4);
    EXPECT_EQ(log.err(), "");
  }
}

TEST_F(SkillBlobTest, TheClassCountIsUnsigned) {
  SkillBlob b;
  // 200 does not fit a signed byte, yet as a class count it is accepted, while the same number as
  // a skill template count throws above.
  for (int i = 0; i < 200; ++i) b.classes.push_back({"Lớp " + std::to_string(i), {}, {}});
  EXPECT_TRUE(read(b.build()));
  EXPECT_EQ(GameScr::st().nClasss.size(), 200u);
  EXPECT_EQ(GameScr::st().nClasss[199]->classId, 199);
}

TEST_F(SkillBlobTest, ABlobCutInsideALevelKeepsItUnregistered) {
  // small() cut inside the second level of its first template, after the level's skill id,
  // point, level and mana: the blob up to there, without what follows.
  SkillBlob b = small();
  // The count still says 2 although one template is written, so the bytes stay equal to those of
  // small() up to the cut.
  b.classes[1].templateCount = 2;
  b.classes[1].templates.resize(1);
  // Without options the level ends in a fixed 10 bytes after the mana, the last being an option
  // count of 0. The resize below removes just these.
  b.classes[1].templates[0].levels[1].options.clear();
  Buf cut = b.build();
  cut.resize(cut.size() - (4 + 2 + 2 + 1 + 1));
  Buf whole = small().build();
  // Guards the byte arithmetic above: the cut blob must be a true beginning of small().
  ASSERT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
  LogCapture log;
  EXPECT_FALSE(read(cut));
  // Unlike a bad count, the end of the data is handled inside the reader, which logs it and
  // returns false.
  EXPECT_TRUE(log.errHas("end of data"));
  EXPECT_TRUE(log.errHas("Controller.readSkillBlob"));
  auto& t = *GameScr::st().nClasss[1]->skillTemplates[0];
  ASSERT_EQ(t.skills.size(), 2u);
  EXPECT_EQ(skill(10), t.skills[0]);
  // The level is put into its template before its fields are complete, but enters the skill table
  // after them.
  ASSERT_TRUE(t.skills[1]);
  EXPECT_EQ(t.skills[1]->skillId, 11);
  EXPECT_EQ(t.skills[1]->manaUse, 3);
  EXPECT_EQ(t.skills[1]->coolDown, 0);
  EXPECT_EQ(skill(11), nullptr);
  EXPECT_EQ(Skills::st().skills.size(), 1);
  ASSERT_EQ(GameScr::st().nClasss[1]->skillTemplates.size(), 2u);
  // The template array gets its size from the count before the templates are read, so the unread
  // one is an empty slot.
  EXPECT_EQ(GameScr::st().nClasss[1]->skillTemplates[1], nullptr);
}

TEST_F(SkillBlobTest, DescriptionsAreWrappedOnceToTheScreenWidth) {
  const std::string text =
      "Chiêu thức gây sát thương lên nhiều mục tiêu ở gần, tăng dần theo cấp độ và sức mạnh.";
  struct Case {
    // The pairs sit on both sides of the limits: a width of 128 or a height of 208 wraps at 100,
    // one pixel more wraps at 150.
    int w, h, width;
  } cases[] = {{128, 300, 100}, {512, 208, 100}, {512, 209, 150}, {129, 300, 150}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
    // The size must be set before the read, because the wrap width is chosen while reading.
    test::setCanvasSize(k.w, k.h);
    SkillBlob b = small();
    b.classes[1].templates[0].description = text;
    read(b.build());
    auto lines = GameScr::st().nClasss[1]->skillTemplates[0]->description;
    EXPECT_EQ(lines, mFont::tahoma_7_white().wrapText(text, k.width));
    EXPECT_GT(lines.size(), 1u);
    test::setCanvasSize(512, 300);  // later changes do not wrap again
    EXPECT_EQ(GameScr::st().nClasss[1]->skillTemplates[0]->description, lines);
  }
  auto wide = mFont::tahoma_7_white().wrapText(text, 150);
  auto narrow = mFont::tahoma_7_white().wrapText(text, 100);
  // Shows that the text tells the two widths apart; otherwise the cases above would pass with
  // either.
  EXPECT_LT(wide.size(), narrow.size());
}

}  // namespace
}  // namespace qel
