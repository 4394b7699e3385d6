/*
 * Checks the codec that frames and scrambles messages, both against hand-worked bytes and against
 * peer::PeerWire, which plays the server's end. A test usually installs a key through keyFrom,
 * then encodes messages or pushes a byte stream through feedAll and compares commands, payloads
 * and cursors. A normal frame is a command, a two-byte length with the high byte first, and the
 * payload; the large form has a marker, the command and a four-byte length. Once a key is set,
 * each scrambled byte is XORed with the key byte under a cursor that then steps on. Reading and
 * writing have separate cursors, so frames must pass through both ends in the same order.
 */
#include "net/FrameCodec.h"

#include <gtest/gtest.h>

#include <random>

#include "net/Message.h"
#include "peer/PeerWire.h"
#include "platform/ByteStream.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::bytes;

// Keeps the bit patterns while moving to signed bytes: 0x84 from the peer becomes -124 here.
Bytes toBytes(const peer::Buf& b) {
  return Bytes(b.begin(), b.end());
}

// Installs the key derived from raw bytes, as the handshake does.
void keyFrom(FrameCodec& c, const Bytes& raw) {
  // The count travels as one signed byte, so raw may hold at most 127 bytes; 128 would become
  // -128, a count deriveKey refuses.
  Bytes payload{static_cast<int8_t>(raw.size())};
  payload.insert(payload.end(), raw.begin(), raw.end());
  ByteReader r(payload);
  c.setKey(FrameCodec::deriveKey(r));
}

// Feeds everything; returns the frames in order.
std::vector<Frame> feedAll(FrameCodec& c, const Bytes& in) {
  std::vector<Frame> out;
  size_t at = 0;
  while (at < in.size()) {
    // One call may take less than it is offered, because feed stops at the end of a frame. The
    // finished frame is therefore collected before the next call, and the loop resumes at the
    // first byte not yet taken.
    at += c.feed(in.data() + at, in.size() - at);
    if (c.hasFrame()) out.push_back(c.takeFrame());
  }
  return out;
}

TEST(FrameCodec, KeyRequestGoesOutInClear) {
  FrameCodec c;
  // -27 is 0xE5 as a byte. With no key set nothing is XORed, and an empty payload still sends its
  // two length bytes.
  EXPECT_EQ(c.encode(Message(-27)), bytes({0xE5, 0x00, 0x00}));
  Message m(7);
  m.dos().writeShort(0x0102);
  EXPECT_EQ(c.encode(m), bytes({7, 0, 2, 1, 2}));
  EXPECT_EQ(c.writeCursor(), 0);
}

TEST(FrameCodec, KeyIsTheRunningXorOfTheReceivedBytes) {
  ByteReader r(bytes({3, 0x5A, 0x0F, 0xF0}));
  // Each key byte is the received byte XORed with the key byte before it: 0x5A, then 0x5A ^ 0x0F =
  // 0x55, then 0x55 ^ 0xF0 = 0xA5.
  EXPECT_EQ(FrameCodec::deriveKey(r), bytes({0x5A, 0x5A ^ 0x0F, 0x5A ^ 0x0F ^ 0xF0}));
  ByteReader one(bytes({1, 0x42}));
  EXPECT_EQ(FrameCodec::deriveKey(one), bytes({0x42}));
}

TEST(FrameCodec, BadKeysAreRefused) {
  // In order: a count of zero, two negative counts, three bytes announced with two present, no
  // count at all, and the largest count with no bytes behind it.
  for (const Bytes& bad :
       {bytes({0}), bytes({-1, 1, 2}), bytes({-128}), bytes({3, 1, 2}), bytes({}), bytes({127})}) {
    ByteReader r(bad);
    EXPECT_THROW(FrameCodec::deriveKey(r), KeyError);
  }
  FrameCodec c;
  EXPECT_THROW(c.setKey({}), KeyError);
  // A refused key must leave the codec unkeyed, so it goes on treating frames as clear.
  EXPECT_FALSE(c.keyReceived());
}

TEST(FrameCodec, OutboundScramblingStepsAndWraps) {
  FrameCodec c;
  keyFrom(c, bytes({0x10, 0x33, 0x0C}));
  const Bytes k = c.key();
  ASSERT_EQ(k, bytes({0x10, 0x23, 0x2F}));
  Message m(0x44);
  m.dos().writeByte(0x99);
  // c^k0, 00^k1, 01^k2, p^k0: the write cursor wraps after the third byte.
  EXPECT_EQ(c.encode(m), bytes({0x44 ^ 0x10, 0x00 ^ 0x23, 0x01 ^ 0x2F, 0x99 ^ 0x10}));
  // Four bytes were scrambled with a three-byte key, so the cursor stands at 4 % 3 = 1. Encoding
  // leaves the read cursor where it was.
  EXPECT_EQ(c.writeCursor(), 1);
  EXPECT_EQ(c.readCursor(), 0);
}

