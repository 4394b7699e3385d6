#pragma once
// The body-part record "xq_part" and its pictures, for the window tests that show characters.
#include <cstdint>
#include <string>
#include <vector>

#include "peer/PeerBytes.h"
#include "platform/RMS.h"
#include "render/RenderTestSupport.h"

namespace qel::test {

// Stand-in body parts: every set of the table, each image a small coloured
// block placed so that frame 0 stands as a figure. Ids 0, 9 legs; 1, 10 bodies; 15 a weapon;
// every other id a head.
inline int partType(int id) {
  if (id == 0 || id == 9) return 2;
  if (id == 1 || id == 10) return 1;
  if (id == 15) return 3;
  return 0;
}
inline int imageCount(int type) {
  return type == 0 ? 8 : type == 1 ? 18 : type == 2 ? 10 : 2;
}
inline int imageId(int part, int image) {
  return 1000 + part * 20 + image;
}

inline void seedParts() {
  peer::PeerWriter w;
  w.i16(30);
  for (int id = 0; id < 30; ++id) {
    int type = partType(id);
    w.i8(type);
    for (int j = 0; j < imageCount(type); ++j) {
      static const int dx[] = {4, 5, 2, 17}, dy[] = {0, -5, 1, 20};
      w.i16(imageId(id, j)).i8(dx[type]).i8(dy[type]);
      // Sizes in window pixels at zoom 2: head 24 x 24, body 24 x 28, leg 20 x 16, weapon 6 x 36.
      static const int pw[] = {24, 24, 20, 6}, ph[] = {24, 28, 16, 36};
      uint32_t colour = type == 0   ? 0xF2C79AFF
                        : type == 1 ? 0x2050A0FF + static_cast<uint32_t>(id) * 0x08000000
                        : type == 2 ? 0x303030FF
                                    : 0xC0C0D0FF;
      std::vector<uint32_t> px(static_cast<size_t>(pw[type] * ph[type]), colour);
      static const uint32_t hair[] = {0x1A1A1AFF, 0xE8C848FF, 0x8040C0FF, 0xC03020FF};
      if (type == 0)  // hair over the top third, its colour by set
        for (int y = 0; y < ph[0] / 3; ++y)
          for (int x = 0; x < pw[0]; ++x) px[static_cast<size_t>(y * pw[0] + x)] = hair[id % 4];
      RMS::saveRMS(std::to_string(imageId(id, j)), test::pngBytes(pw[type], ph[type], px));
    }
  }
  peer::Buf b = w.take();
  RMS::saveRMS("xq_part", Bytes(b.begin(), b.end()));
}

}  // namespace qel::test
