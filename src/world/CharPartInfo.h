#pragma once
// The part-info tables of the character painters, filled from the server's part-info data.
//
// Minimal form for the character record: the frame rows of new-type mounts, keyed by the mount
// template id's decimal text.
#include <memory>
#include <string>

#include "platform/mHashtable.h"
#include "world/Char.h"

namespace qel {

struct CharPartInfoState {
  mHashtable<std::string, std::shared_ptr<const MountFrames>> mountFrameTable;
};

class CharPartInfo {
 public:
  static CharPartInfoState& st();
};

}  // namespace qel
