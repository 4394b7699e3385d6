#include "platform/Connector.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/SocketConnection.h"
#include "support/Loopback.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::LoopbackListener;
using test::PeerSocket;

// A connection to the listener whose socket holds little at both ends (small send and receive
// buffers), and its far end: a write of megabytes finds no room long before its end.
std::pair<std::shared_ptr<SocketConnection>, PeerSocket> smallSockets(LoopbackListener& listener) {
  const int size = 64 * 1024;
  ::setsockopt(listener.fd(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);  // the accepted end's
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(listener.port()));
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  return {std::make_shared<SocketConnection>(fd), listener.accept()};
}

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

// While a write waits for room the connection tells since when: the Clock time of the first send
// that found none. Once the write has ended, however it ended, it tells nothing.
TEST(SocketConnection, AWriteWaitingForRoomTellsSinceWhenUntilItEnds) {
  enum class End { peerReadsAll, closedHere, resetByPeer };
  const std::pair<End, const char*> ends[] = {{End::peerReadsAll, "the peer reads all"},
                                              {End::closedHere, "closed here"},
                                              {End::resetByPeer, "reset by the peer"}};
  for (auto [end, name] : ends) {
    SCOPED_TRACE(name);
    ManualClockScope clock;
    LoopbackListener listener;
    auto sockets = smallSockets(listener);
    std::shared_ptr<SocketConnection> conn = sockets.first;
    PeerSocket& peer = sockets.second;
    EXPECT_FALSE(conn->writeBlockedSince());
    const int64_t start = clock->nowMs();
    const std::string data(1 << 20, 'x');
    std::atomic<bool> failed{false};
    std::thread writer([&] {
      try {
        conn->sendAll(data.data(), data.size());
      } catch (const IOError&) {
        failed = true;
      }
    });
    EXPECT_TRUE(test::eventually([&] { return conn->writeBlockedSince().has_value(); }));
    clock->advance(70'000);
    EXPECT_EQ(conn->writeBlockedSince(), start);
    if (end == End::peerReadsAll) {
      if (peer.recv(data.size()).size() != data.size()) {
        ADD_FAILURE() << "the peer did not get every byte";
        conn->close();  // ends the write
      }
    } else if (end == End::closedHere) {
      conn->close();
    } else {
      const linger reset{1, 0};
      ::setsockopt(peer.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      peer.close();
    }
    writer.join();
    EXPECT_EQ(failed, end != End::peerReadsAll);
    EXPECT_FALSE(conn->writeBlockedSince());
  }
}

// While alive, SIGUSR1 only wakes the thread it is sent to: a blocking call of that thread is
// interrupted (no restart), and the handler does nothing.
class SignalWakes {
 public:
  SignalWakes() {
    struct sigaction wake = {};
    wake.sa_handler = [](int) {};
    sigemptyset(&wake.sa_mask);
    EXPECT_EQ(::sigaction(SIGUSR1, &wake, &before_), 0);
  }
  ~SignalWakes() { ::sigaction(SIGUSR1, &before_, nullptr); }
  SignalWakes(const SignalWakes&) = delete;
  SignalWakes& operator=(const SignalWakes&) = delete;

 private:
  struct sigaction before_ = {};
};

// A write cut short by a signal after some of its bytes went (the send returns what it took)
// counts its wait for room afresh, from the next send that finds none.
TEST(SocketConnection, AWriteCutShortAfterSomeBytesCountsItsWaitAfresh) {
  const SignalWakes wakes;
  ManualClockScope clock;
  LoopbackListener listener;
  auto sockets = smallSockets(listener);
  std::shared_ptr<SocketConnection> conn = sockets.first;
  PeerSocket& peer = sockets.second;
  const std::string data(4 << 20, 'x');
  std::thread writer([&] {
    try {
      conn->sendAll(data.data(), data.size());
    } catch (const IOError&) {
    }
  });
  EXPECT_TRUE(test::eventually([&] { return conn->writeBlockedSince().has_value(); }));
  clock->advance(70'000);
  // Far more than both ends hold: the send that waits has taken bytes since.
  const size_t part = 1 << 20;
  EXPECT_EQ(peer.recv(part).size(), part);
  ::pthread_kill(writer.native_handle(), SIGUSR1);
  EXPECT_TRUE(test::eventually([&] { return conn->writeBlockedSince() == clock->nowMs(); }));
  if (peer.recv(data.size() - part).size() != data.size() - part) {
    ADD_FAILURE() << "the peer did not get every byte";
    conn->close();  // ends the write
  }
  writer.join();
  EXPECT_FALSE(conn->writeBlockedSince());
}

// A thread of this process as /proc tells it: its state letter and how often it gave up the
// processor to wait (sleeping in a send among them).
struct ThreadWaits {
  char state = '?';
  long waits = -1;
};
ThreadWaits threadWaits(pid_t tid) {
  ThreadWaits out;
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("State:") && line.size() > 7)
      out.state = line[line.find_first_not_of(" \t", 6)];
    else if (line.starts_with("voluntary_ctxt_switches:"))
      out.waits = std::stol(line.substr(24));
  }
  return out;
}

// A signal that cuts a write short before any of its bytes went (the send fails with EINTR) leaves
// the mark with the time of the first send that found no room: the send is tried again, finds no
// room, and the wait counts on from where it began.
TEST(SocketConnection, ASignalBeforeAnyByteWentKeepsTheFirstSendsTime) {
  const SignalWakes wakes;
  ManualClockScope clock;
  LoopbackListener listener;
  auto sockets = smallSockets(listener);
  std::shared_ptr<SocketConnection> conn = sockets.first;
  const std::string data(1 << 20, 'x');  // the peer reads none of it
  const int64_t start = clock->nowMs();
  std::atomic<pid_t> tid{0};
  std::thread writer([&] {
    tid = ::gettid();
    try {
      conn->sendAll(data.data(), data.size());
    } catch (const IOError&) {
    }
  });
  auto asleep = [&] { return tid != 0 && threadWaits(tid).state == 'S'; };
  EXPECT_TRUE(test::eventually([&] { return conn->writeBlockedSince().has_value() && asleep(); }));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    clock->advance(20'000);
    const long waits = threadWaits(tid).waits;
    ::pthread_kill(writer.native_handle(), SIGUSR1);
    // Woken, the writer finds no room again and sleeps in its send once more.
    EXPECT_TRUE(test::eventually([&] { return threadWaits(tid).waits > waits && asleep(); }));
    EXPECT_EQ(conn->writeBlockedSince(), start);
  }
  conn->close();  // ends the write
  writer.join();
  EXPECT_FALSE(conn->writeBlockedSince());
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
