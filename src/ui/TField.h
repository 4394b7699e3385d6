#pragma once
// The single-line text field.
//
// Minimal form for the request catalogue and the shell: the slot's full-keyboard mode, the
// field's text and its length limit.
#include <string>

namespace qel {

struct TFieldState {
  bool isQwerty = false;  // full-keyboard mode of the slot; once true it stays true
};

class TField {
 public:
  static TFieldState& st();

  std::string text;
  int maxTextLenght = 500;  // characters accepted
};

}  // namespace qel
