#pragma once
// The bot-rental task of the lucky draw.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_ThueBot_VXMM : public Auto {
 public:
  std::string toString() const override { return "Auto đặt bot"; }
  // Arms the rental for the bot list (least form: at the current spot).
  void startAutoTrade() { armHere(); }
};

}  // namespace qel
