#pragma once
// The part-info tables of the character painter (how heads and bodies sit on mounts, how new
// mounts are animated), sent as the tail of the server's version check.
//
// Minimal form for the version check: the section is left unread until the character painter
// draws mounts; reading it never fails the version check.
namespace qel {

class Message;

class CharPartInfo {
 public:
  // Reads the part-info section from the message's read position. Minimal form: reads nothing.
  static void gameAA(Message& msg);
};

}  // namespace qel
