#pragma once
// The card-flip task's settings: the tickets to flip, the cell (0 a random one) and the wait
// between flips, held only by the slot's card-flip task; a start switch that makes the task
// current after a Save. A new form for every opening; no record.
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

// The card-flip task's settings form.
class FormLatHinh final : public BaseForm {
 public:
  static constexpr const char* kNoTickets = "Số lượng vé lật phải lớn hơn 0";
  static constexpr const char* kTooFew = "Bạn không có đủ vé trong hành trang";
  static constexpr const char* kBadCell = "Ô lật phải từ 0 đến 9";
  static constexpr const char* kBadNumberText = "Vui lòng nhập số hợp lệ";

  std::string getFormTitle() override { return "Cài đặt Auto Lật Hình"; }
  void setupFields() override;
  // Checks the numbers, the tickets held and the cell (a failure shows its message in the
  // slot's message dialog and changes nothing); then the task's values, closing, the message,
  // and with the switch on the task made current.
  void saveSettings() override;
  // The opening: the form as the current dialog, no focus.
  void OpenSetting();

  std::shared_ptr<CustomChoiceField> isStart;
  std::shared_ptr<CustomTextField> numVeLat, slot, delay;
};

}  // namespace qel
