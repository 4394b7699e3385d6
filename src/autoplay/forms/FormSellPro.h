#pragma once
// The shop bot's settings form.
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

class FormSellPro final : public BaseForm {
 public:
  std::string getFormTitle() override;
  void saveSettings() override;
  void setupFields() override;
};

}  // namespace qel
