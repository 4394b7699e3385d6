#pragma once
// The part-info tables of the character painters: how head, body and leg pictures sit on each
// mount and how each new-type mount is animated. The server sends them as the tail of its data
// version check, once per login; until then (and for anything they lack) the painters use their
// built-in values.
//
// Every key is the decimal text of a 16-bit value as received ("485", "-3"). The tables live as
// long as the slot and are only emptied and refilled, never replaced; stored nodes and frame
// lists never change, so a painter holding one may keep it. The reader runs on the reader thread
// and the painters on the window thread, each holding the slot lock.
#include <memory>
#include <string>

#include "platform/mHashtable.h"
#include "world/Char.h"

namespace qel {

class CharPartInfo;
class Message;

using PartInfoTable = mHashtable<std::string, std::shared_ptr<const CharPartInfo>>;

// The part-info tables of the character painters, one set per slot (CharPartInfo::st()).
struct CharPartInfoState {
  // Part nodes by part id, per mode: jumping, riding, wheelie.
  PartInfoTable headJumpTable, headRideTable, headWheelieTable;
  PartInfoTable bodyJumpTable, bodyRideTable, bodyWheelieTable;
  // Nodes whose imageId is the second value of a pair, by the first. Nothing reads them; never
  // emptied, so they pile up across logins.
  PartInfoTable pairTable;
  // The six frame lists of a new-type mount by its template id (stand, run, jump, fall, dead,
  // parked).
  mHashtable<std::string, std::shared_ptr<const MountFrames>> mountFrameTable;
};

// A node of the part-info tables, and their reader.
class CharPartInfo {
 public:
  // An empty node: no mount nodes, every number 0.
  CharPartInfo() = default;

  static CharPartInfoState& st();

  // Reads the part-info payload from the message's read position and refills the tables: seven
  // are emptied first (not pairTable), then each entry is stored once it was read whole. A
  // message that ends early, a negative list count or any other fault ends the read silently;
  // what was stored stays. Never fails.
  static void readPartInfo(Message& msg);

  // Part nodes: the mount node of each mount by its template id. Mount nodes: empty.
  PartInfoTable mountTable;
  int dx = 0, dy = 0;  // mount nodes: the part's offsets on that mount, game pixels
  int imageId = 0;     // part nodes: the part's small-image id
};

}  // namespace qel
