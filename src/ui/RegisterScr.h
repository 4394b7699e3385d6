#pragma once
// The registration screen.
//
// Minimal form for the shell and the text field: a screen of the screen base with the scroller
// of its fields.
#include "host/mScreen.h"
#include "ui/Scroll.h"

namespace qel {

class RegisterScr : public mScreen {
 public:
  Scroll scroll;  // the fields' list; its cmy moves them up
};

}  // namespace qel