TEST(FrameCodec, CommandMinus31KeepsItsLengthInClear) {
  FrameCodec c;
  keyFrom(c, bytes({0x10, 0x33, 0x0C, 0x01}));
  const Bytes k = c.key();
  Message m(-31);
  m.dos().writeByte(0x01);
  m.dos().writeByte(0x02);
  // The two length bytes neither change nor use up key bytes, so the first payload byte takes k[1]
  // rather than k[3].
  EXPECT_EQ(c.encode(m), bytes({-31 ^ k[0], 0x00, 0x02, 0x01 ^ k[1], 0x02 ^ k[2]}));
  EXPECT_EQ(c.writeCursor(), 3);  // command and two payload bytes
}

TEST(FrameCodec, OversizedOutboundPayloadIsRefusedBeforeAnyStep) {
  FrameCodec c;
  keyFrom(c, bytes({1, 2}));
  // 65535 is the most the two-byte length can hold. The size has to be checked before the command
  // is scrambled: a cursor moved by a refused message would put the next frame out of step with
  // the server.
  EXPECT_THROW(c.encode(9, Bytes(65536, 1)), GameError);
  EXPECT_EQ(c.writeCursor(), 0);
  EXPECT_EQ(c.encode(9, Bytes(65535, 1)).size(), 3u + 65535u);
}

TEST(FrameCodec, ReadCursorStepsForBothForms) {
  peer::Buf raw{0x21, 0x42, 0x63, 0x84, 0xA5};
  peer::PeerWire server;
  server.startKey(raw);
  FrameCodec c;
  keyFrom(c, toBytes(raw));

  // Normal: 3 + n steps.
  Bytes in = toBytes(server.frame(12, {1, 2, 3, 4}));
  auto frames = feedAll(c, in);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].command, 12);
  EXPECT_EQ(frames[0].payload, bytes({1, 2, 3, 4}));
  EXPECT_EQ(c.readCursor(), (3 + 4) % 5);

  // Large: 6 + n steps (marker, command, four length bytes, payload).
  in = toBytes(server.frame(-100, {9, 8}, true));
  frames = feedAll(c, in);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].large);
  EXPECT_EQ(frames[0].command, -100);
  EXPECT_EQ(frames[0].payload, bytes({9, 8}));
  EXPECT_EQ(c.readCursor(), (7 + 6 + 2) % 5);

  // An empty payload moves the cursor by the header alone.
  frames = feedAll(c, toBytes(server.frame(3, {})));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].payload.empty());
  EXPECT_EQ(c.readCursor(), (15 + 3) % 5);
}

TEST(FrameCodec, ClearFramesBeforeTheKey) {
  FrameCodec c;
  // The first payload has the shape of a key, a count of 3 and three bytes, yet decoding it
  // installs nothing. The frame behind it is still read in clear until the caller uses setKey.
  auto frames = feedAll(c, bytes({-27, 0x00, 0x04, 3, 1, 2, 3, 5, 0x00, 0x00}));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].command, -27);
  EXPECT_EQ(frames[0].payload, bytes({3, 1, 2, 3}));
  EXPECT_EQ(frames[1].command, 5);
  EXPECT_EQ(c.readCursor(), 0);
}

TEST(FrameCodec, FeedStopsAtTheEndOfEachFrame) {
  // The key frame and the first keyed frame arrive in one read: the key applies from the very
  // next byte.
  peer::Buf raw{0x0F, 0xF0};
  peer::PeerWire server;
  // Built before startKey, so it goes out in clear; the frame for command 40 is built after it and
  // is scrambled from the first key byte.
  peer::Buf stream = server.frame(-27, {2, 0x0F, 0xF0});
  server.startKey(raw);
  peer::Buf next = server.frame(40, {0x55});
  stream.insert(stream.end(), next.begin(), next.end());
  Bytes in = toBytes(stream);

  FrameCodec c;
  size_t took = c.feed(in.data(), in.size());
  // 3 header bytes and 3 payload bytes. Had feed read on into the next frame, those bytes would
  // have been taken as clear before the key could be set.
  EXPECT_EQ(took, 6u);
  ASSERT_TRUE(c.hasFrame());
  Frame key = c.takeFrame();
  ByteReader r(key.payload);
  c.setKey(FrameCodec::deriveKey(r));
  EXPECT_EQ(c.feed(in.data() + took, in.size() - took), 4u);
  ASSERT_TRUE(c.hasFrame());
  Frame f = c.takeFrame();
  EXPECT_EQ(f.command, 40);
  EXPECT_EQ(f.payload, bytes({0x55}));
}

