// Jumping, falling and free fall; the water slide, dying and drifting; the rising jump and the
// move-point append; map exits and floor recovery.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Char_motion.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel {

using motion::cellHas;
using motion::cellSize;
using motion::gap;

namespace {
constexpr int kGround = tileset::kGround;
}  // namespace

// Probes one pixel above cy at the leading edge and moves the character out of a wall cell. With
// cells of 24 and chw 8, facing right at cx 90, the probe at 98 lies in the cell starting at 96,
// and cx becomes 88. A character more than 12 pixels past that cell's left edge is left alone.
void Char::wallPushBack() {
  const int size = cellSize();
  if (cdir == 1) {
    if (!cellHas(cx + chw, cy - 1, tileset::kWallRight, false)) return;
    const int left = ((cx + chw) / size) * size;
    if (cx <= left + 12) {
      cx = left - chw;
      cvx = 0;
    }
  } else {
    // Outside the map counts as a wall on this side.
    if (!cellHas(cx - chw, cy - 1, tileset::kWallLeft, true)) return;
    const int left = ((cx - chw) / size) * size;
    if (cx >= left + 12) {
      // The wall cell's right edge plus chw: with chw 8 and cx 100 the probe is at 92, and (116 /
      // 24) * 24 + 8 gives 104.
      cx = ((cx - chw + 24) / size) * size + chw;
      cvx = 0;
    }
  }
}

// Limits cvx so that the next step cannot pass the target's xEnd: 3 pixels short of it, a speed of
// 5 becomes 3. A speed pointing away is replaced by the whole remaining distance. jumpStep and
// fallStep call it after moving cx, so it takes effect in the following frame.
void Char::clampToMovePoint() {
  const auto point = currentMovePoint;
  if (!point) return;
  const int d = point->xEnd - cx;
  if (d > 0) {
    if (cvx > d) cvx = d;
    if (cvx < 0) cvx = d;
  } else if (d == 0) {
    cvx = 0;
  } else {
    if (cvx < d) cvx = d;
    if (cvx > 0) cvx = d;
  }
}

void Char::dustPair() const {
  motion::dust(-1, cx + 8, cy);
  motion::dust(1, cx - 8, cy);
}

bool Char::enterExit() {
  auto& s = st();
  // jumpStep tests this flag before coming here, so it does not repeat the request while the
  // change is pending.
  s.ischangingMap = true;
  s.isSendMove = true;
  Service::gI().requestChangeMap();
  s.isLockKey = true;
  auto& canvas = GameCanvas::st();
  canvas.keyHold.fill(false);
  canvas.keyPressedz.fill(false);
  canvas.isPointerJustRelease = false;
  return true;
}

void Char::jumpStep() {
  if (GameScr::st().auto_ == 1) cvx = cdir == 1 ? 5 : -5;
  if (isHaveNewMount()) {
    isNewMount = true;
    isMotoBehind = false;
  }
  if (isHaveMoto()) {
    isMoto = true;
    isMotoBehind = false;
  }
  cx += cvx;
  // The speed of this step. cvy is moved on to the next frame's value below, while the pose still
  // goes by this one.
  int v = cvy;
  cy += v;
  if (cy < 0) {
    cy = 0;
    cvy = 0;
    v = -1;
  } else {
    cvy = v + 1;
  }
  if (!me) clampToMovePoint();
  cf = cp1 == 0 ? 7 : 23;
  // Speeds -4 to -1 give frames 8 to 11 as the rise slows down.
  if (canJumpHigh && v >= -4 && v <= -1) cf = 12 + v;
  wallPushBack();
  if (cvy == 0) {
    if (me) {
      // Noted at the top of the jump, because fallStep lets the character drop through ground
      // cells above this height.
      fallStartY = cy;
      statusMe = 4;
      cp1 = 0;
      cp2 = canJumpHigh ? 1 : 0;
      cvy = 1;
    } else {
      statusMe = 6;
      cvx = cvy = cp1 = cp2 = 0;
    }
  }
  if (me && !st().ischangingMap && isInExit()) {
    enterExit();
    return;
  }
  if (cp3 < 0) ++cp3;
  if (cy > ch && TileMap::cellHasFlags(cx, cy - ch, tileset::kCeiling)) {
    if (me) {
      statusMe = 4;
      cp1 = cp2 = 0;
      cvy = 1;
    } else {
      statusMe = 6;
      cvx = cvy = cp1 = cp2 = 0;
    }
  }
  if (!me && currentMovePoint && cy < currentMovePoint->yEnd) {
    statusMe = 6;
    cvx = cvy = cp1 = cp2 = 0;
  }
}

