#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, slot lock held, and the two failure calls of the connection.
//
// The frame (Controller.cpp) looks the signed command up in one table of cases
// (Controller_table.cpp); a command without a case does nothing. The cases live in files by
// topic (Controller_<topic>.cpp) and are declared in handlers/Cases.h; a later case is one
// function there and one entry of the table. A case reads its payload in order and changes the
// slot's state; an ordinary failure (any std::exception but std::bad_alloc) ends it with
// "ERROR COMAND: <command>" on standard output and the failure on standard error, and the
// reader goes on; std::bad_alloc and failures outside std::exception go on to the reader.
//
// The families (-30, -29, -28) and the data handlers (42, 94, 104, 122, 124, 125) are handed
// the message; those not built yet read nothing (Controller_families.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "net/Message.h"
#include "platform/Text.h"

namespace qel {

class Image;
class Char;
class Controller;

// A map entry waiting for its map file.
struct PendingMapEntry {
  MessagePtr message;         // the -18, read up to its entry block; none: no entry waits
  uint64_t sessionClose = 0;  // the session's close count when it was kept
};

struct ControllerState {
  std::shared_ptr<Controller> me;
  // The map entry kept while its map file is asked for ("messWait" in the game).
  PendingMapEntry messWait;
};

class Controller {
 public:
  // A case: reads the message's payload and acts on it.
  using Case = void (*)(Controller&, Message&);
  struct CaseEntry {
    int command;
    Case run;  // none: a case whose subsystem is not built yet (it reads nothing)
  };
  // The commands that have a case, in command order (138 of them, from -94 to 126).
  static const std::vector<CaseEntry>& caseList();
  // The case of a signed command, or none.
  static Case caseOf(int command);

  virtual ~Controller() = default;

  static ControllerState& st();
  // The slot's dispatcher, made on first use.
  static std::shared_ptr<Controller> me();

  // The dispatcher entry, on the reader thread, slot lock held.
  virtual void gameAA(const MessagePtr& msg);
  // On-disconnected: a connection lost after its first 500 ms.
  virtual void fieldAD();
  // Connect-failed: a connection that could not be made, or broke within its first 500 ms.
  virtual void gameAB();

  // The picture decoder: a new picture of the encoded bytes (its texture is made at its first
  // draw), or nullptr when there are none or they do not decode. Never throws.
  static std::shared_ptr<Image> gameAA(const std::shared_ptr<const Bytes>& bytes);

  // The character-information reader: one record of another player's character into c (the
  // id already read). True when the whole record was read; false (nothing printed) when it
  // failed, with what was read before kept.
  static bool gameAA(Char& c, Message& msg);

  // The map-entry reader: the entry block of a -18 after its header. Never fails: a failure
  // is printed and ends the entry with the loading flag and the key lock cleared; the
  // map-changed signal is given last on every path.
  static void gameAD(Message& msg);
  // -28 / -109, a map file asked for: stored under the map id asked for, then the kept map
  // entry of that map is finished. An answer with no request outstanding is dropped (a line).
  static void readMapTemplate(Message& msg);

  // The families and the data handlers.
  void gameAG(Message& msg);         // -30, the sub-command family
  static void gameAF(Message& msg);  // -29, the not-login family
  // The not-map family (command -28): reads the sub-command byte and handles its case.
  static void gameAE(Message& msg);
  static void gameAH(Message& msg);  // 42, item details for a window
  static void gameAB(Message& msg);  // 94, another player's item details
  static void gameAC(Message& msg);  // 104, the auction item list
  static void gameAM(Message& msg);  // 124, the result of a gem inlay
  // 122 (sub-command byte read): 0 a monster added, 1 an auto-effect template, 2 an
  // auto-effect image, 3 an auto-effect template with its raw data.
  static void gameAI(Message& msg);
  static void gameAJ(Message& msg);
  static void gameAL(Message& msg);
  static void gameAK(Message& msg);
  // 125 (sub-command byte read): 0 effect data on a character or monster, 1 effect image
  // bytes, 2 effect data bytes.
  static void gameAN(Message& msg);
  static void gameAO(Message& msg);
  static void gameAP(Message& msg);

  // -28 / -126, the account's character list: fills the character selection screen and shows
  // it (or creation, for an account without characters), closes the dialog and wakes the
  // re-login. A list of more than three characters keeps the first three.
  static void readCharList(Message& msg);
  // 118, an account handed over by the server: records "acc" and "pass", the stored account,
  // the pending one emptied.
  static void readAccount(Message& msg);
  // 123, the verification flags: 0 asks for the form, 1 cancels it, 2 sets the notice flag and
  // stores byte 0 in "isKiemduyet", any other value clears it and stores byte 1.
  static void readVerification(Message& msg);
};

}  // namespace qel
