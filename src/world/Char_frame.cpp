// The per-frame update of a character in its step order, standing and running, the health
// effects, the trodden cells, the own character's reports and upkeep, other characters along
// their move points, the quick move.
#include <algorithm>
#include <limits>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Arrow.h"
#include "world/Char.h"
#include "world/Char_motion.h"
#include "world/Effect.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"

namespace qel {

using motion::cellHas;
using motion::cellSize;
using motion::gap;

namespace {

// v clamped to the int range.
int clampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

// Marks the treadable cell under feet at (x, y) trodden and clears its neighbours (the update
// runs this for every standing or running character).
inline void treadCells(const Char::FrameStates& at, int x, int y) {
  if (at.canvas.lowGraphic) return;
  // The map's flags taken once for the five cells.
  TileMapState& map = at.map();
  std::vector<int32_t>* types = map.types.get();
  if (!types) return;
  // The three cells under the feet share a row: outside the map none of them is.
  const int row = map.divideByEdge(y + 1);
  const int tmw = map.tmw, tmh = map.tmh, size = map.size;
  if (row < 0 || row >= tmh || tmw <= 0) return;
  // The size is capped at the int maximum because flagsAt and the width below do their index
  // arithmetic in int.
  const int cells =
      static_cast<int>(std::min<size_t>(types->size(), std::numeric_limits<int>::max()));
  // Gives the flags of one cell, or null when the cell lies outside the map or past the end of the
  // flag array, which may be shorter than tmw x tmh. A caller therefore tests the pointer before
  // writing.
  auto flagsAt = [&](int col, int r) -> int32_t* {
    if (col < 0 || r < 0 || col >= tmw || r >= tmh) return nullptr;
    const int i = r * tmw + col;
    return i < cells ? &(*types)[static_cast<size_t>(i)] : nullptr;
  };
  // The row's cells that the flags hold: columns [0, width) from start.
  const int first = row * tmw;
  // With tmw 20, row 4 and 90 flags, first is 80 and only 10 of the row's 20 columns have flags,
  // so width is 10. A first that has overflowed to a negative value gives 0.
  const int width = first < 0 ? 0 : std::clamp(cells - first, 0, tmw);
  int32_t* start = width > 0 ? &(*types)[static_cast<size_t>(first)] : nullptr;
  auto under = [&](int col) -> int32_t* {
    // The unsigned comparison turns a negative column into a huge number, so one test rejects both
    // ends of the row.
    return static_cast<unsigned>(col) < static_cast<unsigned>(width) ? start + col : nullptr;
  };
  // The columns of x and of a cell to each side, with one division where they are whole
  // neighbours (a division truncates toward zero, so near 0 each is divided on its own).
  const int col = map.divideByEdge(x);
  const bool inner = size > 0 && x >= size && x <= std::numeric_limits<int>::max() - size;
  const int left = inner ? col - 1 : map.divideByEdge(x - size);
  const int right = inner ? col + 1 : map.divideByEdge(x + size);
  // The row is taken two units above the feet. With cells of 24 and y = 48, the feet probe y + 1
  // falls in row 2 and this one in row 1; at y = 50 both fall in row 2 and name the same cell.
  auto rowAbove = [&] { return map.divideByEdge(y - 2); };
  using tileset::kPressable;
  using tileset::kPressed;
  if (int32_t* cell = under(col); cell && (*cell & kPressable) == kPressable) {
    *cell |= kPressed;
    if (int32_t* above = flagsAt(col, rowAbove())) *above |= kPressed;
  }
  // Only a cell that is already trodden is released, so its upper partner is left alone when there
  // is nothing to undo.
  if (int32_t* cell = under(left); cell && (*cell & kPressed) == kPressed) {
    *cell &= ~kPressed;
    if (int32_t* above = flagsAt(left, rowAbove())) *above &= ~kPressed;
  }
  if (int32_t* cell = under(right); cell && (*cell & kPressed) == kPressed) {
    *cell &= ~kPressed;
    if (int32_t* above = flagsAt(right, rowAbove())) *above &= ~kPressed;
  }
}

// The timed effects of c at the canvas's pulses: regeneration, poison and the stun.
[[gnu::noinline]] void applyTimedEffects(Char& c, const GameCanvasState& canvas) {
  for (int i = 0; i < c.vEff.size(); ++i) {
    const auto e = c.vEff.elementAt(i);
    if (!e || !e->template_) continue;
    switch (e->template_->type) {
      case 0:
      case 12:
        if (canvas.isEff1) {
          // The sums may pass cMaxHP and cMaxMP here; applyHealthEffects cuts them back once the
          // whole list has run.
          c.cHP = clampInt(static_cast<int64_t>(c.cHP) + e->param);
          c.cMP = clampInt(static_cast<int64_t>(c.cMP) + e->param);
        }
        break;
      case 4:
      case 17:
        if (canvas.isEff1) c.cHP = clampInt(static_cast<int64_t>(c.cHP) + e->param);
        break;
      // One pulse takes three percent of the maximum, rounded down: with cMaxHP 1050 that is 31,
      // so 50 becomes 19, and 20 becomes 1 instead of -11.
      case 13:
        // Poison never kills.
        if (canvas.isEff1)
          c.cHP = std::max(1, clampInt(c.cHP - 3 * static_cast<int64_t>(c.cMaxHP) / 100));
        break;
      // This does not wait for a pulse. frameStep clears the flag on each frame, so the stun holds
      // as long as the effect stays in vEff.
      case 7: c.stunnedThisFrame = true; break;
      default: break;
    }
  }
}

}  // namespace

// Runs only for a character with cHP of 1 or more, so regeneration cannot raise a dead one. The
// additions come first and the caps last, so no source of healing can leave a value above its
// maximum.
inline void Char::applyHealthEffects(const GameCanvasState& canvas) {
  // Most characters have no timed effect.
  if (!vEff.isEmpty()) applyTimedEffects(*this, canvas);
  // Counts the consecutive stunned frames and drops to 0 on the first frame without a stun.
  count = stunnedThisFrame ? count + 1 : 0;
  if (eff5BuffHp >= 1 && canvas.isEff2) cHP = clampInt(static_cast<int64_t>(cHP) + eff5BuffHp);
  if (eff5BuffMp >= 1 && canvas.isEff2) cMP = clampInt(static_cast<int64_t>(cMP) + eff5BuffMp);
  cHP = std::min(cHP, cMaxHP);
  cMP = std::min(cMP, cMaxMP);
}

void Char::pxw() {
  frameStep(FrameStates(GameCanvas::st()));
}

// Runs one frame. Movement comes near the end, so the position report, pets and health effects
// above it work from where the last frame left the character. When ownUpkeep or followMovePoints
// returns true the frame ends there, without pose, state step or tail.
void Char::frameStep(const FrameStates& at) {
  const int gameTick = at.canvas.gameTick;
  // A step runs only when its inputs give it something to do: most characters of a map stand
  // with no part animation, costume, pet, mount, trail or effect.
  if (ID_FORM_ANIM >= 0 || ID_BODY_ANIM >= 0 || ID_SUSANO >= 0) stepPartAnimations();
  cX0 = cx;
  cY0 = cy;
  if (gameTick % 3 == 0 && ID_HORSE != -1) stepCostumeIndex();
  // The pet lives only as long as body slot 10 holds an item; the size test comes first because
  // the array may be shorter than that.
  if (mobMe && !(arrItemBody.size() > 10 && arrItemBody[10])) mobMe.reset();
  // Some worn part id is 0 or more exactly when their bitwise and is.
  if ((ID_MAT_NA & ID_Bien_Hinh & ID_WEA_PONE & ID_LEG & ID_Body & ID_HAIR & ID_PP) >= 0)
    stepEquipmentParts();
  if (me && cHP >= 1) reportPosition();
  if (ID_HORSE < 1) dxnewhorse = dynewhhorse = 0;
  if (mobVithu || mobMe) followPets();
  // Must be cleared before applyHealthEffects, which reads the flag after the effects have had
  // their chance to set it again.
  stunnedThisFrame = false;
  if (blinkCountdown > 0) stepBlink();
  // Both attack steps pass over a character without a pose running.
  if (skillPaint) {
    if (attacksTwice()) stepAttack();
    stepAttack();
  }
  // The local copy keeps the pet alive through its own update, even if the member is reset
  // meanwhile. The same holds for the two below.
  if (auto pet = mobMe) pet->update();
  if (auto pet = mobVithu) pet->update();
  if (auto a = arr) a->update();
  if (arrItemMounts.size() > 4 && arrItemMounts[4]) readMountVitality();
  if (isWolf || isMoto) makeTrails();
  if (!vDomsang.isEmpty()) stepTrails();
  if (me) autoUse();
  if (cHP >= 1) applyHealthEffects(at.canvas);
  if (cmtoChar) {
    auto& s = GameScr::st();
    s.cmtoX = cx - s.gW2 + s.gW6 * cdir;
    s.cmtoY = cy - s.gH23;
  }
  tick = (tick + 1) % 100;
  if (me) {
    if (ownUpkeep()) return;
    autoFocus();
    idleReport();
  } else if (followMovePoints(at)) {
    return;
  }
  // showHit sets the timer to 4, so a character that was hit holds frame 21 for four frames, and
  // its state step waits until they are over.
  if (attackPoseTimer > 0) {
    cf = 21;
    --attackPoseTimer;
  } else {
    stateStep(at);
  }
  tail(at);
}

// Runs the step of the current state. States 7, 8, 13 and 14 are valid but have no step here, and
// a value outside 1 to 14 changes nothing.
inline void Char::stateStep(const FrameStates& at) {
  if (statusMe < 1 || statusMe > 14) return;
  // The wheelie belongs to running; any other state except 7 and 8 ends it and restarts its
  // counter.
  if (statusMe != 2 && statusMe != 7 && statusMe != 8) {
    isBocdau = false;
    timeBocdau = 0;
  }
  const bool right = cdir == 1;
  switch (statusMe) {
    case 1: standing(at); break;
    case 2: running(at); break;
    case 3:
      if (isWolf) {
        EffdefautX = right ? cx + 25 : cx - 27;
        EffdefautY = cy - 30;
      }
      jumpStep();
      break;
    case 4:
      if (isWolf) {
        EffdefautX = right ? cx + 25 : cx - 24;
        EffdefautY = right ? cy - 19 : cy - 20;
      }
      fallStep();
      break;
    case 5: dyingStep(); break;
    case 6:
      // Frame 21 is left over from the attack pose. The animation in restAtMovePoint handles only
      // frames 0, 1 and 8 to 11, so without this the pose could stay.
      if (cf == 21) cf = 0;
      break;
    case 9: riseStep(); break;
    case 10: waterSlideStep(); break;
    case 11: freeFallStep(); break;
    case 12: driftStep(); break;
    default: break;
  }
}

// Changes the mount of a character at rest: the wolf appears, and the motorbike is left behind
// until running takes it up again. Both wait until more than 7000 has passed on the clock since
// timeSummon, which is set when a character comes to a stand.
inline void Char::reevaluateMounts() {
  // Only a wolf's vitality or a motorbike can change the mounts.
  if ((isWolf || vitaWolf < 500) && !isMoto) return;
  // The clock is read only when a mount would change.
  const bool wolfDue = !isWolf && vitaWolf >= 500 && isHaveWolf();
  if (!wolfDue && !(isMoto && isHaveMoto())) return;
  if (Clock::now() - timeSummon <= 7000) return;
  if (wolfDue) {
    isWolf = true;
    effectOnMe(60, 1);
  }
  if (isMoto && isHaveMoto()) {
    isMoto = false;
    isMotoBehind = true;
  }
}

inline void Char::standing(const FrameStates& at) {
  isBocdau = false;
  timeBocdau = 0;
  if (isWolf) {
    EffdefautX = cdir == 1 ? cx + 25 : cx - 28;
    EffdefautY = cy - 15;
  }
  if (!vDomsang.isEmpty()) stepTrails();
  cvx = cvy = 0;
  ++cp1;
  // The resting place is kept as the start of the next run; running measures from it how far the
  // character has come before the wolf appears.
  lcx = cx;
  lcy = cy;
  if (cp1 >= 31) cp1 = 0;
  // Two frames alternate: cp1 0 to 4 shows frame 0, 5 to 14 shows frame 1, 15 to 19 shows frame 0
  // again.
  cf = cp1 % 15 >= 5 ? 1 : 0;
  treadCells(at, cx, cy);
  reevaluateMounts();
}

// Moves the character one frame along the ground. The checks follow the move in order: wall,
// mounts, slowing down, ground, overshoot. A later one may replace the state that an earlier one
// set.
void Char::running(const FrameStates& at) {
  const auto mount = mountItem();
  const int mountId = mount && mount->template_ ? mount->template_->id : -1;
  const bool right = cdir == 1;
  // The wheelie of the motorbike.
  if (isMoto) {
    ++timeBocdau;
    if (mountId == 485 && mount->sys >= 4) isBocdau = true;
    // This test comes after the one that raises the flag, so it has the last word: the wheelie
    // shows on frames 1 to 20 of a run and ends on frame 21.
    if (timeBocdau >= 21) isBocdau = false;
  }
  if (isWolf) {
    EffdefautX = right ? cx + 25 : cx - 28;
    const bool tall = wolfFormIndex >= 0 && wolfFormIndex < static_cast<int>(idWolfW.size()) &&
                      idWolfW[static_cast<size_t>(wolfFormIndex)] == 1737;
    EffdefautY = tall ? cy - 19 : cy - 16;
  } else if (isMoto) {
    EffdefautX = right ? cx + 15 : cx - 18;
    EffdefautX1 = right ? cx - 25 : cx + 25;
    EffdefautY = EffdefautY1 = cy;
  }
  const auto point = currentMovePoint;
  // The distance to the target before the step, kept for the overshoot test further down. The own
  // character has no such test, since ownUpkeep steers it.
  const int64_t before = !me && point ? gap(cx, point->xEnd) : 0;
  if (++cp1 >= 10) cp1 = 0;
  cf = cp1 / 2 + 2;
  // Half speed in water; outside the map counts as water here.
  TileMapState& map = at.map();
  // The shift rounds down, so in water a speed of 5 becomes 2 and -5 becomes -3.
  cx += cellHas(map, cx, cy - 1, tileset::kWater, true) ? cvx >> 1 : cvx;

  const int size = map.size;
  const bool wall = right ? TileMap::cellHasFlags(cx + chw, cy - chh, tileset::kWallRight)
                          : TileMap::cellHasFlags(cx - chw - 1, cy - chh, tileset::kWallLeft);
  if (wall) {
    // Another character only stops here. State 6 hands it to followMovePoints, which draws it on
    // to its point from the next frame.
    if (!me) {
      statusMe = 6;
      cvx = cvy = 0;
      cp1 = cp2 = 0;
    } else if (GameScr::st().jumpOver == 1) {
      statusMe = 3;
      cvy -= 10;
    } else {
      cvx = 0;
      // Sets the body flush with the edge of the wall cell. With size 24 and chw 10, facing right
      // at cx 115, (125 / 24) * 24 - 10 gives 110; facing left at cx 104, 93 / 24 is 3, and 72 +
      // 24 + 10 gives 106.
      cx = right ? ((cx + chw) / size) * size - chw : ((cx - chw - 1) / size) * size + size + chw;
    }
  }

  if (!isNewMount && isHaveNewMount()) {
    isNewMount = true;
    isMotoBehind = false;
  }
  if (!isMoto && isHaveMoto()) {
    isMoto = true;
    isMotoBehind = false;
  }
  if (!isWolf && isHaveWolf() && vitaWolf >= 500) {
    // dx0 is only scratch space here: it takes the larger of the horizontal and vertical distances
    // from the last resting place and is zeroed again below. The own character needs 151 for the
    // wolf, others 41.
    dx0 = static_cast<int>(std::min<int64_t>(std::max(gap(cx, lcx), gap(cy, lcy)), INT32_MAX));
    if (dx0 >= (me ? 151 : 41)) {
      isWolf = true;
      effectOnMe(60, 1);
    }
    dx0 = dy0 = 0;
  }

  if (me) {
    // The own character loses one unit of speed per frame unless ownUpkeep sets it anew for a move
    // point. From a speed of 4 it slows for four frames and stands on the fifth.
    if (cvx > 0) {
      --cvx;
    } else if (cvx < 0) {
      ++cvx;
    } else {
      timeBocdau = 0;
      statusMe = 1;
      timeSummon = Clock::now();
    }
  }

  if (!cellHas(map, cx, cy, tileset::kGround, false)) {
    if (!me) {
      statusMe = 6;
      cvx = cvy = 0;
      cp1 = cp2 = 0;
    } else if (cx != cxSend || cy != cySend) {
      cf = 7;
      statusMe = 4;
      cvx = 3 * cdir;
      cp2 = 0;
    }
  }
  // The step has carried the character past its point. With xEnd 103 and speed 5, going from 100
  // to 105 brings the gap from 3 to 2 and the run goes on; 110 makes it 7, so the run stops in
  // state 6 and followMovePoints draws the character back.
  if (!me && point && gap(cx, point->xEnd) > before) {
    statusMe = 6;
    cvx = cvy = 0;
    cp1 = cp2 = 0;
  }

  const int gameTick = at.canvas.gameTick;
  if (isMoto || isNewMount) {
    if (gameTick % 5 == 0) motion::pointEffect(120, cx - 32 * cdir, cy, 0, cdir);
  } else {
    motion::dust(cdir, cx - 8 * cdir, cy);
  }
  treadCells(at, cx, cy);

  // The element trail of a strong wolf.
  if (isWolf && mount && mount->sys >= 4 && gameTick % 8 == 0) {
    // Indexed by elementGroup. Entry 0 only fills the place of group 0, which the range test below
    // leaves out.
    static constexpr int kTrail[] = {0, 116, 117, 118};
    const int group = elementGroup();
    if (group >= 1 && group <= 3) motion::pointEffect(kTrail[group], cx - 16 * cdir, cy, 2);
  }
}

// Sends the position to the server at most once per 250 on the clock while it changes. idleReport
// can raise isSendMove as well, and then the position is sent even if it has not changed.
void Char::reportPosition() {
  auto& s = st();
  const int64_t now = Clock::now();
  if ((cxSend != cx || cySend != cy) && now - timeSendmove >= 250) s.isSendMove = true;
  // During a teleport the flag stays raised, so the report is put off and not lost.
  if (!s.isSendMove || motion::teleportInFlight()) return;
  s.isSendMove = false;
  Service::gI().charMove(cx, cy);
  timeSendmove = now;
  cxSend = cx;
  cySend = cy;
}

// Keeps the own character's focus, map bounds and walk to its move point in order. Returns true
// when it has entered an exit, and frameStep then ends the frame.
bool Char::ownUpkeep() {
  if (charFocus && (charFocus->untargetable || !GameScr::st().vCharInMap.contains(charFocus)))
    charFocus.reset();
  const int pxw = TileMap::st().pxw;
  if (cx < 10) {
    cvx = 0;
    cx = 10;
  } else if (cx > pxw - 10) {
    cx = pxw - 10;
    cvx = 0;
  }
  if (!st().ischangingMap && isInExit()) {
    enterExit();
    return true;
  }
  if (attackRecent) attackRecent = Clock::now() - attackRecentTime < 2000;
  // The lock must drop the point before the next line reads it, or the character would still be
  // set running.
  if (isLockMove) currentMovePoint.reset();
  // A point within 10 units on either side counts as reached. With xEnd 200, cx 211 still runs
  // left, while 210 and 190 drop the point and let running slow the character to a stand.
  if (const auto point = currentMovePoint; point && (statusMe == 1 || statusMe == 2)) {
    statusMe = 2;
    const int64_t dx = static_cast<int64_t>(cx) - point->xEnd;
    const int speed = moveSpeed();
    if (dx >= 1) {
      cdir = -1;
      if (dx < 11) {
        currentMovePoint.reset();
      } else {
        cvx = speed * cdir;
        cvy = 0;
      }
    } else {
      cdir = 1;
      if (dx < -10) {
        cvx = speed * cdir;
        cvy = 0;
      } else {
        currentMovePoint.reset();
      }
    }
  }
  return false;
}

// Sends one closing report after a move. While the character moves, currMove follows the clock and
// the report is armed; after more than 500 at rest it is sent once and disarmed, so standing on
// sends no more.
void Char::idleReport() {
  const int64_t now = Clock::now();
  if (statusMe == 1 || statusMe == 6) {
    if (now - currMove > 500 && moveReportArmed) {
      st().isSendMove = true;
      moveReportArmed = false;
      currMove = now;
    }
  } else {
    currMove = now;
    moveReportArmed = true;
  }
}

// Takes the next queued point and sets state and speed for it. Returns true only when the
// character was put straight at the end of a long queue, which ends the frame for the caller.
bool Char::takeMovePoint() {
  const int n = vMovePoints.size();
  if (n == 0) return false;
  if (n >= 6) {
    // Too far behind: catch up at once.
    if (const auto last = vMovePoints.lastElement()) {
      cx = last->xEnd;
      cy = last->yEnd;
    }
    vMovePoints.removeAllElements();
    statusMe = 6;
    currentMovePoint.reset();
    return true;
  }
  const auto point = vMovePoints.elementAt(0);
  vMovePoints.removeElementAt(0);
  currentMovePoint = point;
  if (!point) return false;
  const int64_t dx = static_cast<int64_t>(cx) - point->xEnd;
  const int status = point->status;
  if (status >= 2 && status <= 4) {
    if (dx >= 1) cdir = -1;
    if (dx < 0) cdir = 1;
  }
  // Jumps and falls cover a ninth of the distance per frame: from cx 10 to xEnd 100, dx is -90,
  // cdir becomes 1 and the step is 10.
  const int step = static_cast<int>(std::min<int64_t>((dx < 0 ? -dx : dx) / 9, INT32_MAX)) * cdir;
  switch (status) {
    case 2:
      statusMe = 2;
      cvx = 5 * cdir;
      cvy = 0;
      break;
    case 3:
      statusMe = 3;
      dustPair();
      cvx = step;
      cvy = -10;
      break;
    case 4:
      statusMe = 4;
      cvx = step;
      cvy = 0;
      break;
    default:
      cx = point->xEnd;
      cy = point->yEnd;
      currentMovePoint.reset();
      break;
  }
  return false;
}

// Draws another character to its current point, but only in states 1 and 6; in the others its own
// state step moves it first.
inline bool Char::followMovePoints(const FrameStates& at) {
  if (statusMe != 1 && statusMe != 6) return false;
  if (const auto point = currentMovePoint) {
    const int xEnd = point->xEnd, yEnd = point->yEnd;
    // The halving below rounds and may stop short, as 99 toward 100 gives 99 again. Anything
    // nearer than 4 on both axes is therefore set exactly on the point.
    if (gap(xEnd, cx) < 4 && gap(yEnd, cy) < 4) {
      cx = xEnd;
      cy = yEnd;
      currentMovePoint.reset();
      if (cellHas(at.map(), cx, cy, tileset::kGround, false)) {
        timeBocdau = 0;
        statusMe = 1;
        timeSummon = Clock::now();
        dustPair();
      } else {
        statusMe = 4;
        cvy = 0;
      }
      if (takeMovePoint()) return true;
    } else if (cy != yEnd) {
      // The sum is formed in 64 bits, since two large coordinates could overflow an int before the
      // division.
      const int newX = static_cast<int>((static_cast<int64_t>(xEnd) + cx) / 2);
      if (yEnd < cy) {
        cf = 7;
        cx = newX;
        cy = static_cast<int>((static_cast<int64_t>(cy) + yEnd) / 2);
      } else {
        cf = 12;
        cx = newX;
        // A point below is reached by falling: any upward speed is dropped, then cvy grows by one
        // per frame. From 17 on, half of the remaining height is added to each step.
        if (cvy < 0) cvy = 0;
        cy += cvy;
        if (cellHas(at.map(), cx, cy, tileset::kGround, false)) dustPair();
        ++cvy;
        if (cvy >= 17) cy = static_cast<int>((static_cast<int64_t>(cy) + yEnd) / 2);
      }
    } else {
      cx = static_cast<int>((static_cast<int64_t>(cx) + xEnd) / 2);
      cf = at.canvas.gameTick % 5 + 2;
    }
  } else if (!vMovePoints.isEmpty() && takeMovePoint()) {
    // (With no point left there is none to take.)
    return true;
  }
  restAtMovePoint();
  return false;
}

inline void Char::restAtMovePoint() {
  if (statusMe == 6) {
    if (cf >= 8 && cf <= 11) {
      if (++cf == 12) cf = 8;
      if (++cp1 >= 6) cf = 0;
    }
    if (cf < 2) {
      ++cp1;
      cf = cp1 < 7 ? 1 : 0;
      if (cp1 >= 11) cp1 = 0;
    }
  }
  lcx = cx;
  lcy = cy;
  reevaluateMounts();
}

// Needs moveFast to be set. The first call shows the effect, the next nine only count up to 10,
// and the eleventh moves the character to m[1], m[2].
void Char::quickMove() {
  auto& m = *moveFast;
  if (m[0] == 0) {
    m[0] = 1;
    effectOnMe(60, 1);
    return;
  }
  if (m[0] < 10) {
    ++m[0];
    return;
  }
  // Both coordinates must be read before the reset, because m refers to the array that moveFast
  // owns.
  cx = m[1];
  cy = m[2];
  moveFast.reset();
  effectOnMe(60, 1);
  if (!me) return;
  // The arrival animation starts from its beginning; a landing in the air falls from there.
  sType = 0;
  if (!cellHas(cx, cy, tileset::kGround, false)) {
    statusMe = 4;
    sType = 1;
  }
  skillPaint = GameScr::sksAt(38);
  skillPaintByTask = false;
  indexSkill = indexEffSkill0 = indexEffSkill1 = indexEffSkill2 = dx0 = dx1 = dx2 = dy0 = dy1 =
      dy2 = 0;
  effSkill0.reset();
  effSkill1.reset();
  effSkill2.reset();
}

inline void Char::tail(const FrameStates& at) {
  // A nonzero wdx is a pending death push; it is handed over once and cleared, so that dying does
  // not start again on the next frame.
  if (wdx != 0) {
    startDying(wdx, wdy);
    wdx = wdy = 0;
  }
  if (moveFast) quickMove();
  // With no points left to follow, another character is put at its last known place. A 0 in either
  // coordinate means that there is none.
  if (!me && vMovePoints.isEmpty() && !currentMovePoint && cxMoveLast != 0 && cyMoveLast != 0) {
    cx = cxMoveLast;
    cy = cyMoveLast;
    if (cHP >= 1) statusMe = 6;
  }
  if (++tickEffWolf >= 6) tickEffWolf = 0;
  // Only the idle (0) and the falling (12) frame can be stuck.
  if (!me) {
    if (cf == 0 || cf == 12)
      dropStuckToFloor(at);
    else
      stuckFrames = 0;
  }
  if (!vecEFfect.isEmpty()) MainObject::updateEffects(0, statusMe);
  // A costume horse excludes the other mounts, so all three flags fall together.
  if (ID_HORSE >= 1) isNewMount = isMoto = isWolf = false;
  if (ID_HORSE < 0 && isNewMount && frameMount) stepNewMount();
  if (ID_HORSE == -1)
    dynewhhorse = dxnewhorse = 0;
  else
    stepCostumeHorse();
}

}  // namespace qel
