#pragma once
// The ring-order bot's settings: who may buy, the daily limit, expelling, the five prices, the
// clan's share and daily coins, the three switches, the three texts and the advert pause. The
// form reads no record: it shows the bot's settings and has the bot store them ("AUTO-NTGT").
// Save checks every number and text before it changes anything.
#include <array>
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

// The ring-order bot's settings form.
class FormNTGT final : public BaseForm {
 public:
  static constexpr const char* kFailed = "Có lỗi xảy ra. Hãy xem lại cài đặt!";
  static constexpr int64_t kMinPauseMs = 6000;

  std::string getFormTitle() override { return "AUTO-NTGT"; }
  void setupFields() override;
  void saveSettings() override;
  // The advert message the bot builds when it has none, from the own clan and the map.
  static std::string defaultAutoMsg();

  std::shared_ptr<CustomChoiceField> caiDatBanField;
  std::shared_ptr<CustomTextField> banMaxField;
  std::shared_ptr<CustomChoiceField> trucXuatField;
  std::array<std::shared_ptr<CustomTextField>, 5> giaNTGTFields;
  std::shared_ptr<CustomTextField> chiaTienField, tuGopXuField;
  std::shared_ptr<CustomChoiceField> autoChatField, autoMsgField, ghiLichSuField;
  std::shared_ptr<CustomTextField> noiDungMsgHDField, noiDungAutoMsgField, noiDungAutoChatField,
      quangNghiChatField;
};

}  // namespace qel
