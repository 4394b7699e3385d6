// Request building and queueing: the family builders, failures, appends from several threads.
#include <thread>

#include "platform/Log.h"
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks the path from building a message to queueing it: the builders fix the command and write
// the sub-command, a failed build queues nothing, and messages leave in call order, also when
// several threads append to one slot.
TEST(ServiceQueue, FamilyBuildersWriteTheSubCommandFirst) {
  Slot slot(0);
  SlotScope scope(slot);
  struct Case {
    MessagePtr m;
    int command;
  } cases[] = {{Service::messageNotMap(-5), -28},
               {Service::messageNotLogin(-127), -29},
               {Service::messageSubCommand(122), -30}};
  for (auto& c : cases) {
    EXPECT_EQ(c.m->command, c.command);
    // ASSERT stops here if the payload is not one byte, since the checks after the loop read
    // element 0.
    ASSERT_EQ(c.m->getData().size(), 1u);
  }
  EXPECT_EQ(cases[0].m->getData()[0], -5);
  EXPECT_EQ(cases[1].m->getData()[0], -127);
  EXPECT_EQ(cases[2].m->getData()[0], 122);
  EXPECT_TRUE(SendQueue::gI().empty());  // building queues nothing
}

TEST(ServiceQueue, ATooLongTextIsPrintedAndNothingQueued) {
  Slot slot(0);
  SlotScope scope(slot);
  LogCapture log;
  // One byte more than the largest 16-bit count.
  Service::gI().chat(std::string(65536, 'a'));
  // Modified UTF-8 writes a NUL as two bytes, so these 50000 characters take 30000 + 40000 = 70000
  // bytes. The limit applies to encoded bytes, not characters.
  Service::gI().chatPrivate("to", std::string(30000, 'x') + std::string(20000, '\0'));
  EXPECT_TRUE(SendQueue::gI().empty());
  EXPECT_TRUE(log.errHas("Service.chat"));
  EXPECT_TRUE(log.errHas("Service.chatPrivate"));
  Service::gI().chat(std::string(65535, 'a'));  // fits exactly
  EXPECT_EQ(SendQueue::gI().size(), 1u);
}

TEST(ServiceQueue, RequestsFollowTheCallOrder) {
  Slot slot(0);
  SlotScope scope(slot);
  Service::gI().bagSort();
  Service::gI().outParty();
  Service::gI().chat("x");
  // show() prints the command in decimal and the payload in hex: -107 is 95, and a message without
  // payload ends at the colon.
  EXPECT_EQ(queued(), (std::vector<std::string>{"-30: 95", "83:", "-23: 00 01 78"}));
}

// Several threads append at once; each message arrives whole and each thread's messages keep
// their order.
TEST(ServiceQueue, AppendsFromSeveralThreadsArriveWholeAndInOrder) {
  // More than 256 messages per thread, so that the one-byte index of requestItemPlayer wraps
  // during the run.
  constexpr int kThreads = 6, kEach = 300;
  Slot slot(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it; slot can go by reference as it outlives
    // the joined threads.
    threads.emplace_back([&slot, t] {
      // Each thread binds the slot for itself, since gI() finds the catalogue through the binding.
      SlotBinding bind(slot);
      for (int k = 0; k < kEach; ++k) {
        if (k % 2)
          Service::gI().chatParty("t" + std::to_string(t) + ":" + std::to_string(k));
        else
          Service::gI().requestItemPlayer(t, k);
      }
    });
  }
  // All appends must be finished before the queue is drained below.
  for (auto& th : threads) th.join();

  SlotScope scope(slot);
  std::vector<int> next(kThreads, 0);
  int total = 0;
  while (auto m = SendQueue::gI().pollFirst()) {
    ++total;
    ByteReader r(m->getData());
    int t, k;
    if (m->command == -20) {
      std::string line = r.readUTF();
      auto colon = line.find(':');
      ASSERT_NE(colon, std::string::npos) << line;
      // For "t3:17" this skips the letter and takes 3, then 17 after the colon.
      t = std::stoi(line.substr(1, colon - 1));
      k = std::stoi(line.substr(colon + 1));
    } else {
      ASSERT_EQ(m->command, 94);
      t = r.readInt();
      k = r.readUnsignedByte();
      // The expected index supplies the lost multiple of 256: with next at 298 the byte is 42, and
      // 42 + 256 gives 298.
      k += (next.at(t) / 256) * 256;  // the index byte wraps
    }
    EXPECT_EQ(r.available(), 0u);
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    // Threads may interleave freely, but within one thread a lost, repeated or swapped message
    // breaks the count.
    EXPECT_EQ(k, next[t]) << "thread " << t;
    next[t] = k + 1;
  }
  // Needed besides the order check, which would not notice messages missing at the end of a
  // thread's run; 6 * 300 makes 1800.
  EXPECT_EQ(total, kThreads * kEach);
}

}  // namespace
}  // namespace qel::test
