#pragma once
// The player-hunting options (records "SettingPK" and "HPOff") that the hunting step and the
// character-target choice of the auto tasks read at every pass, and the form that edits them.
//
// "SettingPK", 20 bytes big-endian: danhNguoiMode, seDanhMode, hieuChienLimit (4 bytes each),
// hoiSinhLuong, hoanLuongChiThao (1 byte each), tanSatMode (4), dungHLCT, dungTayAm (1 each); a
// switch is written 1 or 0 and read as on when not 0. "HPOff": hpOffValue as decimal text, never
// read back. The options are read from "SettingPK" at every opening of the form, not before.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/Text.h"

namespace qel {

// The player-hunting options, one set per slot (FormPKPlayer::st()).
struct FormPKPlayerState {
  int tanSatMode = 0;  // 0: monsters too when no player can be targeted; 1: players only
  // PK mode: 0 vendetta, 1 kill, 2 only against those who turn theirs on, 3 kill always.
  int danhNguoiMode = 0;
  int seDanhMode = 0;  // 0: every player; 1: only the PK list
  bool hoiSinhLuong = false;
  bool hoanLuongChiThao = false;  // use the PK-points item from hieuChienLimit points on
  int hieuChienLimit = 0;
  bool dungHLCT = false;
  bool dungTayAm = false;
  int hpOffValue = 0;
};

// The player-hunting options' records and form.
class FormPKPlayer final : public BaseForm {
 public:
  static constexpr const char* kRecord = "SettingPK";
  static constexpr const char* kHpOffRecord = "HPOff";

  static FormPKPlayerState& st();
  // Reads "SettingPK" into the options.
  static void loadSetting();
  // A record read into s in its order; one shorter than 20 bytes sets the options it holds whole
  // and is printed.
  static void readRecord(Bytes record, FormPKPlayerState& s);
  static Bytes recordBytes(const FormPKPlayerState& s);

  std::string getFormTitle() override { return "Cài đặt auto pk"; }
  void setupFields() override;
  // The two numbers are checked first: one that does not parse changes nothing. Otherwise the
  // options, "HPOff", "SettingPK", closing, then "Lưu cài đặt thành công" (endSave: kSaveFailed
  // in its place when either record was not stored).
  void saveSettings() override;

  std::shared_ptr<CustomChoiceField> tanSatField, danhNguoiField, seDanhField, hoiSinhLuongField,
      hoanLuongChiThaoField, dungHLCTField, dungTayAmField;
  std::shared_ptr<CustomTextField> hieuChienField, hpOffField;
};

}  // namespace qel
