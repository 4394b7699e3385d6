#pragma once
// The login screen.
//
// Minimal form for the shell: a screen of the screen base.
#include "host/mScreen.h"

namespace qel {

class LoginScr : public mScreen {};

}  // namespace qel
