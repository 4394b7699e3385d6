// The costume painters, the frame pickers, the mount offsets and the rider on a new-type mount.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/Graphics.h"
#include "world/Char.h"
#include "world/CharPaint.h"
#include "world/CharPartInfo.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"
#include "world/Part.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// In states 1 and 6 the pickers below take the set's own frame cf even while riding, and the
// layers bob only then.
bool standing(const Char& c) {
  return c.statusMe == 1 || c.statusMe == 6;
}

// ID_HORSE is left out on purpose of this test: pickFrame adds it through horseRides, and
// seatHeight looks at the horse first.
bool rides(const Char& c) {
  return c.isMoto || c.isWolf || c.isNewMount;
}

// A costume's frame: the set's frame cf, or the riding step's run frame while riding and moving.
int pickFrame(const Char& c, int set, int step, bool horseRides) {
  // Each set owns a block of 30 frames, so set 2 with cf 4 gives frame 64.
  const int base = set * 30;
  const bool riding = rides(c) || (horseRides && c.ID_HORSE >= 0);
  if (!riding || standing(c)) return base + c.cf;
  return base + at(c.fRun_PP, step);
}

// Height of a small image of the atlas.
int atlasHeight(int id) {
  return at(need(SmallImage::st().smallImg, "atlas"), id)[4];
}

}  // namespace

// Passing true counts a horse as riding, as the leg and cape pickers do; the mask, weapon, body
// and hair pickers pass false and stay on cf when ID_HORSE is the only mount.
int Char::transformFrame() const {
  return pickFrame(*this, transformSet, fBienhinh, true);
}
int Char::legCostumeFrame() const {
  return pickFrame(*this, legCostumeSet, fLeg, true);
}
int Char::maskFrame() const {
  return pickFrame(*this, maskSet, fMatNa, false);
}
int Char::weaponCostumeFrame() const {
  return pickFrame(*this, weaponCostumeSet, fWeapone, false);
}
int Char::bodyCostumeFrame() const {
  return pickFrame(*this, bodyCostumeSet, fBody, false);
}
int Char::hairCostumeFrame() const {
  return pickFrame(*this, hairCostumeSet, fHair, false);
}
int Char::capeFrame() const {
  return pickFrame(*this, capeSet, fPP, true);
}

// isMoto is tested before the mount is looked up, so a character without a motorbike gets an empty
// result here. Template 485 has flames from sys 3 on.
std::optional<std::array<int, 3>> Char::motoFlameFrames() const {
  if (!isMoto) return std::nullopt;
  const Item& m = charpaint::mount(*this);
  if (charpaint::mountTemplate(*this) == 485 && m.sys >= 3) return std::array{2094, 2095, 2096};
  return std::nullopt;
}

// Later tests overwrite earlier ones, so a new mount wins over a motorbike and that over a wolf.
// On 485 the shift is -4 with sign 1 and 4 with sign -1; with none of the three flags it is 0.
int Char::costumeMountDx() const {
  const int d = charpaint::sign(*this);
  int r = 0;
  if (isWolf) r = -3 * d;
  if (isMoto) r = (charpaint::mountTemplate(*this) == 485 ? -4 : -7) * d;
  if (isNewMount) r = -d;
  return r;
}

// Callers subtract this from y, so a larger value draws higher. A wolf adds nothing, and state 3
// on a new mount gives 4 instead of 2.
int Char::costumeMountLift() const {
  int r = 0;
  if (isMoto) r = charpaint::mountTemplate(*this) == 485 ? 4 : 6;
  if (isNewMount) r = statusMe == 3 ? 4 : 2;
  return r;
}

// A horse with loaded data gives a height that follows its current frame. Until that data is
// loaded the result falls back to 12 or 0 by the mount flags.
int Char::seatHeight() {
  if (ID_HORSE >= 0)
    if (auto e = getPartEffect(ID_HORSE, true); e && e->isLoadData)
      return e->riderDy0 + at(e->riderDy.value(), horseFrameIndex());
  return rides(*this) ? 12 : 0;
}

// The painters here use this image only for its height, to place the body and coat above the legs;
// changing an id moves those pictures.
int Char::mountedLegImage() const {
  if (auto info = CharPartInfo::st().headJumpTable.get(std::to_string(leg))) return info->imageId;
  switch (leg) {
    case 4: return 58;
    case 6: return 86;
    case 8: return 114;
    case 9: return 123;
    case 17: return 353;
    case 19: return 379;
    case 21: return 405;
    case 30: return 484;
    case 33: return 518;
    case 35: return 544;
    case 37: return 571;
    case 39: return 810;
    case 43: return 982;
    case 95: return 1156;
    case 142: return 1360;
    case 155: return 1494;
    case 157: return 1519;
    default: return 26;
  }
}

