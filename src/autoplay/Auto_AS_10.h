#pragma once
// The daily quest task; the reputation and order quest tasks derive from it.
//
// Minimal form for the automatic food, which also runs while a quest task is current.
#include "autoplay/Auto.h"

namespace qel {

class Auto_AS_10 : public Auto {};
// The level-20 quest chain and the order quest: least forms until the quest tasks land.
class Auto_AS_20 : public Auto_AS_10 {};
class Auto_TraNV : public Auto_AS_10 {};

}  // namespace qel
