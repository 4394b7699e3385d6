#pragma once
// The shop bot's settings: the supplier call interval, the supplier and partner accounts, the
// owner's account, the advert chat and its pause, the price list to newcomers. The form shows
// the bot's settings and is the one writer of "AutoSellSettings". Save reads every field first;
// only a text too long for the record fails it, and then nothing changes.
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/MyVector.h"

namespace qel {

// The shop bot's settings form.
class FormSellPro final : public BaseForm {
 public:
  static constexpr int64_t kMinPauseMs = 6000;

  std::string getFormTitle() override { return "Luma-AutoSell"; }
  void setupFields() override;
  void saveSettings() override;

  // The lists as the fields show them: the names joined by ";".
  static std::string getAccKiemDoList();
  static std::string getAccBomDoList();
  // The record text of a list field: the trimmed, non-empty pieces with their tags, each but
  // the last piece of the text followed by ";".
  static std::string recordText(const std::string& field);

  std::shared_ptr<CustomTextField> goiAccKiemDoField, dsAccKiemDoField, dsAccBomDoField,
      accRutXuField;
  std::shared_ptr<CustomChoiceField> autoChatField;
  std::shared_ptr<CustomTextField> noiDungChatField, quangNghiChatField;
  std::shared_ptr<CustomChoiceField> autoTinNhanRiengField;
};

}  // namespace qel
