// Other characters along the move points the server reports, the rising jump's points, and
// the floor recovery; the own character's position reports, map exits, bounds, automatic walk
// (held by the server's effects) and the quick move.
#include <algorithm>

#include "net/service/Service.h"
#include "world/FightTestSupport.h"
#include "world/MoveTestSupport.h"
#include "world/ServerEffect.h"
#include "world/SkillPaint.h"
#include "world/TimedEffectSupport.h"
#include "world/Waypoint.h"

namespace qel {
namespace {

using test::drawMap;

// Cells are 24 pixels high, so air covers y 0 to 23, water 24 to 47 and ground starts at 48. A
// character at cy 48 stands on the ground row with its body in front of the water; one at cy 10
// hangs in the air.
const std::vector<std::string> kFloor = {
    "..........",
    "wwwwwwwwww",
    "##########",
    "##########",
};

class MovePointsTest : public test::MoveTest {
 protected:
  // The base step clears the pending own report and fills the effect table, then the common map is
  // drawn. A test that needs other ground calls drawMap again, which replaces the whole map.
  void SetUp() override {
    MoveTest::SetUp();
    drawMap(kFloor);
  }
  // Sets the status directly, so a test can queue a point of a chosen kind without addMovePoint
  // deciding it from the positions.
  static std::shared_ptr<MovePoint> point(int x, int y, int status) {
    auto p = std::make_shared<MovePoint>(x, y);
    p->status = status;
    return p;
  }
};

// The new position is compared with the character's own place, not with the last queued point: in
// the swim row 48 equals the character's 48, while measured against the point's 33 it would be a
// drop. The last point decides between walking and swimming. The water starts at 24, so 33 is 9
// deep and swims, while 32 is 8 deep and walks.
TEST_F(MovePointsTest, ReportedPositionsBecomeMovePoints) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> before;  // points already queued
    int x, y, status;
  } cases[] = {
      {"the same position: stay", {}, 100, 48, 1},
      {"the same row into an empty queue: walk", {}, 150, 48, 2},
      {"the same row, last point on ground: walk", {{120, 48}}, 150, 48, 2},
      {"the same row, last point deep in water: swim", {{120, 33}}, 150, 48, 10},
      {"the same row, last point at the water's top: walk", {{120, 32}}, 150, 48, 2},
      {"above: rise, whatever x", {}, 100, 20, 3},
      {"below: drop", {}, 40, 60, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = other(100, 48, 1);
    for (auto [x, y] : k.before) c->vMovePoints.addElement(point(x, y, 2));
    c->addMovePoint(k.x, k.y);
    EXPECT_EQ(c->statusMe, 6);
    const auto last = c->vMovePoints.lastElement();
    EXPECT_EQ(last->xEnd, k.x);
    EXPECT_EQ(last->yEnd, k.y);
    EXPECT_EQ(last->status, k.status);
  }
}

// The limit lies between five and six queued points. With six the character jumps to the last one,
// 100 + 60 = 160, and the queue is emptied; with five the first point, 110, is taken and four stay
// queued.
TEST_F(MovePointsTest, SixWaitingPointsCatchUpAtOnce) {
  auto c = other(100, 48, 6);
  for (int i = 1; i <= 6; ++i) c->addMovePoint(100 + 10 * i, 48);
  frames(*c);
  EXPECT_EQ(c->cx, 160);
  EXPECT_EQ(c->statusMe, 6);
  EXPECT_EQ(c->vMovePoints.size(), 0);
  EXPECT_EQ(c->currentMovePoint, nullptr);
  EXPECT_EQ(c->tickEffWolf, 0);  // the frame ended there

  auto d = other(100, 48, 6);
  for (int i = 1; i <= 5; ++i) d->addMovePoint(100 + 10 * i, 48);
  frames(*d);
  EXPECT_EQ(d->vMovePoints.size(), 4);
  EXPECT_EQ(d->currentMovePoint->xEnd, 110);
}

// The speed depends on the point's status as well as on the distance: for the same gap of 100
// pixels a walk gets 5 and a jump 11, and the jump also gets its upward speed of -10.
TEST_F(MovePointsTest, TakingAPoint) {
  struct Case {
    const char* name;
    int x, y, status;
    int cdir, cvx, cvy, statusMe;
  } cases[] = {
      {"run 100 to the right", 200, 48, 2, 1, 5, 0, 2},
      {"jump 100 to the left", 0, 18, 3, -1, -11, -10, 3},
      {"fall 45 to the right", 145, 80, 4, 1, 5, 0, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = other(100, 48, 6);
    // Starts facing away from the point, so the expected direction can come only from taking it.
    c->cdir = -k.cdir;
    c->currentMovePoint.reset();
    c->vMovePoints.addElement(point(k.x, k.y, k.status));
    // Taking the point without running its state: a state the switch leaves alone follows.
    c->attackPoseTimer = 1;
    frames(*c);
    EXPECT_EQ(c->cdir, k.cdir);
    EXPECT_EQ(c->cvx, k.cvx);
    EXPECT_EQ(c->cvy, k.cvy);
    EXPECT_EQ(c->statusMe, k.statusMe);
  }
}

// A point of status 1 is used up in the frame that takes it: the character is set on it without a
// walk, and currentMovePoint is empty again.
TEST_F(MovePointsTest, AStayPointPlacesTheCharacter) {
  auto c = other(100, 48, 6);
  c->vMovePoints.addElement(point(130, 48, 1));
  frames(*c);
  EXPECT_EQ(c->cx, 130);
  EXPECT_EQ(c->currentMovePoint, nullptr);
}

// Each frame moves to the middle of cx and the target, rounded down: 120, 130, 135, then (135 +
// 140) / 2 = 137, which leaves 3. The fifth frame starts with those 3 pixels and closes them at
// once; halving alone would leave 2.
TEST_F(MovePointsTest, ARestingCharacterGlidesByHalves) {
  auto c = other(100, 48, 6);
  c->currentMovePoint = point(140, 48, 2);
  std::vector<int> gaps;
  for (int i = 0; i < 4; ++i) {
    frames(*c);
    gaps.push_back(140 - c->cx);
  }
  EXPECT_EQ(gaps, (std::vector<int>{20, 10, 5, 3}));
  frames(*c);
  EXPECT_EQ(c->cx, 140);
  EXPECT_EQ(c->currentMovePoint, nullptr);
  EXPECT_EQ(c->statusMe, 1);  // arrived on ground
}

// The gap of 2 is closed in one frame, and the same frame already takes the queued point. The
// final state 2 is that second point's walk.
TEST_F(MovePointsTest, ArrivingInTheAirFallsAndTakesTheNextPoint) {
  auto c = other(100, 10, 6);
  c->currentMovePoint = point(102, 10, 2);
  c->vMovePoints.addElement(point(160, 10, 2));
  // Holds the state switch for this frame, so the character is still at 102 when it is checked and
  // has not begun to run.
  c->attackPoseTimer = 1;
  frames(*c);
  EXPECT_EQ(c->cx, 102);
  EXPECT_EQ(c->currentMovePoint->xEnd, 160);
  EXPECT_EQ(c->statusMe, 2);
}

TEST_F(MovePointsTest, ARestingCharacterDropsTowardAPointBelow) {
  // Open cells down to y 143, so neither ground nor water ends the drop before the target at 120.
  drawMap({"....", "....", "....", "....", "....", "...."});
  auto c = other(40, 10, 6);
  c->currentMovePoint = point(40, 120, 4);
  c->cvy = 15;
  frames(*c);
  EXPECT_EQ(c->cy, 25);
  EXPECT_EQ(c->cvy, 16);
  frames(*c);
  // From speed 17 the remaining gap is halved.
  EXPECT_EQ(c->cvy, 17);
  // The speed is added first and the rest is halved after it: 25 + 16 = 41, then (41 + 120) / 2 =
  // 80.
  EXPECT_EQ(c->cy, (25 + 16 + 120) / 2);
}

// With no point queued or current, the character is set on cxMoveLast and cyMoveLast in one frame.
// A living one then rests in state 6, while a dead one is moved too but keeps state 14, so that
// the correction does not raise it.
TEST_F(MovePointsTest, ALoneCharacterIsPutOnItsLastReportedPosition) {
  auto c = other(100, 48, 2);
  c->cxMoveLast = 150;
  c->cyMoveLast = 48;
  frames(*c);
  EXPECT_EQ(c->cx, 150);
  EXPECT_EQ(c->statusMe, 6);

  auto dead = other(100, 48, 14);
  dead->cHP = 0;
  dead->cxMoveLast = 150;
  dead->cyMoveLast = 48;
  frames(*dead);
  EXPECT_EQ(dead->cx, 150);
  EXPECT_EQ(dead->statusMe, 14);
}

// The first frame just counts in stuckFrames; the second sets the character on the bottom of its
// groundless cell, 24, and drops the queued points, which would otherwise lead it off again.
TEST_F(MovePointsTest, FloorRecovery) {
  // A standing pose over a cell without ground: set down on the second frame.
  auto c = other(100, 10, 1);
  c->vMovePoints.addElement(point(120, 10, 2));
  c->statusMe = 13;  // no state work, the points stay queued
  frames(*c);
  EXPECT_EQ(c->cy, 10);
  EXPECT_EQ(c->stuckFrames, 1);
  frames(*c);
  EXPECT_EQ(c->cy, 24);
  EXPECT_EQ(c->statusMe, 1);
  EXPECT_EQ(c->vMovePoints.size(), 0);
  EXPECT_EQ(c->stuckFrames, 0);
}

TEST_F(MovePointsTest, FloorRecoveryLowersAFallingPoseCellByCell) {
  drawMap({"#...", "#...", "....", "####"});
  auto c = other(10, 5, 13);
  // The falling pose is lowered in steps, where the standing pose of the test before is set down
  // at once.
  c->cf = 12;
  std::vector<int> ys;
  for (int i = 0; i < 5; ++i) {
    frames(*c);
    ys.push_back(c->cy);
  }
  // The cell found is the first without ground below the feet; its bottom is 72.
  EXPECT_EQ(ys, (std::vector<int>{5, 38, 55, 72, 72}));
  EXPECT_EQ(c->statusMe, 1);
}

// A column of solid ground has no cell to be set down in, so cy stays. Three frames are one more
// than the recovery needs, so an unchanged cy is not just the delay.
TEST_F(MovePointsTest, FloorRecoveryLeavesAColumnOfGroundAndTheOwnCharacter) {
  drawMap({"#", "#", "#", "#", "#", "#", "#", "#"});
  auto c = other(10, 5, 13);
  c->cf = 12;
  frames(*c, 3);
  EXPECT_EQ(c->cy, 5);

  drawMap(kFloor);
  Char& me = own(100, 10, 13);
  me.cf = 12;
  frames(me, 3);
  EXPECT_EQ(me.cy, 10);
}

// --- The own character ---

TEST_F(MovePointsTest, PositionReportsAtMostEvery250Ms) {
  Char& c = own(100, 48, 6);
  c.cx = 101;
  frames(c);
  EXPECT_TRUE(reports().empty());
  clock->advance(249);
  frames(c);
  EXPECT_TRUE(reports().empty());
  clock->advance(1);
  frames(c);
  EXPECT_EQ(reports(), (std::vector<std::string>{"101,48"}));
  c.cx = 102;
  frames(c);
  EXPECT_TRUE(reports().empty());
  clock->advance(250);
  frames(c);
  EXPECT_EQ(reports(), (std::vector<std::string>{"102,48"}));
}

// The idle report goes out although the position equals the last reported one. It needs more than
// 500 ms: nothing at 500, one report at 501, and the second frame there adds none.
TEST_F(MovePointsTest, OneIdleReportAfterStopping) {
  Char& c = own(100, 48, 2);
  frames(c);  // stops: its speed is 0
  EXPECT_EQ(c.statusMe, 1);
  clock->advance(500);
  frames(c, 2);
  EXPECT_TRUE(reports().empty());
  clock->advance(1);
  frames(c, 2);
  EXPECT_EQ(reports(), (std::vector<std::string>{"100,48"}));
  clock->advance(60'000);
  Service::gI().charMove(1, 1);  // a report elsewhere, so that a repeat would be sent
  // Empties the queue of the test's own report, so that the check below sees just what the frames
  // send.
  reports();
  frames(c, 3);
  EXPECT_TRUE(reports().empty());
}

// isSendMove outlives the dead frames and is served in the first frame with health. Raising cHP is
// enough, without a change of position or any time passing.
TEST_F(MovePointsTest, NoReportsWhileDead) {
  Char& c = own(100, 48, 14);
  c.cHP = 0;
  Char::st().isSendMove = true;
  frames(c, 2);
  EXPECT_TRUE(reports().empty());
  EXPECT_TRUE(Char::st().isSendMove);
  c.cHP = 10;
  frames(c);
  EXPECT_EQ(reports(), (std::vector<std::string>{"100,48"}));
}

TEST_F(MovePointsTest, AnExitAsksForTheMapOnce) {
  TileMap::st().vGo.addElement(std::make_shared<Waypoint>(180, 0, 200, 48));
  Char& c = own(200, 48, 1);  // on the exit's border
  auto& canvas = GameCanvas::st();
  // Every key is held and the pointer released beforehand, so the checks below show that the exit
  // clears the input and no old key acts on the next map.
  canvas.keyHold.fill(true);
  canvas.keyPressedz.fill(true);
  canvas.isPointerJustRelease = true;
  c.tickEffWolf = 3;
  frames(c);
  EXPECT_EQ(reports(), (std::vector<std::string>{"map"}));
  EXPECT_TRUE(Char::st().ischangingMap);
  EXPECT_TRUE(Char::st().isLockKey);
  EXPECT_EQ(std::count(canvas.keyHold.begin(), canvas.keyHold.end(), true), 0);
  EXPECT_EQ(std::count(canvas.keyPressedz.begin(), canvas.keyPressedz.end(), true), 0);
  EXPECT_FALSE(canvas.isPointerJustRelease);
  EXPECT_EQ(c.tickEffWolf, 3);  // the frame ended there
  c.cx = 199;
  frames(c, 3);
  // The position goes out on the next frame, whatever the time; the map is asked for once.
  EXPECT_EQ(reports(), (std::vector<std::string>{"199,48"}));
}

// The exit reaches down to y 30. The jump starts outside at 40 and ends at 40 - 12 = 28, so the
// exit must be tested after the move, in the jump state too.
TEST_F(MovePointsTest, AJumpIntoAnExitAsksForTheMap) {
  TileMap::st().vGo.addElement(std::make_shared<Waypoint>(80, 0, 120, 30));
  Char& c = own(100, 40, 3);
  c.cvy = -12;
  frames(c);
  EXPECT_EQ(reports(), (std::vector<std::string>{"map"}));
  EXPECT_EQ(c.statusMe, 3);
}

TEST_F(MovePointsTest, AnEmptyExitListNeverMatches) {
  Char& c = own(100, 48, 1);
  EXPECT_FALSE(c.isInExit());
  // The borders belong to the exit: at cx 100 the character is one pixel outside, at 101 it is on
  // the left border, and cy 48 is on the top one.
  TileMap::st().vGo.addElement(std::make_shared<Waypoint>(101, 48, 120, 60));
  EXPECT_FALSE(c.isInExit());
  c.cx = 101;
  EXPECT_TRUE(c.isInExit());
}

TEST_F(MovePointsTest, MapBounds) {
  drawMap({std::string(40, '.'), std::string(40, '#')});  // 960 pixels wide
  struct Case {
    int cx, cvx, cxAfter, cvxAfter;
  } cases[] = {{5, -3, 10, 0}, {10, -3, 10, -3}, {950, 3, 950, 3}, {955, 3, 950, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.cx);
    Char& c = own(k.cx, 24, 13);
    c.cvx = k.cvx;
    frames(c);
    EXPECT_EQ(c.cx, k.cxAfter);
    EXPECT_EQ(c.cvx, k.cvxAfter);
  }
}

// Ten pixels count as arrived, eleven do not. Arriving stops the character and drops the point but
// leaves state 2; otherwise the speed is cspeed with the sign of the direction.
TEST_F(MovePointsTest, AutomaticWalk) {
  struct Case {
    const char* name;
    int to;
    bool reached;
    int cdir, cvx;
  } cases[] = {{"10 to the left is reached", 90, true, -1, 0},
               {"11 to the left runs", 89, false, -1, -4},
               {"10 to the right is reached", 110, true, 1, 0},
               {"11 to the right runs", 111, false, 1, 4}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Char& c = own(100, 48, 1);
    c.cspeed = 4;
    // The own character is the same object in each row, so the speed of the row before must be
    // cleared.
    c.cvx = 0;
    c.currentMovePoint = point(k.to, 48, 2);
    c.attackPoseTimer = 1;  // the state itself waits a frame
    frames(c);
    EXPECT_EQ(c.currentMovePoint == nullptr, k.reached);
    EXPECT_EQ(c.statusMe, 2);
    EXPECT_EQ(c.cdir, k.cdir);
    EXPECT_EQ(c.cvx, k.cvx);
  }
}

// The server's freezing (2) and rooting (14) effects hold the own character where they place it:
// its walk to a point is dropped each frame until the effect ends.
TEST_F(MovePointsTest, AHoldingEffectDropsTheWalkUntilItsEnd) {
  for (int type : {2, 14}) {
    SCOPED_TRACE(type);
    Char& c = own(100, 48, 1);
    c.cspeed = 4;
    // Places the character at 90, away from its start at 100, so cx 90 after five frames shows
    // both the placing and that no step was made.
    test::timedEffect(true, type, true, 90, 48);
    c.currentMovePoint = point(150, 48, 2);
    frames(c, 5);
    EXPECT_EQ(c.currentMovePoint, nullptr);
    EXPECT_EQ(c.cx, 90);
    EXPECT_EQ(c.statusMe, 1);
    test::timedEffect(false, type, true);
    c.currentMovePoint = point(150, 48, 2);
    frames(c, 5);
    EXPECT_NE(c.currentMovePoint, nullptr);
    EXPECT_EQ(c.statusMe, 2);
    EXPECT_GT(c.cx, 90);
  }
}

// A focus is dropped when its character is not in vCharInMap or is untargetable. The attack flag
// lasts 2000 ms after the dash: it is still set at 1999.
TEST_F(MovePointsTest, FocusAndAttackFlagUpkeep) {
  Char& c = own(100, 48, 1);
  auto gone = std::make_shared<Char>();
  c.charFocus = gone;
  frames(c);
  EXPECT_EQ(c.charFocus, nullptr);
  auto hidden = other(120, 48, 1);
  hidden->untargetable = true;
  c.charFocus = hidden;
  frames(c);
  EXPECT_EQ(c.charFocus, nullptr);
  auto there = other(130, 48, 1);
  c.charFocus = there;
  test::dash();
  ASSERT_TRUE(c.attackRecent);
  clock->advance(1999);
  frames(c);
  EXPECT_EQ(c.charFocus, there);
  EXPECT_TRUE(c.attackRecent);
  clock->advance(1);
  frames(c);
  EXPECT_FALSE(c.attackRecent);
}

TEST_F(MovePointsTest, CameraFollowsTheCharacterItCarries) {
  auto& s = GameScr::st();
  s.gW2 = 120;
  s.gW6 = 40;
  s.gH23 = 80;
  Char& c = own(300, 48, 1);
  c.cdir = -1;
  frames(c);
  // Facing left puts the target further left: 300 - 120 - 40 = 140. The vertical target is 48 - 80
  // = -32 and is kept although it lies above the map.
  EXPECT_EQ(s.cmtoX, 300 - 120 - 40);
  EXPECT_EQ(s.cmtoY, 48 - 80);
}

// The first effect appears during the ten waiting frames and the second on landing. Landing also
// starts the skill paint at index 38 from its first step, and sType and the state then depend on
// whether ground lies at the target: y 48 has it, y 10 does not.
TEST_F(MovePointsTest, QuickMoveLandsOnTheEleventhFrame) {
  screen().sks.resize(40);
  screen().sks[38] = std::make_shared<SkillPaint>();
  for (const bool ground : {true, false}) {
    SCOPED_TRACE(ground);
    Effect2::st().vEffect2.removeAllElements();
    Char& c = own(100, 48, 13);
    // A value other than 0, so that the reset on landing can be seen.
    c.indexSkill = 4;
    c.moveFast = std::array<int16_t, 3>{0, 200, static_cast<int16_t>(ground ? 48 : 10)};
    frames(c, 10);
    EXPECT_EQ(c.cx, 100);
    EXPECT_EQ(Effect2::st().vEffect2.size(), 1);
    frames(c);
    EXPECT_EQ(c.cx, 200);
    EXPECT_FALSE(c.moveFast);
    EXPECT_EQ(Effect2::st().vEffect2.size(), 2);
    EXPECT_EQ(c.skillPaint, screen().sks[38]);
    EXPECT_EQ(c.indexSkill, 0);
    EXPECT_EQ(c.sType, ground ? 0 : 1);
    EXPECT_EQ(c.statusMe, ground ? 13 : 4);
  }
  // Another character is moved and shown, nothing more.
  auto o = other(100, 48, 13);
  o->moveFast = std::array<int16_t, 3>{0, 150, 10};
  frames(*o, 11);
  EXPECT_EQ(o->cx, 150);
  EXPECT_EQ(o->statusMe, 13);
}

}  // namespace
}  // namespace qel
