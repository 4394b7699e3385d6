#pragma once
// The card-flip task's settings form.
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

class FormLatHinh final : public BaseForm {
 public:
  std::string getFormTitle() override;
  void saveSettings() override;
  void setupFields() override;
  // Shows the newly built form: the slot's current dialog, no field focused.
  void OpenSetting();
};

}  // namespace qel
