#pragma once
// The cave settings (record "SettingCave"): five switches and six numbers that the cave tasks,
// the status panel and the message handlers read, and the form that edits them.
//
// Record: the UTF-8 text of the eleven values joined by ";" in the order gioHD, phutHD, gioLB,
// phutLB, mapNhom, khuNhom (decimal), then the five switches ("true" or "false"). It is read at
// every opening of the form, only with 11 pieces or more; until then the defaults hold.
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

// The cave settings, one set per slot (FormHD::st()).
struct FormHDState {
  bool isAAutoHangDong = false;  // "Hang động": run the cave
  bool isAAutoLenhBai = false;   // "Lệnh bài hd": use the cave token
  bool isAAutoDan = false;       // "Auto đan"
  bool isAAutoTheoNhom = false;  // "Hang động theo nhóm": go as a group
  bool isAAutoLayRuong = false;  // take the chest of the level-9x cave, else the yen
  // The hour and minute the cave run and the token cave start at.
  int gioHD = 0, phutHD = 0, gioLB = 0, phutLB = 0;
  // Where a group gathers.
  int mapNhom = 72, khuNhom = 22;
};

// The cave settings' record and form.
class FormHD final : public BaseForm {
 public:
  static constexpr const char* kRecord = "SettingCave";

  static FormHDState& st();
  // Reads the record into the settings.
  static void loadSetting();
  // A record text read into s: with fewer than 11 pieces nothing; a piece that is no number
  // stops the reading there (printed), the values before it read.
  static void readRecord(const std::string& text, FormHDState& s);
  // The record text of the settings.
  static std::string recordText(const FormHDState& s);
  // The player-information name that tells the server the settings: "SettingCave " and the
  // eleven values of the record, separated by single blanks.
  static std::string partyText(const FormHDState& s);
  // Whether the own character heads the party list.
  static bool isInParty();

  std::string getFormTitle() override { return "Cài đặt hang động"; }
  void setupFields() override;
  // Every number is checked first: one that does not parse changes nothing and shows
  // "Lỗi: Vui lòng nhập đúng định dạng số!" in place of the form. Otherwise the settings and the
  // record; when the own character heads the party and "Hang động theo nhóm" is on, the
  // player-information request of partyText; the bubble, closing, then "Lưu cài đặt thành công!"
  // (endSave: kSaveFailed in their place when the record was not stored).
  void saveSettings() override;

  std::shared_ptr<CustomChoiceField> hangDongField, lenhBaiField, autoDanField, theoNhomField,
      layRuongField;
  std::shared_ptr<CustomTextField> gioHDField, phutHDField, gioLBField, phutLBField, mapNhomField,
      khuNhomField;
};

}  // namespace qel
