// The task's message hook through the real reader thread, against the scripted server over
// loopback: an attack by another player leaves the own MP, one by the own character lowers it
// only while MP is greater than the skill's cost, and a cut attack message is printed once and
// still reaches the dispatcher unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SessionRig.h"
#include "peer/PeerBytes.h"
#include "platform/Log.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

using peer::PeerConn;
using peer::PeerWriter;

constexpr int kOwnId = 1000, kOtherId = 2001;

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

peer::Buf attack(int attackerId) {
  return PeerWriter().i32(attackerId).i8(0).i32(kOtherId).take();
}

TEST(HookRoad, AttacksLowerTheOwnMPOnlyFromTheOwnIdAndWhileMPIsGreaterThanTheCost) {
  TempHome home;
  peer::Signal mpRaised;
  peer::Peer server([&](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0A, 0x0B});
    c.send(61, attack(kOtherId));
    c.send(61, attack(kOwnId));  // MP equal to the cost
    mpRaised.wait(30'000);
    c.send(61, attack(kOwnId));  // one above
    c.send(61, {0x03, 0xE8});    // two bytes: no attacker id
    c.send(61, attack(kOtherId));
    c.waitClientClose(30'000);
  });
  SessionRig rig;
  auto skillTemplate = std::make_shared<SkillTemplate>();
  skillTemplate->id = 5;
  rig.locked([&] {
    Char& me = Char::gI();
    me.charID = kOwnId;
    me.cMP = 40;
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->manaUse = 40;
    me.myskill = skill;
    Code::startTask(Code::st().tuDanh);
    return 0;
  });
  LogCapture log;
  rig.connect(server.port());
  ASSERT_TRUE(rig.until([&] { return rig.handler->messages.size() == 2; }, 30'000))
      << server.dump();
  rig.locked([&] {
    EXPECT_EQ(Char::gI().cMP, 40);
    Char::gI().cMP = 41;
    return 0;
  });
  mpRaised.set();
  ASSERT_TRUE(rig.until([&] { return rig.handler->messages.size() == 5; }, 30'000))
      << server.dump();
  rig.locked([&] {
    EXPECT_EQ(Char::gI().cMP, 1);
    // The cut one reached the dispatcher whole and unread; the hook's reader is its own.
    const MessagePtr& cut = rig.handler->messages[3];
    EXPECT_EQ(cut->command, 61);
    EXPECT_EQ(cut->getData().size(), 2u);
    EXPECT_EQ(cut->reader().position(), 0u);
    // The hook saw each message: the attacker id read, none of the cut one.
    EXPECT_EQ(rig.handler->peeked,
              (std::vector<std::pair<int, long>>{{61, 4}, {61, 4}, {61, 4}, {61, 0}, {61, 4}}));
    return 0;
  });
  EXPECT_EQ(countOf(log.err(), "Auto.processTypeCmd"), 1u) << log.err();
}

}  // namespace
}  // namespace qel::test
