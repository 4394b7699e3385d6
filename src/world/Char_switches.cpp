#include "world/Char_switches.h"

#include <algorithm>
#include <array>

#include "world/Char.h"

namespace qel::switches {

namespace {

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
    &CharState::isAutoSkillDB,
};

}  // namespace

bool* switchAt(int line) {
  if (line < 0 || line >= kSwitchLines) return nullptr;
  return &(Char::st().*kLines[static_cast<size_t>(line)]);
}

void stepValue(int line, int step) {
  CharState& cs = Char::st();
  switch (line) {
    case 0: cs.aHpValue = std::clamp(cs.aHpValue + 10 * step, 10, 90); break;
    case 1: cs.aMpValue = std::clamp(cs.aMpValue + 10 * step, 10, 90); break;
    case 2:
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

}  // namespace qel::switches
