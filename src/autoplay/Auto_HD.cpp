/*
 * Drives the cave run of the character's level bracket, one short step per update. Lower brackets
 * travel to the cave fixed when the task was armed, then pick up and attack there. The level-90
 * run is a chain of three stages whose progress lives in the slot's Done and Loot flags, so a pass
 * can stop anywhere and the next one resumes from the flags. Yen on the ground is the sign that a
 * stage's boss has fallen. Time of day, counted from the cave hour, decides when a finished run
 * hands control back.
 */
#include "autoplay/Auto_HD.h"

#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormHD.h"
#include "handlers/Controller.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// One row of the level table; fromLevel is the lowest level that uses the map, and label is only
// for display.
struct Bracket {
  int fromLevel;
  int map;
  const char* label;
};

// Highest bracket first.
constexpr Bracket kBrackets[] = {{90, kLevel90Stage1, "95"},     {70, kLevel70Cave, "75"},
                                 {60, kFirstStaircaseMap, "65"}, {50, kLevel50Cave, "55"},
                                 {40, kLevel40Cave, "45"},       {30, kLevel30Cave, "35"}};

constexpr int kPickReach = 115;
constexpr int kMinFreeSlots = 3;
constexpr int kStage3Boss = 198;

// Returns the first row the level reaches, which is the right one only while the table stays
// sorted from high to low. Level 65 skips 90 and 70 and stops at 60; level 29 matches nothing and
// gives null.
const Bracket* bracketOf(int level) {
  for (const Bracket& b : kBrackets)
    if (level >= b.fromLevel) return &b;
  return nullptr;
}

bool onStageMap() {
  return isLevel90Cave(TileMap::st().mapID);
}

// Hours since the cave hour, 0 to 23.
int hoursSinceCave(int hour) {
  // The remainder of a negative number is negative in C++, hence the added 24 and the second
  // modulo. With cave hour 22, hour 1 gives -21, then 3; hour 23 gives 1, then 25, then 1.
  return ((hour - FormHD::st().gioHD) % 24 + 24) % 24;
}

// Two tests: the item must be wanted, and there must be room. Yen, and an isUpToUp item that
// hasItem already finds, pass even with fewer than kMinFreeSlots empty slots.
bool eligible(const Char& me, const ItemTemplate& t) {
  const bool wanted =
      Code::canPickUpItem(t) || (me.nClass && me.nClass->classId == 1 && t.id == 218);
  if (!wanted) return false;
  return Char::countEmptyBagSlots() >= kMinFreeSlots || t.type == ItemTemplate::kYen ||
         (t.isUpToUp && Char::hasItem(t.id));
}

}  // namespace

Auto_HDState& Auto_HD::st() {
  return Slot::current().state<Auto_HDState>();
}

std::string Auto_HD::toString() const {
  return "Auto hang động " + bracketLabel();
}

// Read from the present level on each call, so it can differ from mapID, which keeps the bracket
// of the moment the task was armed.
int Auto_HD::bracketCave() {
  const Bracket* b = bracketOf(Char::gI().clevel);
  return b ? b->map : kNoCave;
}

std::string Auto_HD::bracketLabel() {
  const Bracket* b = bracketOf(Char::gI().clevel);
  return b ? b->label : "";
}

int Auto_HD::clockField(int field) {
  const Code::Calendar now = Code::calendarNow();
  if (field == kHourCode) return now.hour;
  if (field == kMinuteCode) return now.minute;
  return -1;
}

// Starts at about half the squared distance and averages downwards until two steps differ by less
// than 2. For offsets 3 and 4 the square is 25: 13, then 6, then 5, which is returned. Zero is
// answered early, since a start value of 0 would divide by zero.
int Auto_HD::integerDistance(int x1, int y1, int x2, int y2) {
  const int32_t dx = x1 - x2, dy = y1 - y2;
  const int32_t s = dx * dx + dy * dy;
  if (s < 1) return 0;
  int32_t r = (s + 1) / 2;
  while (true) {
    const int32_t next = r / 2 + s / (2 * r);
    if (std::abs(r - next) < 2) return next;
    r = next;
  }
}

bool Auto_HD::isYenOnGround() {
  SlotScope scope;
  const auto& items = GameScr::st().vItemMap;
  for (int i = 0; i < items.size(); ++i) {
    const std::shared_ptr<ItemMap> item = elementOrNull(items, i);
    if (item && item->template_ && item->template_->type == ItemTemplate::kYen) return true;
  }
  return false;
}

