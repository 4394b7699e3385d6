#pragma once
// The part-info tables of the character painters, filled from the server's part-info data (the
// tail of the version check).
//
// Minimal form for the character record and the version check: the frame rows of new-type
// mounts, keyed by the mount template id's decimal text; the version check's section is left
// unread until the character painter draws mounts, and reading it never fails the check.
#include <memory>
#include <string>

#include "platform/mHashtable.h"
#include "world/Char.h"

namespace qel {

class Message;

struct CharPartInfoState {
  mHashtable<std::string, std::shared_ptr<const MountFrames>> mountFrameTable;
};

class CharPartInfo {
 public:
  static CharPartInfoState& st();
  // Reads the part-info section from the message's read position. Minimal form: reads nothing.
  static void gameAA(Message& msg);
};

}  // namespace qel
