#pragma once
// The trade bot.
//
// Least form: the task instance with its status line.
#include <string>
#include <utility>

#include "autoplay/Auto.h"

namespace qel {

class Auto_GiaoDich : public Auto {
 public:
  Auto_GiaoDich() = default;
  // A trade with the named character; the number is the bot's own.
  Auto_GiaoDich(std::string name, int number) : name(std::move(name)), number(number) {}
  std::string toString() const override { return "Auto Giao Dịch"; }
  std::string name;
  int number = 0;
};

}  // namespace qel
