// The console's switch and tuning commands.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/VelkScr.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "platform/RMS.h"
#include "world/Char.h"

namespace qel {

namespace console {

namespace {

CodeState& code() {
  return Code::st();
}
// Takes the state before the flip: a switch that was on is now being turned off, hence "Tắt".
std::string onOff(bool wasOn) {
  return wasOn ? "Tắt" : "Bật";
}
// The bubble of a switch flipped: "Tắt" or "Bật", then what it switches. Appended in place: g++ 12
// takes the sum of the short word and a literal for an overrun (a false -Warray-bounds).
std::string flipped(bool wasOn, std::string_view what) {
  std::string line = onOff(wasOn);
  line += what;
  return line;
}

}  // namespace

bool hlct(const ChatLine& line) {
  const int n = line.number;
  // From 1 upwards the number is the threshold; 0 and below switch the feature off, which is
  // stored as -1.
  if (n >= 1) {
    code().cPK = n;
    bubble("Auto hlct khi hc >= " + std::to_string(n));
    RMS::saveRMSString("hc_hlct", std::to_string(n));
    return true;
  }
  bubble("Tắt auto hlct");
  // Set before the record is written, so a failed write cannot keep the feature on in this
  // session.
  code().cPK = -1;
  try {
    RMS::saveRMS("hc_hlct", Bytes{static_cast<int8_t>(-1)});
  } catch (const std::exception&) {
    // The threshold is off all the same; the record stays as it was.
  }
  return true;
}

bool adan(const ChatLine&) {
  bool& on = code().isAUseDan;
  // flipSwitch gets the current value and returns the one to keep; the reference writes it back
  // into the state. The switches below that call it work the same way, each with its own text and
  // key, and a key must not be shared between two of them.
  on = VelkScr::flipSwitch(on, "auto dùng đan(akn2)", "autoDan");
  return true;
}

bool cs(const ChatLine&) {
  bool& on = code().isACuuSat;
  on = VelkScr::flipSwitch(on, "auto cừu sát theo ds pk", "isCuuSat");
  return true;
}

bool apk(const ChatLine&) {
  bool& on = code().isAapk;
  on = VelkScr::flipSwitch(on, "auto pk những ig bật pk hoặc cừu sát", "isApk");
  return true;
}

bool ln(const ChatLine&) {
  bool& on = code().isALocNhom;
  on = VelkScr::flipSwitch(on, "auto lọc lời mời", "loc_nhom");
  return true;
}

bool hsl(const ChatLine&) {
  CodePhu::flipGoldRevive();
  return true;
}

bool locdo(const ChatLine&) {
  CodePhu::flipItemFilter();
  return true;
}

bool speed(const ChatLine& line) {
  const int n = line.number;
  // Zero and anything from 101 up only show a message and leave the stored speed and its flag
  // alone; 100 is the highest value taken.
  if (n == 0) {
    bubble("Chạy đi đou với tốc độ 0?");
  } else if (n >= 101) {
    bubble("Tốc giày nên để <= 100 để ko bị giật!");
  } else {
    bubble("Fake tốc chạy " + std::to_string(n));
    code().aSpeedValue = n;
    code().isAFakeSpeed = true;
  }
  return true;
}

bool resetSpeed(const ChatLine&) {
  bubble("Reset tốc chạy");
  // Only the flag is cleared. The last value stays stored, and speed sets both again.
  code().isAFakeSpeed = false;
  return true;
}

bool width(const ChatLine& line) {
  // The bubble and the stored value both come from the result of orDefault, so what is shown is
  // what applies. The height and wave commands follow the same pattern with their own flag and
  // value.
  const int v = orDefault(line.number, kDefaultCount);
  bubble("Fake tầm ngang " + std::to_string(v));
  code().isAFakeWidth = true;
  code().aWidthValue = v;
  return true;
}

bool height(const ChatLine& line) {
  const int v = orDefault(line.number, kDefaultCount);
  bubble("Fake tầm cao " + std::to_string(v));
  code().isAFakeHeight = true;
  code().aHeightValue = v;
  return true;
}

bool wave(const ChatLine& line) {
  const int v = orDefault(line.number, kDefaultMode);
  bubble("Fake lan " + std::to_string(v));
  code().isAFakeWave = true;
  code().aWaveValue = v;
  return true;
}

// Undoes width, height and wave in one go by clearing their flags; the three values remain but are
// set anew by the next such command.
bool resetReach(const ChatLine&) {
  bubble("Reset fake tầm lan skill");
  code().isAFakeWave = false;
  code().isAFakeWidth = false;
  code().isAFakeHeight = false;
  return true;
}

// The freeze commands set flags and do not toggle, so repeating one changes nothing. Freezing the
// boss and then the skill equals this command, and thaw is what clears them, both at once.
bool freezeAll(const ChatLine&) {
  bubble("Đóng băng");
  code().isABangBoss = true;
  code().isABangSkill = true;
  return true;
}

bool freezeBoss(const ChatLine&) {
  bubble("Băng boss");
  code().isABangBoss = true;
  return true;
}

bool freezeSkill(const ChatLine&) {
  bubble("Băng skill");
  code().isABangSkill = true;
  return true;
}

bool thaw(const ChatLine&) {
  bubble("Phá băng");
  code().isABangBoss = false;
  code().isABangSkill = false;
  return true;
}

bool changeMap(const ChatLine&) {
  bool& on = Char::st().isAChuyenMapHetQuai;
  // The bubble must come before the flip, because flipped expects the old state; the other way
  // round it would announce the opposite.
  bubble(flipped(on, " auto chuyển map"));
  on = !on;
  return true;
}

bool reMap(const ChatLine&) {
  bool& on = Char::st().isAReMap;
  bubble(flipped(on, " auto next map"));
  on = !on;
  return true;
}

bool pickRange(const ChatLine& line) {
  const int v = orDefault(line.number, kDefaultRange);
  bubble("KC Nhặt " + std::to_string(v));
  code().aPickUpRangeValue = v;
  return true;
}

bool slayRange(const ChatLine& line) {
  const int v = orDefault(line.number, kDefaultRange);
  bubble("KC Tàn sát " + std::to_string(v));
  const Char& me = Char::gI();
  // The range is stored together with the spot where the command was given, so repeating it
  // elsewhere moves that spot even when the number is the same.
  code().PosX = me.cx;
  code().PosY = me.cy;
  code().aAttackRangeValue = v;
  return true;
}

bool pk(const ChatLine&) {
  bool& on = code().isAPK;
  // The old state is kept because here the flip comes before the bubble.
  const bool was = on;
  on = !on;
  bubble(" " + onOff(was) + " auto pk!");
  return true;
}

bool cnhat(const ChatLine&) {
  bool& far = code().isANhatXa;
  bubble(far ? "Bật nhặt xa" : "Bật hút VP");
  far = !far;
  return true;
}

bool boss(const ChatLine& line) {
  // The accessor returns a reference, so this assignment changes the stored template itself.
  Auto_VPSK::vpskBossTemplate() = line.number;
  bubble("Auto đánh boss khi ăn vpsk: " + std::to_string(line.number));
  return true;
}

}  // namespace console
}  // namespace qel
