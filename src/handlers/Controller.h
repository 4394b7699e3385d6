#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, slot lock held, and the two failure calls of the connection.
//
// The attack messages 60 and 61 are handed to the current auto-play task first (its message
// hook, Auto::processTypeCmd), before their case.
//
// The frame (Controller.cpp) looks the signed command up in one table of cases
// (Controller_table.cpp), each row naming its case; a command without a row does nothing. The
// cases live in files by topic (Controller_<topic>.cpp, declared in handlers/Cases.h, and the
// topic folders combat/, trade/, social/); a later case is one function there and one row of the
// table. A case reads its payload in order and changes the slot's state; an ordinary failure (any
// std::exception but std::bad_alloc) ends it with "ERROR COMAND: <command>" on standard output
// and the failure on standard error, and the reader goes on; std::bad_alloc and failures outside
// std::exception go on to the reader.
//
// The three families (-28, -29, -30, named by Service) read a sub-command byte and run its case
// from a table of their own, in the file named for the family: Controller_notmap.cpp,
// Controller_notlogin.cpp, Controller_subcommands.cpp. Their cases live by topic too: the
// game-data cases (Controller_versions.cpp, the blob readers in Controller_blob*.cpp), the own
// character (Controller_own*.cpp, Controller_skills.cpp), the effects (Controller_effects.cpp),
// details/ and monsters/. The data handlers (42, 94, 104, 122, 124, 125) are handed the
// message: the item details, auction and gem answers (details/), the monsters added or changed
// (monsters/) and the effect messages (Controller_effects.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "handlers/CaseEntry.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "platform/Text.h"

namespace qel {

class Char;
class Controller;

// A map entry waiting for its map file.
struct PendingMapEntry {
  MessagePtr message;         // the -18, read up to its entry block; none: no entry waits
  uint64_t sessionClose = 0;  // the session's close count when it was kept
};

// The slot's dispatcher and the map entry kept for its map file (Controller::st()).
struct ControllerState {
  std::shared_ptr<Controller> me;
  // The map entry kept while its map file is asked for ("messWait" in the game).
  PendingMapEntry messWait;
};

// The slot's server message dispatcher.
class Controller : public MessageHandler {
 public:
  // The commands that have a case, in command order (138 of them, from -94 to 126).
  static const std::vector<CaseEntry>& caseList();
  // The case of a signed command, or none.
  static MessageCase caseOf(int command);
  // The sub-commands of the three families that have a case, in sub-command order: the not-map
  // family (37 of them), the not-login family (2) and the sub-command family (66).
  static const std::vector<CaseEntry>& notMapCases();
  static const std::vector<CaseEntry>& notLoginCases();
  static const std::vector<CaseEntry>& subCommandCases();

  virtual ~Controller() = default;

  static ControllerState& st();
  // The slot's dispatcher, made on first use.
  static std::shared_ptr<Controller> me();

  // The dispatcher entry, on the reader thread, slot lock held.
  void onMessage(const MessagePtr& msg) override;
  // The current auto-play task of the bound slot, if there is one, is given the message through
  // a reader of its own at the start (the message's reader does not move) and its hook runs;
  // only for the commands the hook reads (60, 61). The dispatcher entry does this first.
  static void handToTask(const Message& msg);
  // On-disconnected: a connection lost after its first 500 ms.
  void onDisconnected() override;
  // On-disconnected, then the reason, shown after the reset to server selection that the loss
  // asks for (the reset ends every dialog).
  void onSendStalled() override;
  // Connect-failed: a connection that could not be made, or broke within its first 500 ms.
  void onConnectFailed() override;

  // The not-map family (command -28): reads the signed sub-command byte and runs its case. The
  // message is released on every path; an ordinary failure ends the case silently, keeping what
  // it changed; std::bad_alloc passes on to the caller.
  static void runNotMap(Message& msg);
  // The not-login family (command -29): -124 hands an SMS to SendSMS, 2 deletes the game-data
  // records; other values do nothing. Released and failing as runNotMap.
  static void runNotLogin(Message& msg);

  // -28 / -123, the version check: compares the server's four blob versions with the client's,
  // parses the stored data, map and item blobs whose versions match, asks for the others and
  // always for the skill blob, runs the ready step when all four match, then hands the rest of
  // the message to the part-info reader.
  static void checkVersions(Message& msg);
  // -28 / -122, -121, -120, -119, a blob reply: parses the blob; a blob read to its last field
  // is stored with its version (the skill blob's version alone), one that reads short or holds
  // a bad count is not kept and its version becomes -1. Then the ready test.
  static void readBlobReply(Message& msg, int sub);
  // The ready step: the effect, arrow and skill drawing tables, then Service.clientOk.
  static void readyStep();
  // -28 / -115, one icon: its id and picture bytes to the icon table.
  static void readIcon(Message& msg);

