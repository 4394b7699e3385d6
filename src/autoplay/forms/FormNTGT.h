#pragma once
// The ring order bot's settings form.
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

class FormNTGT final : public BaseForm {
 public:
  std::string getFormTitle() override;
  void saveSettings() override;
  void setupFields() override;
};

}  // namespace qel
