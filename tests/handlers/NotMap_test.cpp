// The not-map family's frame and its small cases: sub-commands without a case, the disguise
// skill (-127) and server icons (-115).
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "world/Char.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

using peer::Buf;
using peer::iconPayload;
using peer::pngPicture;

// Runs -28 sub-commands through notMap() and compares the shared state before and after: the
// character's disguise skill with its on-screen slot, and the icon table with its stored records.
// Failures matter as much as successes here, so the tests plant a known value or delete a record
// first, and use the captured error log to tell a read that failed from an answer that was merely
// unusable.
class NotMapTest : public test::GameDataTest {};

TEST_F(NotMapTest, SubCommandsWithoutACaseDoNothing) {
  // 0x9C is -100 as a signed byte, tried with and without a body; the last payload has not even a
  // sub-command to read.
  for (const Buf& payload : {Buf{5}, Buf{0x9C}, Buf{0x9C, 1, 2, 3}, Buf{}}) {
    LogCapture log;
    notMap(payload);
    EXPECT_EQ(log.out() + log.err(), "");
    EXPECT_TRUE(sentKinds().empty());
  }
}

TEST_F(NotMapTest, TheDisguiseSkillIsTheFirstLevelOfItsTemplate) {
  peer::SkillBlob b;
  auto level = [](int id) { return peer::PeerSkillLevel{id, 1, 1, 1, 1, 1, 1, 1, {}, {}}; };
  // Template 4 has levels 40 and 41, so the test can see that the first is taken; template 7 sits
  // in another class, and template -2 has no level to take.
  b.classes = {
      {"Kiếm", {{4, "a", 1, 1, 1, "", {level(40), level(41)}, {}}}, {}},
      {"Tiêu", {{7, "b", 1, 1, 1, "", {level(70)}, {}}, {-2, "c", 1, 1, 1, "", {}, {}}}, {}}};
  ByteReader r(test::toBytes(b.build()));
  ASSERT_TRUE(Controller::readSkillBlob(r));
  // After 0x81 (-127) comes a 16-bit template id, high byte first. {1, 4} is 260, which must not
  // be mistaken for template 4; {0xFF, 0xFE} is -2 and {0xFF, 0xFF} is -1.
  struct Case {
    const char* what;
    Buf payload;
    int skillId;  // -1: none
    bool printed;
  } cases[] = {
      {"a template of the first class", {0x81, 0, 4}, 40, false},
      {"a template of the second class", {0x81, 0, 7}, 70, false},
      {"none", {0x81, 0xFF, 0xFF}, -1, false},
      {"an id no class lists", {0x81, 0, 9}, -1, false},
      {"a 16-bit id whose low byte matches", {0x81, 1, 4}, -1, false},
      {"a template without levels", {0x81, 0xFF, 0xFE}, -1, true},
      {"a short payload", {0x81, 0}, -1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto& me = Char::gI();
    // A fresh skill object belongs to no template, so kept, cleared and replaced are three
    // distinct outcomes below.
    me.skillCaiTrang = std::make_shared<Skill>();
    auto before = me.skillCaiTrang;
    GameScr::st().onScreenSkill[5] = before;
    LogCapture log;
    notMap(k.payload);
    EXPECT_EQ(log.errHas("Char.loadSkillCaiTrang"), k.printed);
    if (k.printed) {
      EXPECT_EQ(me.skillCaiTrang, before);  // a failure changes nothing
      continue;
    }
    if (k.skillId < 0)
      EXPECT_EQ(me.skillCaiTrang, nullptr);
    else
      EXPECT_EQ(me.skillCaiTrang, Skills::get(static_cast<int16_t>(k.skillId)));
    // Slot 5 of the on-screen skills has to follow the disguise skill, also when that becomes
    // null.
    EXPECT_EQ(GameScr::st().onScreenSkill[5], me.skillCaiTrang);
  }
}

TEST_F(NotMapTest, AnIconAnswerReplacesThePictureAndItsRecord) {
  notMap(iconPayload(77, pngPicture(4, 3, 0xFF0000FF)));
  auto entry = SmallImage::st().imgNew.get(77);
  ASSERT_TRUE(entry && entry->img);
  EXPECT_EQ(entry->img->getWidth(), 2);  // game pixels at zoom level 2
  Buf second = pngPicture(6, 5, 0x00FF00FF);
  notMap(iconPayload(77, second));
  // The entry object stays and only its picture is swapped, so code already holding the entry sees
  // the new one: 6 pixels wide, 3 at zoom level 2.
  EXPECT_EQ(SmallImage::st().imgNew.get(77), entry);
  EXPECT_EQ(entry->img->getWidth(), 3);
  EXPECT_EQ(record("77"), test::toBytes(second));
}

TEST_F(NotMapTest, AnIconAnswerThatDoesNotDecodeIsNotKept) {
  Buf good = pngPicture(4, 4, 0x0000FFFF);
  // Twenty bytes cover the 8-byte PNG signature but end inside the header chunk, so the start
  // looks right and decoding still fails.
  Buf cutPng(good.begin(), good.begin() + 20);
  struct Case {
    const char* what;
    Buf payload;
    bool printed;
  } cases[] = {
      {"bytes that are no picture", iconPayload(78, {1, 2, 3, 4}), false},
      {"a picture cut short", iconPayload(78, cutPng), false},
      {"a block longer than what remains", iconPayload(78, good, 1000), true},
      {"a negative block length", iconPayload(78, {}, -4), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The rows share id 78; deleting its record makes the check below speak for this payload.
    RMS::deleteRMS("78");
    LogCapture log;
    notMap(k.payload);
    auto entry = SmallImage::st().imgNew.get(78);
    // The entry exists even after a failed answer, so users of the table must check img as well as
    // the entry.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->img, nullptr);
    EXPECT_FALSE(hasRecord("78"));
    EXPECT_EQ(log.errHas("Message.readPrefixedBytes"), k.printed);
  }
  // A payload ending before the id stores nothing.
  notMap({0x8D, 0, 0});
  // The one entry is 78 from the rows above; the short payload added no second.
  EXPECT_EQ(SmallImage::st().imgNew.size(), 1);
}

}  // namespace
}  // namespace qel
