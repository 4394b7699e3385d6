// The body of a character: costume layers and their set counters, the attack pause, parts
// picked and placed by the frame table, coat, clan effect, dead, invisible and parked pictures.
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "render/Graphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPaint.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Part.h"
#include "world/ServerEffect.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// The template of the own character's equipment slot; -1 while empty or not received yet.
int bodyTemplate(const Char& c, size_t slot) {
  // A slot beyond the end of the list reads as empty, so a short or empty equipment list gives -1
  // instead of a bad access.
  const auto item = slot < c.arrItemBody.size() ? c.arrItemBody[slot] : nullptr;
  return item && item->template_ ? item->template_->id : -1;
}

// The next set of 30 frames: (c + 1) mod sets, kept in 8 bits.
void advanceSet(int& c, const DataSkillEff& e) {
  // 75 frames make 2 sets, so the counter runs 0, 1, 0; fewer than 30 frames still count as one
  // set, which keeps the modulus above zero.
  const int sets = std::max(1, e.Frame.size() / 30);
  c = static_cast<int8_t>((c + 1) % sets);
}

}  // namespace

int charpaint::mirror(const Char& c) {
  return c.cdir == 1 ? 0 : 2;
}

// Tests cdir exactly as mirror does, so that offsets and flipped pictures turn together.
int charpaint::sign(const Char& c) {
  return c.cdir == 1 ? 1 : -1;
}

const Item& charpaint::mount(const Char& c) {
  return need(c.arrItemMounts.size() > 4 ? c.arrItemMounts[4] : nullptr, "mount item");
}

int charpaint::mountTemplate(const Char& c) {
  return need(mount(c).template_, "mount template").id;
}

void charpaint::placePart(mGraphics& g, const Char& c, int slot, const Part& p, int x, int y) {
  placePart(SmallImage::st(), g, c, slot, p, x, y);
}

// The frame table row for cf and slot gives the image index, then the x and y offsets. The anchor
// corner changes with the direction, so the part mirrors around x: with x 100, dx 3 and e[1] -8,
// the left edge lands at 95 facing one way and the right edge at 105 facing the other.
void charpaint::placePart(SmallImageState& s, mGraphics& g, const Char& c, int slot, const Part& p,
                          int x, int y) {
  const auto& e = at(at(Char::CharInfo, c.cf), slot);
  const PartImage& i = need(at(p.pi, e[0]), "part image");
  const int d = sign(c);
  SmallImage::drawSmallImage(s, g, i.id, x + d * (i.dx + e[1]), y - e[2] + i.dy, mirror(c),
                             d == 1 ? Graphics::kTopLeft : Graphics::kTopRight);
}

// Tests that every icon of a part can be drawn, and remembers a full success on the part for the
// current paint. Failures are not remembered, so icons that arrive later are noticed.
bool charpaint::wholePart(SmallImageState& s, const Part& p) {
  if (p.pi.size() < 8) return false;
  const uint32_t paint = SmallImage::openPaint(s);
  // Paint number 0 is never cached, and the state must match too, because the same number under
  // another state proves nothing about its icons.
  if (paint != 0 && p.wholeState == &s && p.wholePaint == paint) return true;
  for (const auto& i : p.pi)
    if (!i || !SmallImage::isExitsImage(s, i->id)) return false;
  // Kept only when the paint found each one: a missing icon between requests counts as present
  // but is tested again.
  if (paint == 0 || SmallImage::openPaint(s) != paint) return true;
  for (const auto& i : p.pi)
    if (!SmallImage::isFound(s, i->id)) return true;
  p.wholeState = &s;
  p.wholePaint = paint;
  return true;
}

// Gives null when the part table is too short for the index; paintBody then draws no body.
std::shared_ptr<Part> Char::getDefaultHead(int gender) {
  const auto& parts = GameScr::st().parts;
  const size_t i = gender == 0 ? 27 : 2;
  return i < parts.size() ? parts[i] : nullptr;
}