void Char::fallStep() {
  const auto& map = TileMap::st();
  const int size = map.size;
  if (static_cast<int64_t>(cy) + 4 >= map.pxh) {
    timeBocdau = 0;
    statusMe = 1;
    timeSummon = Clock::now();
    cvy = cvx = 0;
    return;
  }
  if (cy % 24 == 0 && cellHas(cx, cy, kGround, false)) {
    if (me) {
      cvy = cvx = cp2 = cp1 = 0;
      timeBocdau = 0;
      statusMe = 1;
      timeSummon = Clock::now();
      return;
    }
    statusMe = 6;
    cvx = cvy = cp2 = cp1 = 0;
    cf = 0;
    dustPair();
  }
  cf = 12;
  cx += cvx;
  if (!me) clampToMovePoint();
  const int v = cvy;
  cy += v;
  if (v < 20) cvy = v + 1;
  wallPushBack();
  if (cvy >= 5) {
    // Looks three pixels ahead and puts the character on the cell's top: in cells of 24, cy 118
    // gives (121 / 24) * 24 = 120.
    const int top = ((cy + 3) / size) * size;
    // A ground cell above the point where the own fall began is fallen through.
    if ((fallStartY == 0 || fallStartY <= top) && cellHas(cx, cy + 3, kGround, false)) {
      // Zero switches the height test off until a jump notes a new start.
      if (me) fallStartY = 0;
      statusMe = me ? 1 : 6;
      cvy = cvx = cp2 = cp1 = 0;
      cy = top;
      if (me) {
        timeBocdau = 0;
        timeSummon = Clock::now();
      } else {
        cf = 0;
      }
      dustPair();
      return;
    }
  }
  if (cp2 == 1) {
    // Indexed by cvy 0 to 3. jumpStep asks for these frames by leaving cp2 at 1 after a high jump.
    static constexpr int kFlip[] = {10, 9, 8, 11};
    cf = cvy >= 0 && cvy <= 3 ? kFlip[cvy] : 12;
  } else {
    cf = 12;
  }
  // A fast fall ends in water once cy is 9 pixels into the cell. A quarter of the speed is kept,
  // so 12 becomes 3, and cy is set 12 pixels below the cell's top.
  if (cvy >= 7 && TileMap::cellHasFlags(cx, cy, tileset::kWater) && cy % size >= 9) {
    statusMe = 10;
    cvx = 2 * cdir;
    cvy >>= 2;
    cy = (cy / size) * size + 12;
  }
  if (me) return;
  if (cellHas(cx, cy + 1, kGround, false)) cf = 0;
  if (currentMovePoint && currentMovePoint->yEnd < cy) {
    statusMe = 6;
    cvx = cvy = cp2 = cp1 = 0;
  }
}

void Char::freeFallStep() {
  const auto& map = TileMap::st();
  const int v = cvy;
  cy += v;
  // Speed is added on even ticks only, so this fall gathers it half as fast as fallStep.
  if (v < 20 && GameCanvas::st().gameTick % 2 == 0) cvy = v + 1;
  cf = 7;
  if (cy >= map.pxh) {
    cHP = 0;
    statusMe = 5;
    return;
  }
  if (cellHas(cx, cy, kGround, false)) {
    timeBocdau = 0;
    statusMe = 1;
    timeSummon = Clock::now();
    cvy = cvx = cp2 = cp1 = 0;
    cy = (cy / map.size) * map.size;
    return;
  }
  // Tested after the ground, so a cell with both flags catches the character.
  if (cellHas(cx, cy, tileset::kFallThrough, false)) {
    cHP = 0;
    statusMe = 5;
  }
}

