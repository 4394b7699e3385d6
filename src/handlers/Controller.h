#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, and the two failure calls of the connection.
//
// Minimal form for the network session: the entry points the session calls. The failure calls
// (Controller_connection.cpp) and the picture decoder (Controller_image.cpp) are complete; of
// the commands, those of the pre-game screens (Controller_pregame.cpp: the character list
// -28 / -126, the account message 118, the verification message 123), the not-map family's
// frame and its game-data cases (Controller_notmap.cpp, Controller_versions.cpp, the blob
// readers in Controller_blob*.cpp) and the not-login family (Controller_notlogin.cpp) are
// handled.
#include <memory>

#include "net/Message.h"
#include "platform/Text.h"

namespace qel {

class Image;

class Controller {
 public:
  virtual ~Controller() = default;

  // The dispatcher entry, on the reader thread, slot lock held.
  virtual void gameAA(const MessagePtr& msg);
  // On-disconnected: a connection lost after its first 500 ms.
  virtual void fieldAD();
  // Connect-failed: a connection that could not be made, or broke within its first 500 ms.
  virtual void gameAB();

  // The picture decoder: a new picture of the encoded bytes (its texture is made at its first
  // draw), or nullptr when there are none or they do not decode. Never throws.
  static std::shared_ptr<Image> gameAA(const std::shared_ptr<const Bytes>& bytes);

  // The not-map family (command -28): reads the signed sub-command byte and runs its case. The
  // message is released on every path; an ordinary failure ends the case silently, keeping what
  // it changed; std::bad_alloc passes on to the caller.
  static void gameAE(Message& msg);
  // The not-login family (command -29): -124 hands an SMS to SendSMS, 2 deletes the game-data
  // records; other values do nothing. Released and failing as gameAE.
  static void gameAF(Message& msg);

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
  static bool gameAD(ByteReader& r);
  // The map blob: map names, NPC templates, monster templates; prints the monster count.
  static bool gameAC(ByteReader& r);
  // The skill blob: skill option templates, classes with their skill templates and levels,
  // each level registered in the skill table.
  static bool gameAB(ByteReader& r);
  // The item blob: item option templates, item templates into the item template table; prints
  // the table's size.
  static bool gameAA(ByteReader& r);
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

  // Effects (Controller_effects.cpp).
  // 100, the match list: GameScr.vList emptied, then one row per entry (signed count, then id
  // byte and two texts each). A failure goes to the dispatcher.
  static void readMatchList(Message& msg);
  // 122 and 125: the sub-command byte, then its case (other values nothing).
  static void readEffectAuto(Message& msg);
  static void readEffectData(Message& msg);
  // 122/1 starts an auto effect; 122/2 its picture (a length beyond the message is refused);
  // 122/3 its template (of the bytes present, at most the length given). A failure prints the
  // trace and "err add effAuto" (1, 3) or "err getImgEffAuto" (2).
  static void gameAJ(Message& msg);
  static void gameAL(Message& msg);
  static void gameAK(Message& msg);
  // 125/0 attaches an effect to a monster or character (or renews the one of that id it has);
  // 125/1 an effect picture; 125/2 an effect blob for an id that was asked for (a length beyond
  // the message is refused). A failure prints the trace, then for 1 "err getImgEffect", for 2
  // "err getDataEffect ".
  static void gameAN(Message& msg);
  static void gameAO(Message& msg);
  static void gameAP(Message& msg);
  // -30, the sub-command family, as far as the effects go: -101 and -98 timed effects with their
  // animations, -58 the background flash, -50 pet attacks. A failure ends the case silently.
  void gameAG(Message& msg);
};

}  // namespace qel