  // The readers of the four blobs, each over a byte stream at the blob's first byte (its
  // version, stored in the client version first). Each returns true when it read to its last
  // field; data ending early (or a range longer than what remains) and malformed text are
  // printed and give false, keeping what was read; a negative count, or a skill option index
  // outside the option templates, throws GameError.
  // The data blob: five ranges to the records "xq_arrow" .. "xq_skill", the quest steps, the
  // experience and upgrade tables, the effect templates.
  static bool readDataBlob(ByteReader& r);
  // The map blob: map names, NPC templates, monster templates; prints the monster count.
  static bool readMapBlob(ByteReader& r);
  // The skill blob: skill option templates, classes with their skill templates and levels,
  // each level registered in the skill table. Then, however the reading ended, every skill the
  // slot kept from the class table before becomes the new table's skill of its template and
  // level, or none.
  static bool readSkillBlob(ByteReader& r);
  // The item blob: item option templates, item templates into the item template table; prints
  // the table's size.
  static bool readItemBlob(ByteReader& r);

  // The character-information reader: one record of another player's character into c (the
  // id already read). True when the whole record was read; false (nothing printed) when it
  // failed, with what was read before kept.
  static bool readCharInfo(Char& c, Message& msg);

  // The map-entry reader: the entry block of a -18 after its header. Never fails: a failure
  // is printed and ends the entry with the loading flag and the key lock cleared; the
  // map-changed signal is given last on every path.
  static void readMapEntry(Message& msg);
  // -28 / -109, a map file asked for: stored under the map id asked for, then the kept map
  // entry of that map is finished. An answer with no request outstanding is dropped (a line).
  static void readMapTemplate(Message& msg);

  // A monster template's frame data of a -28 / -108 into the template of that id, in the older
  // layout (readOldMobFrames, templates below 236) and the newer one (readNewMobFrames). Each ends
  // quietly where its data fail, keeping what it stored.
  static void readOldMobFrames(Message& msg, int templateId);
  static void readNewMobFrames(Message& msg, int templateId);

  // The data handlers of single messages (details/ItemDetails.cpp, monsters/AddedMonsters.cpp).
  static void readItemDetails(Message& msg);        // 42, item details for a window
  static void readPlayerItemDetails(Message& msg);  // 94, another player's item details
  static void readAuctionList(Message& msg);        // 104, the auction item list
  static void readGemInlay(Message& msg);           // 124, the result of a gem inlay
  static void readAddedMonsters(Message& msg);      // 122 / 0, a monster added

  // -28 / -126, the account's character list: fills the character selection screen and shows
  // it (or creation, for an account without characters), closes the dialog and wakes the
  // re-login. A list of more than three characters keeps the first three.
  static void readCharList(Message& msg);
  // 118, an account handed over by the server: records "acc" and "pass" (saved as a pair and
  // written until they land, AccountRecords), the stored account, the pending one emptied.
  static void readAccount(Message& msg);
  // 123, the verification flags: 0 asks for the form, 1 cancels it, 2 sets the notice flag and
  // stores byte 0 in "isKiemduyet", any other value clears it and stores byte 1.
  static void readVerification(Message& msg);

  // Effects (Controller_effects.cpp).
  // 122/1 starts an auto effect; 122/2 its picture (a length beyond the message is refused);
  // 122/3 its template (of the bytes present, at most the length given). A failure prints the
  // trace and "err add effAuto" (1, 3) or "err getImgEffAuto" (2).
  static void readAutoEffect(Message& msg);
  static void readAutoEffectPicture(Message& msg);
  static void readAutoEffectTemplate(Message& msg);
  // 125/0 attaches an effect to a monster or character (or renews the one of that id it has);
  // 125/1 an effect picture; 125/2 an effect blob for an id that was asked for (a length beyond
  // the message is refused). A failure prints the trace, then for 1 "err getImgEffect", for 2
  // "err getDataEffect ".
  static void readAttachedEffect(Message& msg);
  static void readEffectPicture(Message& msg);
  static void readEffectData(Message& msg);
  // -30, the sub-command family: reads the signed sub-command byte and runs its case (the own
  // character's information -127 and 115, the cases of handlers/SubCases.h, details/ and
  // monsters/). The message is released on every path; an ordinary failure ends the case
  // silently, keeping what it stored.
  static void runSubCommands(Message& msg);
};

}  // namespace qel