// The own character's coat comes from equipment slot 12, any other character's from the coat
// field. The second picture is repeated as the fourth, so stepping through the indexes swings
// there and back.
std::optional<std::array<int, 4>> Char::getClassCoat() const {
  int id = coat;
  if (me) id = bodyTemplate(*this, 12);
  const bool riding = isWolf || isMoto || isNewMount;
  switch (id) {
    case 420:
      return riding ? std::array{2029, 2030, 2031, 2030} : std::array{1635, 1636, 1637, 1636};
    case 421:
      return riding ? std::array{2035, 2036, 2037, 2036} : std::array{1652, 1653, 1654, 1653};
    case 422:
      return riding ? std::array{2032, 2033, 2034, 2033} : std::array{1655, 1656, 1657, 1656};
    default: return std::nullopt;
  }
}

namespace {

int gloveOf(const Char& c) {
  return c.me ? bodyTemplate(c, 13) : c.glove;
}

bool clanState(int s) {
  return s == 1 || s == 2 || s == 6 || s == 10 || s == 11;
}

}  // namespace

// The first four entries are the animated rhythm. The fifth is the still picture that
// paintClanEffect2 picks by its own literals, so both places must change together.
std::optional<std::array<int, 5>> Char::gloveClanFrames() const {
  if (!clanState(statusMe)) return std::nullopt;
  switch (gloveOf(*this)) {
    case 425: return std::array{1687, 1688, 1689, 1690, 1691};
    case 426: return std::array{1682, 1683, 1684, 1685, 1686};
    case 427: return std::array{1677, 1678, 1679, 1680, 1681};
    default: return std::nullopt;
  }
}

namespace {

// One round lasts 13 ticks: the last entry used, f[3], shows for 4 ticks and the others for 3
// each. Tick 34 gives 34 % 13 = 8, hence f[1]. paintClanEffect repeats these thresholds.
int clanFrame(const std::array<int, 5>& f) {
  const int t = GameCanvas::st().gameTick % 13;
  return t >= 10 ? f[0] : t >= 7 ? f[1] : t >= 4 ? f[2] : f[3];
}

}  // namespace

void Char::paintClanEffect(mGraphics& g, int x, int y) const {
  const auto f = gloveClanFrames();
  if (!f) return;
  // Each position shows its own frame of the rhythm.
  const int t = GameCanvas::st().gameTick % 13;
  if (t >= 10)
    SmallImage::drawSmallImage(g, (*f)[0], x, y, 0, Graphics::kBottomCentre);
  else if (t >= 7)
    SmallImage::drawSmallImage(g, (*f)[1], x, y + 2, 0, Graphics::kBottomCentre);
  else if (t >= 4)
    SmallImage::drawSmallImage(g, (*f)[2], x - 2, y + 1, 0, Graphics::kBottomCentre);
  else
    SmallImage::drawSmallImage(g, (*f)[3], x - 2, y, 0, Graphics::kBottomCentre);
}

void Char::paintClanEffect2(mGraphics& g, int x, int y) const {
  if (!clanState(statusMe)) return;
  const int glv = gloveOf(*this);
  const int id = glv == 425 ? 1691 : glv == 426 ? 1686 : glv == 427 ? 1681 : -1;
  if (id >= 0) SmallImage::drawSmallImage(g, id, x - 2, y, 0, Graphics::kBottomCentre);
}

void Char::paintRunningClanEffect(mGraphics& g, int x, int y) const {
  const auto f = gloveClanFrames();
  if (!f) return;
  SmallImage::drawSmallImage(g, clanFrame(*f), x, y, cdir == 1 ? 6 : 5,
                             cdir == -1 ? Graphics::kBottomRight : Graphics::kBottomLeft);
}

// Drawn at cx, cy, unlike the older mounts in paintBody, which are left at lcx, lcy.
void Char::paintNewMount(mGraphics& g) const {
  const auto& rows = need(frameMount, "mount frames");
  SmallImage::drawSmallImage(g, at(at(rows, mountRow), mountFrame), cx, cy,
                             charpaint::mirror(*this), Graphics::kBottomCentre);
}

// Whatever was drawn before the exception stays on the screen, and counters already advanced keep
// their new values.
void Char::tryPaintBody(mGraphics& g) {
  try {
    paintBody(g);
  } catch (const std::exception&) {
    // Ends the body for this frame; the other layers go on.
  }
}