TEST(FrameCodec, RefusedInboundFrames) {
  peer::Buf raw{0x01, 0x02, 0x03};
  // make builds the bad frame from a server that is already keyed when keyed is set. The last
  // argument of frame, where given, is the length written in the header in place of the real
  // payload size.
  struct Case {
    const char* name;
    bool keyed;
    std::function<peer::Buf(peer::PeerWire&)> make;
  };
  const Case cases[] = {
      {"negative length", true, [](peer::PeerWire& w) { return w.frame(5, {}, true, -1); }},
      {"most negative length", true,
       [](peer::PeerWire& w) { return w.frame(5, {}, true, INT32_MIN); }},
      {"longer than 16 MiB", true,
       [](peer::PeerWire& w) { return w.frame(5, {}, true, 16 * 1024 * 1024 + 1); }},
      {"large before the key", false, [](peer::PeerWire& w) { return w.frame(5, {1}, true); }},
  };
  for (const auto& c : cases) {
    // Both ends are new for each case, so a refused frame cannot disturb the cursors of the next
    // one.
    peer::PeerWire server;
    FrameCodec codec;
    if (c.keyed) {
      server.startKey(raw);
      keyFrom(codec, toBytes(raw));
    }
    Bytes in = toBytes(c.make(server));
    EXPECT_THROW(feedAll(codec, in), FrameError) << c.name;
  }
  // Exactly 16 MiB is still a frame; the storage grows with what arrives.
  peer::PeerWire server;
  server.startKey(raw);
  FrameCodec codec;
  keyFrom(codec, toBytes(raw));
  Bytes head = toBytes(server.frame(5, {}, true, 16 * 1024 * 1024));
  // Only the six header bytes arrive. The codec takes them all and waits for the payload, so the
  // limit itself is accepted and one byte more is refused.
  EXPECT_EQ(codec.feed(head.data(), head.size()), head.size());
  EXPECT_TRUE(codec.midFrame());
  EXPECT_FALSE(codec.hasFrame());
}

// Random streams of frames of both forms, cut at random points, decode the same as whole.
TEST(FrameCodec, RandomSplitsGiveTheSameFrames) {
  // The fixed seed repeats the same streams on each run, so a round number in a failure message
  // can be reproduced.
  std::mt19937 rng(20240601);
  for (int round = 0; round < 200; ++round) {
    peer::PeerWire server;
    std::vector<std::pair<int8_t, peer::Buf>> sent;
    peer::Buf stream;
    peer::Buf raw;
    bool keyed = round % 4 != 0;
    if (keyed) {
      int k = 1 + static_cast<int>(rng() % 127);
      for (int i = 0; i < k; ++i) raw.push_back(static_cast<uint8_t>(rng()));
      server.startKey(raw);
    }
    int frames = 1 + static_cast<int>(rng() % 20);
    for (int i = 0; i < frames; ++i) {
      int8_t cmd = static_cast<int8_t>(rng());
      // Large frames are refused before the key, so the clear rounds, one in four, send normal
      // frames only.
      bool large = keyed && rng() % 3 == 0;
      if (!large && cmd == -32) cmd = 1;  // a normal frame cannot carry the marker's value
      size_t n = rng() % 4 == 0 ? rng() % 3000 : rng() % 40;
      peer::Buf p(n);
      for (auto& b : p) b = static_cast<uint8_t>(rng());
      peer::Buf f = server.frame(cmd, p, large);
      stream.insert(stream.end(), f.begin(), f.end());
      sent.emplace_back(cmd, std::move(p));
    }
    FrameCodec c;
    if (keyed) keyFrom(c, toBytes(raw));
    Bytes in = toBytes(stream);
    std::vector<Frame> got;
    size_t at = 0;
    while (at < in.size()) {
      size_t piece = std::min<size_t>(in.size() - at, 1 + rng() % 64);
      size_t end = at + piece;
      // A piece of up to 64 bytes can end one frame and begin another, or hold several short ones,
      // so it is fed until used up.
      while (at < end) {
        at += c.feed(in.data() + at, end - at);
        if (c.hasFrame()) got.push_back(c.takeFrame());
      }
    }
    ASSERT_EQ(got.size(), sent.size()) << "round " << round;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].command, sent[i].first) << "round " << round << " frame " << i;
      EXPECT_EQ(got[i].payload, toBytes(sent[i].second)) << "round " << round << " frame " << i;
    }
    EXPECT_FALSE(c.midFrame());
  }
}

