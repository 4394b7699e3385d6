// The focus by key: the candidates on screen in the order of kinds of the map, their filters and
// side rules, and the step to the next candidate.
#include <gtest/gtest.h>

#include "ui/ChatPopup.h"
#include "world/Arrow.h"
#include "world/CombatTestSupport.h"

namespace qel {
namespace {

// The camera of the fixture gives the rectangle x 310 to 690, y 160 to 400.
class FocusTest : public test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    map(2, 0);
  }
  // The current target as a focus entry (the first set field, monster first), or none.
  static std::optional<FocusEntry> target() {
    auto& m = me();
    if (m.mobFocus) return FocusEntry{m.mobFocus};
    if (m.npcFocus) return FocusEntry{m.npcFocus};
    if (m.charFocus) return FocusEntry{m.charFocus};
    if (m.itemFocus) return FocusEntry{m.itemFocus};
    return std::nullopt;
  }
  static int targetsSet() {
    auto& m = me();
    return !!m.mobFocus + !!m.npcFocus + !!m.charFocus + !!m.itemFocus;
  }
  // The candidates of one request, by kind and object.
  static std::vector<FocusEntry> candidates() {
    me().focusNext();
    return me().focus.snapshot();
  }
  static std::shared_ptr<ChatPopup> bubble(const std::shared_ptr<Npc>& n) {
    n->chatPopup = std::make_shared<ChatPopup>();
    return n->chatPopup;
  }
};

TEST_F(FocusTest, RequestsCycleThroughTheCandidatesAndWrap) {
  auto a = mob(400, 300), b = mob(420, 300), c = mob(440, 300);
  std::vector<std::shared_ptr<Mob>> got;
  for (int i = 0; i < 5; ++i) {
    me().focusNext();
    got.push_back(me().mobFocus);
    EXPECT_EQ(targetsSet(), 1);
    EXPECT_TRUE(Char::st().isManualFocus);
  }
  EXPECT_EQ(got, (std::vector<std::shared_ptr<Mob>>{a, b, c, a, b}));
}

TEST_F(FocusTest, TheOnlyCandidateIsChosenAgainAndTheOthersCleared) {
  auto a = mob(400, 300);
  me().mobFocus = a;
  me().itemFocus = std::make_shared<ItemMap>(1, int16_t{1}, 0, 0);  // off screen
  me().charFocus = other(5000, 300);
  me().focusNext();
  EXPECT_EQ(me().mobFocus, a);
  EXPECT_EQ(targetsSet(), 1);
}

TEST_F(FocusTest, ATargetThatLeftTheScreenStartsAgainAtTheFirst) {
  auto a = mob(400, 300), b = mob(420, 300);
  me().mobFocus = b;
  b->x = 200;
  me().focusNext();
  EXPECT_EQ(me().mobFocus, a);
  // A target that no longer passes its filters counts as not there either.
  b->x = 420;
  me().mobFocus = b;
  b->status = 1;
  me().focusNext();
  EXPECT_EQ(me().mobFocus, a);
}

