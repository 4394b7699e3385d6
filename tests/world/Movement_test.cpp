// The movement states of the per-frame update on small tile maps: standing and running, the
// airborne states, the water slide, dying, drifting, the rising jump, and the probes at the
// map's edges. Each row starts a character in a state and checks it after n frames.
#include <functional>

#include "world/MoveTestSupport.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

using test::drawMap;

// The part of a character that the rows compare after their frames: place, speed, state and the
// shown pose cf.
struct Frame {
  int cx, cy, cvx, cvy, statusMe, cf;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Frame.
// Without it a failed row would not print its fields by name.
void PrintTo(const Frame& f, std::ostream* os) {
  *os << "cx " << f.cx << " cy " << f.cy << " cvx " << f.cvx << " cvy " << f.cvy << " state "
      << f.statusMe << " cf " << f.cf;
}

bool operator==(const Frame& a, const Frame& b) {
  return a.cx == b.cx && a.cy == b.cy && a.cvx == b.cvx && a.cvy == b.cvy &&
         a.statusMe == b.statusMe && a.cf == b.cf;
}

Frame of(const Char& c) {
  return {c.cx, c.cy, c.cvx, c.cvy, c.statusMe, c.cf};
}

// One table entry: the map, the character's place and state, an optional start step for further
// fields, the number of frames to run and the result. An empty start leaves the fields as the
// character was made.
struct Row {
  const char* name;
  std::vector<std::string> map;
  bool own;
  int x, y, state;
  std::function<void(Char&)> start;
  int frames;
  Frame expected;
};

class MovementTest : public test::MoveTest {
 protected:
  void run(const std::vector<Row>& rows) {
    for (const auto& r : rows) {
      SCOPED_TRACE(r.name);
      drawMap(r.map);
      // Each row starts afresh: a new own character, no others on the map, tick 0 and no
      // jump-over. The tick matters because the free fall speeds up on even ticks, and a row may
      // itself turn jumpOver on.
      Char::st().myChar.reset();
      screen().vCharInMap.removeAllElements();
      GameCanvas::st().gameTick = 0;
      GameScr::st().jumpOver = 0;
      std::shared_ptr<Char> c = r.own ? Char::gIPtr() : other(r.x, r.y, r.state);
      if (r.own) own(r.x, r.y, r.state);
      // Runs after own(), which sets the last reported place to the start, so a row can put its
      // own cxSend over it.
      if (r.start) r.start(*c);
      frames(*c, r.frames);
      EXPECT_EQ(of(*c), r.expected);
    }
  }
};

// Ground starts at y 48 and the map ends at 120. There is no water here, unlike in the map of the
// move point tests.
const std::vector<std::string> kFloor = {
    "..........", "..........", "##########", "##########", "##########",
};

// The returned step outlives this call and so holds copies of both values. The direction is not
// taken from the sign: a row that runs left passes -1 itself.
auto speed(int cvx, int cdir = 1) {
  return [=](Char& c) {
    c.cvx = cvx;
    c.cdir = cdir;
  };
}

// Water halves the step but not the stored speed, and the half is rounded down: 5 gives 2, -5
// gives -3. The own character loses 1 of its speed after each step, so 3 covers 3 + 2 + 1 = 6
// pixels before it stands; others run on at the same speed.
TEST_F(MovementTest, Running) {
  const std::vector<std::string> water = {"..........", "wwwwwwwwww", "##########"};
  // R covers x 120 to 143 and L covers 168 to 191. The own character is stopped 11 pixels clear of
  // either: 120 - 11 = 109 and 192 + 11 = 203. Another character is not snapped and rests where
  // its step ended, 108 + 5 = 113.
  const std::vector<std::string> walls = {"..........", ".....R.L..", "##########"};
  // The ground ends at x 119, so a step from 118 to 121 leaves it.
  const std::vector<std::string> ledge = {"..........", "..........", "#####....."};
  run({
      {"water halves 5 to 2", water, false, 100, 48, 2, speed(5), 1, {102, 48, 5, 0, 2, 2}},
      {"water halves -5 to -3", water, false, 100, 48, 2, speed(-5, -1), 1, {97, 48, -5, 0, 2, 2}},
      {"no water, full step", kFloor, false, 100, 48, 2, speed(5), 1, {105, 48, 5, 0, 2, 2}},
      {"the own speed wears down: 2", kFloor, true, 100, 48, 2, speed(3), 1, {103, 48, 2, 0, 2, 2}},
      {"1", kFloor, true, 100, 48, 2, speed(3), 2, {105, 48, 1, 0, 2, 3}},
      {"0", kFloor, true, 100, 48, 2, speed(3), 3, {106, 48, 0, 0, 2, 3}},
      {"then it stands", kFloor, true, 100, 48, 2, speed(3), 4, {106, 48, 0, 0, 1, 4}},
      {"another keeps its speed", kFloor, false, 100, 48, 2, speed(3), 4, {112, 48, 3, 0, 2, 4}},
      // The wall cell R holds x 120 to 143: the body edge is snapped to it.
      {"own at a right wall snaps", walls, true, 108, 48, 2, speed(5), 1, {109, 48, 0, 0, 1, 2}},
      {"own at a left wall snaps",
       walls,
       true,
       196,
       48,
       2,
       speed(-5, -1),
       1,
       {203, 48, 0, 0, 1, 2}},
      {"another at a wall goes idle", walls, false, 108, 48, 2, speed(5), 1, {113, 48, 0, 0, 6, 2}},
      {"own on a jump-over map jumps the wall",
       walls,
       true,
       108,
       48,
       2,
       [](Char& c) {
         c.cvx = 5;
         GameScr::st().jumpOver = 1;
       },
       1,
       {113, 48, 4, -10, 3, 2}},
      {"own runs off the ledge and falls",
       ledge,
       true,
       118,
       48,
       2,
       speed(3),
       1,
       {121, 48, 3, 0, 4, 7}},
      {"not while on its last reported position",
       ledge,
       true,
       118,
       48,
       2,
       [](Char& c) {
         c.cvx = 3;
         // The place after the step, 118 + 3 = 121. As own() already set cySend to 48, the
         // character now stands on its last reported position and keeps running with no ground
         // below.
         c.cxSend = 121;
       },
       1,
       {121, 48, 2, 0, 2, 2}},
      {"another off the ground goes idle",
       ledge,
       false,
       118,
       48,
       2,
       speed(3),
       1,
       {121, 48, 0, 0, 6, 2}},
      {"below the map counts as water, and as no ground",
       {"..", ".."},
       false,
       30,
       49,
       2,
       speed(4),
       1,
       {32, 49, 0, 0, 6, 2}},
  });
}

// Standing clears a leftover speed without a step. The rows at 4, 5 and 15 frames sit on the edges
// of the breathing pose, so a count shifted by one frame shows up in cf.
TEST_F(MovementTest, Standing) {
  run({
      {"stands still, breathing frame 0",
       kFloor,
       false,
       100,
       48,
       1,
       speed(4),
       4,
       {100, 48, 0, 0, 1, 0}},
      {"breathing frame 1 from the fifth frame",
       kFloor,
       false,
       100,
       48,
       1,
       nullptr,
       5,
       {100, 48, 0, 0, 1, 1}},
      {"and back to 0 at the fifteenth",
       kFloor,
       false,
       100,
       48,
       1,
       nullptr,
       15,
       {100, 48, 0, 0, 1, 0}},
  });
}

// The speed grows before the landing test: from 44 with cvy 4 the feet reach 48 at cvy 5 and land,
// from 45 with cvy 3 they reach 48 at cvy 4 and land a frame later. When a rise ends, the own
// character goes over to falling, while another goes idle and leaves its next move to the reported
// points.
TEST_F(MovementTest, JumpingAndFalling) {
  // The ceiling cell covers y 24 to 47 while the feet are at 77, so it is probed well above them.
  const std::vector<std::string> ceiling = {"..........", ".....c....", "..........", "..........",
                                            "##########"};
  // The water starts at y 48. From 52 a fall of 7 ends at 59, 11 deep: the slide begins and the
  // feet are set to 60, half a cell below the surface. From 49 it ends at 56, 8 deep, and the fall
  // goes on.
  const std::vector<std::string> water = {"..........", "..........", "wwwwwwwwww", "##########"};
  // Sets the vertical speed in either direction: negative values rise, and the falling rows pass
  // positive ones.
  auto rise = [](int cvy) { return [=](Char& c) { c.cvy = cvy; }; };
  run({
      {"a jump past the top is held at cy 0, the apex",
       kFloor,
       true,
       100,
       5,
       3,
       rise(-8),
       1,
       {100, 0, 0, 1, 4, 11}},
      {"another at the apex goes idle",
       kFloor,
       false,
       100,
       30,
       3,
       rise(-1),
       1,
       {100, 29, 0, 0, 6, 11}},
      {"a ceiling ends the own rise",
       ceiling,
       true,
       130,
       80,
       3,
       rise(-3),
       1,
       {130, 77, 0, 1, 4, 9}},
      {"another under a ceiling goes idle",
       ceiling,
       false,
       130,
       80,
       3,
       rise(-3),
       1,
       {130, 77, 0, 0, 6, 9}},
      {"lands from cvy 5", kFloor, true, 100, 44, 4, rise(4), 1, {100, 48, 0, 0, 1, 12}},
      {"below cvy 5 it falls on", kFloor, true, 100, 45, 4, rise(3), 1, {100, 48, 0, 4, 4, 12}},
      {"and stands on a cell top at the next frame",
       kFloor,
       true,
       100,
       45,
       4,
       rise(3),
       2,
       {100, 48, 0, 0, 1, 12}},
      {"a ground cell above the fall start is fallen through",
       kFloor,
       true,
       100,
       43,
       4,
       [](Char& c) {
         c.cvy = 4;
         // The ground top at 48 lies above this height, so it does not stop the fall: cy goes 43 +
         // 4 = 47, then 47 + 5 = 52, with the speed at 6.
         c.fallStartY = 60;
       },
       2,
       {100, 52, 0, 6, 4, 12}},
      {"the map bottom stands", kFloor, true, 100, 117, 4, rise(9), 1, {100, 117, 0, 0, 1, 0}},
      {"fast into deep water: the slide",
       water,
       true,
       100,
       52,
       4,
       rise(7),
       1,
       {100, 60, 2, 2, 10, 12}},
      {"too shallow: no slide", water, true, 100, 49, 4, rise(7), 1, {100, 56, 0, 8, 4, 12}},
      {"the flip frames after a high jump",
       kFloor,
       true,
       100,
       10,
       4,
       [](Char& c) {
         c.cvy = 1;
         c.cp2 = 1;
       },
       1,
       {100, 11, 0, 2, 4, 8}},
  });
}

// The move comes before the gain, so the speed gained on tick 2 first shows in cy on tick 3. The
// rows count from tick 0, which run() restores, and frames() advances the tick before the update.
// The rows with cvy 9 run on tick 1 and keep that speed until they end.
TEST_F(MovementTest, FreeFallSpeedsUpOnEvenTicks) {
  run({
      {"tick 1: no gain", kFloor, false, 100, 0, 11, nullptr, 1, {100, 0, 0, 0, 11, 7}},
      {"tick 2: +1", kFloor, false, 100, 0, 11, nullptr, 2, {100, 0, 0, 1, 11, 7}},
      {"tick 3", kFloor, false, 100, 0, 11, nullptr, 3, {100, 1, 0, 1, 11, 7}},
      {"tick 4", kFloor, false, 100, 0, 11, nullptr, 4, {100, 2, 0, 2, 11, 7}},
      {"ground under the feet stands on the cell top",
       kFloor,
       false,
       100,
       44,
       11,
       [](Char& c) { c.cvy = 9; },
       1,
       {100, 48, 0, 0, 1, 7}},
      {"below the map: dying",
       {"..", ".."},
       false,
       20,
       40,
       11,
       [](Char& c) { c.cvy = 9; },
       1,
       {20, 49, 0, 9, 5, 7}},
      {"a deadly cell: dying",
       {"..", "xx"},
       false,
       20,
       20,
       11,
       [](Char& c) { c.cvy = 9; },
       1,
       {20, 29, 0, 9, 5, 7}},
  });
}

// The slide starts at 36, the middle of the water cell, and loses 1 of its speed a frame: 2, then
// 1, then rest at x 103.
TEST_F(MovementTest, WaterSlide) {
  const std::vector<std::string> pool = {"..........", "wwwwwwwwww", "##########"};
  auto slide = [](int cvx, int cxSend) {
    return [=](Char& c) {
      c.cvx = cvx;
      // A character made by other() has no reported place set, so the row chooses one: 0 lies off
      // its path, while 103 is where it comes to rest and keeps it in state 10.
      c.cxSend = cxSend;
    };
  };
  run({
      {"moves 2", pool, false, 100, 36, 10, slide(2, 0), 1, {102, 36, 1, 0, 10, 3}},
      {"then 1", pool, false, 100, 36, 10, slide(2, 0), 2, {103, 36, 0, 0, 10, 4}},
      {"then free fall", pool, false, 100, 36, 10, slide(2, 0), 3, {103, 36, 0, 0, 11, 5}},
      {"unless on its last reported x",
       pool,
       false,
       100,
       36,
       10,
       slide(2, 103),
       3,
       {103, 36, 0, 0, 10, 5}},
      {"out of the water it falls",
       kFloor,
       false,
       100,
       36,
       10,
       slide(2, 0),
       1,
       {102, 36, 1, 0, 4, 3}},
  });
}

// Leaving the slide and asking for a report are separate: at 249 ms the state already changes to
// 11 but no report is raised, and at 250 ms both happen.
TEST_F(MovementTest, WaterSlideReportsOnlyAfterTheGate) {
  drawMap({"..........", "wwwwwwwwww", "##########"});
  Char& c = own(100, 36, 10);
  c.timelastSendmove = Clock::now();
  // Any x other than the character's own will do; on the reported x the slide would not end.
  c.cxSend = 0;
  c.timeSendmove = Clock::now() + 1'000'000;  // no position report of its own
  clock->advance(249);
  frames(c);
  EXPECT_EQ(c.statusMe, 11);
  EXPECT_FALSE(Char::st().isSendMove);
  // The frame before left the slide, so it is put back to leave it a second time.
  c.statusMe = 10;
  clock->advance(1);
  frames(c);
  EXPECT_TRUE(Char::st().isSendMove);
}

TEST_F(MovementTest, SplashAndDustEveryFrameOfTheSlide) {
  drawMap(kFloor);
  // The dust is kept in the canvas instance, which must exist before the frame that starts it.
  GameCanvas::st().instance = std::make_shared<GameCanvas>();
  auto c = other(100, 36, 10);
  c->cvx = 2;
  frames(*c);
  // The frame that leaves the water still splashes.
  EXPECT_EQ(c->statusMe, 4);
  EXPECT_EQ(GameCanvas::st().wsState[0], 0);
  EXPECT_EQ(GameCanvas::st().instance->dustState[0], 0);
}

TEST_F(MovementTest, DyingEasesToTheSpotThenLiesDead) {
  drawMap(kFloor);
  auto c = other(100, 48, 1);
  // A waiting death spot is picked up by the next update, which starts the dying, takes the health
  // and clears wdx so that it does not start again. The body itself moves from the frame after.
  c->wdx = 200;
  c->wdy = 48;
  frames(*c);
  EXPECT_EQ(c->statusMe, 5);
  EXPECT_EQ(c->cHP, 0);
  EXPECT_EQ(c->wdx, 0);
  std::vector<int> xs;
  for (int i = 0; i < 4; ++i) {
    frames(*c);
    xs.push_back(c->cx);
  }
  // A quarter of the remaining gap every frame; the body is tossed up first.
  EXPECT_EQ(xs, (std::vector<int>{125, 143, 157, 167}));
  EXPECT_EQ(c->cy, 48 - 9 - 8 - 7 - 6);
  frames(*c, 30);
  // A gap under 4 has a quarter of 0, so the exact 200 also shows that the last pixels are closed.
  EXPECT_EQ(of(*c), (Frame{200, 48, 0, 0, 14, 21}));
  EXPECT_EQ(c->effOneShot, screen().efs[60]);
  EXPECT_EQ(c->indexEffOneShot, 0);
}

// The key lock and the reset of killCharId are checked before a frame has run, so they belong to
// startDying itself. Dying on the spot needs no glide, and three frames are enough to reach state
// 14.
TEST_F(MovementTest, OwnDeathClosesTheWindowsAndLocksTheKeys) {
  drawMap(kFloor);
  auto foe = other(50, 48, 6);
  foe->killCharId = 3;
  Char& c = own(100, 48, 1);
  screen().isPaintTrade = true;
  c.startDying(100, 48);
  EXPECT_TRUE(Char::st().isLockKey);
  EXPECT_EQ(foe->killCharId, -9999);
  frames(c, 3);
  EXPECT_EQ(c.statusMe, 14);
  EXPECT_FALSE(screen().isPaintTrade);
}

TEST_F(MovementTest, DyingEndsWithoutTheDeathEffect) {
  drawMap(kFloor);
  // Cuts the table below index 60, the death effect. The effect set beforehand must then be
  // cleared rather than left running.
  screen().efs.resize(50);
  auto c = other(100, 48, 1);
  c->effOneShot = screen().efs[3];
  c->startDying(100, 48);
  frames(*c, 3);
  EXPECT_EQ(c->statusMe, 14);
  EXPECT_EQ(c->effOneShot, nullptr);
}

// The own character: the floor recovery of other characters would set a drifting one down.
TEST_F(MovementTest, Drifting) {
  const std::vector<std::string> air = {"..........", "..........", "..........", "..........",
                                        "##########"};
  auto drift = [](int cvx, int cvy) {
    return [=](Char& c) {
      c.cvx = cvx;
      c.cvy = cvy;
    };
  };
  // clang-format off
  run({
      {"sinks 6 once, then capped at 3",   air,              true, 100, 10, 12, drift(0, 6),  1, {100, 16, 0, 3, 12, 0}},
      {"3 a frame after",                  air,              true, 100, 10, 12, drift(0, 6),  3, {100, 22, 0, 3, 12, 0}},
      {"rising skips 0",                   air,              true, 100, 40, 12, drift(0, -1), 1, {100, 39, 0, 1, 12, 0}},
      {"both speeds decay",                air,              true, 100, 40, 12, drift(3, -3), 1, {103, 37, 2, -2, 12, 0}},
      {"no speed and no ground: it falls", air,              true, 100, 40, 12, drift(0, 0),  1, {100, 40, 0, 0, 4, 0}},
      {"no speed on ground: it stays",     air,              true, 100, 96, 12, drift(0, 0),  1, {100, 96, 0, 0, 12, 0}},
      {"lands on a cell top",              air,              true, 100, 93, 12, drift(0, 3),  1, {100, 96, 0, 0, 12, 0}},
      {"deep water ends in free fall",     {"....", "wwww"}, true, 30,  30, 12, drift(0, 3),  1, {30, 36, 2, 0, 11, 0}},
      {"a deadly cell ends in free fall",  {"....", "xxxx"}, true, 30,  30, 12, drift(0, 3),  1, {30, 33, 0, 3, 11, 0}},
  });
  // clang-format on
}

// riseVy wears down by 1 a frame, so 48 goes up by 5, 4, 3, 2 and 1 to 33. The point stays queued
// throughout. When the rise is spent, the point's status turns from 3 to 4 and the character
// rests, ready to take it as a drop.
TEST_F(MovementTest, RisingJumpToAMovePoint) {
  drawMap(kFloor);
  auto c = other(100, 48, 9);
  c->riseVy = -5;
  c->vMovePoints.addElement(std::make_shared<MovePoint>(100, 20));
  c->vMovePoints.elementAt(0)->status = 3;
  std::vector<int> ys, cfs;
  for (int i = 0; i < 5; ++i) {
    frames(*c);
    ys.push_back(c->cy);
    cfs.push_back(c->cf);
  }
  EXPECT_EQ(ys, (std::vector<int>{43, 39, 36, 34, 33}));
  EXPECT_EQ(cfs, (std::vector<int>{7, 8, 9, 10, 11}));
  EXPECT_EQ(c->statusMe, 6);
  EXPECT_EQ(c->vMovePoints.elementAt(0)->status, 4);
  EXPECT_EQ(c->cvy, 1);
}

TEST_F(MovementTest, RisingJumpWithoutMovePointsGoesIdle) {
  drawMap(kFloor);
  auto c = other(100, 48, 9);
  c->riseVy = -1;
  frames(*c);
  EXPECT_EQ(c->statusMe, 6);
}

TEST_F(MovementTest, StatesWithoutACase) {
  drawMap(kFloor);
  for (int s : {7, 8, 13, 15, 0, 99}) {
    SCOPED_TRACE(s);
    auto c = other(100, 48, s);
    // Tells the two paths apart: state 13 clears the flag, while a state unknown to the switch
    // leaves it set.
    c->isBocdau = true;
    c->timeBocdau = 5;
    c->tickEffWolf = 2;
    frames(*c);
    EXPECT_EQ(c->statusMe, s);
    EXPECT_EQ(c->isBocdau, s != 13);  // 13 has a case, which does nothing
    EXPECT_EQ(c->tickEffWolf, 3);     // the closing steps ran
  }
}

// While attackPoseTimer is above 0 a frame shows pose 21 and counts the timer down instead of
// running the state. The move point tests set it to 1 to see a point taken before its state acts.
TEST_F(MovementTest, HitPoseHoldsTheStateMachine) {
  drawMap(kFloor);
  auto c = other(100, 48, 6);
  c->attackPoseTimer = 2;
  frames(*c, 2);
  EXPECT_EQ(c->cf, 21);
  EXPECT_EQ(c->attackPoseTimer, 0);
  frames(*c);
  EXPECT_EQ(c->cf, 0);  // the idle state's own frame again
}

// The index is row * 3 + column, so 71,47 gives 1 * 3 + 2 = 5. The column needs its own check: x
// 80 is column 3, and 0 * 3 + 3 would name the first cell of the next row.
TEST_F(MovementTest, ProbesOutsideTheMap) {
  drawMap({"###", "###"});  // 72 x 48 pixels
  // Divisions truncate toward zero: x -1 to -23 is still column 0.
  struct P {
    int x, y, index;
  } probes[] = {{0, 0, 0},    {71, 47, 5}, {-1, 0, 0},  {-23, 0, 0}, {-24, 0, -1},
                {0, -24, -1}, {72, 0, -1}, {80, 0, -1}, {0, 48, -1}, {71, 48, -1}};
  for (const auto& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(TileMap::cellIndex(p.x, p.y), p.index);
    EXPECT_EQ(TileMap::cellHasFlags(p.x, p.y, tileset::kGround), p.index >= 0);
  }
  // Cells of another edge than 24 divide alike: 48 x 32 pixels at 16.
  TileMap::st().size = 16;
  // pxw and pxh still hold 72 and 48 here, so rejecting x 48 and y 32 shows that the limits come
  // from the cell counts and the edge: 3 * 16 = 48 and 2 * 16 = 32.
  const P small[] = {{47, 31, 5}, {-15, 0, 0}, {-16, 0, -1}, {48, 0, -1}, {0, 32, -1}, {16, 16, 4}};
  for (const auto& p : small) {
    SCOPED_TRACE("edge 16: " + std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(TileMap::cellIndex(p.x, p.y), p.index);
  }
  TileMap::st().size = 24;
  TileMap::st().types.reset();
  // Without a cell table the answer is false, even for a cell inside the map and a request for no
  // flags.
  EXPECT_FALSE(TileMap::cellHasFlags(0, 0, 0));
}

// The map has no wall cells, so the push comes from the missing row alone: -30 / 24 is row -1,
// where -23 would still count as row 0. The character ends at 96 + 11 = 107, the same 11 pixels
// clear of a column's edge as at a drawn wall.
TEST_F(MovementTest, WallProbesAboveTheMap) {
  // At cy -30 the wall probes read the row above the map: a wall facing left, none facing right.
  run({
      {"facing left is pushed back",
       kFloor,
       false,
       100,
       -30,
       4,
       speed(0, -1),
       1,
       {107, -30, 0, 1, 4, 12}},
      {"facing right is not", kFloor, false, 100, -30, 4, speed(0, 1), 1, {100, -30, 0, 1, 4, 12}},
  });
}

}  // namespace
}  // namespace qel
