/*
 * Checks HttpClient::sendRequest over loopback: what text a status and body turn into, which
 * failures give none, and when a request must end. Plain cases call it on the test's own thread
 * against a server that answers by path. The time-out and cancel cases run it on a second thread
 * while the test moves a manual clock or sets a flag, and in most of them the request must have
 * reached the server first, since time advanced before it began would not count. The loading cases
 * run in child processes, because a library once mapped would spoil the check for later tests.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/FirstFrame.h"
#include "platform/Log.h"
#include "support/Loopback.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using test::HttpRequest;
using test::TestHttpServer;

// Unlisted paths fall through to an empty 404. The port is needed just for the absolute redirect,
// which must name this very server.
std::string routes(const HttpRequest& req, int port) {
  const std::string& p = req.target;
  auto R = TestHttpServer::response;
  if (p == "/lines") return R(200, "a\r\nb\r\n", {"Content-Type: text/plain"}, true);
  if (p == "/empty") return R(200, "", {}, true);
  if (p == "/nocontent") return R(204, "", {}, false);
  // Holds each line ending at once: the lone CR and the CRLF each come back as one LF, the empty
  // line between y and z survives, and the blanks at both ends are trimmed.
  if (p == "/mixed") return R(200, "  \xEF\xBB\xBFx\ry\n\nz\r\n \t", {}, true);
  if (p == "/404body") return R(404, " not here \n", {}, true);
  if (p == "/404") return R(404, "", {}, true);
  if (p == "/500") return R(500, "", {}, true);
  if (p == "/304") return R(304, "", {}, false);
  if (p == "/moved") return R(302, "", {"Location: /lines"}, true);
  if (p == "/moved-abs")
    return R(301, "", {"Location: http://127.0.0.1:" + std::to_string(port) + "/empty"}, true);
  if (p == "/moved-nowhere") return R(302, "", {}, true);
  if (p == "/loop") return R(302, "", {"Location: /loop"}, true);
  // The first chunk is the three bytes "ab" and LF, the second is "cd", so the joined body reads
  // "ab\ncd" with none of the chunk framing left.
  if (p == "/chunked")
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
           "3\r\nab\n\r\n2\r\ncd\r\n0\r\n\r\n";
  // One byte over the largest body taken, 1048576 bytes; "/limit" sends exactly that many.
  if (p == "/big") return R(200, std::string((1 << 20) + 1, 'x'), {}, true);
  // Despite its path this answer is not chunked: it gives no length and ends when the connection
  // closes, so the excess shows only as the bytes come in.
  if (p == "/bigchunked")
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string((1 << 20) + 10, 'y');
  if (p == "/limit") return R(200, std::string(1 << 20, 'x'), {}, true);
  return R(404, "", {}, true);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The port is asked for when a request arrives, not here, where the server is still being
  // constructed.
  TestHttpServer server{[this](const HttpRequest& r) { return routes(r, server.port()); }};
};

// An error status still gives a value: its trimmed body if there is one, else "HTTP Error: " and
// the status. A redirect without a Location is treated the same way, as a final answer.
TEST_F(HttpClientTest, StatusesBodiesAndLines) {
  struct Case {
    const char* path;
    std::optional<std::string> result;
  } cases[] = {
      {"/lines", "a\nb"},
      {"/empty", ""},
      {"/nocontent", ""},
      {"/mixed", "\xEF\xBB\xBFx\ny\n\nz"},  // the byte-order mark stays
      {"/404body", "not here"},
      {"/404", "HTTP Error: 404"},
      {"/500", "HTTP Error: 500"},
      {"/304", "HTTP Error: 304"},
      {"/moved", "a\nb"},
      {"/moved-abs", ""},
      {"/moved-nowhere", "HTTP Error: 302"},
      {"/chunked", "ab\ncd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh capture for each case, so output from one path cannot be blamed on the next.
    LogCapture log;
    EXPECT_EQ(HttpClient::sendRequest(server.url(c.path)), c.result);
    EXPECT_EQ(log.err(), "");
  }
  HttpRequest req = server.lastRequest();
  EXPECT_EQ(req.method, "GET");
  EXPECT_EQ(req.headers["user-agent"], "Native-HTTP-Client/1.0");
  EXPECT_EQ(req.headers["accept"], "application/json, text/plain, */*");
  EXPECT_EQ(req.headers.count("cookie"), 0u);
}

