/*
 * Turns plain lists of numbers into the byte strings that the effect readers take in, so that
 * tests can state an animation as data. EffectBlob gathers its pieces in fields and serialises
 * them on request, while autoTemplate does it in one call. Both write each count just before its
 * items and check nothing, so a caller must keep values within the width of their field.
 */
#pragma once
// Writers of the effect animation blob and the auto-effect template, written from their layouts
// apart from the readers.
#include <initializer_list>
#include <vector>

#include "platform/ByteStream.h"

namespace qel::test {

struct BlobRect {
  int x, y, w, h;
};
struct BlobPart {
  int dx, dy, image, flip, layer;
};

struct EffectBlob {
  std::vector<BlobRect> rects;
  std::vector<std::vector<BlobPart>> frames;
  std::vector<int> sequence;  // 16-bit entries
  std::vector<int> list0, list1, list3;
  std::vector<int> values;  // up to three trailing bytes

  Bytes bytes() const {
    ByteWriter w;
    w.writeByte(static_cast<int>(rects.size()));
    for (const BlobRect& r : rects) {
      w.writeByte(0);
      for (int v : {r.x, r.y, r.w, r.h}) w.writeByte(v);
    }
    w.writeShort(static_cast<int>(frames.size()));
    for (const auto& f : frames) {
      w.writeByte(static_cast<int>(f.size()));
      for (const BlobPart& p : f) {
        w.writeShort(p.dx);
        w.writeShort(p.dy);
        w.writeByte(p.image);
        w.writeByte(p.flip);
        w.writeByte(p.layer);
      }
    }
    // The count takes one byte although each entry takes two; autoTemplate writes its sequence
    // count as a short instead.
    w.writeByte(static_cast<int>(sequence.size()));
    for (int v : sequence) w.writeShort(v);
    w.writeByte(0);
    for (const auto* l : {&list0, &list1, &list3}) {
      w.writeByte(static_cast<int>(l->size()));
      for (int v : *l) w.writeByte(v);
    }
    for (int v : values) w.writeByte(v);
    return w.take();
  }
};

struct TemplatePart {
  int dx, dy, image;
};

// Auto-effect template: image parts (x0, y0, w, h), frames of parts, the play sequence.
inline Bytes autoTemplate(const std::vector<std::vector<int>>& parts,
                          const std::vector<std::vector<TemplatePart>>& frames,
                          const std::vector<int>& sequence) {
  ByteWriter w;
  w.writeByte(static_cast<int>(parts.size()));
  for (const auto& p : parts) {
    w.writeByte(9);
    // Nothing checks the length of p, so a part without exactly four values would shift everything
    // after it.
    for (int v : p) w.writeByte(v);
  }
  w.writeShort(static_cast<int>(frames.size()));
  for (const auto& f : frames) {
    w.writeByte(static_cast<int>(f.size()));
    for (const TemplatePart& p : f) {
      w.writeShort(p.dx);
      w.writeShort(p.dy);
      w.writeByte(p.image);
    }
  }
  w.writeShort(static_cast<int>(sequence.size()));
  for (int v : sequence) w.writeShort(v);
  return w.take();
}

}  // namespace qel::test
