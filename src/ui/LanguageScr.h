#pragma once
// The language-choice screen.
//
// Minimal form for the shell: a screen of the screen base.
#include "host/mScreen.h"

namespace qel {

class LanguageScr : public mScreen {};

}  // namespace qel
