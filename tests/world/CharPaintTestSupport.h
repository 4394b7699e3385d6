#pragma once
// Fixtures of the character paint tests: pictures that draw at once and are told apart by their
// texture, body-part sets, and the quads a paint drew as (picture id, top-left corner, mirrored).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "render/Image.h"
#include "render/MyImage.h"
#include "world/Char.h"
#include "world/EffectTestSupport.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/SmallImage.h"

namespace qel::test {

// A picture drawn: its id, its top-left corner and whether it is mirrored.
struct Shot {
  int id = 0, x = 0, y = 0;
  bool mirrored = false;
  bool operator==(const Shot&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Shot& s) {
  return os << "{" << s.id << " @" << s.x << "," << s.y << (s.mirrored ? " m" : "") << "}";
}

class CharPaintTest : public WorldTest {
 protected:
  static constexpr int kW = 4, kH = 4;  // every picture's size unless given

  // Pictures of these ids, w x h, present at once.
  void pics(std::initializer_list<int> ids, int w = kW, int h = kH) {
    for (int id : ids) {
      auto entry = std::make_shared<MyImage>();
      entry->img = Image::_createImage(w, h);
      SmallImage::st().imgNew.put(id, entry);
      pics_[id] = entry->img;
    }
  }
  // Where a w x h picture with that anchor at (x, y) has its top-left corner.
  static Shot shot(int id, int x, int y, int anchor, bool mirrored = false, int w = kW,
                   int h = kH) {
    switch (anchor) {
      case 3: return {id, x - w / 2, y - h / 2, mirrored};
      case 17: return {id, x - w / 2, y, mirrored};
      case 24: return {id, x - w, y, mirrored};
      case 33: return {id, x - w / 2, y - h, mirrored};
      case 36: return {id, x, y - h, mirrored};
      case 40: return {id, x - w, y - h, mirrored};
      default: return {id, x, y, mirrored};
    }
  }
  // The pictures drawn since the last call, in order (other quads left out).
  std::vector<Shot> shots() {
    std::vector<Shot> out;
    for (const auto& q : drawn()) {
      for (const auto& [id, img] : pics_) {
        if (!img->texture || img->texture != q.texture) continue;
        const auto b = q.bounds();
        out.push_back({id, static_cast<int>(b.x), static_cast<int>(b.y), mirrored(q)});
        break;
      }
    }
    return out;
  }
  static std::vector<int> ids(const std::vector<Shot>& s) {
    std::vector<int> out;
    for (const auto& x : s) out.push_back(x.id);
    return out;
  }
  // Part id of `type` whose images are first, first + 1, ... (each picture present), with
  // offsets dx, dy.
  void part(int id, int type, int first, int dx = 0, int dy = 0) {
    auto& parts = GameScr::st().parts;
    if (static_cast<int>(parts.size()) <= id) parts.resize(static_cast<size_t>(id) + 1);
    auto p = std::make_shared<Part>(type);
    for (size_t i = 0; i < p->pi.size(); ++i) {
      auto img = std::make_shared<PartImage>();
      img->id = static_cast<int16_t>(first + static_cast<int>(i));
      img->dx = static_cast<int8_t>(dx);
      img->dy = static_cast<int8_t>(dy);
      p->pi[i] = img;
      pics({first + static_cast<int>(i)});
    }
    parts[static_cast<size_t>(id)] = p;
  }
  // A character of the map with head 0 (images 100..), leg 1 (200..), body 2 (300..), weapon 3
  // (400..), standing at (x, y) facing right.
  std::shared_ptr<Char> dressed(int id, int x, int y) {
    const auto& parts = GameScr::st().parts;
    if (parts.size() < 4 || !parts[0]) {
      part(0, 0, 100);
      part(1, 2, 200);
      part(2, 1, 300);
      part(3, 3, 400);
    }
    auto c = character(id, x, y);
    c->head = 0;
    c->leg = 1;
    c->body = 2;
    c->wp = 3;
    c->statusMe = 1;
    c->paintName = false;
    return c;
  }
  // The own character dressed the same way, standing at (x, y).
  Char& ownDressed(int x, int y) {
    dressed(0, 0, 0);
    GameScr::st().vCharInMap.removeAllElements();
    Char& me = Char::gI();
    me.head = 0;
    me.leg = 1;
    me.body = 2;
    me.wp = 3;
    me.cx = x;
    me.cy = y;
    me.statusMe = 1;
    return me;
  }

  std::map<int, std::shared_ptr<Image>> pics_;
};

}  // namespace qel::test
