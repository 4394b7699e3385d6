#include "host/GameMidlet.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "host/SplashScr.h"
#include "net/Session_ME.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Pelmar.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Resources.h"
#include "ui/SelectServerScr.h"

namespace qel {

namespace {

// The built-in server-list address, enciphered under kAddressKey.
const std::vector<int32_t> kAddress = {12387, 44598, 3131,  60143, 18675, 2045,  42387, 17357,
                                       49446, 40998, 7809,  64645, 23054, 14352, 38772, 29974,
                                       54033, 45526, 12374, 36433, 27721, 51817, 35149, 1873,
                                       58664, 17199, 8535,  33016, 32473, 56421, 39524, 14644,
                                       55216, 30089, 13287, 45697, 20594, 61172, 19526, 10815};

// The built-in list used when the fetch gives nothing: a server on this computer for each
// language group.
constexpr const char* kDefaultList = "Máy chủ 1:127.0.0.1:14444:0:0,Server 1:127.0.0.1:14445:0:1";

// A fetch failure as it is compared with the one printed: without the times in it (" after 2 ms"),
// which differ from one try of the same failure to the next.
std::string failureCause(const std::string& failure) {
  std::string cause;
  size_t from = 0;
  for (size_t at = failure.find(" after "); at != std::string::npos;
       at = failure.find(" after ", at + 1)) {
    size_t end = at + 7;
    while (end < failure.size() && failure[end] >= '0' && failure[end] <= '9') ++end;
    if (end == at + 7 || failure.compare(end, 3, " ms") != 0) continue;
    cause.append(failure, from, at - from);
    from = end + 3;
  }
  cause.append(failure, from);
  return cause;
}

std::string setting(const char* variable, const std::string& fallback) {
  const char* v = std::getenv(variable);
  return v && *v ? std::string(v) : fallback;
}

// A decimal number of the field's range; GameError otherwise.
int number(const std::string& field, int lo, int hi) {
  int v = parseInt(field);
  if (v < lo || v > hi) throw GameError("number out of range: " + field);
  return v;
}

// A text the record stores: its modified UTF-8 form has a 16-bit byte count.
bool fitsRecord(const std::string& text) {
  return modifiedUtf8Length(text) <= GameMidlet::kMaxRecordText;
}

}  // namespace

GameMidletState& GameMidlet::st() {
  return Slot::current().state<GameMidletState>();
}

std::string GameMidlet::serverListAddress() {
  return setting(kUrlVariable, Pelmar::decodeIntArrayToStringAdvanced(kAddress, kAddressKey));
}

std::string GameMidlet::defaultServerList() {
  return setting(kDefaultVariable, kDefaultList);
}

std::optional<ServerList> GameMidlet::parse(std::string_view text) {
  ServerList list;
  int ordinal[2] = {0, 0};
  try {
    for (const std::string& piece : Res::split(trim(text), ",")) {
      std::vector<std::string> f = Res::split(trim(piece), ":");
      while (!f.empty() && f.back().empty()) f.pop_back();
      if (f.size() < 5) return std::nullopt;
      // A name or host that the record XQlink cannot hold refuses the list.
      if (!fitsRecord(f[0]) || !fitsRecord(f[1])) return std::nullopt;
      int group = number(f[4], -128, 127);
      list.nameServer.push_back(f[0]);
      list.ipList.push_back(f[1]);
      list.portList.push_back(number(f[2], -32768, 32767));
      list.serverLoginList.push_back(static_cast<int8_t>(number(f[3], -128, 127)));
      list.language.push_back(static_cast<int8_t>(group));
      list.serverST.push_back(group == 0 || group == 1 ? ordinal[group]++ : 0);
    }
  } catch (const GameError&) {
    return std::nullopt;
  }
  return list;
}

// The largest list the record holds (every text of the most bytes) stays readable.
static_assert(1 + GameMidlet::kMaxRecordEntries * (2 * (2 + GameMidlet::kMaxRecordText) + 5) <=
              RMS::kDataRecordMaxBytes);

Bytes GameMidlet::encodeRecord(const ServerList& list) {
  int n = std::min(list.size(), kMaxRecordEntries);
  ByteWriter w;
  w.writeByte(n);
  for (int i = 0; i < n; ++i) {
    w.writeUTF(at(list.nameServer, i));
    w.writeUTF(at(list.ipList, i));
    w.writeShort(at(list.portList, i));
    w.writeByte(at(list.serverLoginList, i));
    w.writeByte(at(list.language, i));
    w.writeByte(at(list.serverST, i));
  }
  return w.take();
}

ServerList GameMidlet::decodeRecord(const Bytes& data) {
  ByteReader r(data);
  int n = r.readByte();
  if (n < 0) throw GameError("server list record with a negative count");
  ServerList list;
  for (int i = 0; i < n; ++i) {
    list.nameServer.push_back(r.readUTF());
    list.ipList.push_back(r.readUTF());
    list.portList.push_back(r.readShort());
    list.serverLoginList.push_back(r.readByte());
    list.language.push_back(r.readByte());
    list.serverST.push_back(r.readByte());
  }
  return list;
}

ServerList GameMidlet::current() {
  const auto& s = st();
  return ServerList{s.nameServer, s.ipList, s.portList, s.serverLoginList, s.language, s.serverST};
}

void GameMidlet::setCurrent(const ServerList& list) {
  auto& s = st();
  const size_t n = static_cast<size_t>(std::min(list.size(), kMaxRecordEntries));
  if (list.size() > kMaxRecordEntries)
    printLine("The server list has " + std::to_string(list.size()) + " servers; the first " +
              std::to_string(n) + " are used");
  auto first = [n](const auto& v) {
    return std::decay_t<decltype(v)>(
        v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
  };
  s.nameServer = first(list.nameServer);
  s.ipList = first(list.ipList);
  s.portList = first(list.portList);
  s.serverLoginList = first(list.serverLoginList);
  s.language = first(list.language);
  s.serverST = first(list.serverST);
}

void GameMidlet::loadServerList() {
  std::optional<Bytes> data = RMS::loadRMS(kRecord, RMS::Kind::data);
  if (!data) {
    fetchServerList();
    return;
  }
  ServerList list;
  try {
    list = decodeRecord(*data);
  } catch (const std::exception& e) {
    printBoundary("GameMidlet.loadServerList", e);
    fetchServerList();
    return;
  }
  setCurrent(list);
  SelectServerScr::setPasswordTest();
}

ListFetcher::ListFetcher(Slot& slot, std::string address)
    : thread_([this, &slot, address = std::move(address)] {
        SlotBinding bind(slot);
        nameThread("server list");
        std::string failure;
        std::optional<std::string> text = GameMidlet::d(address, &cancelled_, &failure);
        if (cancelled_) return;
        try {
          slot.post([text, failure] { GameMidlet::fetched(text, failure); });
        } catch (const GameError&) {
          // The slot is closing: nobody waits for the list any more.
        }
      }) {}

ListFetcher::~ListFetcher() {
  cancelled_ = true;
  if (thread_.joinable()) thread_.join();
}

namespace {

// Starts the first fetch asked for, unless one runs. An address that cannot be made ends that
// fetch at once: the list stays and is stored again.
void startFetch() {
  auto& s = GameMidlet::st();
  while (!s.fetchRunning && !s.fetches.empty()) {
    std::string address;
    try {
      address = GameMidlet::serverListAddress();
    } catch (const std::exception& e) {
      printBoundary("GameMidlet.fetchServerList", e);
      std::function<void()> then = std::move(s.fetches.front());
      s.fetches.pop_front();
      GameMidlet::saveServerList();
      if (then) guard("GameMidlet.fetchServerList", then);
      continue;
    }
    s.fetchRunning = true;
    if (s.fetcher) {
      // The last fetch's thread has handed its answer over; it takes no slot lock.
      SlotUnlock unlock;
      s.fetcher.reset();
    }
    s.fetcher = std::make_unique<ListFetcher>(Slot::current(), std::move(address));
  }
}

}  // namespace

void GameMidlet::fetchServerList(std::function<void()> then) {
  st().fetches.push_back(std::move(then));
  startFetch();
}

bool GameMidlet::fetching() {
  const auto& s = st();
  return s.fetchRunning || !s.fetches.empty();
}

void GameMidlet::fetched(const std::optional<std::string>& text, const std::string& failure) {
  auto& s = st();
  if (!s.fetchRunning || s.fetches.empty()) return;
  std::function<void()> then = std::move(s.fetches.front());
  s.fetches.pop_front();
  s.fetchRunning = false;
  guard("GameMidlet.fetchServerList", [&] {
    bool answered = text && !text->empty();
    if (!answered && s.fetchFailurePrinted != failureCause(failure)) {
      // One line, not the HTTP client's trace: a list address that leads nowhere is common.
      printLine("The server list could not be fetched" +
                (failure.empty() ? std::string() : " (" + failure + ")") +
                "; the default list is used");
      s.fetchFailurePrinted = failureCause(failure);
    }
    std::string listText = answered ? *text : defaultServerList();
    printLine(listText);
    std::optional<ServerList> list = parse(listText);
    if (!list) {
      // A text that is not a whole list (an error answer, a page) replaces nothing; only a slot
      // without any list takes the default one.
      printErrLine(
          "GameMidlet.fetchServerList: the server list text does not parse; it is not used");
      if (current().size() > 0 || !answered) return;
      list = parse(defaultServerList());
      if (!list) return;
    }
    setCurrent(*list);
    saveServerList();
  });
  if (then) guard("GameMidlet.fetchServerList", then);
  startFetch();
}

void GameMidlet::saveServerList() {
  guard("GameMidlet.saveServerList", [] {
    RMS::saveRMS(kRecord, encodeRecord(current()));
    SelectServerScr::setPasswordTest();
  });
}

std::optional<std::string> GameMidlet::d(const std::string& address,
                                         const std::atomic<bool>* cancelled, std::string* failure) {
  printLine(address);
  HttpOptions options;
  options.cancelled = cancelled;
  return HttpClient::sendRequest(address, options, failure);
}

std::string GameMidlet::readFileText(const std::string& name) {
  std::optional<Bytes> bytes = readResource("/" + name);
  if (!bytes) throw GameError("missing resource " + name);
  return decodeUtf8(*bytes);
}

std::shared_ptr<GameMidlet> GameMidlet::create(int index) {
  auto m = std::make_shared<GameMidlet>();
  auto& canvas = GameCanvas::st();
  if (canvas.bRun) {
    QEL::setShownSlot(index + 1);
    return m;
  }
  bool canvasMade = false;
  bool ok = guard("GameMidlet", [&] {
    auto& s = st();
    s.index = index;
    Session_ME& session = Session_ME::gI();
    if (!session.messageHandler) session.messageHandler = Controller::me();
    s.instance = m;
    s.fetchFailurePrinted.clear();
    RMS::tidyFolder();
    GameCanvas::create();
    canvasMade = true;
    s.clientAgent = readFileText("agent.txt");
    s.userProvider = static_cast<int8_t>(number(readFileText("provider.txt"), -128, 127));
    printLine("AGENT: " + s.clientAgent + ", PROVIDER: " + std::to_string(s.userProvider));
    SplashScr::st().splashScrStat = 0;
    canvas.currentScreen = std::make_shared<SplashScr>();
    fetchServerList();  // the splash waits for it
    QEL::setShownSlot(index + 1);
  });
  // A slot whose start-up failed is started again when it is chosen again.
  if (!ok && canvasMade) canvas.bRun = false;
  return m;
}

}  // namespace qel
