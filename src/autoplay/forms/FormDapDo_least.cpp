// Least form until the form lands: its title, no fields, nothing saved.
#include <memory>
#include <string>

#include "autoplay/forms/FormDapDo.h"
#include "host/GameCanvas.h"

namespace qel {

std::string FormDapDo::getFormTitle() {
  return "Cài đặt Auto Cường Hóa";
}

void FormDapDo::saveSettings() {}

void FormDapDo::setupFields() {}

void FormDapDo::OpenSetting() {
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
}

}  // namespace qel
