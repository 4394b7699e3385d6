/*
 * Decides from a monster's class and remaining HP whether the auto-play leaves it alone, and keeps
 * the thresholds for that decision in a binary record and a form. The form's setupFields and
 * saveSettings move values between the fields, the slot's shared FormKichYenState and the record,
 * while checkKichYen reads the same state for a given monster. The reader and the writer of the
 * record must keep the same order and widths.
 */
#include "autoplay/forms/FormKichYen.h"

#include <cmath>
#include <cstdint>

#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Mob.h"

namespace qel {

FormKichYenState& FormKichYen::st() {
  return Slot::current().state<FormKichYenState>();
}

void FormKichYen::loadSetting() {
  if (std::optional<Bytes> bytes = RMS::loadRMS(kRecord, RMS::Kind::data))
    readRecord(std::move(*bytes), st());
}

void FormKichYen::readRecord(Bytes record, FormKichYenState& s) {
  // Each value is stored as soon as it is read, so a record that ends early keeps the values
  // before the break and leaves the rest unchanged.
  try {
    ByteReader r(std::move(record));
    for (bool* b :
         {&s.isAKichYen, &s.isALoaiQuaiThuong, &s.isALoaiQuaiTinhAnh, &s.isALoaiQuaiThulinh})
      *b = r.readByte() != 0;
    for (int* v : {&s.HPQuaiThuong, &s.HPTinhAnh, &s.HPThuLinh}) *v = r.readInt();
  } catch (const std::exception& e) {
    printBoundary("FormKichYen.loadSetting", e);
  }
}

// Four single bytes and three 4-byte integers make 4 + 12 = 16 bytes, in the order readRecord
// takes them.
Bytes FormKichYen::recordBytes(const FormKichYenState& s) {
  ByteWriter w;
  for (bool b : {s.isAKichYen, s.isALoaiQuaiThuong, s.isALoaiQuaiTinhAnh, s.isALoaiQuaiThulinh})
    w.writeByte(b ? 1 : 0);
  for (int v : {s.HPQuaiThuong, s.HPTinhAnh, s.HPThuLinh}) w.writeInt(v);
  return w.take();
}

int FormKichYen::calculateHP(int hp, int maxHp) {
  if (maxHp < 1) throw GameError("Max HP must be greater than 0");
  // The product is taken in double because hp * 100 would overflow an int above 21,474,836.
  // Rounding is downwards: 999 of 1000 gives 99, not 100.
  const double pct = std::floor(static_cast<double>(hp) * 100 / maxHp);
  // As a 32-bit integer, held at its ends (a huge hp of a small maximum).
  if (pct >= 2147483647.0) return INT32_MAX;
  // Both ends are tested before the cast, since converting a double outside the int range is
  // undefined. An hp of 2,147,483,647 with a maximum of 1 is such a case.
  if (pct <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(pct);
}

bool FormKichYen::checkKichYen(const Mob& mob) {
  const FormKichYenState& s = st();
  if (!s.isAKichYen) return false;
  bool on = false;
  int threshold = 0;
  // Picks the switch and the percentage of the monster's class; a levelBoss other than 0, 1 or 2
  // is not left alone.
  switch (mob.levelBoss) {
    case 0: on = s.isALoaiQuaiThuong, threshold = s.HPQuaiThuong; break;
    case 1: on = s.isALoaiQuaiTinhAnh, threshold = s.HPTinhAnh; break;
    case 2: on = s.isALoaiQuaiThulinh, threshold = s.HPThuLinh; break;
    default: return false;
  }
  // The maxHp test must come before calculateHP, which throws for a maximum below 1.
  if (!on || mob.maxHp < 1) return false;
  // The percentage is already rounded down, so with a threshold of 50 a monster at 509 of 1000 HP
  // matches (50) and one at 510 does not (51).
  return calculateHP(mob.hp, mob.maxHp) <= threshold;
}

void FormKichYen::setupFields() {
  loadSetting();
  const FormKichYenState& s = st();
  kichYenField = addSwitchField(s.isAKichYen, "Kích yên");
  loaiQuaiThuongField = addSwitchField(s.isALoaiQuaiThuong, "Thường");
  loaiQuaiTinhAnhField = addSwitchField(s.isALoaiQuaiTinhAnh, "Tinh anh");
  loaiQuaiThuLinhField = addSwitchField(s.isALoaiQuaiThulinh, "Thủ lĩnh");
  hpQuaiThuongField = addTextField(std::to_string(s.HPQuaiThuong), "% HP Quái Thường", false);
  hpTinhAnhField = addTextField(std::to_string(s.HPTinhAnh), "% HP Tinh Anh", false);
  hpThuLinhField = addTextField(std::to_string(s.HPThuLinh), "% HP Thủ Lĩnh", false);
}

void FormKichYen::saveSettings() {
  // Reading the numbers before touching the state keeps a bad entry from leaving the switches
  // changed and the percentages old.
  const std::optional<std::vector<int32_t>> n =
      readNumbers({hpQuaiThuongField, hpTinhAnhField, hpThuLinhField});
  if (!n) return;
  FormKichYenState& s = st();
  s.isAKichYen = isOn(*kichYenField);
  s.isALoaiQuaiThuong = isOn(*loaiQuaiThuongField);
  s.isALoaiQuaiTinhAnh = isOn(*loaiQuaiTinhAnhField);
  s.isALoaiQuaiThulinh = isOn(*loaiQuaiThuLinhField);
  s.HPQuaiThuong = (*n)[0];
  s.HPTinhAnh = (*n)[1];
  s.HPThuLinh = (*n)[2];
  endSave(storeRecord(kRecord, recordBytes(s), "FormKichYen.saveSettings"),
          {.bubble = kSaved, .notice = kSavedNotice});
}

}  // namespace qel
