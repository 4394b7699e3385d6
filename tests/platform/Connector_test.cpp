#include "platform/Connector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/GameError.h"
#include "support/Loopback.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::LoopbackListener;
using test::PeerSocket;

TEST(Connector, ParsesHostAndPortFromTheLastColon) {
  struct Case {
    const char* address;
    const char* host;
    int port;
  } ok[] = {
      {"socket://127.0.0.1:443", "127.0.0.1", 443},
      {"socket://a:b:15", "a:b", 15},
      {"anything:example.org:80", "example.org", 80},  // the scheme is skipped, not checked
      {"socket://h:+7", "h", 7},
  };
  for (const auto& c : ok) {
    SCOPED_TRACE(c.address);
    auto [host, port] = Connector::parseAddress(c.address);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
  const char* bad[] = {
      "socket://127.0.0.1:443;deviceside=true",  // text after the port
      "socket://127.0.0.1",                      // no colon after the host
      "sock:80",                                 // colon before index 9
      "socket://h:",                             // empty port
      "socket://h:65536",                        // out of range
      "socket://h:-1",
  };
  for (const char* a : bad) {
    SCOPED_TRACE(a);
    EXPECT_THROW(Connector::parseAddress(a), GameError);
    EXPECT_THROW(Connector::open(a), GameError);
  }
}

TEST(Connector, ConnectsToLoopbackAndStreamsBigEndian) {
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "localhost" : "127.0.0.1");
    LoopbackListener listener;
    std::string address =
        byName ? "socket://localhost:" + std::to_string(listener.port()) : listener.address();
    auto conn = Connector::open(address, std::make_shared<ConnectCancel>());
    PeerSocket peer = listener.accept();
    ASSERT_TRUE(peer.valid());
    auto out = conn->openDataOutputStream();
    auto in = conn->openDataInputStream();

    // Each write goes out at once, most significant byte first.
    out->writeInt(0x01020304);
    EXPECT_EQ(peer.recv(4), std::string("\x01\x02\x03\x04", 4));
    out->writeShort(-2);
    out->writeByte(0x7f);
    out->writeBoolean(true);
    out->writeLong(0x1122334455667788LL);
    out->writeUTF("");
    out->writeUTF(std::string("a\0b", 3));
    EXPECT_EQ(peer.recv(20), std::string("\xff\xfe\x7f\x01\x11\x22\x33\x44\x55\x66\x77\x88"
                                         "\x00\x00\x00\x04"
                                         "a\xc0\x80"
                                         "b",
                                         20));

    peer.send(
        std::string("\xff\xff\xff\xfe\x80\x01\x00\x03"
                    "abc\x00\x00\x00\x00\x00\x00\x01\x00\x09",
                    20));
    EXPECT_EQ(in->readInt(), -2);
    EXPECT_EQ(in->readUnsignedShort(), 0x8001);
    EXPECT_EQ(in->readUTF(), "abc");
    EXPECT_EQ(in->readLong(), 256);
    EXPECT_EQ(in->readByte(), 9);

    peer.send("xy");
    int8_t buf[8];
    int got = 0;
    while (got < 2) got += in->read(buf + got, 8 - got);
    EXPECT_EQ(buf[0], 'x');
    peer.close();
    EXPECT_EQ(in->read(buf, 8), -1);
    EXPECT_THROW(in->readInt(), IOError);
  }
}

TEST(Connector, RefusedConnectFails) {
  int port;
  {
    LoopbackListener gone;
    port = gone.port();
  }
  EXPECT_THROW(Connector::open("socket://127.0.0.1:" + std::to_string(port)), IOError);
}

TEST(SocketConnection, CloseWakesABlockedReadAndIsIdempotent) {
  LoopbackListener listener;
  auto conn = Connector::open(listener.address());
  PeerSocket peer = listener.accept();
  auto in = conn->openDataInputStream();
  std::atomic<bool> failed{false};
  std::atomic<int> tid{0};
  std::thread reader([&] {
    tid = test::threadId();
    try {
      in->readInt();
    } catch (const IOError&) {
      failed = true;
    }
  });
  ASSERT_TRUE(test::eventually([&] { return tid && test::threadSleeping(tid); }));
  conn->close();
  reader.join();
  EXPECT_TRUE(failed);
  EXPECT_TRUE(conn->isClosed());
  conn->close();  // harmless
  EXPECT_THROW(conn->openDataInputStream(), IOError);
  EXPECT_THROW(conn->openDataOutputStream(), IOError);
  // The peer sees the connection end.
  EXPECT_EQ(peer.recv(1), "");
}

TEST(SocketConnection, CloseWakesAWriterBlockedOnAFullSocket) {
  LoopbackListener listener;
  auto conn = Connector::open(listener.address());
  PeerSocket peer = listener.accept();  // never reads
  auto out = conn->openDataOutputStream();
  std::atomic<bool> failed{false};
  std::thread writer([&] {
    Bytes chunk(1 << 16, 1);
    try {
      for (;;) out->write(chunk);
    } catch (const IOError&) {
      failed = true;
    }
  });
  conn->close();
  writer.join();
  EXPECT_TRUE(failed);
}

TEST(Connector, WatchdogCancelsAConnectUnderWay) {
  LoopbackListener listener(0);
  listener.fillBacklog();
  auto cancel = std::make_shared<ConnectCancel>();
  std::atomic<bool> cancelled{false};
  std::thread connector([&] {
    try {
      Connector::open(listener.address(), cancel);
    } catch (const IOError& e) {
      cancelled = std::string(e.what()) == "connect cancelled";
    }
  });
  ASSERT_TRUE(test::eventually([&] { return cancel->connecting(); }));
  cancel->cancel();
  connector.join();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(cancel->connecting());
  // A cancelled token fails the next connect at once.
  LoopbackListener open;
  EXPECT_THROW(Connector::open(open.address(), cancel), IOError);
}

}  // namespace
}  // namespace qel
