/*
 * Checks how a message's fields turn into payload bytes and back. A message built from a command
 * alone is outbound and is filled through dos(); one built with a payload is inbound and is read
 * through dis(), and each refuses the other's accessor. The length-prefixed reads report bad input
 * as an empty optional, where the plain field reads throw. The last test checks that building and
 * reading a message has no effect on the current auto-play task.
 */
#include "net/Message.h"

#include <gtest/gtest.h>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::bytes;

TEST(Message, CommandKeepsItsLowEightBits) {
  // Commands are signed bytes, so values above 127 wrap: 200 - 256 = -56, and 0xE5 is 229 - 256 =
  // -27.
  EXPECT_EQ(Message(200).command, -56);
  EXPECT_EQ(Message(0xE5, {}).command, -27);
  EXPECT_EQ(Message(-31).command, -31);
  Message empty(5);
  EXPECT_TRUE(empty.isOutbound());
  EXPECT_TRUE(empty.getData().empty());
}

TEST(Message, FieldEncodings) {
  // Text is written as a two-byte count of encoded bytes, then modified UTF-8. NUL becomes C0 80,
  // and U+1F600 is split into the surrogates D83D and DE00 of three bytes each, hence a count of 6
  // where standard UTF-8 needs 4. Numbers go high byte first.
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
  // The reads below consume this exactly: 02 is the boolean, FF FE the short, 00 02 C0 80 the NUL
  // text, 00 06 and six bytes the surrogate pair, 7F the last byte. A field read out of order
  // would shift those after it.
  Message m(10, bytes({0x02, 0xFF, 0xFE, 0x00, 0x02, 0xC0, 0x80, 0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED,
                       0xB8, 0x80, 0x7F}));
  auto& r = m.dis();
  EXPECT_TRUE(r.readBoolean());  // any non-zero byte
  EXPECT_EQ(r.readUnsignedShort(), 0xFFFE);
  EXPECT_EQ(r.readUTF(), std::string(1, '\0'));
  EXPECT_EQ(r.readUTF(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(r.readUnsignedByte(), 0x7F);
  // The payload is used up, so one more read throws instead of returning a default value.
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
  // This byte is written first so that the final check can tell an untouched payload from one
  // holding part of a failed text, such as its count.
  out.dos().writeByte(7);
  EXPECT_THROW(out.dos().writeUTF(std::string(65536, 'a')), GameError);
  // The limit applies to encoded bytes, not characters: 32,768 NULs take two bytes each, one byte
  // more than the count can express.
  EXPECT_THROW(out.dos().writeUTF(std::string(32768, '\0')), GameError);  // 65,536 bytes
  EXPECT_EQ(out.getData(), bytes({7}));  // nothing of the failed fields was written
}

TEST(Message, LengthPrefixedArrays) {
  struct Case {
    const char* what;
    Bytes payload;
    std::optional<Bytes> result;
    // Shows how far a failed read gets. A complete length is consumed even when it is bad, so
    // "short data" leaves its 2 data bytes; a length cut short is not consumed, so "truncated
    // length" also leaves 2.
    size_t left;  // bytes left after the read
  } cases[] = {
      {"three bytes", bytes({0, 0, 0, 3, 0x0A, 0x0B, 0x0C}), bytes({0x0A, 0x0B, 0x0C}), 0},
      {"followed by more", bytes({0, 0, 0, 1, 7, 8, 9}), bytes({7}), 2},
      {"empty array", bytes({0, 0, 0, 0}), Bytes{}, 0},
      {"short data", bytes({0, 0, 0, 5, 1, 2}), std::nullopt, 2},
      {"negative length", bytes({0xFF, 0xFF, 0xFF, 0xFF}), std::nullopt, 0},
      {"huge length", bytes({0x7F, 0xFF, 0xFF, 0xFF, 1}), std::nullopt, 1},
      {"truncated length", bytes({0, 0}), std::nullopt, 2},
      {"nothing", Bytes{}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty array is a success with no bytes, distinct from no result, so it must not be logged
    // as a failure.
    bool fails = !c.result;
    {
      // Reading moves the reader, so each of the three variants starts from its own copy of the
      // payload.
      Message m(5, c.payload);
      LogCapture log;
      EXPECT_EQ(m.readPrefixedBytesSilently(), c.result);
      EXPECT_EQ(m.reader().available(), c.left);
      EXPECT_EQ(log.err(), "");  // silent
    }
    {
      Message m(5, c.payload);
      LogCapture log;
      EXPECT_EQ(m.readPrefixedBytes(), c.result);
      // The result is the same as for the silent read; the difference is an error line naming the
      // method, expected on failure and absent on success.
      EXPECT_EQ(log.errHas("Message.readPrefixedBytes"), fails);
    }
    {
      ByteReader r(c.payload);
      LogCapture log;
      EXPECT_EQ(TarnuUtil::readPrefixedBytes(r), c.result);
      EXPECT_EQ(r.available(), c.left);
      EXPECT_EQ(log.errHas("TarnuUtil.readPrefixedBytes(ByteReader)"), fails);
    }
  }
  // An outbound message has no payload reader.
  Message out(5);
  LogCapture log;
  // Unlike dis(), which throws on an outbound message, both of these return no result.
  EXPECT_EQ(out.readPrefixedBytesSilently(), std::nullopt);
  EXPECT_EQ(out.readPrefixedBytes(), std::nullopt);
}

// The current task is handed its messages by the dispatcher, not by the message.
TEST(Message, AnInboundMessageLeavesTheCurrentTaskAlone) {
  Slot slot{0};
  SlotScope scope{slot};
  auto task = std::make_shared<Auto>();
  Code::st().auto_ = task;
  Message m(61, bytes({0, 0, 3, 0xE8}));
  // The task must still hold its initial command and no reader, even though a message now exists
  // while it is current.
  EXPECT_EQ(task->typeCmd, 0);
  EXPECT_FALSE(task->dataInputStream);
  // 0x03E8 is 1000. Reading it whole shows the reader still stood at the start of the payload.
  EXPECT_EQ(m.dis().readInt(), 1000);
}

}  // namespace
}  // namespace qel
