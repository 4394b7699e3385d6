// Least form until the form lands: its title, no fields, nothing saved.
#include <memory>
#include <string>

#include "autoplay/forms/FormDanhVong.h"
#include "host/GameCanvas.h"

namespace qel {

std::string FormDanhVong::getFormTitle() {
  return "Cài Đặt Auto Danh Vọng";
}

void FormDanhVong::saveSettings() {}

void FormDanhVong::setupFields() {}

void FormDanhVong::OpenSetting() {
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
}

}  // namespace qel
