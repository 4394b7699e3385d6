#pragma once
// The upgrade task's settings: the highest level, insurance, careful upgrading, the three item
// kinds, whether they are stored for next time (record "dataDapDo", 10 bytes, through the
// scrambler) and a start switch. A new form for every opening; the record is read at each one.
// A failed check shows its notice in the form's own box, the form staying open.
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/Text.h"

namespace qel {

class AutoDapDo;

// The upgrade task's settings form.
class FormDapDo final : public BaseForm {
 public:
  static constexpr const char* kRecord = "dataDapDo";
  static constexpr const char* kTag = "FormDapDo";
  static constexpr const char* kBadMax = "Lỗi: Vui lòng nhập số hợp lệ cho max nâng cấp (1-20)";
  static constexpr const char* kRange = "Lỗi: Nâng cấp phải từ 1 đến 20";
  static constexpr const char* kCoinCap =
      "Hãy cất Xu vào rương để tránh bị lỗi do Yên đã đạt tối đa";
  static constexpr const char* kQuestStep =
      "Hãy làm nhiệm vụ vào lớp để có thể sử dụng chức năng này!";
  static constexpr const char* kNoKind =
      "Bạn cần chọn ít nhất 1 trong 3 loại: Vũ Khí - Y Phục - Trang Sức";

  std::string getFormTitle() override { return "Cài đặt Auto Cường Hóa"; }
  void setupFields() override;
  void saveSettings() override;
  void OpenSetting();
  // The record from the task's values, and back (each field stored as read).
  static Bytes recordBytes(const AutoDapDo& task);
  static void readRecord(Bytes record, AutoDapDo& task);
  // Writes the record from the task's values and waits for it: true once it is on the disk.
  static bool saveSetting();
  static void loadSetting();

  std::shared_ptr<CustomChoiceField> fieldAutoUpgrade;
  std::shared_ptr<CustomTextField> fieldMaxUpgrade;
  std::shared_ptr<CustomChoiceField> fieldSaveSetting, fieldProtect, fieldCanThan, fieldVuKhi,
      fieldYPhuc, fieldTrangSuc;
};

}  // namespace qel
