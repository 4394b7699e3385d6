// The costume painters, the frame pickers, the mount offsets and the rider on a new-type mount.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/SmallImage.h"
#include "world/Char.h"
#include "world/CharPaint.h"
#include "world/CharPartInfo.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"
#include "world/Part.h"

namespace qel {

namespace {

bool standing(const Char& c) {
  return c.statusMe == 1 || c.statusMe == 6;
}

bool rides(const Char& c) {
  return c.isMoto || c.isWolf || c.isNewMount;
}

// A costume's frame: the set's frame cf, or the riding step's run frame while riding and moving.
int pickFrame(const Char& c, int set, int step, bool horseRides) {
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

int Char::gameBX() const { return pickFrame(*this, gameMC, fBienhinh, true); }
int Char::gameBY() const { return pickFrame(*this, gameMI, fLeg, true); }
int Char::gameBZ() const { return pickFrame(*this, gameMA, fMatNa, false); }
int Char::gameCA() const { return pickFrame(*this, gameME, fWeapone, false); }
int Char::gameCB() const { return pickFrame(*this, gameMK, fBody, false); }
int Char::gameCC() const { return pickFrame(*this, gameMM, fHair, false); }
int Char::gameCD() const { return pickFrame(*this, gameMT, fPP, true); }

std::optional<std::array<int, 3>> Char::gameBT() const {
  if (!isMoto) return std::nullopt;
  const Item& m = charpaint::mount(*this);
  if (charpaint::mountTemplate(*this) == 485 && m.sys >= 3) return std::array{2094, 2095, 2096};
  return std::nullopt;
}

int Char::gameCF() const {
  const int d = charpaint::sign(*this);
  int r = 0;
  if (isWolf) r = -3 * d;
  if (isMoto) r = (charpaint::mountTemplate(*this) == 485 ? -4 : -7) * d;
  if (isNewMount) r = -d;
  return r;
}

int Char::gameCE() const {
  int r = 0;
  if (isMoto) r = charpaint::mountTemplate(*this) == 485 ? 4 : 6;
  if (isNewMount) r = statusMe == 3 ? 4 : 2;
  return r;
}

int Char::gameCG() {
  if (ID_HORSE >= 0)
    if (auto e = gameAA(ID_HORSE, true); e && e->isLoadData)
      return e->riderDy0 + at(e->riderDy.value(), gameBW());
  return rides(*this) ? 12 : 0;
}

int Char::gameCH() const {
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
  const int bob = stand && c.cf < 2 ? 2 * c.cf : 0;
  int px = 0, py = 0, f = c.gameCA();
  if (c.isNewMount) {
    const int d = stand && c.cf < 2 ? c.cf : 0;
    px = x + 2 * charpaint::sign(c) + c.gameCF();
    py = y + d - c.gameCG() + c.mountPhase - c.gameCE();
    if (!stand) f = c.gameME * 30 + 5;
  } else if (c.isWolf || c.isMoto) {
    px = x + c.gameCF();
    py = y + bob - c.gameCG() - c.gameCE();
    if (!stand) f = c.gameME * 30 + 5;
  } else if (c.ID_HORSE >= 0) {
    px = x + c.gameCF() + c.dxnewhorse;
    py = y - c.gameCE() - c.gameCG();
  } else {
    px = x + c.gameCF();
    py = y - c.gameCE();
  }
  if (top)
    e.gameAB(g, px, py, t, f);
  else
    e.gameAA(g, px, py, t, f);
}

}  // namespace

void Char::gameAA(mGraphics& g, int x, int y, int, const std::shared_ptr<DataSkillEff>& e) {
  if (e) weaponLayer(*this, g, x, y, *e, false);
}

void Char::gameAB(mGraphics& g, int x, int y, int, const std::shared_ptr<DataSkillEff>& e) {
  if (e) weaponLayer(*this, g, x, y, *e, true);
}

namespace {

// The cape's layer at the position of the mount ridden; nothing on an unknown mount.
void capeLayer(Char& c, mGraphics& g, bool top) {
  auto e = Char::gameAA(c.ID_PP, false);
  if (!e) return;
  const int d = charpaint::sign(c);
  const bool low = standing(c) && c.cf < 2;
  int x = 0, y = 0;
  if (c.isMoto) {
    const int bob = low ? 2 * c.cf : 0;
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl == 485) {
      x = c.cx + c.gameCF();
      y = c.cy + bob - 9 - c.gameCE();
    } else if (tmpl == 524) {
      x = c.cx - 2 * d + c.gameCF();
      y = c.cy + bob - 12 - c.gameCE();
    } else {
      return;
    }
  } else if (c.isWolf) {
    const int bob = low ? 2 * c.cf : 0;
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl != 523 && tmpl != 443) return;
    x = c.cx - 2 * d + c.gameCF();
    y = c.cy + bob - 15 - c.gameCE();
  } else if (c.isNewMount) {
    const int bob = low ? c.cf : 0;
    x = c.cx + 4 * d + c.gameCF();
    y = c.cy + c.mountPhase + bob - 18 - c.gameCE();
  } else {
    x = c.cx + c.dxnewhorse + c.gameCF();
    y = c.cy - c.dynewhhorse - c.gameCE();
  }
  const int t = charpaint::mirror(c), f = c.gameCD();
  if (top)
    e->gameAB(g, x, y, t, f);
  else
    e->gameAA(g, x, y, t, f);
}

// Body, hair or mask costume, both layers.
void costumeBoth(Char& c, mGraphics& g, const std::shared_ptr<DataSkillEff>& e, int x, int y, int k,
                 int frameStanding, int set, bool mask) {
  if (!e) return;
  const bool stand = standing(c);
  const int bob = stand && c.cf < 2 ? k * c.cf : 0;
  const int t = charpaint::mirror(c);
  int px = x + c.gameCF();
  int py = y + bob - c.gameCE();
  if (mask && c.isWolf) {
    const int tmpl = charpaint::mountTemplate(c);
    if (tmpl == 523 || tmpl == 443) {
      px = x + (stand ? 0 : -2);
      py = y + bob - c.gameCE() - (!stand && c.cgender == 1 ? 3 : 0);
    }
  }
  const int f = stand ? frameStanding : set * 30 + 5;
  e->gameAA(g, px, py, t, f);
  e->gameAB(g, px, py, t, f);
}

}  // namespace

