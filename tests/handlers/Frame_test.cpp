// The dispatcher frame: the command table, the default, the catch per message and the
// delegating cases.
#include <set>

#include "handlers/HandlerTestSupport.h"

namespace qel::test {
namespace {

TEST(CommandTable, HoldsTheCasesBetweenMinus94And126AndNothingElse) {
  const auto& list = Controller::caseList();
  ASSERT_EQ(list.size(), 138u);
  std::set<int> withCase;
  for (const auto& e : list) EXPECT_TRUE(withCase.insert(e.command).second) << e.command;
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

class FrameTest : public HandlerTest {};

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

TEST_F(FrameTest, NegativeCommandsPrintTheirSign) {
  LogCapture log;
  dispatch(-24);
  EXPECT_EQ(log.out(), "ERROR COMAND: -24\n");
}

}  // namespace
}  // namespace qel::test