void Auto_HD::pickNearestItem() {
  SlotScope scope;
  const Char& me = Char::gI();
  const auto& items = GameScr::st().vItemMap;
  int best = kPickReach;
  std::shared_ptr<ItemMap> chosen;
  for (int i = 0; i < items.size(); ++i) {
    const std::shared_ptr<ItemMap> item = elementOrNull(items, i);
    if (!item || !item->template_) continue;
    const int d = integerDistance(me.cx, me.cy, item->x, item->y);
    // The cheap distance test comes first, so the bag is examined only for items nearer than the
    // best so far. An item at equal distance does not replace the one already chosen.
    if (d >= best || !eligible(me, *item->template_)) continue;
    best = d;
    chosen = item;
  }
  if (!chosen) return;
  Service::gI().pickItem(chosen->itemMapID);
  Service::gI().pickItem(chosen->itemMapID);
}

// Puts the stage chain back to its beginning. Neither run flag is assigned here, so which hourly
// ending applies is not decided by this body.
void Auto_HD::armTask() {
  SlotScope scope;
  resetAuto();
  mapID = bracketCave();
  isInCave = TileMap::isHang(mapID);
  zoneID = -2;
  Auto_HDState& s = st();
  s.isStage1Done = s.isStage2Done = s.isStage3Done = false;
  s.isStage1Loot = s.isStage2Loot = s.isStage3Loot = false;
  s.isTokenEntry = false;
}

void Auto_HD::start() {
  SlotScope scope;
  std::shared_ptr<Auto_HD>& task = Code::st().auto_hd;
  // The slot keeps one task object and reuses it, so state left from an earlier run has to be
  // cleared by armTask.
  if (!task) task = std::make_shared<Auto_HD>();
  Code::armAndHandOver(task, [&] { task->armTask(); });
}

void Auto_HD::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    if (Char::st().isAReMap) handleHoiSinh(true);
    return;
  }
  const FormHDState& form = FormHD::st();
  const int cave = bracketCave();
  // Deliberate: the level-60 bracket's cave, the staircase cave, is never run as a party.
  if (GameScr::st().vParty.size() >= 2 && (cave == kFirstStaircaseMap || !form.isAAutoTheoNhom)) {
    // Asked again only after a gap: the party list shrinks some time after the request, and a
    // refused request would otherwise go out every pass.
    int64_t& last = st().lastOutPartyTime;
    const int64_t now = Clock::now();
    // Zero means no request has been made yet, so the first one goes out without waiting.
    if (last == 0 || now - last >= kOutPartyGapMs) {
      last = now;
      Service::gI().outParty();
    }
  }
  if (form.isAAutoDan) autoUseDan();
  if (cave == kLevel90Stage1) {
    if (!form.isAAutoLayRuong) level90Step();
    return;
  }
  // Below level 30 there is no cave to go to.
  if (cave == kNoCave || mapID < 0) return;
  if (TileMap::st().mapID == mapID) {
    autoPickUpItems(-1);
    int flags = -1;
    if (!isInCave) {
      const CharState& sw = Char::st();
      // A bit mask of the monster kinds to attack, used outside caves: the second and third
      // switches on and the first off give 2 + 4 = 6. Inside a cave it stays -1.
      flags = (sw.isADanhQuai ? 1 : 0) + (sw.isADanhTA ? 2 : 0) + (sw.isADanhTL ? 4 : 0);
    }
    autoAttack(-1, flags);
    return;
  }
  moveToMap(mapID, zoneID, -1, -1);
}

void Auto_HD::pauseStage() {
  autoSleep(kStagePauseMs);
}

void Auto_HD::level90Step() {
  SlotScope scope;
  const int hour = clockField(kHourCode), minute = clockField(kMinuteCode);
  const FormHDState& form = FormHD::st();
  Auto_HDState& s = st();
  // The late end of a second-hour run once the character is off the stage maps. With cave hour 22
  // and phutHD 30 it first holds at 0:30.
  if (!onStageMap() && hoursSinceCave(hour) >= 2 && minute >= form.phutHD &&
      bracketCave() == kLevel90Stage1 && s.isSecondHourRun)
    Code::handBack(*this, true);
  const bool anyFlag = s.isStage1Done || s.isStage2Done || s.isStage3Done || s.isStage1Loot ||
                       s.isStage2Loot || s.isStage3Loot;
  // A count of 0 on a stage map while flags are still set means the flags belong to an earlier
  // entry, so the chain restarts at the first stage.
  if (onStageMap() && Char::st().pointPB == 0 && anyFlag) {
    s.isStage1Done = s.isStage2Done = s.isStage3Done = false;
    s.isStage1Loot = s.isStage2Loot = s.isStage3Loot = false;
    mapID = kLevel90Stage1;
  }
  // The Done flags are expected to fill in order, and each branch names the whole combination; a
  // combination out of order runs no step.
  if (!s.isStage1Done && !s.isStage2Done && !s.isStage3Done)
    stageStep(kLevel90Stage1, 199, s.isStage1Done, s.isStage1Loot);
  else if (s.isStage1Done && !s.isStage2Done && !s.isStage3Done)
    stageStep(kLevel90Stage2, 200, s.isStage2Done, s.isStage2Loot);
  else if (s.isStage1Done && s.isStage2Done && !s.isStage3Done)
    stage3Step();
  else if (s.isStage1Done && s.isStage2Done && s.isStage3Done)
    finishStep();
}

