// The head-top block: name, auto caption, clan line, status icon and health bar, and the height
// it leaves for the head effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/CharPaintTestSupport.h"
#include "world/FightTestSupport.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Skill.h"

namespace qel::test {
namespace {

struct Line {
  std::string text;
  int y = 0;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << l.text << " @" << l.y << "}";
}

class CharHeadTopTest : public CharPaintTest {
 protected:
  // The texts drawn since the last call (the pictures are taken too).
  std::vector<Line> lines() {
    std::vector<Line> out;
    for (const auto& r : batch.items)
      if (r.kind == Recorded::Kind::text) out.push_back({r.text, static_cast<int>(r.y)});
    pictures = shots();
    return out;
  }
  static int L() { return mFont::tahoma_7().fontHeight; }
  std::vector<Shot> pictures;
};

TEST_F(CharHeadTopTest, TheBlockGrowsFromTheHeadWithEachLine) {
  const int L = CharHeadTopTest::L();
  ASSERT_GT(L, 0);
  pics({1117, 1122, 1123, 3410, 1116, 1215, 1216, 1217}, 4, 6);
  auto plain = [&](int id) {
    auto c = character(id, 100, 200, false);
    c->cName = "Ann";
    return c;
  };
  // Plain: the name at ch + 5 + L, one more after it.
  auto c = plain(7);
  c->paintHeadTop(g);
  EXPECT_EQ(lines(), (std::vector<Line>{{"Ann", 200 - (37 + L)}}));
  EXPECT_EQ(c->headTopHeight, 37 + L + 1);
  EXPECT_TRUE(pictures.empty());

  // Mounted: 15 higher.
  c->isWolf = true;
  c->paintHeadTop(g);
  EXPECT_EQ(lines(), (std::vector<Line>{{"Ann", 200 - (52 + L)}}));

  // No name: no clan line either, the icon still shows.
  c = plain(7);
  c->paintName = false;
  c->cClanName = "Clan";
  c->killCharId = 3;
  c->paintHeadTop(g);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(pictures, (std::vector<Shot>{shot(1122, 100, 200 - (37 + 6), 17)}));
  EXPECT_EQ(c->headTopHeight, 37 + 6 + 1);

  // Clan role 1 moves the clan name 5 right, with no icon; role 3 has its icon left of it.
  for (int role : {0, 1, 3}) {
    c = plain(7);
    c->cClanName = "Clan";
    c->ctypeClan = static_cast<int8_t>(role);
    c->paintHeadTop(g);
    const int clanY = 200 - (37 + L + 1 + L - 1);
    EXPECT_EQ(lines(), (std::vector<Line>{{"Ann", 200 - (37 + L)}, {"Clan", clanY}})) << role;
    EXPECT_EQ(c->headTopHeight, 37 + 2 * L + 1) << role;
    if (role == 3) {
      const int w = mFont::tahoma_7_white().getWidth("Clan");
      EXPECT_EQ(pictures,
                (std::vector<Shot>{shot(1215, 100 - 2 - w / 2, clanY + 1, 17, false, 4, 6)}));
    } else {
      EXPECT_TRUE(pictures.empty()) << role;
    }
  }
}

TEST_F(CharHeadTopTest, StatusIconsTakeTheFirstRuleThatApplies) {
  pics({1117, 1126, 1118, 1122, 1123, 1124, 1121, 1240, 1241, 3410, 1116});
  struct Case {
    int countdown, charId, kill, pk, test, icon;
  } cases[] = {
      {1, 5, -9999, 0, -9999, 1117}, {29, 5, -9999, 0, -9999, 1117}, {31, 5, 0, 0, 0, 1126},
      {89, 5, 0, 0, 0, 1118},        {30, 5, 0, 0, 0, 1122},         {60, 5, -9999, 1, 0, 1123},
      {0, 5, -9999, 3, 0, 1121},     {0, 5, -9999, 7, 0, 3410},      {0, 5, -9999, 0, 1, 1116},
      {0, -5, 0, 1, 1, -1},          {0, 5, -9999, 0, 0, -1},        {0, 5, -9999, 8, 0, -1},
  };
  for (const auto& k : cases) {
    auto c = character(k.charId, 100, 200, false);
    c->paintName = false;
    c->blinkCountdown = static_cast<int8_t>(k.countdown);
    c->killCharId = k.kill;
    c->cTypePk = static_cast<int8_t>(k.pk);
    c->testCharId = k.test;
    c->paintHeadTop(g);
    auto s = shots();
    if (k.icon < 0) {
      EXPECT_TRUE(s.empty()) << k.countdown << " " << k.charId;
    } else {
      EXPECT_EQ(s, (std::vector<Shot>{shot(k.icon, 100, 200 - 41, 17)})) << k.countdown;
    }
  }
}

TEST_F(CharHeadTopTest, TheOwnCharacterAndTheFocusedOne) {
  const int L = CharHeadTopTest::L();
  Char& me = Char::gI();
  me.cName = "Me";
  me.cx = 100;
  me.cy = 200;
  // Fighting automatically (fire twice on a monster): the caption in place of the name, in both
  // languages; a third press holds the place.
  me.arrItemBody.assign(2, nullptr);
  me.arrItemBody[1] = std::make_shared<Item>();
  me.myskill = std::make_shared<Skill>();
  me.mobFocus = std::make_shared<Mob>();
  startAutoFight();
  for (bool stand : {false, true}) {
    if (stand) holdPlace();
    for (int lang : {0, 1}) {
      mResources::setLanguage(lang);
      me.paintHeadTop(g);
      const auto& t = mResources::t();
      EXPECT_EQ(lines(),
                (std::vector<Line>{{stand ? t.autoStandLabel : t.autoFightLabel, 200 - (37 + L)}}));
    }
  }
  mResources::setLanguage(0);
  EXPECT_EQ(mResources::t().autoFightLabel, "Tự đánh");
  endAutoFight();
  me.mobFocus.reset();
  // Anything focused hides the own name unless its style is 1 or more.
  auto other = character(9, 140, 200, false);
  me.charFocus = other;
  me.paintHeadTop(g);
  EXPECT_TRUE(lines().empty());
  me.specialForm = 1;
  me.paintHeadTop(g);
  EXPECT_EQ(lines(), (std::vector<Line>{{"Me", 200 - (37 + L)}}));
  me.specialForm = 0;
  // The focused character: the bar 5 up, then its name even without paintName.
  other->cName = "Bob";
  other->paintName = false;
  other->paintHeadTop(g);
  EXPECT_EQ(lines(), (std::vector<Line>{{"Bob", 200 - (42 + L)}}));
  // An invisible other character shows nothing; the own one still its block.
  other->isInvisible = true;
  other->paintHeadTop(g);
  EXPECT_TRUE(lines().empty());
  me.isInvisible = true;
  me.charFocus.reset();
  me.paintHeadTop(g);
  EXPECT_EQ(lines().size(), 1u);
  // A name style outside the fonts takes the first one instead of failing.
  other->isInvisible = false;
  other->isNhanban = true;
  other->specialForm = 9;
  me.charFocus = other;
  other->paintHeadTop(g);
  EXPECT_EQ(lines(), (std::vector<Line>{{"Bob", 200 - (42 + L)}}));
  // The escort caption for the character whose id is the own one's negative.
  me.charID = 12;
  auto escort = character(-12, 100, 200, false);
  escort->paintName = false;
  escort->paintHeadTop(g);
  const auto& t = mResources::t();
  auto l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].text, t.escortedByPrefix + " Me " + t.escortedBySuffix);
}