TEST_F(HttpClientTest, FailuresGiveNoneAndPrint) {
  const char* paths[] = {"/big", "/bigchunked", "/loop"};
  for (const char* p : paths) {
    SCOPED_TRACE(p);
    LogCapture log;
    EXPECT_EQ(HttpClient::sendRequest(server.url(p)), std::nullopt);
    EXPECT_TRUE(log.errHas("HttpClient.sendRequest"));
  }
  EXPECT_EQ(HttpClient::sendRequest(server.url("/limit"))->size(), 1u << 20);

  int closedPort;
  {
    // The listener lives just for this block; what remains is a port number where a connect is
    // refused.
    test::LoopbackListener gone;
    closedPort = gone.port();
  }
  std::string addresses[] = {"not an address", "ftp://127.0.0.1/x", "",
                             "http://127.0.0.1:" + std::to_string(closedPort) + "/"};
  for (const auto& a : addresses) {
    SCOPED_TRACE(a);
    LogCapture log;
    EXPECT_EQ(HttpClient::sendRequest(a), std::nullopt);
    EXPECT_TRUE(log.errHas("HttpClient.sendRequest"));
  }
}

TEST(HttpClientTimeouts, ACancelledRequestEndsAndAFailureAskedForIsNotPrinted) {
  ManualClockScope clock;  // no time-out can end the request
  TestHttpServer silent([](const HttpRequest&) { return std::string(); });
  LogCapture log;
  std::atomic<bool> cancelled{false}, done{false};
  std::string failure;
  // Starts as a value no case expects, so the later comparison with none proves that the call
  // returned and assigned it.
  std::optional<std::string> result = "unset";
  HttpOptions options;
  options.cancelled = &cancelled;
  std::thread t([&] {
    result = HttpClient::sendRequest(silent.url("/"), options, &failure);
    done = true;
  });
  // Also covers a failed ASSERT, which returns early: the flag is set before the join, or the join
  // would wait on a request that nothing ends. Declared last, it is destroyed first, while the
  // thread and the variables it writes still exist.
  struct Join {
    std::thread& t;
    std::atomic<bool>& cancelled;
    ~Join() {
      cancelled = true;
      t.join();
    }
  } join{t, cancelled};
  ASSERT_TRUE(silent.awaitRequests(1));
  EXPECT_FALSE(done);
  cancelled = true;
  ASSERT_TRUE(test::eventually([&] { return done.load(); }, 10'000));
  EXPECT_EQ(result, std::nullopt);
  EXPECT_NE(failure.find("cancelled"), std::string::npos) << failure;
  EXPECT_EQ(log.err(), "");
}

// Going from https to http is refused even on the same host, and the scheme is compared without
// regard to case. Targets other than http and https are refused from either.
TEST(HttpClient, RedirectPolicy) {
  struct Case {
    const char* from;
    const char* to;
    bool followed;
  } cases[] = {{"https://a/x", "https://b/y", true},        {"https://a/x", "http://a/x", false},
               {"HTTPS://a/x", "HTTP://a/x", false},        {"http://a/x", "https://a/x", true},
               {"http://a/x", "http://b/x", true},          {"http://a/x", "ftp://a/x", false},
               {"https://a/x", "file:///etc/passwd", false}};
  for (const auto& c : cases)
    EXPECT_EQ(HttpClient::redirectAllowed(c.from, c.to), c.followed) << c.to;
}

TEST(HttpClientTimeouts, ReadTimeOutOnTheClock) {
  ManualClockScope clock;
  TestHttpServer silent([](const HttpRequest&) { return std::string(); });
  LogCapture log;
  std::optional<std::string> result = "unset";
  std::thread t([&] { result = HttpClient::sendRequest(silent.url("/")); });
  ASSERT_TRUE(silent.awaitRequests(1));
  clock->advance(30'001);
  t.join();
  EXPECT_EQ(result, std::nullopt);
  EXPECT_TRUE(log.errHas("read timed out"));
}

TEST(HttpClientTimeouts, ConnectTimeOutOnTheClock) {
  ManualClockScope clock;
  test::LoopbackListener listener(0);
  listener.fillBacklog();
  LogCapture log;
  std::atomic<bool> done{false};
  std::optional<std::string> result = "unset";
  std::thread t([&] {
    result = HttpClient::sendRequest("http://127.0.0.1:" + std::to_string(listener.port()) + "/");
    done = true;
  });
  // The connect waits for the clock, however long the real time it takes to start.
  while (!done) {
    // Repeated small steps, because a single advance could fall before the connect has noted its
    // start time and then never count.
    clock->advance(1'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  t.join();
  EXPECT_EQ(result, std::nullopt);
  EXPECT_TRUE(log.errHas("connect timed out"));
}

// Ends a fetch left hanging by a failed test: its read times out on the clock.
struct AdvanceAtEnd {
  ManualClock& clock;
  // Must be declared after the Fetch it serves: destruction runs in reverse, so the clock moves
  // before ~Fetch joins.
  ~AdvanceAtEnd() { clock.advance(120'000); }
};

// A fetch on its own thread, with whether it has ended.
struct Fetch {
  explicit Fetch(std::string url)
      : thread([this, url] {
          result = HttpClient::sendRequest(url);
          done = true;
        }) {}
  ~Fetch() {
    if (thread.joinable()) thread.join();
  }
  std::optional<std::string> result = "unset";
  std::atomic<bool> done{false};
  // Declared last so that result and done are initialised before the thread that writes them
  // starts.
  std::thread thread;
};

TEST(HttpClientTimeouts, AnAnswerThatTricklesEndsThirtySecondsAfterTheRequestBegan) {
  ManualClockScope clock;
  test::TrickleHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  LogCapture log;
  Fetch fetch(server.url());
  AdvanceAtEnd unblock{clock.clock()};
  ASSERT_TRUE(server.awaitRequest());
  // 40 bytes every 25 s: no read waits 30 s, yet the whole answer never comes.
  server.send(std::string(40, 'x'));
  ASSERT_TRUE(server.awaitSent());
  clock->advance(25'000);
  server.send(std::string(40, 'y'));
  ASSERT_TRUE(server.awaitSent());
  // The clock now stands at 29999 ms, one short of the limit; the last bytes came 4999 ms ago, so
  // the read time-out cannot be what ends the transfer.
  clock->advance(4'999);
  // The transfer checks its time at least once a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_FALSE(fetch.done);
  clock->advance(1);
  ASSERT_TRUE(test::eventually([&] { return fetch.done.load(); }, 10'000));
  fetch.thread.join();
  EXPECT_EQ(fetch.result, std::nullopt);
  EXPECT_TRUE(log.errHas("transfer timed out"));
}

TEST(HttpClientTimeouts, ABodyOfOneByteEveryTwoSecondsWithinThirtyIsTakenWhole) {
  ManualClockScope clock;
  const std::string body = "A:h:1:0:0,B:h";  // 13 bytes: the last one at 26 s
  test::TrickleHttpServer server(
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
  LogCapture log;
  Fetch fetch(server.url());
  AdvanceAtEnd unblock{clock.clock()};
  ASSERT_TRUE(server.awaitRequest());
  for (char c : body) {
    clock->advance(2'000);
    server.send(std::string(1, c));
    ASSERT_TRUE(server.awaitSent());
  }
  ASSERT_TRUE(test::eventually([&] { return fetch.done.load(); }, 10'000));
  fetch.thread.join();
  EXPECT_EQ(fetch.result, body);
  EXPECT_EQ(log.err(), "");
}

// Whether libcurl is mapped in this process.
bool libcurlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libcurl") != std::string::npos) return true;
  return false;
}

// The server list's fetch is libcurl's only user: the library and its tree are loaded at the
// first request, not with the program, so the first frame never waits for them. In a process of
// its own, which no earlier request has loaded it in.
TEST(HttpClientLoading, LibcurlIsLoadedAtTheFirstRequestAndNotBefore) {
  // The threadsafe style starts the test binary anew for the child; a plain fork would inherit a
  // libcurl already mapped here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit codes: 1 means mapped too early, 2 an answer or a failure without a reason, 3 still not
  // mapped after the request.
  EXPECT_EXIT(
      {
        if (libcurlMapped()) std::_Exit(1);
        HttpOptions options;
        options.connectTimeoutMs = options.readTimeoutMs = options.transferTimeoutMs = 20'000;
        std::string failure;
        // A closed port: refused at once.
        const bool answered =
            HttpClient::sendRequest("http://127.0.0.1:1/list", options, &failure).has_value();
        std::_Exit(answered || failure.empty() ? 2 : libcurlMapped() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// A request made while the window's first frame is still to come loads libcurl once the frame is
// shown, not beside it.
TEST(HttpClientLoading, LibcurlIsLoadedAfterTheExpectedFirstFrame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 1 means that libcurl was mapped, or the request had ended, before passed() was
  // called; 2 and 3 mean no failure reason and no libcurl afterwards.
  EXPECT_EXIT(
      {
        FirstFrame::expect();
        std::atomic<bool> done{false};
        std::string failure;
        std::thread request([&] {
          HttpOptions options;
          options.connectTimeoutMs = options.readTimeoutMs = options.transferTimeoutMs = 20'000;
          HttpClient::sendRequest("http://127.0.0.1:1/list", options, &failure);
          done = true;
        });
        // Well within the most a wait holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const bool early = libcurlMapped() || done;
        FirstFrame::passed();
        request.join();
        std::_Exit(early ? 1 : failure.empty() ? 2 : libcurlMapped() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qel
