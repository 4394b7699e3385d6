/*
 * Runs the monster hunt as a chain of early returns: an update pass deals with the first matter
 * that applies, and only a pass with nothing else to do reaches the attack and the item pick-up.
 * The cave checks compare the clock with the times set in FormHD and share flags with the cave
 * task through the Auto_HD state. A hand-over arms the other task and makes it current, so the
 * pass must end right after it.
 */
#include "autoplay/tasks/Auto_TanSat.h"

#include "autoplay/AutoThread.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Places.h"
#include "world/TaskDanhVong.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Prepared by arm, then current, linked to the task current now.
template <class T, class Arm>
void startCaveTask(const std::shared_ptr<T>& task, Arm arm) {
  if (!task) return;
  Code::armAndHandOver(task, [&] { arm(*task); });
}

}  // namespace

// The counter runs upwards as countDanhVong falls: 20 shows as 1/20 and 1 shows as 20/20. A
// template outside the table, or an empty entry, gives the plain title.
std::string Auto_TanSat::toString() const {
  if (isAutoDV) {
    return std::string("Tàn Sát: ") + (mobTemplateId == -1 ? "ALL" : "Bù Nhìn") +
           " - Auto Danh Vọng " + std::to_string(21 - Char::gI().countDanhVong) + "/20";
  }
  const auto& table = Mob::st().arrMobTemplate;
  if (mobTemplateId < 0 || mobTemplateId >= static_cast<int>(table.size()) || !table[mobTemplateId])
    return "Tàn sát";
  const std::string& name = table[mobTemplateId]->name;
  return "Tàn sát " + (name.empty() ? std::string("null") : name);
}

void Auto_TanSat::armTask(int mob, int map, int zone) {
  SlotScope scope;
  resetAuto();
  mapID = map;
  zoneID = zone;
  // On such a map update accepts whatever zone the character is in and attacks with flags -1.
  isInCave = Code::isWorkAnywhereMap(map);
  mobTemplateId = mob;
  isAutoDV = false;
}

std::shared_ptr<Char> Auto_TanSat::findHostileChar() {
  SlotScope scope;
  const Char& me = Char::gI();
  const auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    const std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (!c || c->isNhanban) continue;
    if (c->cTypePk == 3 || c->cTypePk == 1 || c->killCharId == me.charID) return c;
  }
  return nullptr;
}

void Auto_TanSat::handOverToCave(int caveMap) {
  CodeState& code = Code::st();
  if (caveMap == kLevel90Stage1 && FormHD::st().isAAutoLayRuong)
    startCaveTask(code.auto_hd_9x, [](Auto_HD_9x& t) { t.armTask(); });
  else
    startCaveTask(code.auto_hd, [](Auto_HD& t) { t.armTask(); });
}

// Both tests match one exact minute. With gioHD 12 and phutHD 30, the yen run is handed over at
// 12:30 as the first-hour run and at 13:30 as the second; other runs match 12:30 only. The run
// flags are set before the hand-over, so they are in place when the cave task is armed.
bool Auto_TanSat::caveTime() {
  const FormHDState& form = FormHD::st();
  if (!form.isAAutoHangDong) return false;
  const int cave = Auto_HD::bracketCave();
  // No cave below level 30: the hunt goes on.
  if (cave < 0) return false;
  const int h = Auto_HD::clockField(11), m = Auto_HD::clockField(12);
  Auto_HDState& hd = Auto_HD::st();
  const bool yenRun = cave == kLevel90Stage1 && !form.isAAutoLayRuong;
  if (h == form.gioHD && m == form.phutHD) {
    if (yenRun) {
      hd.isFirstHourRun = true;
      hd.isSecondHourRun = false;
    }
    handOverToCave(cave);
    return true;
  }
  if (yenRun && h == form.gioHD + 1 && m == form.phutHD) {
    hd.isFirstHourRun = false;
    hd.isSecondHourRun = true;
    handOverToCave(cave);
    return true;
  }
  return false;
}

// Entry takes two steps. Using the token still returns false, so that pass goes on hunting; the
// hand-over happens in a pass that finds isTokenEntry set, which is tested before the clock and so
// does not depend on the token's minute.
bool Auto_TanSat::caveToken() {
  const FormHDState& form = FormHD::st();
  if (!form.isAAutoLenhBai) return false;
  const int cave = Auto_HD::bracketCave();
  if (Auto_HD::st().isTokenEntry) {
    if (cave < 0) return false;
    handOverToCave(cave);
    return true;
  }
  if (Auto_HD::clockField(11) != form.gioLB || Auto_HD::clockField(12) != form.phutLB) return false;
  // Once in the minute of the wall clock that the hour and minute above are of: every pass of it
  // would use another token.
  const int64_t minute = Clock::get().wallMs() / 60'000;
  if (minute == tokenMinute) return false;
  const std::shared_ptr<Item> token = Char::findItemById(kToken);
  if (!token) return false;
  // The minute is recorded only once a token was found, so with none in the bag the search repeats
  // on later passes of the same minute.
  tokenMinute = minute;
  GameScr::useBagItem(token->indexUI);
  autoSleep(kTokenPauseMs);
  return false;
}

void Auto_TanSat::update() {
  SlotScope scope;
  CodeState& code = Code::st();
  if (isAutoDV) {
    const std::shared_ptr<TaskDanhVong> quest = Char::gI().taskDanhVong;
    if (!quest) return;
    if (quest->count >= quest->require) {
      // Back to the reputation task with its own return task: never this one, which would
      // make the two tasks hold each other.
      if (code.aDanhVong) code.auto_ = code.aDanhVong;
      handleTuSat();
      return;
    }
  }
  // Without isAReMap a dead character stays where it is and the pass does nothing.
  if (isMyCharDead()) {
    if (Char::st().isAReMap) handleHoiSinh(true);
    return;
  }
  if (!st().isHuman && Char::gI().isHuman) {
    handleNhanBan();
    return;
  }
  // When the cave time hands over, the short circuit skips the token check, so no token is used in
  // that pass.
  if (caveTime() || caveToken()) return;
  const TileMapState& map = TileMap::st();
  if (map.mapID != mapID || (!isInCave && map.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, cx, cy);
    return;
  }
  const CharState& sw = Char::st();
  // Four empty places or fewer trigger the exit, five do not; on maps 134 to 138 the hunt goes on
  // regardless.
  if (sw.isALuyenDa && Code::checkLuyenDa() && Char::countEmptyBagSlots() < kMinFreeSlots &&
      !(map.mapID >= 134 && map.mapID <= 138)) {
    handleTuSat();
    return;
  }
  if (code.isAapk && code.pk_player) {
    if (const std::shared_ptr<Char> c = findHostileChar()) {
      // The focus must be set before the call, since mode -1 attacks only the focused character.
      // Monsters are left alone for as long as a hostile character is found.
      Char::gI().charFocus = c;
      code.pk_player->attackPass(-1);
      return;
    }
  }
  // The switches add up as bits: isADanhQuai with isADanhTL gives 1 + 4 = 5. On the special maps
  // -1 replaces them whatever their setting.
  const int flags =
      isInCave ? -1 : (sw.isADanhQuai ? 1 : 0) + (sw.isADanhTA ? 2 : 0) + (sw.isADanhTL ? 4 : 0);
  autoAttack(mobTemplateId, flags);
  autoPickUpItems(-1);
}

}  // namespace qel