TEST_F(CharHeadTopTest, TheBarFillsByHealthIn64Bits) {
  struct Case {
    int hp, maxHp, status, fill;
  } cases[] = {
      {0, 100, 1, 2},
      {50, 100, 1, 13},
      {101, 100, 1, 26},
      {104, 100, 1, 0},
      {100, 100, 5, 0},
      {100, 100, 14, 0},
      {2'000'000'000, 2'000'000'000, 1, 26},
      {1'000'000'000, 2'000'000'000, 1, 13},
      {10, 0, 1, 0},
      {10, -3, 1, 0},
  };
  auto c = character(1, 100, 200, false);
  c->nClass = std::make_shared<NClass>();
  c->nClass->classId = 3;
  for (const auto& k : cases) {
    c->cHP = k.hp;
    c->cMaxHP = k.maxHp;
    c->statusMe = k.status;
    c->paintHpBar(g, 50, 60);
    // The white back, the fill in the class colour, the four lines of the outline.
    const auto q = drawn();
    ASSERT_EQ(q.size(), 6u);
    const auto b = q[0].bounds();
    EXPECT_EQ((std::array{b.x, b.y, b.w, b.h}), (std::array<float, 4>{50, 60, 26, 4}));
    EXPECT_EQ(q[1].bounds().x, 50);
    const int fill = static_cast<int>(q[1].bounds().w);
    EXPECT_NE(q[0].texture, q[1].texture);
    EXPECT_EQ(fill, k.fill) << k.hp << "/" << k.maxHp;
  }
}

}  // namespace
}  // namespace qel::test
