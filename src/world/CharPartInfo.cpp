#include "world/CharPartInfo.h"

#include <initializer_list>

#include "net/Message.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

namespace {

std::string key(int value) {
  return std::to_string(value);
}

// A part entry: length (16-bit values counting part id and image id), part id, image id, then
// mount triples until length - 2 values are read, so a length of 4 takes one whole triple.
void readPartEntry(ByteReader& r, PartInfoTable& table) {
  const int length = r.readByte();
  const int partId = r.readShort();
  auto part = std::make_shared<CharPartInfo>();
  part->imageId = r.readShort();
  for (int read = 0; read < length - 2; read += 3) {
    const int mountId = r.readShort();
    auto mount = std::make_shared<CharPartInfo>();
    mount->dx = r.readShort();
    mount->dy = r.readShort();
    part->mountTable.put(key(mountId), std::move(mount));
  }
  table.put(key(partId), std::move(part));
}

void readPartBlocks(ByteReader& r, std::initializer_list<PartInfoTable*> tables) {
  const int count = r.readUnsignedByte();
  for (PartInfoTable* t : tables)
    for (int i = 0; i < count; ++i) readPartEntry(r, *t);
}

// A pair count of values, read two at a time: an odd count still takes its last whole pair.
void readPairs(ByteReader& r, PartInfoTable& table) {
  const int values = r.readUnsignedByte();
  for (int read = 0; read < values; read += 2) {
    const int first = r.readShort();
    auto node = std::make_shared<CharPartInfo>();
    node->imageId = r.readShort();
    table.put(key(first), std::move(node));
  }
}

// Frame entries: mount template id, then six lists of a signed count and that many 16-bit ids.
void readMountFrames(ByteReader& r,
                     mHashtable<std::string, std::shared_ptr<const MountFrames>>& t) {
  const int count = r.readByte();
  for (int i = 0; i < count; ++i) {
    const int mountId = r.readShort();
    auto lists = std::make_shared<MountFrames>(6);
    for (auto& list : *lists) {
      const int n = r.readByte();
      if (n < 0) throw GameError("negative mount frame count " + std::to_string(n));
      for (int j = 0; j < n; ++j) list.push_back(r.readShort());
    }
    t.put(key(mountId), std::move(lists));
  }
}

}  // namespace

CharPartInfoState& CharPartInfo::st() {
  return Slot::current().state<CharPartInfoState>();
}

void CharPartInfo::readPartInfo(Message& msg) {
  auto& s = st();
  for (PartInfoTable* t : {&s.headJumpTable, &s.headRideTable, &s.headWheelieTable,
                           &s.bodyJumpTable, &s.bodyRideTable, &s.bodyWheelieTable})
    t->clear();
  s.mountFrameTable.clear();
  try {
    ByteReader& r = msg.reader();
    readPartBlocks(r, {&s.headJumpTable, &s.headRideTable, &s.headWheelieTable});
    readPairs(r, s.pairTable);
    readPartBlocks(r, {&s.bodyJumpTable, &s.bodyRideTable, &s.bodyWheelieTable});
    readMountFrames(r, s.mountFrameTable);
  } catch (const std::exception&) {
    // Ends the read silently: the entry under way is dropped, the stored ones stay.
  }
}

}  // namespace qel
