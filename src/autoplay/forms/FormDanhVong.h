#pragma once
// The reputation task's settings form.
#include <string>

#include "autoplay/forms/BaseForm.h"

namespace qel {

class FormDanhVong final : public BaseForm {
 public:
  std::string getFormTitle() override;
  void saveSettings() override;
  void setupFields() override;
  // Shows the newly built form: the slot's current dialog, no field focused.
  void OpenSetting();
};

}  // namespace qel
