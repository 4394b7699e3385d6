// Skill records: the skill table, learnt-skill look-up, the disguise skill, the option texts and
// the icon painter's cool-down cover on the recording batch.
#include "world/Skill.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "world/CombatTestSupport.h"
#include "world/SkillOption.h"
#include "world/SkillOptionTemplate.h"
#include "world/Skills.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

using test::Payload;

class SkillTest : public test::CombatTest {
 protected:
  // Classes with the template ids given, each template with one level (none for -1 levels).
  void classes(const std::vector<std::vector<int>>& ids) {
    auto& list = screen().nClasss;
    list.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      auto c = std::make_shared<NClass>();
      c->classId = static_cast<int>(i);
      for (int id : ids[i]) {
        auto s = skill({.templateId = id});
        // template_ is a weak pointer; the class takes the locked one and keeps the template alive
        // once s is gone.
        c->skillTemplates.push_back(s->template_.lock());
      }
      list.push_back(c);
    }
  }
  // Takes positions, not ids: with {1, 9, 2} as class 0, levelOf(0, 1) is the skill of template id
  // 9.
  static std::shared_ptr<Skill> levelOf(int cls, int t) {
    return screen()
        .nClasss[static_cast<size_t>(cls)]
        ->skillTemplates[static_cast<size_t>(t)]
        ->skills[0];
  }
  static void disguise(int v) {
    // The value travels as 16 bits, so 200 arrives as 200. Cut to a signed byte it would become
    // -56, which is a template id in the look-up test.
    auto msg = Payload().s16(v).message(-28);
    me().loadSkillCaiTrang(msg);
  }
};

TEST_F(SkillTest, TheTableRegistersReplacesAndLooksUpById) {
  auto a = skill({.templateId = 3});
  auto b = skill({.templateId = 4});
  b->skillId = a->skillId;
  Skills::add(a);
  EXPECT_EQ(Skills::get(a->skillId), a);
  Skills::add(b);
  EXPECT_EQ(Skills::get(a->skillId), b);
  EXPECT_EQ(Skills::get(int16_t{999}), nullptr);
}

TEST_F(SkillTest, GetSkillTakesTheFirstLearntLevelOfThatVeryTemplate) {
  auto first = skill({.templateId = 5});
  auto t = first->template_.lock();
  auto second = std::make_shared<Skill>();
  second->template_ = t;
  auto lookalike = skill({.templateId = 5});  // the same id, another template object
  // The lookalike comes first in the list, so a search by template id would stop at it. getSkill
  // compares the template object and then takes second, which stands before first.
  me().vSkill.addElement(lookalike);
  me().vSkill.addElement(second);
  me().vSkill.addElement(first);
  EXPECT_EQ(me().getSkill(t), second);
  EXPECT_EQ(me().getSkill(lookalike->template_.lock()), lookalike);
  EXPECT_EQ(me().getSkill(skill({.templateId = 6})->template_.lock()), nullptr);
  EXPECT_EQ(me().getSkill(nullptr), nullptr);
}

TEST_F(SkillTest, TheDisguiseSkillIsTheFirstLevelOfTheFirstMatchingTemplate) {
  classes({{1, 9, 2}, {9, -56}});
  struct Case {
    int v;
    std::shared_ptr<Skill> expected;
  };
  const Case cases[] = {
      {2, levelOf(0, 2)},
      {9, levelOf(0, 1)},  // the earlier class, then the earlier template, wins
      {-56, levelOf(1, 1)},
      {200, nullptr},  // compared as a signed byte widened: 200 is not -56
      {77, nullptr},
      {-1, nullptr},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that a value without a match is seen to clear the slot to null.
    screen().onScreenSkill[5] = skill({});
    disguise(c.v);
    EXPECT_EQ(me().skillCaiTrang, c.expected) << c.v;
    EXPECT_EQ(screen().onScreenSkill[5], c.expected) << c.v;
  }
}

TEST_F(SkillTest, AFailedDisguiseKeepsWhatWasStored) {
  classes({{4}});
  // Here the id matches but there is no first level to take; further down, one byte is too short
  // for the 16-bit value. Both leave the stored skill and the slot as they were, unlike an id
  // without a match, which clears them.
  screen().nClasss[0]->skillTemplates[0]->skills.clear();  // a template without levels
  auto before = skill({});
  me().skillCaiTrang = before;
  screen().onScreenSkill[5] = before;
  LogCapture log;
  disguise(4);
  auto cut = Message(-28, Payload().u8(1).bytes());
  me().loadSkillCaiTrang(cut);
  EXPECT_EQ(me().skillCaiTrang, before);
  EXPECT_EQ(screen().onScreenSkill[5], before);
  EXPECT_NE(log.err().find("Char.loadSkillCaiTrang"), std::string::npos);
}

TEST_F(SkillTest, OptionTextsShowThousandthsForThreeOptions) {
  struct Case {
    int id, param;
    const char* name;
    const char* text;
  };
  // Ids 62, 64 and 70 show the parameter divided by 1000, with trailing zeros dropped down to one
  // decimal: 1500 gives 1.5 and 2000 gives 2.0. The other ids here show it whole, at every # of
  // the name.
  const Case cases[] = {
      {64, 250, "Hồi # giây", "Hồi 0.25 giây"},
      {63, 250, "Hồi # giây", "Hồi 250 giây"},
      {62, 1500, "#", "1.5"},
      {70, 2000, "#", "2.0"},
      {62, 1234, "#", "1.234"},
      {64, 1, "#", "0.001"},
      {70, 0, "#", "0.0"},
      {62, -1500, "#", "-1.5"},
      {70, 32767, "#", "32.767"},
      {1, -7, "# and #", "-7 and -7"},
      {1, 5, "no value", "no value"},
  };
  for (const auto& c : cases) {
    SkillOption o;
    o.optionTemplate = std::make_shared<SkillOptionTemplate>();
    o.optionTemplate->id = c.id;
    o.optionTemplate->name = c.name;
    o.param = c.param;
    EXPECT_EQ(o.getOptionString(), c.text) << c.id << " " << c.param;
    o.param = 99;
    EXPECT_EQ(o.getOptionString(), c.text) << "kept, not rebuilt";
  }
  SkillOption bare;
  EXPECT_THROW(bare.getOptionString(), GameError);
}

class SkillIconTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    Image::clearCachesForTests();
    batch.begin();
  }
  void TearDown() override {
    Image::clearCachesForTests();
    SkillTest::TearDown();
  }
  // The cover's colour (its texture's first pixel) and bounds, or none without a cover.
  struct Cover {
    uint32_t colour;
    RectF r;
  };
  std::optional<Cover> cover() {
    // The cover is painted after the icon, so it is the last quad. An icon without a cover would
    // be taken for one, so the test that expects none stores no icon.
    auto quads = batch.quads();
    if (quads.empty()) return std::nullopt;
    const auto& q = quads.back();
    return Cover{q.texture->pixel(0, 0), q.bounds()};
  }
  // Runs the colour through the same context, so both sides of a comparison have had the same
  // conversion.
  uint32_t colour(int rgb) {
    context.setColor(rgb);
    return context.colorTexture()->pixel(0, 0);
  }
  // Paints s at (100, 50) after `elapsed` ms and returns the cover.
  std::optional<Cover> paintAfter(Skill& s, int64_t elapsed) {
    // The last use lies far from zero, so an elapsed time of -5000 still gives a positive clock.
    s.lastTimeUseThisSkill = 1'000'000;
    clock->set(1'000'000 + elapsed);
    batch.clear();
    s.paintIcon(100, 50, g);
    batch.end();
    batch.begin();
    return cover();
  }

  test::ZoomScope zoom{1};
  RecordingBatch batch{600, 400};
  // batch, context and g must stay in this order: context takes the address of batch, and g that
  // of context.
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(SkillIconTest, TheCoverShrinksFromTheTopAsTheCoolDownRuns) {
  auto s = skill({.coolDown = 1000});
  struct Case {
    int64_t elapsed;
    float top, height;
  };
  // The bottom stays at 59 while the top comes down: at 500 half of 18 is left, from 50 to 59.
  // With 1 ms to go a whole pixel remains, and a clock behind the last use gives the full cover,
  // not a taller one.
  const Case cases[] = {{1, 41, 18}, {0, 41, 18}, {500, 50, 9}, {999, 58, 1}, {-5'000, 41, 18}};
  for (const auto& c : cases) {
    auto got = paintAfter(*s, c.elapsed);
    ASSERT_TRUE(got) << c.elapsed;
    EXPECT_EQ(got->colour, colour(0x333333));
    EXPECT_EQ((std::vector<float>{got->r.x, got->r.y, got->r.w, got->r.h}),
              (std::vector<float>{91, c.top, 18, c.height}))
        << c.elapsed;
  }
}

TEST_F(SkillIconTest, TheIconIsCentredUnderTheCover) {
  auto s = skill({.coolDown = 1000, .iconId = 5});
  SmallImage::storeIcon(5, test::pngBytes(16, 12, std::vector<uint32_t>(192, 0xFFFFFFFF)));
  paintAfter(*s, 500);
  auto quads = batch.quads();
  ASSERT_EQ(quads.size(), 2u);
  const RectF icon = quads[0].bounds();
  EXPECT_EQ((std::vector<float>{icon.x, icon.y, icon.w, icon.h}),
            (std::vector<float>{92, 44, 16, 12}));
  EXPECT_EQ(quads[1].texture->pixel(0, 0), colour(0x333333));
}

// The cool-down is over once the elapsed time equals it, and one of 0 or less is over at once.
// paintIcon itself resets the flag, so painting changes the skill.
TEST_F(SkillIconTest, AnOverCoolDownClearsTheRefusalAndDrawsNoCover) {
  for (auto [coolDown, elapsed] :
       {std::pair{1000, int64_t{1000}}, {0, int64_t{0}}, {-5, int64_t{3}}}) {
    auto s = skill({.coolDown = coolDown});
    s->paintCanNotUseSkill = true;
    EXPECT_FALSE(paintAfter(*s, elapsed)) << coolDown;
    EXPECT_FALSE(s->paintCanNotUseSkill);
  }
}

TEST_F(SkillIconTest, ARefusedUseBlinksWithAPeriodOfSixFrames) {
  auto s = skill({.coolDown = 1000});
  s->paintCanNotUseSkill = true;
  const uint32_t dark = colour(0x333333), light = colour(0x444444);
  for (int tick = 0; tick < 12; ++tick) {
    GameCanvas::st().gameTick = tick;
    // 10 ms of 1000 have passed, so the cool-down is still running and the paint does not reset
    // the flag.
    auto got = paintAfter(*s, 10);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->colour, tick % 6 >= 3 ? light : dark) << tick;
  }
  s->paintCanNotUseSkill = false;
  // Tick 4 falls in the light half, so the dark cover comes from the flag being off.
  GameCanvas::st().gameTick = 4;
  EXPECT_EQ(paintAfter(*s, 10)->colour, dark);
}

TEST_F(SkillIconTest, AnIconNeedsItsTemplate) {
  auto s = std::make_shared<Skill>();
  s->coolDown = 1000;
  EXPECT_THROW(s->paintIcon(0, 0, g), GameError);
}

}  // namespace
}  // namespace qel
