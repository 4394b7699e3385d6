// The one-byte switch records, the HUD font choice and the yes/no question.
#include <cstdint>
#include <exception>

#include "autoplay/VelkScr.h"
#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "render/mFont.h"
#include "screen/GameScr.h"

namespace qel {

bool VelkScr::switchOn(const std::string& key) {
  return RMS::loadRMSByte(key) == 1;
}

void VelkScr::storeSwitch(const std::string& key, bool on) {
  try {
    // As a signed byte -1 has the bits 0xFF; switchOn compares with 1, so it reads as off.
    RMS::saveRMS(key, Bytes{static_cast<int8_t>(on ? 1 : -1)});
  } catch (const std::exception&) {
    // The switch keeps its new state in memory.
  }
}

bool VelkScr::flipSwitch(bool current, const std::string& label, const std::string& key) {
  // A failed store is swallowed in storeSwitch, so the bubble and the returned state follow
  // regardless. Nothing here holds the state: the caller has to keep the result.
  storeSwitch(key, !current);
  GameScr::showOwnBubble((current ? "Tắt " : "Bật ") + label);
  return !current;
}

mFont& VelkScr::getFont(int value) {
  // The bands leave a gap: 25 falls through to green, as do 9 and 50.
  if (value >= 10 && value <= 19) return mFont::tahoma_7b_blue();
  if (value >= 30 && value <= 39) return mFont::tahoma_7b_yellow();
  if (value >= 40 && value <= 49) return mFont::tahoma_7b_white();
  return mFont::tahoma_7b_green();
}

void VelkScr::startYesNo(const std::string& question, std::shared_ptr<Command> yes,
                         std::shared_ptr<Command> no) {
  GameCanvas::startYesNoDlg(question, std::move(yes), std::move(no));
}

}  // namespace qel
