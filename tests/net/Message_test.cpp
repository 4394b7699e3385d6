#include "net/Message.h"

#include <gtest/gtest.h>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::bytes;

TEST(Message, CommandKeepsItsLowEightBits) {
  EXPECT_EQ(Message(200).command, -56);
  EXPECT_EQ(Message(0xE5, {}).command, -27);
  EXPECT_EQ(Message(-31).command, -31);
  Message empty(5);
  EXPECT_TRUE(empty.isOutbound());
  EXPECT_TRUE(empty.getData().empty());
}

TEST(Message, FieldEncodings) {
  struct Case {
    const char* name;
    std::function<void(ByteWriter&)> write;
    Bytes wire;
  };
  const Case cases[] = {
      {"empty text", [](ByteWriter& w) { w.writeUTF(""); }, bytes({0x00, 0x00})},
      {"NUL", [](ByteWriter& w) { w.writeUTF(std::string(1, '\0')); },
       bytes({0x00, 0x02, 0xC0, 0x80})},
      {"beyond U+FFFF", [](ByteWriter& w) { w.writeUTF("\xF0\x9F\x98\x80"); },  // U+1F600
       bytes({0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
      {"two-byte letter", [](ByteWriter& w) { w.writeUTF("\xC3\xA9"); },
       bytes({0x00, 0x02, 0xC3, 0xA9})},
      {"Vietnamese", [](ByteWriter& w) { w.writeUTF("\xE1\xBA\xA1"); },
       bytes({0x00, 0x03, 0xE1, 0xBA, 0xA1})},
      {"byte short int long",
       [](ByteWriter& w) {
         w.writeByte(-1);
         w.writeShort(0x1234);
         w.writeInt(-2);
         w.writeLong(0x0102030405060708LL);
       },
       bytes({0xFF, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"booleans",
       [](ByteWriter& w) {
         w.writeBoolean(true);
         w.writeBoolean(false);
       },
       bytes({1, 0})},
  };
  for (const auto& c : cases) {
    Message m(1);
    c.write(m.dos());
    m.cleanup();  // the payload stays sendable
    EXPECT_EQ(m.getData(), c.wire) << c.name;
  }
}

TEST(Message, InboundReadsFieldsAndFailsPastTheEnd) {
  Message m(10, bytes({0x02, 0xFF, 0xFE, 0x00, 0x02, 0xC0, 0x80, 0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED,
                       0xB8, 0x80, 0x7F}));
  auto& r = m.dis();
  EXPECT_TRUE(r.readBoolean());  // any non-zero byte
  EXPECT_EQ(r.readUnsignedShort(), 0xFFFE);
  EXPECT_EQ(r.readUTF(), std::string(1, '\0'));
  EXPECT_EQ(r.readUTF(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(r.readUnsignedByte(), 0x7F);
  EXPECT_THROW(r.readByte(), GameError);
  EXPECT_THROW(m.dos(), GameError);
  EXPECT_THROW(Message(1).dis(), GameError);
}

TEST(Message, MalformedTextAndOversizedTextFail) {
  for (const Bytes& bad : {bytes({0x00, 0x01, 0x80}),        // continuation as lead byte
                           bytes({0x00, 0x01, 0xF0}),        // four-byte lead
                           bytes({0x00, 0x02, 0xE1, 0xBA}),  // cut short by the count
                           bytes({0x00, 0x05, 0x41})}) {     // count past the payload
    Message m(1, bad);
    EXPECT_THROW(m.dis().readUTF(), GameError);
  }
  Message out(1);
  out.dos().writeByte(7);
  EXPECT_THROW(out.dos().writeUTF(std::string(65536, 'a')), GameError);
  EXPECT_THROW(out.dos().writeUTF(std::string(32768, '\0')), GameError);  // 65,536 bytes
  EXPECT_EQ(out.getData(), bytes({7}));  // nothing of the failed fields was written
}

struct PeekSlot : ::testing::Test {
  Slot slot{0};
  SlotScope scope{slot};
};

TEST_F(PeekSlot, CurrentTaskSeesEveryMessageThroughItsOwnReader) {
  auto task = std::make_shared<Auto>();
  Code::st().auto_ = task;
  Message m(-27, bytes({3, 10, 20, 30}));
  EXPECT_EQ(task->typeCmd, -27);
  ASSERT_TRUE(task->dataInputStream);
  EXPECT_EQ(task->dataInputStream, task->arrayInputStream);
  EXPECT_EQ(task->dataInputStream->readByte(), 3);
  EXPECT_EQ(task->dataInputStream->readByte(), 10);
  EXPECT_EQ(m.dis().readByte(), 3);  // the message's own reader did not move

  // Each message replaces the task's fields; an empty payload is still peeked.
  Message empty(61, {});
  EXPECT_EQ(task->typeCmd, 61);
  EXPECT_EQ(task->dataInputStream->available(), 0u);
  EXPECT_THROW(empty.dis().readByte(), GameError);
}

TEST_F(PeekSlot, NoTaskNoPeek) {
  Code::st().auto_.reset();
  Message m(5, bytes({1}));
  EXPECT_EQ(m.dis().readByte(), 1);
  EXPECT_FALSE(Code::st().auto_);
}

}  // namespace
}  // namespace qel