void Char::gameAD(mGraphics& g) { capeLayer(*this, g, false); }
void Char::gameAE(mGraphics& g) { capeLayer(*this, g, true); }

void Char::gameAK(mGraphics& g, int x, int y, int k) {
  costumeBoth(*this, g, gameAA(ID_Body, false), x, y, k, gameCB(), gameMK, false);
}

void Char::gameAL(mGraphics& g, int x, int y, int k) {
  costumeBoth(*this, g, gameAA(ID_HAIR, false), x, y, k, gameCC(), gameMM, false);
}

void Char::gameAM(mGraphics& g, int x, int y, int k) {
  if (ID_MAT_NA < 0) return;
  costumeBoth(*this, g, gameAA(ID_MAT_NA, false), x, y, k, gameBZ(), gameMA, true);
}

void Char::gameAA(mGraphics& g, const std::shared_ptr<Part>& weapon,
                  const std::shared_ptr<Part>& headPart,
                  const std::optional<std::array<int, 4>>& coatFrames) {
  const int t = charpaint::mirror(*this), d = charpaint::sign(*this);
  if (weapon) {
    const auto& e = at(at(CharInfo, cf), 3);
    const PartImage& p = need(at(weapon->pi, e[0]), "weapon image");
    SmallImage::drawSmallImage(g, p.id, cx + d * (e[1] + p.dx), cy - e[2] + p.dy + mountPhase - 10,
                               t, d == 1 ? 0 : 24);
  }
  if (coatFrames && ID_PP == -1) {
    const int h = atlasHeight(gameCH());
    SmallImage::drawSmallImage(g, at(*coatFrames, tickCoat),
                               cx + riderShiftX + d * (bodyMountDx - 7),
                               cy - h + bodyMountDy + mountPhase - 19, t, 17);
  }
  gameAG(g);
  const int s = 4 * d;
  if (ID_Body >= 0) {
    gameAK(g, cx + s + gameCF(), cy + mountPhase - 18 - gameCE(), 1);
  } else {
    const int i = gameCI();
    const int h = atlasHeight(gameCH());
    SmallImage::drawSmallImage(g, i, cx + riderShiftX + d * bodyMountDx,
                               cy - h + bodyMountDy + mountPhase - 9, t, 33);
  }
  if (ID_HAIR >= 0) {
    gameAL(g, cx + s + gameCF(), cy + mountPhase - 18 - gameCE(), 1);
  } else {
    const int i = gameCJ();
    const auto& e = at(at(CharInfo, 0), 0);
    const PartImage& p = need(at(need(headPart, "head part").pi, e[0]), "head image");
    SmallImage::drawSmallImage(g, i, cx + riderShiftX + d * headMountDx,
                               cy - e[2] + p.dy + headMountDy + mountPhase - 12, t, 17);
  }
  if (ID_MAT_NA >= 0) gameAM(g, cx + s + gameCF(), cy + mountPhase - 18 - gameCE(), 1);
}

}  // namespace qel
