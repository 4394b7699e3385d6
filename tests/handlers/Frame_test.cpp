// The dispatcher frame: the command table and the families' tables, the default, the catch per
// message, the hand-over to the current task and the delegating cases.
#include <set>

#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "world/Skill.h"

namespace qel::test {
namespace {

TEST(CommandTable, HoldsTheCasesBetweenMinus94And126AndNothingElse) {
  const auto& list = Controller::caseList();
  ASSERT_EQ(list.size(), 138u);
  std::set<int> withCase;
  for (const auto& e : list) EXPECT_TRUE(withCase.insert(e.code).second) << e.code;
  // The numbers inside the range that have no case.
  std::set<int> without = {-27, -17, -9, 12, 24, 28,  29,  32,  35,  41,
                           56,  73,  74, 80, 81, 105, 110, 111, 113, 115};
  for (int c = -93; c <= -31; ++c) without.insert(c);
  for (int c = -128; c <= 127; ++c) {
    bool inRange = c >= -94 && c <= 126;
    EXPECT_EQ(withCase.count(c) == 1, inRange && without.count(c) == 0) << c;
    if (!withCase.count(c)) {
      EXPECT_EQ(Controller::caseOf(c), nullptr) << c;
    }
  }
}

// The families' sub-commands that have a case, in sub-command order (37 not-map, 2 not-login, 66
// sub-command).
struct FamilyRow {
  int command;
  const std::vector<CaseEntry>& (*table)();
  std::vector<int> withCase;
};

const std::vector<FamilyRow>& familyRows() {
  // clang-format off
  static const std::vector<FamilyRow> rows = {
      {-28, &Controller::notMapCases,
       {-127, -126, -123, -122, -121, -120, -119, -117, -116, -115, -114, -113, -112, -111, -109,
        -108, -106,  -99,  -98,  -97,  -96,  -95,  -93,  -90,  -88,  -86,  -84,  -83,  -81,  -80,
         -77,  -72,  -70,  -67,  -66,  -62,  -59}},
      {-29, &Controller::notLoginCases, {-124, 2}},
      {-30, &Controller::subCommandCases,
       {-128, -127, -126, -125, -124, -123, -122, -121, -120, -119, -117, -116, -113, -112, -111,
        -110, -109, -107, -106, -105, -104, -102, -101, -100,  -99,  -98,  -97,  -96,  -95,  -94,
         -92,  -91,  -90,  -89,  -87,  -86,  -85,  -84,  -83,  -82,  -81,  -80,  -78,  -77,  -76,
         -75,  -74,  -73,  -72,  -71,  -69,  -68,  -65,  -64,  -63,  -62,  -61,  -59,  -58,  -57,
         -56,  -55,  -54,  -50,  109,  115}},
  };
  // clang-format on
  return rows;
}

TEST(FamilyTables, HoldEachSubCommandWithACaseOnceAndNothingElse) {
  for (const FamilyRow& f : familyRows()) {
    SCOPED_TRACE(f.command);
    std::vector<int> codes;
    for (const auto& e : f.table()) {
      codes.push_back(e.code);
      EXPECT_NE(e.run, nullptr) << e.code;
    }
    EXPECT_EQ(codes, f.withCase);
  }
}

class FrameTest : public HandlerTest {};

// Through the dispatcher: a family's sub-command without a case reads nothing after its byte,
// prints nothing and sends nothing.
TEST_F(FrameTest, FamilySubCommandsWithoutACaseReadNothing) {
  for (const FamilyRow& f : familyRows()) {
    const std::set<int> withCase(f.withCase.begin(), f.withCase.end());
    for (int sub = -128; sub <= 127; ++sub) {
      if (withCase.count(sub)) continue;
      SCOPED_TRACE(testing::Message() << f.command << " / " << sub);
      LogCapture log;
      MessagePtr m = dispatch(f.command, family(sub, peer::PeerWriter().i32(world::kOwnId)));
      EXPECT_EQ(m->reader().position(), 1u);
      EXPECT_EQ(log.out(), "");
      EXPECT_EQ(log.err(), "");
    }
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(FrameTest, CommandsWithoutACaseAreReleasedSilently) {
  for (int command : {127, -95, -128, -93, -31, -27, -17, 12, 115}) {
    LogCapture log;
    MessagePtr m = dispatch(command, {1, 2, 3});
    EXPECT_EQ(log.out(), "") << command;
    EXPECT_EQ(log.err(), "") << command;
    EXPECT_EQ(m->reader().position(), 0u) << command;
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(FrameTest, AShortPayloadIsReportedOnceAndTheNextMessageIsHandled) {
  LogCapture log;
  dispatch(52, {0x00});
  EXPECT_EQ(log.out(), "ERROR COMAND: 52\n");
  EXPECT_TRUE(log.errHas("Controller.onMessage"));
  // Steps before the failure stay done: the map change is over.
  EXPECT_FALSE(Char::st().ischangingMap);
  dispatch(52, {0x00, 0x0A, 0x00, 0x14});
  EXPECT_EQ(log.out(), "ERROR COMAND: 52\n");
  EXPECT_EQ(me().cx, 10);
  EXPECT_EQ(me().cy, 20);
  EXPECT_EQ(me().cxSend, 10);
  EXPECT_EQ(me().cySend, 20);
}

TEST_F(FrameTest, SubCommandsWithoutAHandlerDoNothing) {
  struct Row {
    int command;
    Buf payload;
  };
  for (const Row& r : std::vector<Row>{{122, {0x04}}, {125, {0x03}}, {125, {0xFF}}}) {
    LogCapture log;
    MessagePtr m = dispatch(r.command, r.payload);
    EXPECT_EQ(log.out(), "") << r.command;
    EXPECT_EQ(m->reader().position(), 1u) << r.command;
  }
}

TEST_F(FrameTest, AFailureOfADelegatedHandlerReportsTheDelegatingCommand) {
  LogCapture log;
  dispatch(122);  // the monster data handler finds no sub-command byte
  EXPECT_EQ(log.out(), "ERROR COMAND: 122\n");
  // The sub-command family ends its own ordinary failures silently.
  LogCapture quiet;
  dispatch(-30);
  EXPECT_EQ(quiet.out(), "");
}

// The attack messages reach the current task before their case, through a reader of its own
// that its hook reads the attacker from; no other message reaches it.
TEST_F(FrameTest, TheCurrentTaskIsHandedTheAttackMessagesOnly) {
  auto skill = std::make_shared<Skill>();
  skill->manaUse = 1'000;  // above the own MP: the hook reads the attacker and changes nothing
  me().myskill = skill;
  const Buf attack = peer::PeerWriter().i32(world::kOwnId).i8(0).i32(world::kOtherId).take();
  for (int command : {60, 61, 59, 62, 4, 52, -30, 12, 127}) {
    SCOPED_TRACE(command);
    auto task = std::make_shared<Auto>();
    Code::st().auto_ = task;
    MessagePtr m = dispatch(command, attack);
    if (command == 60 || command == 61) {
      EXPECT_EQ(task->typeCmd, command);
      ASSERT_TRUE(task->dataInputStream);
      EXPECT_EQ(task->dataInputStream, task->arrayInputStream);
      EXPECT_EQ(task->dataInputStream->position(), 4u);  // the hook ran
      EXPECT_EQ(task->dataInputStream->data(), m->getData());
    } else {
      EXPECT_EQ(task->typeCmd, 0);
      EXPECT_FALSE(task->dataInputStream);
      EXPECT_FALSE(task->arrayInputStream);
    }
  }
  Code::st().auto_.reset();
}

TEST_F(FrameTest, NegativeCommandsPrintTheirSign) {
  LogCapture log;
  dispatch(-24);
  EXPECT_EQ(log.out(), "ERROR COMAND: -24\n");
}

}  // namespace
}  // namespace qel::test
