#pragma once
// The single-line text field.
//
// Minimal form for the request catalogue: the slot's full-keyboard mode.
namespace qel {

struct TFieldState {
  bool isQwerty = false;  // full-keyboard mode of the slot; once true it stays true
};

class TField {
 public:
  static TFieldState& st();
};

}  // namespace qel