namespace {

// The weapon costume's layer: the bottom list, else the top one.
void weaponLayer(Char& c, mGraphics& g, int x, int y, DataSkillEff& e, bool top) {
  const int t = charpaint::mirror(c);
  const bool stand = standing(c);
  // Frame 1 moves the layer down 2 pixels; frame 0 and any cf from 2 on leave it in place.
  const int bob = stand && c.cf < 2 ? 2 * c.cf : 0;
  int px = 0, py = 0, f = c.weaponCostumeFrame();
  if (c.isNewMount) {
    const int d = stand && c.cf < 2 ? c.cf : 0;
    px = x + 2 * charpaint::sign(c) + c.costumeMountDx();
    py = y + d - c.seatHeight() + c.mountPhase - c.costumeMountLift();
    // Away from states 1 and 6 the run frame is dropped for frame 5 of the set, so set 2 shows
    // frame 65.
    if (!stand) f = c.weaponCostumeSet * 30 + 5;
  } else if (c.isWolf || c.isMoto) {
    px = x + c.costumeMountDx();
    py = y + bob - c.seatHeight() - c.costumeMountLift();
    if (!stand) f = c.weaponCostumeSet * 30 + 5;
  } else if (c.ID_HORSE >= 0) {
    px = x + c.costumeMountDx() + c.dxnewhorse;
    // This branch is reached with all three mount flags false, so the costume offsets are 0 and
    // the horse's own dxnewhorse and seat height decide the place.
    py = y - c.costumeMountLift() - c.seatHeight();
  } else {
    px = x + c.costumeMountDx();
    py = y - c.costumeMountLift();
  }
  if (top)
    e.paintPartFront(g, px, py, t, f);
  else
    e.paintPartBack(g, px, py, t, f);
}

}  // namespace

// The unnamed int is ignored in both weapon painters. Each works out point and frame anew, so back
// and front line up only if the character's state does not change between the two calls.
void Char::paintWeaponBack(mGraphics& g, int x, int y, int,
                           const std::shared_ptr<DataSkillEff>& e) {
  if (e) weaponLayer(*this, g, x, y, *e, false);
}

void Char::paintWeaponFront(mGraphics& g, int x, int y, int,
                            const std::shared_ptr<DataSkillEff>& e) {
  if (e) weaponLayer(*this, g, x, y, *e, true);
}

namespace {

// The cape's layer at the position of the mount ridden; nothing on an unknown mount.
void capeLayer(Char& c, mGraphics& g, bool top) {
  auto e = Char::getPartEffect(c.ID_PP, false);
  if (!e) return;
  const int d = charpaint::sign(c);
  const bool low = standing(c) && c.cf < 2;
  int x = 0, y = 0;
  if (c.isMoto) {
    const int bob = low ? 2 * c.cf : 0;
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl == 485) {
      x = c.cx + c.costumeMountDx();
      // With sign 1, cf 1 and the character standing at 100, 200 the cape lands at x 100 - 4 = 96
      // and y 200 + 2 - 9 - 4 = 189.
      y = c.cy + bob - 9 - c.costumeMountLift();
    } else if (tmpl == 524) {
      x = c.cx - 2 * d + c.costumeMountDx();
      y = c.cy + bob - 12 - c.costumeMountLift();
    } else {
      return;
    }
  } else if (c.isWolf) {
    const int bob = low ? 2 * c.cf : 0;
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl != 523 && tmpl != 443) return;
    x = c.cx - 2 * d + c.costumeMountDx();
    y = c.cy + bob - 15 - c.costumeMountLift();
  } else if (c.isNewMount) {
    const int bob = low ? c.cf : 0;
    x = c.cx + 4 * d + c.costumeMountDx();
    y = c.cy + c.mountPhase + bob - 18 - c.costumeMountLift();
  } else {
    x = c.cx + c.dxnewhorse + c.costumeMountDx();
    y = c.cy - c.dynewhhorse - c.costumeMountLift();
  }
  const int t = charpaint::mirror(c), f = c.capeFrame();
  if (top)
    e->paintPartFront(g, x, y, t, f);
  else
    e->paintPartBack(g, x, y, t, f);
}