// Long payloads in whole pieces, both ways, for keys of several lengths and cursors at every kind
// of phase: the same bytes as the server's own codec, and cursors where as many single steps
// leave them.
TEST(FrameCodec, LongRunsMatchTheServerAtEveryKeyLengthAndPhase) {
  std::mt19937 rng(37);
  for (int keyLength : {1, 2, 7, 8, 9, 31, 127}) {
    peer::Buf raw(static_cast<size_t>(keyLength));
    for (auto& b : raw) b = static_cast<uint8_t>(rng());
    peer::PeerWire server;
    server.startKey(raw);
    FrameCodec c;
    keyFrom(c, toBytes(raw));
    // The codec lives through all sizes of one key length, so steps add up across frames. With a
    // 7-byte key, payloads of 0 and 1 take 3 + 4 = 7 steps and bring the cursor back to 0.
    int64_t inSteps = 0, outSteps = 0;
    for (size_t n : {0, 1, 7, 8, 9, 31, 32, 33, 255, 256, 257, 1000, 4099, 70'000}) {
      SCOPED_TRACE(std::to_string(keyLength) + " / " + std::to_string(n));
      peer::Buf p(n);
      for (auto& b : p) b = static_cast<uint8_t>(rng());
      bool large = n > 65535;
      Bytes wire = toBytes(server.frame(9, p, large));
      std::vector<Frame> got = feedAll(c, wire);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].payload, toBytes(p));
      // In both inbound forms each byte on the wire is one step, header included, so the wire size
      // is the step count.
      inSteps += static_cast<int64_t>(wire.size());
      EXPECT_EQ(c.readCursor(), inSteps % keyLength);

      // encode has only the two-byte length and would throw for 70,000 bytes, so this size is
      // tested inbound only.
      if (large) continue;
      Bytes sent = c.encode(4, toBytes(p));
      server.take(reinterpret_cast<const uint8_t*>(sent.data()), sent.size());
      auto back = server.next();
      ASSERT_TRUE(back);
      EXPECT_EQ(toBytes(back->payload), toBytes(p));
      outSteps += static_cast<int64_t>(sent.size());
      EXPECT_EQ(c.writeCursor(), outSteps % keyLength);
    }
  }
}

// What the client encodes, the server's own codec reads back.
TEST(FrameCodec, ServerReadsWhatTheClientWrites) {
  peer::Buf raw{0x7F, 0x01, 0x80, 0x33};
  peer::PeerWire server;
  server.startKey(raw);
  FrameCodec c;
  keyFrom(c, toBytes(raw));
  std::mt19937 rng(7);
  std::vector<std::pair<int8_t, Bytes>> sent;
  for (int i = 0; i < 100; ++i) {
    // At least every tenth frame is a -31, whose length takes no key steps. If the two ends
    // disagreed on that, the frames after it would decode to garbage.
    int8_t cmd = i % 10 == 0 ? int8_t(-31) : static_cast<int8_t>(rng());
    Bytes p(rng() % 300);
    for (auto& b : p) b = static_cast<int8_t>(rng());
    Bytes wire = c.encode(cmd, p);
    server.take(reinterpret_cast<const uint8_t*>(wire.data()), wire.size());
    sent.emplace_back(cmd, p);
  }
  for (const auto& [cmd, p] : sent) {
    auto f = server.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->command, cmd);
    EXPECT_EQ(toBytes(f->payload), p);
  }
  EXPECT_FALSE(server.next());
}

TEST(FrameCodec, SecondKeyKeepsTheCursors) {
  FrameCodec c;
  keyFrom(c, bytes({1, 2, 3, 4, 5}));
  c.encode(1, bytes({1}));  // four steps
  EXPECT_EQ(c.writeCursor(), 4);
  // The bytes 9, 9 derive the key 9, 0. Installing it does not reset the cursor, which stays at 4
  // although the key has two bytes.
  keyFrom(c, bytes({9, 9}));
  EXPECT_EQ(c.writeCursor(), 4);
  // A cursor past the new key's end starts over at 0.
  Bytes out = c.encode(2, {});
  // The cursor starts over at 0, so the command takes 9, the high length byte takes 0, and the low
  // one wraps back to 9.
  EXPECT_EQ(out, bytes({2 ^ 9, 0 ^ 0, 0 ^ 9}));
}

}  // namespace
}  // namespace qel
