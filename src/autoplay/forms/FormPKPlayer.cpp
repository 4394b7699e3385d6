/*
 * Keeps one set of hunting options per slot and moves it between the stored record, the form's
 * fields and the state object. Opening the form loads the record into the state before the fields
 * are built from it, and saving copies the fields to the state before the record is built from
 * that. readRecord and recordBytes mirror each other, so a change of order or width in one must be
 * made in the other.
 */
#include "autoplay/forms/FormPKPlayer.h"

#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"

namespace qel {

FormPKPlayerState& FormPKPlayer::st() {
  return Slot::current().state<FormPKPlayerState>();
}

// With no record stored, the options stay as they are.
void FormPKPlayer::loadSetting() {
  if (std::optional<Bytes> bytes = RMS::loadRMS(kRecord, RMS::Kind::data))
    readRecord(std::move(*bytes), st());
}

void FormPKPlayer::readRecord(Bytes record, FormPKPlayerState& s) {
  try {
    ByteReader r(std::move(record));
    // Values go straight into s, so those read before the bytes run out stay. A 10-byte record
    // changes danhNguoiMode and seDanhMode, then fails on hieuChienLimit, which keeps its old
    // value.
    s.danhNguoiMode = r.readInt();
    s.seDanhMode = r.readInt();
    s.hieuChienLimit = r.readInt();
    s.hoiSinhLuong = r.readByte() != 0;
    s.hoanLuongChiThao = r.readByte() != 0;
    s.tanSatMode = r.readInt();
    s.dungHLCT = r.readByte() != 0;
    s.dungTayAm = r.readByte() != 0;
  } catch (const std::exception& e) {
    printBoundary("FormPKPlayer.loadSetting", e);
  }
}

Bytes FormPKPlayer::recordBytes(const FormPKPlayerState& s) {
  ByteWriter w;
  w.writeInt(s.danhNguoiMode);
  w.writeInt(s.seDanhMode);
  w.writeInt(s.hieuChienLimit);
  w.writeBoolean(s.hoiSinhLuong);
  w.writeBoolean(s.hoanLuongChiThao);
  w.writeInt(s.tanSatMode);
  w.writeBoolean(s.dungHLCT);
  w.writeBoolean(s.dungTayAm);
  return w.take();
}

void FormPKPlayer::setupFields() {
  loadSetting();
  const FormPKPlayerState& s = st();
  // The selected index is saved as the mode itself, so reordering these choices would change the
  // meaning of records already stored.
  tanSatField = addChoiceField({"Đánh cả quái và người (ưu tiên người)", "Chỉ đánh người"},
                               s.tanSatMode, "Tàn sát");
  danhNguoiField = addChoiceField(
      {"Cừu sát", "Đồ sát", "Chỉ khi người khác bật đồ sát/cừu sát", "Đồ sát (luôn bật)"},
      s.danhNguoiMode, "Đánh người");
  seDanhField = addChoiceField({"Đánh tất cả", "Chỉ đánh trong ListPK"}, s.seDanhMode, "Sẽ đánh");
  hoiSinhLuongField = addSwitchField(s.hoiSinhLuong, "Hồi sinh lượng");
  hoanLuongChiThaoField = addSwitchField(s.hoanLuongChiThao, "Hoàn lương chi thảo");
  hieuChienField =
      addTextField(std::to_string(s.hieuChienLimit), "Hiếu chiến >= thì dùng HLCT", false);
  dungHLCTField =
      addSwitchField(s.dungHLCT, "Dùng HLCT (khi có thông báo hc quá cao và exp âm quá cao)");
  dungTayAmField = addSwitchField(s.dungTayAm, "Dùng tẩy âm cao");
  hpOffField = addTextField(std::to_string(s.hpOffValue), "HP <= thì off", false);
}

void FormPKPlayer::saveSettings() {
  // The order of this list fixes the indices used below: 0 is the limit, 1 the HP value.
  const std::optional<std::vector<int32_t>> n = readNumbers({hieuChienField, hpOffField});
  if (!n) return;
  FormPKPlayerState& s = st();
  s.danhNguoiMode = danhNguoiField->selectedIndex;
  s.seDanhMode = seDanhField->selectedIndex;
  s.hieuChienLimit = (*n)[0];
  s.hoiSinhLuong = isOn(*hoiSinhLuongField);
  s.hoanLuongChiThao = isOn(*hoanLuongChiThaoField);
  s.tanSatMode = tanSatField->selectedIndex;
  s.dungHLCT = isOn(*dungHLCTField);
  s.dungTayAm = isOn(*dungTayAmField);
  s.hpOffValue = (*n)[1];
  // Both results are taken before they are combined, so a failure here does not skip the second
  // record.
  const bool hpOffStored = storeRecord(kHpOffRecord, encodeUtf8(std::to_string(s.hpOffValue)),
                                       "FormPKPlayer.saveSettings");
  const bool stored = storeRecord(kRecord, recordBytes(s), "FormPKPlayer.saveSettings");
  endSave(hpOffStored && stored, {.notice = kSaved});
}

}  // namespace qel