void Char::waterSlideStep() {
  const int size = cellSize();
  if (!TileMap::cellHasFlags(cx, cy, tileset::kWater)) statusMe = 4;
  if (++cp1 >= 5) cp1 = 0;
  cf = cp1 + 2;
  if (cdir == 1) {
    if (TileMap::cellHasFlags(cx + chw, cy - 1, tileset::kWallRight)) {
      cvx = 0;
      cx = ((cx + chw) / size) * size - chw;
    }
  } else if (TileMap::cellHasFlags(cx - chw - 1, cy - 1, tileset::kWallLeft)) {
    cvx = 0;
    cx = ((cx - chw - 1) / size) * size + size + chw;
  }
  cx += cvx;
  // The slide loses one pixel of speed a frame. Once it is used up and cx differs from cxSend, the
  // status becomes 11; the own character also asks for a move report, provided slideReportDelay
  // has passed since the last one.
  if (cvx > 0) {
    --cvx;
  } else if (cvx < 0) {
    ++cvx;
  } else if (cx != cxSend) {
    if (me && Clock::now() - (timelastSendmove + st().slideReportDelay) >= 0)
      st().isSendMove = true;
    statusMe = 11;
  }
  GameCanvas::startWaterSplash(cx, cy);
  motion::dust(cdir, cx - 8 * cdir, cy);
}

// Leaves the rest spot in cp2 and cp3 and the frame count in cp1 for dyingStep. The ids become
// -9999 because the attack rules accept only ids from 0 up. When the own character dies, the kill
// targets of the listed characters are cleared too.
void Char::startDying(int x, int y) {
  if (me) {
    st().isLockKey = true;
    auto& list = GameScr::st().vCharInMap;
    for (int i = 0; i < list.size(); ++i)
      if (auto c = list.elementAt(i)) c->killCharId = -9999;
  }
  statusMe = 5;
  cp2 = x;
  cp3 = y;
  cp1 = 0;
  cHP = 0;
  testCharId = -9999;
  killCharId = -9999;
}

void Char::dyingStep() {
  // Frames 1 to 7 move cy by -9 to -3, a rise of 42 pixels in all; from frame 8 on, cy covers a
  // quarter of the remaining height each time.
  const int n = ++cp1;
  // A quarter of the way to the rest spot (between the two, so nothing overflows).
  cx += static_cast<int>((static_cast<int64_t>(cp2) - cx) / 4);
  if (n < 8)
    cy += n - 1 - 9;
  else
    cy += static_cast<int>((static_cast<int64_t>(cp3) - cy) / 4);
  cf = 21;
  // A quarter of a distance below 4 rounds to 0, so cx would not arrive by itself; once both are
  // this near, they are set to the spot exactly.
  if (gap(cp2, cx) >= 4 || gap(cp3, cy) >= 10) return;
  cx = cp2;
  cy = cp3;
  statusMe = 14;
  indexEffOneShot = 0;
  effOneShot = GameScr::efsAt(60);
  if (me) GameScr::gI().resetButton();
}

void Char::driftStep() {
  const int size = cellSize();
  ++cp1;
  if (cdir == 1 ? cellHas(cx + chw, cy - chh, tileset::kWallRight, false)
                : cellHas(cx - chw, cy - chh, tileset::kWallLeft, true))
    cvx = 0;
  if (cy > ch && TileMap::cellHasFlags(cx, cy - ch, tileset::kCeiling)) {
    if (TileMap::cellHasFlags(cx, cy, kGround)) {
      cy = (cy / size) * size;
    } else {
      statusMe = 4;
      cp1 = cp2 = 0;
      cvy = 1;
    }
  }
  cx += cvx;
  cy += cvy;
  // Without ground at (cx, cy) the drift turns into a fall that keeps half the move speed in the
  // facing direction.
  auto standOrFall = [this] {
    if (cellHas(cx, cy, kGround, false)) return;
    statusMe = 4;
    cvx = (moveSpeed() >> 1) * cdir;
    cp2 = cp1 = 0;
  };
  if (cy < 0) {
    cy = 0;
    cvy = 0;
    standOrFall();
  } else if (cvy == 0) {
    standOrFall();
  } else if (cvy < 0) {
    // Zero is skipped, since the branch above takes a cvy of 0 as resting and would run its ground
    // test at the top of the arc.
    if (++cvy == 0) cvy = 1;
  } else {
    // The drop gains speed on every fifth frame and is held at 3.
    if (cvy < 20 && cp1 % 5 == 0) ++cvy;
    if (cvy >= 4) cvy = 3;
    const int top = ((cy + 3) / size) * size;
    if (cellHas(cx, cy + 3, kGround, false) && cy <= top) {
      cvy = cvx = 0;
      cy = top;
    }
    if (TileMap::cellHasFlags(cx, cy, tileset::kWater) && cy % size >= 9) {
      cvx = 2 * cdir;
      cvy >>= 2;
      cy = (cy / size) * size + 12;
      statusMe = 11;
      // Leaving here skips the slowdown at the end, so the sideways speed of 2 stays whole.
      return;
    }
    if (TileMap::cellHasFlags(cx, cy, tileset::kFallThrough)) {
      statusMe = 11;
      return;
    }
  }
  if (cvx > 0)
    --cvx;
  else if (cvx < 0)
    ++cvx;
}

