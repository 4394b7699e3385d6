// Appearance steps of the per-frame update: part animations and costume frames, pets, the
// blink countdown, mount vitality and trails, the costume horse and the new-type mount's frames.
#include <algorithm>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "world/Char.h"
#include "world/Char_motion.h"
#include "world/DataSkillEff.h"
#include "world/Domsang.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel {

using motion::cellSize;

namespace {

// The horse animation's sequence for a movement state; none when it has no such sequence.
const Bytes* poseSequence(const DataSkillEff& d, int statusMe) {
  const std::optional<Bytes>* seq = &d.standFrames;
  if (statusMe == 2 || statusMe == 10)
    seq = &d.runFrames;
  else if (statusMe == 3)
    seq = &d.jumpFrames;
  else if (statusMe == 4)
    seq = &d.fallFrames;
  // The pointer looks into d itself, so it stays usable only while the caller holds the part
  // effect it came from.
  return *seq ? &**seq : nullptr;
}

// Element i of an optional byte table, when there is one.
std::optional<int> entry(const std::optional<Bytes>& table, int i) {
  // The index comes from horseFrameIndex, which can return a negative value, so both ends are
  // tested before the cast to size_t.
  if (!table || i < 0 || i >= static_cast<int>(table->size())) return std::nullopt;
  return (*table)[static_cast<size_t>(i)];
}

}  // namespace

std::shared_ptr<Item> Char::mountItem() const {
  return arrItemMounts.size() > 4 ? arrItemMounts[4] : nullptr;
}

// Locking the weak pointer yields null instead of throwing when no shared_ptr owns the character;
// loops is narrowed to 16 bits.
void Char::effectOnMe(int id, int loops) {
  if (GameScr::efsAt(id))
    ServerEffect::playOn(id, weak_from_this().lock(), static_cast<int16_t>(loops));
}

void Char::stepPartAnimations() {
  // Most characters show none of the three.
  if (ID_FORM_ANIM < 0 && ID_BODY_ANIM < 0 && ID_SUSANO < 0) return;
  // The counter and frame are references, so stepping the loop's copy of an Anim still writes the
  // character's own fields.
  struct Anim {
    int16_t id;
    int& counter;
    int& frame;
  };
  for (Anim a : {Anim{ID_FORM_ANIM, formAnimStep, formAnimFrame},
                 Anim{ID_BODY_ANIM, bodyAnimStep, bodyAnimFrame},
                 Anim{ID_SUSANO, susanoStep, susanoFrame}}) {
    if (a.id < 0) continue;
    const auto d = getPartEffect(a.id, false);
    // An animation without frames to show is skipped.
    if (!d || !d->sequence || d->sequence->empty()) continue;
    const int n = static_cast<int>(d->sequence->size());
    // The step comes before the read: with n = 4 a counter at 3 becomes 4 and wraps to 0. The same
    // test catches a counter left beyond the end of a shorter sequence.
    if (++a.counter > n - 1 || a.counter < 0) a.counter = 0;
    a.frame = (*d->sequence)[static_cast<size_t>(a.counter)];
  }
}

void Char::stepCostumeIndex() {
  const auto d = getPartEffect(ID_HORSE, true);
  if (!d || !d->isLoadData || d->Frame.size() == 0 || !d->standFrames || d->standFrames->empty())
    return;
  // Kept inside the stand sequence, which is what it indexes.
  horseStandIndex = (horseStandIndex + 1) % static_cast<int>(d->standFrames->size());
  // The remainder of a negative number is negative or zero in C++, so a negative index restarts at
  // 0.
  if (horseStandIndex < 0) horseStandIndex = 0;
}

void Char::stepEquipmentParts() {
  // A part with a negative id keeps its counter where it stopped; the others cycle from 0 to wrap
  // - 1.
  auto step = [](int16_t id, int& counter, int wrap) {
    if (id >= 0) counter = (counter + 1) % wrap;
  };
  step(ID_MAT_NA, fMatNa, 9);
  step(ID_Bien_Hinh, fBienhinh, 10);
  step(ID_WEA_PONE, fWeapone, 10);
  step(ID_LEG, fLeg, 10);
  step(ID_Body, fBody, 10);
  step(ID_HAIR, fHair, 10);
  step(ID_PP, fPP, 10);
}

