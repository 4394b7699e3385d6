#pragma once
// The monster-class HP thresholds (record "PhongKichYen"): a master switch, a switch and an HP
// percentage per monster class (0 normal, 1 elite, 2 chief). The target choice of the auto
// tasks leaves alone a monster of a switched-on class at or below its class's percentage.
//
// Record, 16 bytes: the four switches (1 or 0; any non-zero byte reads as on), then the three
// percentages as 32-bit big-endian integers. It is read at every opening of the form.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/Text.h"

namespace qel {

class Mob;

// The monster-class HP thresholds, one set per slot (FormKichYen::st()).
struct FormKichYenState {
  bool isAKichYen = false;  // the master switch
  bool isALoaiQuaiThuong = false, isALoaiQuaiTinhAnh = false, isALoaiQuaiThulinh = false;
  int HPQuaiThuong = 0, HPTinhAnh = 0, HPThuLinh = 0;  // percent, no range
};

// The monster-class HP thresholds' record and form.
class FormKichYen final : public BaseForm {
 public:
  static constexpr const char* kRecord = "PhongKichYen";

  static FormKichYenState& st();
  // Reads the record into the settings.
  static void loadSetting();
  // A record read into s in its order; one shorter than 16 bytes sets the values it holds whole
  // and is printed.
  static void readRecord(Bytes record, FormKichYenState& s);
  static Bytes recordBytes(const FormKichYenState& s);
  // floor(hp x 100 / maxHp); GameError "Max HP must be greater than 0" for maxHp below 1.
  static int calculateHP(int hp, int maxHp);
  // Whether the target choice leaves the monster alone. A monster whose maximum HP is below 1
  // cannot be measured and is not left alone. Runs on the auto-play worker.
  static bool checkKichYen(const Mob& mob);

  std::string getFormTitle() override { return "Cài đặt Kích Yên"; }
  void setupFields() override;
  // The percentages are checked first: one that does not parse changes nothing. Otherwise the
  // settings and the record, the bubble, closing, then "Lưu cài đặt thành công!" (endSave:
  // kSaveFailed in their place when the record was not stored).
  void saveSettings() override;

  std::shared_ptr<CustomChoiceField> kichYenField, loaiQuaiThuongField, loaiQuaiTinhAnhField,
      loaiQuaiThuLinhField;
  std::shared_ptr<CustomTextField> hpQuaiThuongField, hpTinhAnhField, hpThuLinhField;
};

}  // namespace qel
