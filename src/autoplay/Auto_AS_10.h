#pragma once
// The daily quest task; the reputation and order quest tasks derive from it.
//
// Minimal form for the automatic food, which also runs while a quest task is current.
#include "autoplay/Auto.h"

namespace qel {

class Auto_AS_10 : public Auto {};

}  // namespace qel
