// What a slot's end frees: the map's characters and monsters that held one another.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel {
namespace {

TEST(SlotEndTest, TheMapsCharactersAndMonstersThatHeldOneAnotherAreFreed) {
  test::TempHome home;
  std::weak_ptr<Char> meSeen, otherSeen;
  std::weak_ptr<Mob> hurtSeen, otherMobSeen, petSeen;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    auto& s = GameScr::st();
    // A monster the own character hurts holds it; the character holds the monster.
    Char& me = Char::gI();
    auto hurt = std::make_shared<Mob>();
    hurt->injureBy = Char::st().myChar;
    hurt->cFocus = Char::st().myChar;
    me.mobFocus = hurt;
    s.vMob.addElement(hurt);
    // Another player and a monster that target each other, and the player's pet.
    auto other = std::make_shared<Char>();
    other->charID = 5;
    auto mob = std::make_shared<Mob>();
    auto pet = std::make_shared<Mob>();
    other->mobFocus = mob;
    other->mobMe = pet;
    pet->cFocus = other;
    mob->charToAttack = other;
    s.vCharInMap.addElement(other);
    s.vMob.addElement(mob);
    meSeen = Char::st().myChar;
    otherSeen = other;
    hurtSeen = hurt;
    otherMobSeen = mob;
    petSeen = pet;
  }
  slot.reset();
  EXPECT_TRUE(meSeen.expired()) << "the own character outlived its slot";
  EXPECT_TRUE(hurtSeen.expired()) << "the monster it hurt outlived the slot";
  EXPECT_TRUE(otherSeen.expired());
  EXPECT_TRUE(otherMobSeen.expired());
  EXPECT_TRUE(petSeen.expired());
}

}  // namespace
}  // namespace qel
