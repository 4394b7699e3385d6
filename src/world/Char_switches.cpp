#include "world/Char_switches.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel::switches {

namespace {

// The position is the line number, which the literals below rely on: isAPickTB must stay at 11 and
// isANoPick at 17. An entry too few would still compile and leave a null member pointer at the
// end.
constexpr std::array<bool CharState::*, kSwitchLines> kLines{
    &CharState::isAHP,         &CharState::isAMP,
    &CharState::isAFood,       &CharState::isABuff,
    &CharState::isAKhienMana,  &CharState::isADotQuai,
    &CharState::isADungPT,     &CharState::isAPickYen,
    &CharState::isAPickYHM,    &CharState::isAPickYHMS,
    &CharState::isALuyenDa,    &CharState::isAPickTB,
    &CharState::isAPickTBLa,   &CharState::isAPickVPNV,
    &CharState::isAPickVPSK,   &CharState::isAPickAll,
    &CharState::isAPickSVC,    &CharState::isANoPick,
    &CharState::isALuyenTTT,   &CharState::isALuyenTTC,
    &CharState::isAReMap,      &CharState::isATsMapTrong,
    &CharState::isAMuaFood,    &CharState::isANoMP,
    &CharState::isAReConnect,  &CharState::isAChuyenMapHetQuai,
    &CharState::isASanTaTl,    &CharState::isADanhQuai,
    &CharState::isADanhTA,     &CharState::isADanhTL,
    &CharState::isACongTN,     &CharState::isACongKN,
    &CharState::isADanhNhom,   &CharState::isANePk,
    &CharState::isUseCL,       &CharState::isBuyCL,
    &CharState::isAutoSkillDB, &CharState::preferTopSkill,
};

}  // namespace

bool* switchAt(int line) {
  if (line < 0 || line >= kSwitchLines) return nullptr;
  return &(Char::st().*kLines[static_cast<size_t>(line)]);
}

std::string caption(int line) {
  if (line == kTopSkillLine) return "Đánh người: skill cấp cao";
  const std::vector<std::string>& table = mResources::t().autoOptionLabels;
  return line >= 0 && line < static_cast<int>(table.size()) ? table[static_cast<size_t>(line)] : "";
}

void stepValue(int line, int step) {
  CharState& cs = Char::st();
  switch (line) {
    case 0: cs.aHpValue = std::clamp(cs.aHpValue + 10 * step, 10, 90); break;
    case 1: cs.aMpValue = std::clamp(cs.aMpValue + 10 * step, 10, 90); break;
    case 2:
      // Keeps the level on tens: a plain step up from 1 would give 11. Going down, 10 - 10 = 0 is
      // clamped to 1.
      if (step > 0 && cs.aFoodValue == 1)
        cs.aFoodValue = 10;
      else
        cs.aFoodValue = std::clamp(cs.aFoodValue + 10 * step, 1, 70);
      break;
    default: break;
  }
}

bool isPickUpLine(int line) {
  return line == 7 || line == 8 || line == 9 || (line >= 11 && line <= 16);
}

void flip(int line) {
  bool* on = switchAt(line);
  if (!on) return;
  *on = !*on;
  if (line <= 2) {
    if (GameScr::st().typeActive == 1) {
      *on = false;
      InfoMe::addInfo(mResources::t().accountProtectedNotice, 20, mFont::tahoma_7_yellow());
    }
    return;
  }
  if (!*on) return;
  CharState& cs = Char::st();
  if (isPickUpLine(line)) {
    if (line == 12) cs.isAPickTB = true;
    cs.isANoPick = false;
  } else if (line == kNoPickLine) {
    for (int k : {9, 8, 7, 11, 12, 13, 14, 15, 16}) *switchAt(k) = false;
  }
}

}  // namespace qel::switches