// Paints from back to front, so the order of the calls decides what covers what. It also changes
// state: set counters, tickCoat, the riding flags and head. A second call within the same tick
// would advance the animations twice.
void Char::paintBody(mGraphics& g) {
  using namespace charpaint;
  const int tick = GameCanvas::st().gameTick;
  const int64_t now = Clock::now();
  const int t = mirror(*this), d = sign(*this);
  // A. Costumes and their set counters.
  auto eW = getPartEffect(ID_WEA_PONE, false);
  // Weapon sets change every 3 ticks, twice as often as the other 30-frame costumes. The
  // ID_SUSANO, ID_BODY_ANIM and ID_FORM_ANIM layers have no counter here; their frame fields are
  // only read.
  if (eW && tick % 3 == 0) advanceSet(weaponCostumeSet, *eW);
  auto eT = getPartEffect(ID_Bien_Hinh, false);
  if (eT && tick % 6 == 0) advanceSet(transformSet, *eT);
  auto eM = getPartEffect(ID_MAT_NA, false);
  if (eM && tick % 6 == 0) advanceSet(maskSet, *eM);
  auto eS = getPartEffect(ID_SUSANO, false), eP = getPartEffect(ID_BODY_ANIM, false),
       eO = getPartEffect(ID_FORM_ANIM, false);
  auto eL = getPartEffect(ID_LEG, false);
  if (eL && tick % 6 == 0) advanceSet(legCostumeSet, *eL);
  // A time still in the future means the attack pause is running. It takes the character off the
  // wolf or moto; the moto is marked as left behind, so the on-foot branch below still draws it.
  // isNewMount is not touched.
  if (getLastTimeUseSkill > now) {
    if (isWolf) {
      isWolf = false;
      attackRecentTime = now;
      ServerEffect::playOn(60, gIPtr(), 1);
    }
    if (isMoto) {
      isMoto = false;
      isMotoBehind = true;
    }
  }
  std::shared_ptr<DataSkillEff> eH;
  if (now > getLastTimeUseSkill) eH = getPartEffect(ID_HORSE, true);
  if (eH && eH->isLoadData && tick % 10 == 0) {
    const int length = eH->riderDy ? static_cast<int>(eH->riderDy->size()) : 0;
    if (length == 0) return;
    // A horse set is as long as its riderDy table, not 30 frames: 24 frames with 6 entries make 4
    // sets.
    const int sets = std::max(1, eH->Frame.size() / length);
    horseSet = static_cast<int8_t>((horseSet + 1) % sets);
  }
  auto eB = getPartEffect(ID_Body, false);
  if (eB && tick % 6 == 0) advanceSet(bodyCostumeSet, *eB);
  auto eH2 = getPartEffect(ID_HAIR, false);
  if (eH2 && tick % 6 == 0) advanceSet(hairCostumeSet, *eH2);
  auto eC = getPartEffect(ID_PP, false);
  if (eC && tick % 6 == 0) advanceSet(capeSet, *eC);

  // B. Parts.
  // The slot's part table holds the parts for the paint.
  const auto& parts = GameScr::st().parts;
  // These raw pointers are borrowed from the part table, which must keep its parts until the paint
  // ends.
  const Part* h = at(parts, head).get();
  const Part* l = at(parts, leg).get();
  const Part* b = at(parts, body).get();
  const Part* w = at(parts, wp).get();
  // A weapon costume replaces the plain weapon part; the on-foot branch skips a null one.
  if (eW) w = nullptr;
  if (!arrItemBody.empty()) {
    if (arrItemBody.size() < 12) return;
    if (const auto& item = arrItemBody[11]) {
      // The item in slot 11 overrides the head, and the choice is written to the field, so it
      // outlasts this paint.
      head = need(item->template_, "item template").part;
      h = at(parts, head).get();
    }
  }
  if (!h) return;
  auto& pictures = SmallImage::st();
  // Only the local pointer falls back to the default head; the head field stays, so the real one
  // returns once its icons are there.
  if (!wholePart(pictures, *h)) h = getDefaultHead(cgender).get();
  if (!h) return;

  // C. Class coat.
  const PartImage& face = need(at(h->pi, at(at(CharInfo, cf), 0)[0]), "head image");
  // A head image with an id below 5 suppresses the coat, even when one is worn.
  const auto k = face.id >= 5 ? getClassCoat() : std::nullopt;
  if (k) {
    const bool step = ((statusMe == 1 || statusMe == 6) && tick % 10 == 0) ||
                      ((statusMe == 2 || statusMe == 10) && tick % 2 == 0) ||
                      ((statusMe == 3 || statusMe == 4) && tick % 3 == 0);
    // The short circuit matters: tickCoat grows only on a step. It runs 0 to 3 and wraps, which
    // fits every coat because all have four pictures.
    if (step && ++tickCoat > static_cast<int>(k->size()) - 1) tickCoat = 0;
  }

  // D. Dead.
  if (statusMe == 14) {
    // The counters above have already moved on, but no costume or body part is drawn in this
    // state, just the mount, picture 1040 and the lock mark.
    if (isHaveNewMount()) {
      paintNewMount(g);
    } else if (isHaveMoto()) {
      const int tmpl = mountTemplate(*this), grade = mount(*this).sys;
      if (tmpl == 485)
        SmallImage::drawSmallImage(g, grade < 2 ? 1800 : 2063, lcx, lcy, 2,
                                   Graphics::kBottomCentre);
      if (tmpl == 524)
        SmallImage::drawSmallImage(g, grade < 2 ? 2064 : 2068, lcx, lcy, 2,
                                   Graphics::kBottomCentre);
    }
    SmallImage::drawSmallImage(g, 1040, cx, cy, 0, Graphics::kBottomCentre);
    if (isLockAttack) SmallImage::drawSmallImage(g, 290, cx, cy, 0, Graphics::kBottomCentre);
    return;
  }
  // E. Invisible.
  if (isInvisible) {
    // Other characters get no marker here. The own one blinks: 1196 shows for one tick in 50, such
    // as tick 98, and 1195 for the rest.
    if (me)
      SmallImage::drawSmallImage(g, tick % 50 == 48 ? 1196 : 1195, cx, cy - 18, 0,
                                 Graphics::kCentre);
    if (isLockAttack) SmallImage::drawSmallImage(g, 290, cx, cy, 0, Graphics::kBottomCentre);
    return;
  }
  // F. Back layers.
  if (eS) eS->paintPartBack(g, cx, cy - seatHeight(), t, susanoFrame);
  if (eW) paintWeaponBack(g, cx, cy, 2, eW);
  // Both halves of this costume are painted here, so the parts drawn later cover even its front.
  if (eT) {
    eT->paintPartBack(g, cx, cy, t, transformFrame());
    eT->paintPartFront(g, cx, cy, t, transformFrame());
  }
  // The horse takes the opposite flip value from the body: 2 where the body uses 0, and 0 where it
  // uses 2.
  if (eH) eH->paintPartBack(g, cx, cy, 2 - t, horseFrameIndex());
  if (eP) eP->paintPartBack(g, cx, cy - seatHeight(), t, bodyAnimFrame);
  if (eO) eO->paintPartBack(g, cx, cy - seatHeight(), 0, formAnimFrame);
  paintCapeBack(g);

  // G. Mount dispatch.
  const bool anyCostume = eC || eB || eH2 || eW || eM;
  // The first flag that is set wins, so moto comes before wolf and wolf before the new mount.
  if (isMoto) {
    paintMotoRide(g, *h, anyCostume);
  } else if (isWolf) {
    paintWolfRide(g, w, *h, anyCostume);
  } else if (isNewMount) {
    paintNewMountRider(g, w, *h, k);
    // This branch returns before the shared front layers and paints its own, so a change to their
    // order has to be made in both places.
    if (eS) eS->paintPartFront(g, cx, cy - seatHeight(), t, susanoFrame);
    paintCapeFront(g);
    if (eO) eO->paintPartFront(g, cx, cy - seatHeight(), 0, formAnimFrame);
    if (eP) eP->paintPartFront(g, cx, cy - seatHeight(), t, bodyAnimFrame);
    if (eW) paintWeaponFront(g, cx, cy, 2, eW);
    return;
  } else {
    if (isMotoBehind) {
      if (isHaveNewMount()) {
        paintNewMount(g);
      } else {
        // Template 524 uses other pictures here than in the dead state, 2067 and 2071 instead of
        // 2064 and 2068; template 485 uses the same ones in both.
        const int tmpl = mountTemplate(*this), grade = mount(*this).sys;
        if (tmpl == 485)
          SmallImage::drawSmallImage(g, grade < 2 ? 1800 : 2063, lcx, lcy, 2,
                                     Graphics::kBottomCentre);
        if (tmpl == 524)
          SmallImage::drawSmallImage(g, grade < 2 ? 2067 : 2071, lcx, lcy, 2,
                                     Graphics::kBottomCentre);
      }
    }
    // H. On foot.
    const int bx = cx + dxnewhorse, by = cy - dynewhhorse;
    // The coat hangs 7 pixels behind the back: x 93 for bx 100 when d is 1, and 107 when it is -1.
    // A cape costume hides it.
    if (k && !eC)
      SmallImage::drawSmallImage(g, at(*k, tickCoat), bx - 7 * d, by - 18, t, Graphics::kTopCentre);
    if (w) placePart(pictures, g, *this, 3, *w, bx, by);
    // A horse costume hides the legs. They stay at cx, cy, while the upper body moves with the
    // horse offsets in bx, by.
    if (!eH) {
      if (eL) {
        eL->paintPartBack(g, cx, cy, t, legCostumeFrame());
        eL->paintPartFront(g, cx, cy, t, legCostumeFrame());
      } else {
        placePart(pictures, g, *this, 1, need(l, "leg part"), cx, cy);
      }
    }
    // Drawn before head and body, so they cover this effect; its counterpart on the other side
    // comes after them and lies on top.
    if (statusMe != 2) paintClanEffect(g, cx + 7 * d, cy - 2 - seatHeight());
    const bool standing = statusMe == 1 || statusMe == 6;
    auto paintHead = [&] {
      if (eH2) {
        eH2->paintPartBack(g, bx, by, t, hairCostumeFrame());
        eH2->paintPartFront(g, bx, by, t, hairCostumeFrame());
      } else {
        placePart(pictures, g, *this, 0, *h, bx, by);
      }
    };
    // The body covers the head while moving, but in states 1 and 6 the head is painted last and
    // covers the body.
    if (!standing) paintHead();
    if (eB) {
      eB->paintPartBack(g, bx, by, t, bodyCostumeFrame());
      eB->paintPartFront(g, bx, by, t, bodyCostumeFrame());
    } else {
      placePart(pictures, g, *this, 2, need(b, "body part"), bx, by);
    }
    if (standing) paintHead();
    if (eM) {
      eM->paintPartBack(g, bx, by, t, maskFrame());
      eM->paintPartFront(g, bx, by, t, maskFrame());
    }
    if (statusMe == 2) {
      paintRunningClanEffect(g, cx - 14 * d, cy - 2 - seatHeight());
      paintClanEffect2(g, cx + 7 * d, cy - 2 - seatHeight());
    } else {
      paintClanEffect(g, cx - 7 * d, cy - 2 - seatHeight());
      paintClanEffect2(g, cx + 11 * d, cy - 2 - seatHeight());
    }
  }
  // I. Front layers.
  if (eH) eH->paintPartFront(g, cx, cy, 2 - t, horseFrameIndex());
  if (eS) eS->paintPartFront(g, cx, cy - seatHeight(), t, susanoFrame);
  paintCapeFront(g);
  if (eO) eO->paintPartFront(g, cx, cy - seatHeight(), 0, formAnimFrame);
  if (eP) eP->paintPartFront(g, cx, cy - seatHeight(), t, bodyAnimFrame);
  if (eW) paintWeaponFront(g, cx, cy, 2, eW);
  if (isLockAttack) SmallImage::drawSmallImage(g, 290, cx, cy, 0, Graphics::kBottomCentre);
}

}  // namespace qel
