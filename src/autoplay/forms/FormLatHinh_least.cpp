// Least form until the form lands: its title, no fields, nothing saved.
#include <memory>
#include <string>

#include "autoplay/forms/FormLatHinh.h"
#include "host/GameCanvas.h"

namespace qel {

std::string FormLatHinh::getFormTitle() {
  return "Cài đặt Auto Lật Hình";
}

void FormLatHinh::saveSettings() {}

void FormLatHinh::setupFields() {}

void FormLatHinh::OpenSetting() {
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
}

}  // namespace qel