// The loot flag separates two moments that look alike, no yen before the boss falls and no yen
// after it was collected. While it is false the boss is attacked; once yen was seen, an empty
// ground completes the stage. The flags are references into the slot state, so the result outlasts
// this pass.
void Auto_HD::stageStep(int map, int mobTemplate, bool& done, bool& loot) {
  if (TileMap::st().mapID != map) {
    moveToMap(map, -2, -1, -1);
    return;
  }
  if (!isYenOnGround()) {
    if (loot) {
      done = true;
      pauseStage();
    } else {
      autoAttack(mobTemplate, -1);
    }
    return;
  }
  loot = true;
  pickNearestItem();
  pauseStage();
}

// Like stageStep, but the time matters too. Inside the window, the boss is fought only until the
// count reaches kStage3Count, and then the endings are tried without waiting for yen; outside it
// the boss is fought whatever the count.
void Auto_HD::stage3Step() {
  Auto_HDState& s = st();
  if (TileMap::st().mapID != kLevel90Stage3) {
    moveToMap(kLevel90Stage3, -2, -1, -1);
    return;
  }
  if (!isYenOnGround()) {
    if (s.isStage3Loot) {
      s.isStage3Done = true;
      pauseStage();
      return;
    }
    const int since = hoursSinceCave(clockField(kHourCode));
    // With cave hour 20 and phutHD 30 the window runs from 20:00 to 21:29.
    const bool inside = since == 0 || (since == 1 && clockField(kMinuteCode) < FormHD::st().phutHD);
    if (!inside) {
      autoAttack(kStage3Boss, -1);
    } else if (Char::st().pointPB < kStage3Count) {
      autoAttack(kStage3Boss, -1);
      return;
    } else if (Clock::now() - lastDoneTime >= kDoneNoticeGapMs) {
      GameScr::showOwnBubble("Xong 3 boss!!");
      lastDoneTime = Clock::now();
      endFirstHourRun();
      endSecondHourRun();
    }
  }
  // Asked a second time because the attack above may have brought yen down since the first look.
  if (isYenOnGround()) {
    s.isStage3Loot = true;
    pickNearestItem();
    pauseStage();
  }
}

void Auto_HD::finishStep() {
  if (!onStageMap()) {
    moveToMap(kLevel90Stage1, -2, -1, -1);
    return;
  }
  // This gap also paces the endings. At 30 seconds it is shorter than the single minute in which
  // endFirstHourRun can succeed.
  if (Clock::now() - lastDoneTime < kDoneNoticeGapMs) return;
  GameScr::showOwnBubble("Xong 3 boss");
  lastDoneTime = Clock::now();
  endFirstHourRun();
  endSecondHourRun();
}

// Works only when the first-hour flag alone is set. With cave hour 20 it acts during 21:01 and
// returns without effect at other times, so it has to be called repeatedly.
void Auto_HD::endFirstHourRun() {
  SlotScope scope;
  Auto_HDState& s = st();
  if (!s.isFirstHourRun || s.isSecondHourRun) return;
  if (hoursSinceCave(clockField(kHourCode)) != 1 || clockField(kMinuteCode) != 1) return;
  // The attack carries no monsters and the own character as its only target.
  MyVector<std::shared_ptr<Mob>> noMobs;
  MyVector<std::shared_ptr<Char>> self;
  self.addElement(Char::gIPtr());
  Service::gI().sendPlayerAttack(noMobs, self, Service::kCharTarget);
  s.isFirstHourRun = false;
  Code::handBack(*this, true);
}

void Auto_HD::endSecondHourRun() {
  SlotScope scope;
  Auto_HDState& s = st();
  if (!s.isSecondHourRun || s.isFirstHourRun) return;
  // Control is handed back before the connection is dropped, so this task is no longer the one in
  // charge when the disconnect is handled.
  Code::handBack(*this, true);
  autoSleep(1000);
  Controller::me()->onDisconnected();
  s.isSecondHourRun = false;
}

}  // namespace qel
