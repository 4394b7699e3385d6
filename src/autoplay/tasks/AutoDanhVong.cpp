/*
 * Drives the daily reputation quests as a state machine that takes one small step per pass. update
 * first handles the delay, death and a pending answer, then takes a quest, turns a finished one
 * in, or acts on the kind of the one held. Menu requests and card flips arm a ticket through
 * asking, and awaitingAnswer holds later passes back until it is settled or too old. Monster kinds
 * are handed to the massacre task, while card flips borrow the settings object of AutoLatHinh.
 */
#include "autoplay/tasks/AutoDanhVong.h"

#include <memory>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/Places.h"
#include "world/TaskDanhVong.h"
#include "world/TileMap.h"

namespace qel {

AutoDanhVong::AutoDanhVong() : delay(Clock::now()) {}

std::string AutoDanhVong::toString() const {
  // countDanhVong is what is left for the day: 20 left shows 1/20, and 5 left shows 16/20.
  return "Auto Danh Vọng: Bật - " + std::to_string(21 - Char::gI().countDanhVong) + "/20";
}

void AutoDanhVong::asking() {
  asked_ = LockGame::arm(Gate::reputation);
  askedAt_ = Clock::now();
}

bool AutoDanhVong::awaitingAnswer(int64_t now) {
  if (!asked_) return false;
  // A request made at 10,000 blocks passes up to 11,999; at 12,000 the ticket is dropped and the
  // step may be sent again.
  if (!LockGame::outcome(*asked_) && now - askedAt_ < kAnswerMs) return true;
  asked_.reset();
  return false;
}

void AutoDanhVong::questMenu(int choice) {
  // Armed before the menu request goes out, so even an immediate answer counts for this ticket.
  asking();
  GameScr::doMenuNpc(kNpc, 1, choice);
}

void AutoDanhVong::viaQuestMap(int choice) {
  const int map = TileMap::st().mapID;
  if (isSchool(map))
    questMenu(choice);
  else if (isVillageOrTokenMap(map))
    moveToMap(1, -1, -1, -1);
  else
    handleTuSat();
  delay = Clock::now() + kStepMs;
}

void AutoDanhVong::monsters(bool& on) {
  // on refers to the switch in the character's state. The first pass sets it and leaves, and a
  // pass at least 100 ms later starts the massacre with the switch already on.
  if (!on) {
    on = true;
    delay = Clock::now() + kStepMs;
    return;
  }
  Code::startTanSat(-1, mapDanhQuai, khuDanhQuai, true);
}

void AutoDanhVong::cardFlip(int left) {
  const std::shared_ptr<AutoLatHinh> flipper = Code::st().aLatHinh;
  if (!flipper) return;
  // left is above 0 here, because update turns in a quest whose count has reached its requirement
  // before it looks at the kind.
  flipper->numVeLat = left;
  if (Char::getItemQuantity(ItemTemplate::kFlipTicket) < left) {
    GameScr::chatMod("Không đủ " + std::to_string(left) +
                     " phiếu may mắn trong hành trang. Dừng Auto");
    Code::stopAuto();
    return;
  }
  if (TileMap::st().mapID != AutoLatHinh::kMap) {
    GameScr::chatMod("Di chuyển đếm map Oozaka");
    TileMap::goToMap(AutoLatHinh::kMap);
  } else if (!GameScr::isNearNpc(AutoLatHinh::kNpc)) {
    GameScr::moveToNPC(AutoLatHinh::kNpc);
  } else if (flipper->windowReady()) {
    asking();
    AutoLatHinh::flip(flipper->slot);
  } else {
    GameScr::gI().doOpenUI(AutoLatHinh::kCardWindow);
  }
  delay = Clock::now() + kStepMs;
}

void AutoDanhVong::update() {
  const int64_t now = Clock::now();
  if (now < delay) return;
  Char& me = Char::gI();
  // Tested before the pending answer, so a dead character returns to town even while a request is
  // open.
  if (isMyCharDead()) {
    Service::gI().returnTownFromDead();
    delay = now + kDeadRepeatMs;
    return;
  }
  if (awaitingAnswer(now)) return;
  const std::shared_ptr<TaskDanhVong> quest = me.taskDanhVong;
  if (!quest) {
    if (me.countDanhVong == 0)
      Code::stopAuto();
    else
      viaQuestMap(0);
    return;
  }
  // Comes before the kinds, so a finished quest is turned in even when its kind is switched off.
  if (quest->count >= quest->require) {
    viaQuestMap(1);
    return;
  }
  mapID = mapDanhQuai;
  // A zone of -1 means none was chosen and leaves the task's zone as it is.
  if (khuDanhQuai != -1) zoneID = khuDanhQuai;
  CharState& cfg = Char::st();
  auto cancel = [this, now] {
    questMenu(2);
    delay = now + kStepMs;
  };
  // Kinds 0, 1, 2 and 5 are either cancelled or left alone: with their switches off, the pass does
  // nothing and the quest stays until its count is met in some other way.
  switch (quest->indexTask) {
    case 0:
    case 1:
      if (huyNVVXMM || huyNVLoiDai) cancel();
      break;
    case 2:
      if (huyNVLoiDai) cancel();
      break;
    case 3:
      if (huyNVLuyenDa) {
        cancel();
      } else {
        if (cfg.aLuyenDaValue < 10) cfg.aLuyenDaValue = 11;
        // Set again on every pass that reaches this kind, so switching either off by hand does not
        // last while the quest is being worked on.
        cfg.isAPickYHMS = true;
        cfg.isALuyenDa = true;
        Code::startTanSat(-1, mapDanhQuai, khuDanhQuai, true);
      }
      break;
    case 4:
      if (huyNVLatHinh)
        cancel();
      else
        cardFlip(quest->require - quest->count);
      break;
    case 5:
      if (huyNVCuuSat) cancel();
      break;
    case 6:
      if (huyNVDanhQuai)
        cancel();
      else
        Code::startTanSat(0, 1, khuDanhQuai, true);
      break;
    case 7:
      if (huyNVDanhQuai)
        cancel();
      else
        monsters(cfg.isADanhQuai);
      break;
    case 8:
      if (huyNVDanhTA)
        cancel();
      else
        monsters(cfg.isADanhTA);
      break;
    case 9:
      if (huyNVDanhTL)
        cancel();
      else
        monsters(cfg.isADanhTL);
      break;
    default: break;
  }
}

}  // namespace qel
