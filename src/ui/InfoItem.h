#pragma once
// One notice of the personal notice strip.
//
// Minimal form for the dialog answers: text, font and hold time.
#include <string>

namespace qel {

class mFont;

class InfoItem {
 public:
  InfoItem(std::string s, const mFont* f, int speed) : s(std::move(s)), f(f), speed(speed) {}

  std::string s;
  const mFont* f = nullptr;
  int speed = 20;  // hold time in updates
};

}  // namespace qel
