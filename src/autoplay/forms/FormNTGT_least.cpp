// Least form until the form lands: its title, no fields, nothing saved.
#include <memory>
#include <string>

#include "autoplay/forms/FormNTGT.h"
#include "host/GameCanvas.h"

namespace qel {

std::string FormNTGT::getFormTitle() {
  return "AUTO-NTGT";
}

void FormNTGT::saveSettings() {}

void FormNTGT::setupFields() {}

}  // namespace qel
