#pragma once
// A writer of the part-info section that the server appends to its version check (-28 / -123),
// written apart from the client's reader: big-endian, entries as the server lays them out.
//
//   Buf b = PartInfoWriter().u8(1).part(12, 7, {{600, 1, -2}})   // block 1: one head entry
//               .part(12, 8).part(12, 9)                         // blocks 2 and 3
//               .u8(0).u8(0).s8(0).bytes();                      // no pairs, bodies, frames
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "peer/PeerWire.h"

namespace qel::peer {

class PartInfoWriter {
 public:
  PartInfoWriter& u8(int v) {
    buf_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  PartInfoWriter& s8(int v) { return u8(v); }
  PartInfoWriter& s16(int v) { return u8(v >> 8).u8(v); }

  // A part entry whose length counts its values: 2 + 3 per mount {template id, dx, dy}.
  PartInfoWriter& part(int partId, int imageId,
                       std::initializer_list<std::array<int, 3>> mounts = {}) {
    s8(2 + 3 * static_cast<int>(mounts.size())).s16(partId).s16(imageId);
    for (const auto& m : mounts) s16(m[0]).s16(m[1]).s16(m[2]);
    return *this;
  }
  // A part entry with a length of its own, followed by exactly the values given.
  PartInfoWriter& rawPart(int length, int partId, int imageId, std::initializer_list<int> values) {
    s8(length).s16(partId).s16(imageId);
    for (int v : values) s16(v);
    return *this;
  }
  // A frame entry: the mount's template id and its six lists, each a count and the ids.
  PartInfoWriter& frames(int mountId, const std::array<std::vector<int>, 6>& lists) {
    s16(mountId);
    for (const auto& list : lists) {
      s8(static_cast<int>(list.size()));
      for (int v : list) s16(v);
    }
    return *this;
  }

  const Buf& bytes() const { return buf_; }

 private:
  Buf buf_;
};

}  // namespace qel::peer
