#pragma once
// The reputation task's settings: the map and zone of its monster quests and the eight kinds it
// cancels, stored in "dataDanhVong" (through the scrambler), and a start switch. A new form for
// every opening; the record is read at each one. The switch at "Tắt" stops the reputation task
// (or the massacre working for it); any other task is left running.
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/Text.h"

namespace qel {

class AutoDanhVong;

// The reputation task's settings form.
class FormDanhVong final : public BaseForm {
 public:
  static constexpr const char* kRecord = "dataDanhVong";
  static constexpr const char* kNotice =
      "Các nhiệm vụ: Tham gia VXMM, Lôi đài, Tăng điểm hiếu chiến.\n"
      "Hiện chưa hoàn thiện và vẫn còn lỗi nên sẽ phải làm tay hoặc bỏ qua";

  std::string getFormTitle() override { return "Cài Đặt Auto Danh Vọng"; }
  void setupFields() override;
  void saveSettings() override;
  // The opening: current dialog, no focus, the notice box over the form.
  void OpenSetting();
  // The 42 + n bytes of the task's values, and back (each field stored as read).
  static Bytes recordBytes(const AutoDanhVong& task);
  static void readRecord(Bytes record, AutoDanhVong& task);
  // Writes the record from the task's values and waits for it: true once it is on the disk.
  static bool saveSetting();
  static void loadSetting();

  std::shared_ptr<CustomChoiceField> isStartCF;
  std::shared_ptr<CustomTextField> mapDanhQuaiTF, khuDanhQuaiTF;
  std::shared_ptr<CustomChoiceField> huyNVDanhQuaiCF, huyNVDanhTACF, huyNVDanhTLCF, huyNVLatHinh,
      huyNVVXMMCF, huyNVLoiDaiCF, huyNVLuyenDaCF, huyNVCuuSatCF;
};

}  // namespace qel