TEST_F(FocusTest, TheRectangleBounds) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{310, 300, true}, {309, 300, false}, {690, 300, true}, {691, 300, false},
                        {500, 160, true}, {500, 159, false}, {500, 400, true}, {500, 401, false}};
  for (const auto& c : cases) {
    screen().vItemMap.removeAllElements();
    ground(c.x, c.y, 19);
    EXPECT_EQ(candidates().size(), c.inside ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST_F(FocusTest, TheOrderOfKindsFollowsTheMapKind) {
  // Placed in an order of their own: the kinds sort the list, the map lists order each kind.
  auto c1 = other(320, 300, 1);
  auto n1 = npc(330, 300);
  auto m1 = mob(340, 300);
  auto i1 = ground(350, 300, 19);
  auto c2 = other(360, 300, 2);
  c2->cTypePk = 5;
  auto m2 = mob(370, 300);
  auto i2 = ground(380, 300, 19);
  auto n2 = npc(390, 300);
  using V = std::vector<FocusEntry>;
  EXPECT_EQ(candidates(), (V{i1, i2, m1, m2, n1, n2, c1, c2}));
  // Contested: characters first; on a map of type 3 only those of another side (the own side
  // is 0), on map 111 with the own side 0 everyone.
  map(5, 3);
  EXPECT_EQ(candidates(), (V{c2, i1, i2, m1, m2, n1, n2}));
  map(111, 0);
  EXPECT_EQ(candidates(), (V{c1, c2, i1, i2, m1, m2, n1, n2}));
  // Maps 98 and 104 of type 3 keep the characters first without the side rules; of another type
  // they are ordinary.
  for (int id : {98, 104}) {
    map(id, 3);
    EXPECT_EQ(candidates(), (V{c1, c2, i1, i2, m1, m2, n1, n2})) << id;
    map(id, 1);
    EXPECT_EQ(candidates(), (V{i1, i2, m1, m2, n1, n2, c1, c2})) << id;
  }
}

TEST_F(FocusTest, MonsterAndNpcFilters) {
  struct Case {
    const char* what;
    int templateId, status, ownPk;
    bool candidate;
  };
  const Case cases[] = {
      {"template 97, own side 4", 97, 3, 4, false},
      {"template 97, own side 5", 97, 3, 5, true},
      {"template 200, own side 4", 200, 3, 4, false},
      {"template 199, own side 5", 199, 3, 5, false},
      {"template 198, own side 5", 198, 3, 5, true},
      {"template 198, own side 6", 198, 3, 6, false},
      {"template 96, own side 6", 96, 3, 6, true},
      {"dying", 5, 1, 0, false},
      {"gone", 5, 0, 0, false},
      {"template 202 in status 8, not drawable", 202, 8, 0, false},
      {"template 202 hit", 202, 3, 0, true},
      {"template 201 in status 8", 201, 8, 0, true},
  };
  for (const auto& c : cases) {
    screen().vMob.removeAllElements();
    mob(400, 300, c.status, c.templateId);
    me().cTypePk = static_cast<int8_t>(c.ownPk);
    EXPECT_EQ(candidates().size(), c.candidate ? 1u : 0u) << c.what;
  }
  // Hidden non-player characters are left out.
  screen().vMob.removeAllElements();
  auto hidden = npc(400, 300);
  hidden->statusMe = 15;
  auto shown = npc(410, 300);
  EXPECT_EQ(candidates(), (std::vector<FocusEntry>{shown}));
}

TEST_F(FocusTest, CharacterFilters) {
  auto untargetable = other(400, 300, 1);
  untargetable->untargetable = true;
  auto hidden = other(400, 300, 2);
  hidden->statusMe = 15;
  auto invisible = other(400, 300, 3);
  invisible->isInvisible = true;
  auto dead = other(400, 300, 4);
  dead->statusMe = 14;
  EXPECT_EQ(candidates(), (std::vector<FocusEntry>{dead}));  // ordinary maps take the dead
}

TEST_F(FocusTest, TheSideRulesOfContestedMaps) {
  struct Who {
    int pk, status;
  };
  const Who who[] = {{0, 1}, {1, 1}, {3, 1}, {4, 1}, {4, 14}, {5, 1}, {5, 5}, {6, 1}, {7, 14}};
  std::vector<std::shared_ptr<Char>> cs;
  for (size_t i = 0; i < std::size(who); ++i) {
    auto c = other(400 + static_cast<int>(i), 300, static_cast<int>(i));
    c->cTypePk = static_cast<int8_t>(who[i].pk);
    c->statusMe = who[i].status;
    cs.push_back(c);
  }
  struct Case {
    const char* what;
    int mapID, typeMap, ownPk, ownClass;
    std::vector<int> taken;  // indices of who
  };
  const Case cases[] = {
      {"map 111, own side 0: everyone", 111, 0, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"map 111, side 4, class 6", 111, 0, 4, 6, {4, 5, 7}},
      {"map 111, side 4, class 1", 111, 0, 4, 1, {5, 7}},
      {"map 111, side 1, class 6", 111, 0, 1, 6, {0, 2, 3, 5, 7}},
      {"map 111, side 1, class 2", 111, 0, 1, 2, {0, 1, 2, 3, 5, 7}},
      {"type 3, side 5", 7, 3, 5, 1, {0, 1, 2, 3, 7}},
      {"type 3, side 0", 7, 3, 0, 1, {1, 2, 3, 5, 7}},
  };
  for (const auto& c : cases) {
    map(c.mapID, c.typeMap);
    me().cTypePk = static_cast<int8_t>(c.ownPk);
    ownClass(c.ownClass);
    std::vector<FocusEntry> expected;
    for (int i : c.taken) expected.emplace_back(cs[static_cast<size_t>(i)]);
    EXPECT_EQ(candidates(), expected) << c.what;
  }
}

TEST_F(FocusTest, ANonPlayerCharacterIsAlwaysTakenAsOne) {
  auto n = npc(400, 300);
  auto c = other(410, 300, 5);
  c->cTypePk = 4;
  using V = std::vector<FocusEntry>;
  for (auto [type, expected] : {std::pair{0, V{n, c, n}}, {3, V{c, n, c}}}) {
    map(7, type);
    me().npcFocus.reset();
    me().charFocus.reset();
    V got;
    for (int i = 0; i < 3; ++i) {
      me().focusNext();
      got.push_back(*target());
      EXPECT_EQ(targetsSet(), 1);
    }
    // Cycling passes on from the NPC to the entry after it.
    EXPECT_EQ(got, expected) << type;
  }
}

TEST_F(FocusTest, LeavingANonPlayerCharacterDropsItsBubble) {
  auto n1 = npc(400, 300), n2 = npc(410, 300);
  auto m = mob(420, 300);
  me().npcFocus = n1;
  auto b1 = bubble(n1);
  me().focusNext();
  EXPECT_EQ(me().npcFocus, n2);
  EXPECT_FALSE(n1->chatPopup);
  bubble(n2);
  me().focusNext();
  EXPECT_EQ(me().mobFocus, m);
  EXPECT_FALSE(n2->chatPopup);
  // To the same NPC again: its own bubble goes too.
  screen().vMob.removeAllElements();
  screen().vNpc.removeElement(n2);
  me().mobFocus.reset();
  me().npcFocus = n1;
  bubble(n1);
  me().focusNext();
  EXPECT_EQ(me().npcFocus, n1);
  EXPECT_FALSE(n1->chatPopup);
}

TEST_F(FocusTest, NothingOnScreenClearsEveryTarget) {
  auto n = npc(100, 300);  // off screen
  me().npcFocus = n;
  bubble(n);
  me().mobFocus = mob(100, 300);
  me().charFocus = other(100, 300);
  Char::st().isManualFocus = true;
  me().focusNext();
  EXPECT_EQ(targetsSet(), 0);
  EXPECT_FALSE(n->chatPopup);
  EXPECT_FALSE(Char::st().isManualFocus);
  EXPECT_TRUE(me().focus.isEmpty());
}

TEST_F(FocusTest, DuringASkillOrAnArrowOnlyAnUntargetableTargetIsDropped) {
  auto a = mob(400, 300);
  auto c = other(410, 300);
  me().charFocus = c;
  me().skillPaint = paint(1, 3);
  me().focusNext();
  EXPECT_EQ(me().charFocus, c);
  EXPECT_FALSE(me().mobFocus);
  c->untargetable = true;
  me().focusNext();
  EXPECT_FALSE(me().charFocus);
  EXPECT_FALSE(me().mobFocus);
  me().skillPaint.reset();
  me().arr = std::make_shared<Arrow>(nullptr, nullptr);
  me().focusNext();
  EXPECT_FALSE(me().mobFocus);
  me().arr.reset();
  // An untargetable target is dropped first and is no candidate: the first entry follows.
  mob(420, 300);
  me().charFocus = c;
  me().focusNext();
  EXPECT_EQ(me().mobFocus, a);
  EXPECT_EQ(targetsSet(), 1);
}

}  // namespace
}  // namespace qel
