// Attack and skill requests.
#include "platform/Clock.h"
#include "platform/Log.h"
#include "service_golden.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel::test {
namespace {

Service& S() {
  return Service::gI();
}

using Mobs = MyVector<std::shared_ptr<Mob>>;
using Chars = MyVector<std::shared_ptr<Char>>;

// Keeps the given order, which is the order of the ids in the payload. An id of 200 is intact in
// the int16_t and becomes the byte C8 only when written.
Mobs mobs(std::initializer_list<int> ids) {
  Mobs out;
  for (int id : ids) {
    auto m = std::make_shared<Mob>();
    m->mobId = static_cast<int16_t>(id);
    out.addElement(m);
  }
  return out;
}

// Characters by id; -1 stands for an empty entry.
Chars chars(std::initializer_list<int> ids) {
  Chars out;
  for (int id : ids) {
    // A null entry, not a character whose id is -1; beside monsters it is written as FF FF FF FF,
    // while in a list of characters alone it stops the request.
    if (id == -1) {
      out.addElement(nullptr);
      continue;
    }
    auto c = std::make_shared<Char>();
    c->charID = id;
    out.addElement(c);
  }
  return out;
}

// Ids count up from 0, so the first 127 monsters give exactly the bytes of run(127).
Mobs manyMobs(int n) {
  Mobs out;
  for (int i = 0; i < n; ++i) {
    auto m = std::make_shared<Mob>();
    m->mobId = static_cast<int16_t>(i);
    out.addElement(m);
  }
  return out;
}

Bytes run(int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<int8_t>(i));
  return out;
}

// With kind 1 or 2, the filled lists pick the command: monsters alone give 60, and both give 4 for
// kind 1 or 73 for kind 2. Characters alone are checked with kind 2 and give 61. An empty frame
// list means that nothing may be sent.
TEST(ServiceAttack, Golden) {
  runGolden({
      {"monsters only: 60, no count",
       [] {
         S().sendPlayerAttack(mobs({2, 5}), chars({}), 1);
       },
       {{60, hx("02 05")}}},
      {"monsters only, kind 3: still 60",
       [] { S().sendPlayerAttack(mobs({2}), chars({}), 3); },
       {{60, hx("02")}}},
      {"characters only: 61",
       [] {
         // Character ids take four bytes each, high byte first: 1000 is 00 00 03 E8.
         S().sendPlayerAttack(mobs({}), chars({1000, 7}), 2);
       },
       {{61, hx("00 00 03 E8 00 00 00 07")}}},
      {"both, kind 1: 4 with the monster count",
       [] {
         // The leading 01 counts the monsters. With both lists in one payload, it marks where the
         // one-byte monster ids end and the four-byte character ids begin.
         S().sendPlayerAttack(mobs({2}), chars({1000, -1}), 1);
       },
       {{4, hx("01 02 00 00 03 E8 FF FF FF FF")}}},
      {"both, kind 2: 73, same payload",
       [] {
         S().sendPlayerAttack(mobs({2}), chars({1000, -1}), 2);
       },
       {{73, hx("01 02 00 00 03 E8 FF FF FF FF")}}},
      {"both, kind 3: nothing", [] { S().sendPlayerAttack(mobs({2}), chars({1}), 3); }, {}},
      {"kind 0: nothing", [] { S().sendPlayerAttack(mobs({2}), chars({1}), 0); }, {}},
      {"both empty: nothing", [] { S().sendPlayerAttack(mobs({}), chars({}), 1); }, {}},
      {"characters only with an empty entry: abandoned",
       [] {
         // The valid 5 comes first, yet no frame with only that id may leave: one empty entry
         // drops the whole request.
         S().sendPlayerAttack(mobs({}), chars({5, -1}), 2);
       },
       {}},
      {"an empty monster entry: abandoned",
       [] {
         auto list = mobs({1});
         list.addElement(nullptr);
         S().sendPlayerAttack(list, chars({}), 1);
       },
       {}},
      {"monster id 200 as one byte",
       [] { S().sendPlayerAttack(mobs({200}), chars({}), 1); },
       {{60, hx("C8")}}},
      {"127 monsters fit the count",
       [] { S().sendPlayerAttack(manyMobs(127), chars({9}), 1); },
       {{4, cat({hx("7F"), run(127), hx("00 00 00 09")})}}},
      {"300 monsters: the first 127 are sent, the characters stay in place",
       [] { S().sendPlayerAttack(manyMobs(300), chars({9}), 2); },
       {{73, cat({hx("7F"), run(127), hx("00 00 00 09")})}}},
      {"300 monsters alone: the first 127",
       [] { S().sendPlayerAttack(manyMobs(300), chars({}), 1); },
       {{60, run(127)}}},
      {"sendAttackMobFast", [] { S().sendAttackMobFast(300); }, {{119, hx("2C")}}},
      {"sendUseSkillMyBuff facing left",
       [] {
         // The request takes no argument and sends the character's direction as one signed byte,
         // so it must be set first; -1 goes out as FF.
         Char::gI().cdir = -1;
         S().sendUseSkillMyBuff();
       },
       {{74, hx("FF")}}},
      {"sendUseSkillMyBuff facing right",
       [] {
         Char::gI().cdir = 1;
         S().sendUseSkillMyBuff();
       },
       {{74, hx("01")}}},
      {"selectSkill", [] { S().selectSkill(5); }, {{41, hx("00 05")}}},
  });
}

// The busy mark is set to now plus 5000 ms whether or not a frame leaves. The manual clock stands
// still between a call and its check, so the equality is exact.
TEST(ServiceAttack, EveryCallMarksTheCharacterBusy) {
  ManualClockScope clock;
  Slot slot(0);
  SlotScope scope(slot);
  auto expectBusyUntilNowPlus5000 = [&] {
    EXPECT_EQ(Char::gI().getLastTimeUseSkill, Clock::now() + 5000);
  };
  Service::gI().sendPlayerAttack(mobs({}), chars({}), 1);  // nothing to send
  expectBusyUntilNowPlus5000();
  // Moves time on so that a mark left by the previous call would fail: it would be 700 ms short of
  // the new now plus 5000.
  clock->advance(700);
  Service::gI().sendPlayerAttack(mobs({1}), chars({1}), 0);  // kind 0
  expectBusyUntilNowPlus5000();
  clock->advance(700);
  Service::gI().sendPlayerAttack(mobs({}), chars({-1}), 2);  // abandoned
  expectBusyUntilNowPlus5000();
  clock->advance(700);
  Service::gI().sendPlayerAttack(mobs({1}), chars({}), 1);  // sent
  expectBusyUntilNowPlus5000();
  // Of the four calls only the last queued a frame; the empty, kind 0 and abandoned ones left
  // nothing behind.
  EXPECT_EQ(SendQueue::gI().size(), 1u);
}

TEST(ServiceAttack, AbandonedAttackPrintsNothing) {
  Slot slot(0);
  SlotScope scope(slot);
  Char::st();  // the character class starts up, printing its settings load, before the capture
  LogCapture log;
  Service::gI().sendPlayerAttack(mobs({}), chars({-1}), 2);
  EXPECT_EQ(log.err(), "");
  EXPECT_EQ(log.out(), "");
}

}  // namespace
}  // namespace qel::test
