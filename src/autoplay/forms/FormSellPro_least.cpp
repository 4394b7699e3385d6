// Least form until the form lands: its title, no fields, nothing saved.
#include <memory>
#include <string>

#include "autoplay/forms/FormSellPro.h"
#include "host/GameCanvas.h"

namespace qel {

std::string FormSellPro::getFormTitle() {
  return "Luma-AutoSell";
}

void FormSellPro::saveSettings() {}

void FormSellPro::setupFields() {}

}  // namespace qel