// The anchor lies 20 pixels behind the character's back, and a pet in status 3 is left untouched.
// Height follows at once, while x closes a tenth of the gap per call until within 50 pixels, then
// snaps: from x = 0 towards 200 it goes to 20, then 38.
void Char::followBehind(Mob& pet) const {
  if (pet.status == 3) return;
  pet.xFirst = cdir == -1 ? cx + 20 : cx - 20;
  pet.yFirst = cy;
  pet.dir = cdir;
  pet.y = cy - 20;
  const int64_t d = static_cast<int64_t>(pet.xFirst) - pet.x;
  pet.x = d >= -50 && d <= 50 ? pet.xFirst : static_cast<int>(pet.x + d / 10);
}

// The anchor sways with the tick from cx + 18 down to cx - 12 in steps of 6, 60 pixels above the
// character. Each axis moves only when more than 50 pixels off, so a nearby pet holds its place
// instead of snapping as in followBehind. anyState lifts the status 3 exemption.
void Char::hover(Mob& pet, bool anyState) const {
  if (!anyState && pet.status == 3) return;
  pet.xFirst = cx + (3 - GameCanvas::st().gameTick % 6) * 6;
  pet.yFirst = cy - 60;
  const int64_t dx = static_cast<int64_t>(pet.xFirst) - pet.x;
  const int64_t dy = static_cast<int64_t>(pet.yFirst) - pet.y;
  if (dx > 50 || dx < -50) pet.x = static_cast<int>(pet.x + dx / 10);
  if (dy > 50 || dy < -50) pet.y = static_cast<int>(pet.y + dy / 10);
}

void Char::followPets() {
  // A template outside the table counts as none: the pet follows behind.
  auto flyer = [](const std::shared_ptr<MobTemplate>& t) { return t && t->typeFly == 1; };
  if (const auto pet = mobVithu) {
    pet->owner = weak_from_this();
    const auto t = pet->mobTemplate();
    if (flyer(t)) {
      // Within this range the flyer's position is left to its own update.
      if (Mob::distance(pet->x, pet->y, cx, cy) > t->rangeMove + 100) hover(*pet, true);
    } else {
      followBehind(*pet);
    }
    pet->update();
  }
  if (const auto pet = mobMe) {
    const bool fly = flyer(pet->mobTemplate());
    if (pet->templateId >= 236) pet->owner = weak_from_this();
    // Templates 122 and 70 hover whatever their typeFly says.
    if (pet->templateId == 122 || pet->templateId == 70 || fly)
      hover(*pet, false);
    else
      followBehind(*pet);
    pet->update();
  }
}

// Counts down on even ticks only and stops at the next multiple of 30 up to 60: a start of 90 ends
// on reaching 60, after 30 steps.
void Char::stepBlink() {
  if (blinkCountdown <= 0 || GameCanvas::st().gameTick % 2 != 0) return;
  --blinkCountdown;
  if (blinkCountdown == 30 || blinkCountdown == 60) blinkCountdown = 0;
}

// Without a mount, options or an option 66, vitaWolf keeps its previous value.
void Char::readMountVitality() {
  const Item* mount = arrItemMounts.size() > 4 ? arrItemMounts[4].get() : nullptr;
  if (!mount || !mount->options) return;
  // The options read in one operation, the last option 66 winning.
  mount->options->withItems([this](const std::vector<std::shared_ptr<ItemOption>>& options) {
    for (const auto& o : options)
      if (o && o->optionTemplate && o->optionTemplate->id == 66) vitaWolf = o->param;
  });
}

void Char::makeTrails() {
  // This tests the value last stored by readMountVitality, so that must run first for the current
  // mount to count.
  if (isWolf && vitaWolf < 500) isWolf = false;
  // Only the wolf and the motorbike leave trails.
  if (!isWolf && !isMoto) return;
  const auto mount = mountItem();
  // The -1 matches neither id below, so mount is dereferenced only when it exists.
  const int mountId = mount && mount->template_ ? mount->template_->id : -1;
  if (isWolf) {
    if (mountId == 443 && mount->sys >= 2) {
      if (idWolfW[1] == 1737) EffdefautY -= 5;
      const int a = cdir == 1 ? 4 : -4, b = cdir == 1 ? 1 : -1;
      vDomsang.addElement(std::make_shared<Domsang>(EffdefautX + a, EffdefautY, 0));
      vDomsang.addElement(std::make_shared<Domsang>(EffdefautX + b, EffdefautY, 0));
    }
  } else if (isMoto && mountId == 524 && mount->sys >= 2 && (statusMe == 2 || statusMe == 10) &&
             GameCanvas::st().gameTick % 3 == 0) {
    vDomsang.addElement(std::make_shared<Domsang>(EffdefautX, EffdefautY, 1));
    vDomsang.addElement(std::make_shared<Domsang>(EffdefautX1, EffdefautY1, 1));
  }
}

