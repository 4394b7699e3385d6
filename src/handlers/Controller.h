#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, and the two failure calls of the connection.
//
// Minimal form for the network session: the entry points the session calls. The failure calls
// (Controller_connection.cpp) and the picture decoder (Controller_image.cpp) are complete; of
// the commands, only those of the pre-game screens are handled (Controller_pregame.cpp): the
// character list (-28 / -126), the account message (118) and the verification message (123).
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

  // The not-map family (command -28): reads the sub-command byte and handles its case.
  static void gameAE(Message& msg);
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