// Body, hair or mask costume, both layers.
void costumeBoth(Char& c, mGraphics& g, const std::shared_ptr<DataSkillEff>& e, int x, int y, int k,
                 int frameStanding, int set, bool mask) {
  if (!e) return;
  const bool stand = standing(c);
  // k is the bob in pixels per frame: paintRider passes 2, the new-mount rider 1.
  const int bob = stand && c.cf < 2 ? k * c.cf : 0;
  const int t = charpaint::mirror(c);
  int px = x + c.costumeMountDx();
  int py = y + bob - c.costumeMountLift();
  // On these two wolves the mask replaces the common x offset with its own, and cgender 1 is
  // raised 3 more pixels when not standing.
  if (mask && c.isWolf) {
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl == 523 || tmpl == 443) {
      px = x + (stand ? 0 : -2);
      py = y + bob - c.costumeMountLift() - (!stand && c.cgender == 1 ? 3 : 0);
    }
  }
  // The picker's result counts only while standing; otherwise pose 5 of the set is used, frame 35
  // for set 1.
  const int f = stand ? frameStanding : set * 30 + 5;
  e->paintPartBack(g, px, py, t, f);
  e->paintPartFront(g, px, py, t, f);
}

}  // namespace

void Char::paintCapeBack(mGraphics& g) {
  capeLayer(*this, g, false);
}
void Char::paintCapeFront(mGraphics& g) {
  capeLayer(*this, g, true);
}

void Char::paintBodyCostume(mGraphics& g, int x, int y, int k) {
  costumeBoth(*this, g, getPartEffect(ID_Body, false), x, y, k, bodyCostumeFrame(), bodyCostumeSet,
              false);
}

void Char::paintHairCostume(mGraphics& g, int x, int y, int k) {
  costumeBoth(*this, g, getPartEffect(ID_HAIR, false), x, y, k, hairCostumeFrame(), hairCostumeSet,
              false);
}

void Char::paintMaskCostume(mGraphics& g, int x, int y, int k) {
  // paintRider calls this without looking at the id, so the test for a missing mask has to stay
  // here.
  if (ID_MAT_NA < 0) return;
  costumeBoth(*this, g, getPartEffect(ID_MAT_NA, false), x, y, k, maskFrame(), maskSet, true);
}

void Char::paintNewMountRider(mGraphics& g, const Part* weapon, const Part& headPart,
                              const std::optional<std::array<int, 4>>& coatFrames) {
  const int t = charpaint::mirror(*this), d = charpaint::sign(*this);
  if (weapon) {
    const auto& e = at(at(CharInfo, cf), 3);
    const PartImage& p = need(at(weapon->pi, e[0]), "weapon image");
    // The anchor changes corner with the facing, so that the mirrored picture extends to the other
    // side of the same point.
    SmallImage::drawSmallImage(g, p.id, cx + d * (e[1] + p.dx), cy - e[2] + p.dy + mountPhase - 10,
                               t, d == 1 ? Graphics::kTopLeft : Graphics::kTopRight);
  }
  // The coat is drawn only without a cape effect, and before the mount so that the mount covers
  // it.
  if (coatFrames && ID_PP == -1) {
    const int h = atlasHeight(mountedLegImage());
    SmallImage::drawSmallImage(g, at(*coatFrames, tickCoat),
                               cx + riderShiftX + d * (bodyMountDx - 7),
                               cy - h + bodyMountDy + mountPhase - 19, t, Graphics::kTopCentre);
  }
  paintNewMount(g);
  const int s = 4 * d;
  if (ID_Body >= 0) {
    paintBodyCostume(g, cx + s + costumeMountDx(), cy + mountPhase - 18 - costumeMountLift(), 1);
  } else {
    // mountedBodyImage also sets bodyMountDx and bodyMountDy. Its result is stored first because
    // C++ does not fix the order in which arguments are evaluated; called inside the draw call,
    // old offsets could be used.
    const int i = mountedBodyImage();
    const int h = atlasHeight(mountedLegImage());
    SmallImage::drawSmallImage(g, i, cx + riderShiftX + d * bodyMountDx,
                               cy - h + bodyMountDy + mountPhase - 9, t, Graphics::kBottomCentre);
  }
  if (ID_HAIR >= 0) {
    paintHairCostume(g, cx + s + costumeMountDx(), cy + mountPhase - 18 - costumeMountLift(), 1);
  } else {
    // The same order holds for the head: this call fills headMountDx and headMountDy for the draw
    // below.
    const int i = mountedHeadImage();
    // Row 0 is used rather than row cf, so the head does not follow the body's animation;
    // mountPhase alone moves it with the mount. The part's picture supplies just its dy.
    const auto& e = at(at(CharInfo, 0), 0);
    const PartImage& p = need(at(headPart.pi, e[0]), "head image");
    SmallImage::drawSmallImage(g, i, cx + riderShiftX + d * headMountDx,
                               cy - e[2] + p.dy + headMountDy + mountPhase - 12, t,
                               Graphics::kTopCentre);
  }
  if (ID_MAT_NA >= 0)
    paintMaskCostume(g, cx + s + costumeMountDx(), cy + mountPhase - 18 - costumeMountLift(), 1);
}

}  // namespace qel