// Queues a target with the status that leads there, judged from the present position rather than
// from the last queued point. y grows downward, so a larger y means a fall (4) and a smaller one a
// rise (3).
void Char::addMovePoint(int x, int y) {
  int status;
  if (x == cx && y == cy) {
    status = 1;
  } else if (y == cy) {
    status = 2;
    // Deep water under the last queued point makes the walk a swim.
    if (vMovePoints.size() > 0) {
      const auto last = vMovePoints.lastElement();
      if (last && TileMap::cellHasFlags(last->xEnd, last->yEnd, tileset::kWater) &&
          last->yEnd % cellSize() >= 9)
        status = 10;
    }
  } else {
    status = y > cy ? 4 : 3;
  }
  auto point = std::make_shared<MovePoint>(x, y);
  point->status = status;
  vMovePoints.addElement(std::move(point));
  statusMe = 6;
}

// cvx is turned by cdir here, unlike in jumpStep, where it carries its own sign. riseVy has to
// start below 0: from -4 the steps are 4, 3, 2 and 1, 10 pixels in all, and the step of -1 ends
// the rise.
void Char::riseStep() {
  cx += cvx * cdir;
  const int g = riseVy;
  cy += g;
  riseVy = g + 1;
  cf = cp1 == 0 ? 7 : 23;
  if (canJumpHigh && g >= -4 && g <= -1) cf = 12 + g;
  if (g != -1) return;
  statusMe = 6;
  // The rest of the way is a drop; with no point left the character just goes idle.
  if (vMovePoints.size() > 0)
    if (const auto first = vMovePoints.firstElement()) first->status = 4;
  cp1 = 0;
  cvy = 1;
}

bool Char::isInExit() const {
  const auto& exits = TileMap::st().vGo;
  for (int i = 0; i < exits.size(); ++i) {
    const auto w = exits.elementAt(i);
    if (w && w->minX <= cx && cx <= w->maxX && w->minY <= cy && cy <= w->maxY) return true;
  }
  return false;
}

// Frees another player's character that hangs in the falling pose at cX0, cY0 or stands where
// there is no ground. It acts from the second such frame in a row, so a single odd frame changes
// nothing.
void Char::dropStuckToFloor(const FrameStates& at) {
  if (me) return;
  const bool stuck = (cf == 12 && cx == cX0 && cy == cY0) ||
                     (cf == 0 && !cellHas(at.map(), cx, cy, kGround, false));
  if (!stuck) {
    stuckFrames = 0;
    return;
  }
  if (++stuckFrames < 2) return;
  int64_t y = cy;
  const TileMapState& map = at.map();
  // Goes down through solid ground in strides of 24 and gives up from 150 pixels on.
  while (y < static_cast<int64_t>(cy) + 150 &&
         cellHas(map, cx, static_cast<int>(y), kGround, false))
    y += 24;
  if (y >= static_cast<int64_t>(cy) + 150) return;
  const int size = map.size;
  const int bottom = (static_cast<int>(y) / size) * size + 24;
  const int d = bottom - cy;
  vMovePoints.removeAllElements();
  currentMovePoint.reset();
  // A large gap is halved rather than crossed at once: cy 96 with bottom 144 goes to 120.
  // stuckFrames is kept, so a character still stuck moves on in the next frame without waiting
  // again.
  if (d >= 25) {
    cy += d / 2;
    if (!isMoto && !isWolf && !isNewMount) cf = 12;
  } else {
    statusMe = 1;
    cvx = cvy = cp1 = cp2 = cp3 = 0;
    stuckFrames = 0;
    cxMoveLast = cyMoveLast = 0;
    cy = bottom;
  }
  lcy = cy;
}

}  // namespace qel
