#pragma once
// The registration screen.
//
// Minimal form for the shell: a screen of the screen base.
#include "host/mScreen.h"

namespace qel {

class RegisterScr : public mScreen {};

}  // namespace qel
