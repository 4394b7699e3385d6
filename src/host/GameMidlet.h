#pragma once
// The slot's start-up object and its server list.
//
// Starting a slot (GameMidlet::create with the slot bound and locked): records the slot index,
// makes the canvas (which loads the server list from the record XQlink), reads the agent and
// provider texts and prints them, puts up the splash screen, fetches the server list again and
// makes the slot the shown one. A started slot is only shown.
//
// The server list: six parallel tables by server index, fetched over HTTP from the server-list
// address and kept in the slot's record XQlink. The address and the default list used when the
// fetch gives nothing are settings: QEL_SERVERLIST_URL and QEL_SERVERLIST_DEFAULT override the
// built-in ones.
//
// A fetch runs on a thread of the slot, one at a time, so that a list server that answers slowly
// holds up no frame: the answer (or the failure at the end of the HTTP time-outs) is taken on the
// window thread at the start of a later update of the slot, then what waited for it runs. The
// splash screen hands over only once no fetch is under way.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Text.h"

namespace qel {

class GameMidlet;
class Slot;

// The thread of one server-list fetch; destroying it cancels the request and joins the thread.
class ListFetcher {
 public:
  ListFetcher(Slot& slot, std::string address);
  ~ListFetcher();
  ListFetcher(const ListFetcher&) = delete;
  ListFetcher& operator=(const ListFetcher&) = delete;

 private:
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

// A parsed server list: the six tables, one entry per server in list order.
struct ServerList {
  std::vector<std::string> nameServer;
  std::vector<std::string> ipList;
  std::vector<int> portList;
  std::vector<int8_t> serverLoginList;
  std::vector<int8_t> language;
  std::vector<int> serverST;  // ordinal among the entries of the same language group

  int size() const { return static_cast<int>(nameServer.size()); }
  bool operator==(const ServerList&) const = default;
};

// The slot's start-up object and server list (GameMidlet::st()).
struct GameMidletState {
  int index = 0;  // slot index 0 to 5
  std::shared_ptr<GameMidlet> instance;
  // The server list, parallel tables by server index.
  std::vector<std::string> nameServer;
  std::vector<std::string> ipList;
  std::vector<int> portList;
  std::vector<int8_t> serverLoginList;
  std::vector<int8_t> language;
  std::vector<int> serverST;
  // The current server: host, port and login byte used by the next connect and the login.
  std::string IP;
  int PORT = 0;
  int8_t serverLogin = 0;
  // Read at start-up from "agent.txt" and "provider.txt"; sent in the client-type request.
  std::string clientAgent;
  int8_t userProvider = 0;
  // The fetches asked for, the running one first, each with what runs once its list is in.
  std::deque<std::function<void()>> fetches;
  bool fetchRunning = false;
  std::unique_ptr<ListFetcher> fetcher;  // the last fetch's thread
  // The failure already printed since the slot's start or the last reload, without its times:
  // one line for all.
  std::string fetchFailurePrinted;
};

// The slot's start-up object.
class GameMidlet {
 public:
  static constexpr const char* kRecord = "XQlink";
  // The record's entry count and the choice record "indServer" are signed bytes: the slot keeps
  // at most this many servers, so every server it offers is stored and restored.
  static constexpr int kMaxRecordEntries = 127;
  // The record's texts carry a 16-bit byte count of their modified UTF-8 form.
  static constexpr size_t kMaxRecordText = 65535;
  static constexpr const char* kAddressKey = "vorbexa";
  static constexpr const char* kUrlVariable = "QEL_SERVERLIST_URL";
  static constexpr const char* kDefaultVariable = "QEL_SERVERLIST_DEFAULT";

  static GameMidletState& st();

  // Starts the bound slot with slot index `index` (0 to 5), or only shows it when it is started.
  // The slot must be bound and locked; the lock is released while the server list is fetched.
  static std::shared_ptr<GameMidlet> create(int index);

  // Loads the list from the record XQlink; fetches instead when it is missing or unreadable.
  static void loadServerList();
  // Fetches, parses and stores the list, then runs then (window thread, slot lock held). The
  // fetch starts at once, or after those asked for before it; the call does not wait for it.
  static void fetchServerList(std::function<void()> then = {});
  // Whether a fetch of the slot is asked for or under way.
  static bool fetching();
  // Takes a fetch's answer (none: it failed, as failure says) on the window thread: the list,
  // else the default one; then what waited for it, and the next fetch. Called through the
  // slot's posted tasks.
  static void fetched(const std::optional<std::string>& text, const std::string& failure);
  // Writes the tables to the record XQlink, then re-selects the stored server.
  static void saveServerList();
  // Prints the address and returns the text of an HTTP GET of it (none on failure, described in
  // *failure). Blocks: run on the fetch's thread, which holds no slot lock.
  static std::optional<std::string> d(const std::string& address,
                                      const std::atomic<bool>* cancelled, std::string* failure);
  // The built-in resource "/" + name as UTF-8; GameError when it is missing.
  static std::string readFileText(const std::string& name);

  // The server-list address: QEL_SERVERLIST_URL, else the built-in one.
  static std::string serverListAddress();
  // The default list text: QEL_SERVERLIST_DEFAULT, else the built-in one.
  static std::string defaultServerList();

  // Parses a whole list text ("name:host:port:login:group" entries separated by ","); none when
  // any entry does not parse or has a name or host longer than the record can store.
  static std::optional<ServerList> parse(std::string_view text);
  // The record's bytes for a list (its first 127 entries).
  static Bytes encodeRecord(const ServerList& list);
  // A record read back; GameError when it is cut short, damaged or has a negative count.
  static ServerList decodeRecord(const Bytes& data);

  // The slot's tables as one list, and replacing them whole (with the first kMaxRecordEntries
  // servers of a longer list).
  static ServerList current();
  static void setCurrent(const ServerList& list);
};

}  // namespace qel
