// NPC menus and dialog answers.
#include "platform/Log.h"
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks NPC menu and dialog answers, where the order and width of fields vary by request:
// textBoxId writes the id before the text, SendCapcha the text before the id. S() is called within
// the lambdas because the catalogue goes with the bound slot.
Service& S() {
  return Service::gI();
}

TEST(ServiceNpc, Golden) {
  runGolden({
      {"openMenu 33", [] { S().openMenu(33); }, {{40, hx("00 21")}}},
      {"menu", [] { S().menu(0, 5, 1, 0); }, {{29, hx("00 05 01 00")}}},
      {"menu bytes are the low 8 bits", [] { S().menu(0, 300, -1, 2); }, {{29, hx("00 2C FF 02")}}},
      {"menuId", [] { S().menuId(1000); }, {{34, hx("03 E8")}}},
      {"getTask", [] { S().getTask(28, 2); }, {{47, hx("1C 02")}}},
      {"getTask third value not sent", [] { S().getTask(28, 2, 9); }, {{47, hx("1C 02")}}},
      {"textBoxId empty text", [] { S().textBoxId(7, ""); }, {{92, hx("00 07 00 00")}}},
      {"textBoxId", [] { S().textBoxId(1, "ab"); }, {{92, hx("00 01 00 02 61 62")}}},
      {"sendUIConfirmID 200", [] { S().sendUIConfirmID(200); }, {{107, hx("C8")}}},
      {"sendUIConfirmID no", [] { S().sendUIConfirmID(0); }, {{107, hx("00")}}},
      {"SendCapcha text before id",
       [] { S().SendCapcha(12, "ab"); },
       {{118, hx("00 02 61 62 00 0C")}}},
      {"luckyDraw", [] { S().luckyDraw(101, "", 1); }, {{92, hx("00 65 00 00 01")}}},
      {"luckyDraw stake",
       [] { S().luckyDraw(100, "5000", 1); },
       {{92, cat({hx("00 64"), utf("5000"), hx("01")})}}},
  });
}

TEST(ServiceNpc, LuckyDrawPrintsItsLineAlsoWhenTheBuildFails) {
  Slot slot(0);
  SlotScope scope(slot);
  {
    // A capture per call, each in its own block, keeps the exact comparison to the output of that
    // call.
    LogCapture log;
    Service::gI().luckyDraw(100, "5000", 1);
    EXPECT_EQ(log.out(), "100 - 5000 - 1\n");
  }
  {
    LogCapture log;
    Service::gI().luckyDraw(101, "", 2);
    // The empty text leaves two blanks between the dashes.
    EXPECT_EQ(log.out(), "101 -  - 2\n");
  }
  LogCapture log;
  // 70000 bytes exceed the 65535 that a 16-bit count can hold, so the build fails. The line still
  // reaches the output, and the failure goes to the error log instead of the caller.
  Service::gI().luckyDraw(100, std::string(70000, 'x'), 1);
  EXPECT_TRUE(log.outHas("100 - xxx"));
  EXPECT_TRUE(log.errHas("Service.luckyDraw"));
  // The two messages are those of the earlier calls; the failed one left nothing behind.
  EXPECT_EQ(SendQueue::gI().size(), 2u);
}

}  // namespace
}  // namespace qel::test