void Char::stepTrails() {
  for (int i = 0; i < vDomsang.size(); ++i) {
    const auto d = vDomsang.elementAt(i);
    if (!d) continue;
    // Starting from dem 0, a type 0 trail goes on its sixth step; types 1 to 5 advance dem only on
    // even frame values and last about twice as long.
    if (d->typeEff == 0) {
      ++d->dem;
    } else if (d->typeEff >= 1 && d->typeEff <= 5) {
      if (++d->frame % 2 == 0) ++d->dem;
    }
    // The sprite that slides into place i waits until the next frame.
    if (d->dem >= 6) vDomsang.removeElementAt(i);
  }
}

// Besides returning the index, this refills ActionHorse with the current pose's sequence, whose
// size stepCostumeHorse uses to wrap fho.
int Char::horseFrameIndex() {
  const auto e = getPartEffect(ID_HORSE, true);
  if (!e || !e->isLoadData) return 0;
  const Bytes* seq = poseSequence(*e, statusMe);
  if (!seq || seq->empty()) {
    ActionHorse.clear();
    return 0;
  }
  ActionHorse.assign(seq->begin(), seq->end());
  // After a change to a shorter pose, fho may lie past the end; the last element then stands in.
  const int v = fho >= 0 && fho < static_cast<int>(seq->size()) ? (*seq)[static_cast<size_t>(fho)]
                                                                : seq->back();
  // With blockFrames 4, horseSet 2 and v 3 the index is 11.
  return static_cast<int8_t>(static_cast<int64_t>(e->blockFrames) * horseSet + v);
}

void Char::stepCostumeHorse() {
  if (ID_HORSE == -1 || getLastTimeUseSkill > Clock::now()) {
    dynewhhorse = dxnewhorse = 0;
    return;
  }
  const auto d = getPartEffect(ID_HORSE, true);
  if (!d || !d->isLoadData) return;
  // Without frames for the pose the offsets and the frame stay as they were.
  const Bytes* seq = poseSequence(*d, statusMe);
  if (!seq || seq->empty()) return;
  const int i = horseFrameIndex();
  const auto dy = entry(d->riderDy, i), dx = entry(d->riderDx, i);
  if (dx && dy) {
    dynewhhorse = d->riderDy0 + *dy;
    dxnewhorse = d->riderDx0 + *dx;
    // The table offsets apply unflipped unless cdir is 1, where x is mirrored.
    if (cdir == 1) dxnewhorse = -dxnewhorse;
  }
  if (GameCanvas::st().gameTick % 3 == 0) {
    // The divisor cannot be zero: seq was found non-empty and horseFrameIndex has just copied it.
    fho = (fho + 1) % static_cast<int>(ActionHorse.size());
    if (fho < 0) fho = 0;
    // The index is computed again because fho has moved; the offsets above still belong to the
    // previous step.
    if (const auto f = entry(d->riderFrames, horseFrameIndex())) FramecharRideHorse = *f;
  }
  cf = FramecharRideHorse;
}

void Char::stepNewMount() {
  if (ID_HORSE >= 0 || !isNewMount || !frameMount) return;
  const MountFrames& rows = *frameMount;
  // A missing row counts as length 0, which makes the final check put mountFrame back to 0.
  auto rowLength = [&rows](int row) {
    return row >= 0 && row < static_cast<int>(rows.size())
               ? static_cast<int>(rows[static_cast<size_t>(row)].size())
               : 0;
  };
  ++mountFrame;
  if (isMotoBehind) {
    mountRow = 5;
  } else {
    switch (statusMe) {
      case 1:
      case 6:
        mountRow = 0;
        // Standing shows frame 0 for 13 of every 20 ticks and frame 1 for the other 7.
        mountFrame = GameCanvas::st().gameTick % 20 >= 13 ? 1 : 0;
        if (ID_PP >= 0) mountFrame = cf;
        mountPhase = mountFrame;
        break;
      case 2:
      case 10: {
        mountRow = 1;
        const int n = rowLength(1);
        // The row splits into thirds: with n = 6, frames 0-1 give phase 0, 2-3 phase 1 and 4
        // onwards phase 2.
        mountPhase = mountFrame < n / 3 ? 0 : mountFrame >= n * 2 / 3 ? 2 : 1;
        break;
      }
      case 3: mountRow = 2; break;
      case 4: mountRow = 3; break;
      case 14: mountRow = 4; break;
      default: break;
    }
  }
  // This runs after the row is chosen, since a frame valid in the old row may exceed the new one.
  if (mountFrame > rowLength(mountRow) - 1 || mountFrame < 0) mountFrame = 0;
}

}  // namespace qel
