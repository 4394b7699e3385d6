#pragma once
// Stand-in body parts and monster templates shared by the scene benchmarks.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/Image.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Part.h"
#include "world/PartImage.h"

namespace qel::bench {

// parts (of `count` entries) holds each listed (id, type) part, one small image per frame:
// image ids from firstImage + 50 * id.
inline void standInParts(std::vector<std::shared_ptr<Part>>& parts, size_t count, int firstImage,
                         std::initializer_list<std::pair<int, int>> idTypes) {
  parts.assign(count, nullptr);
  for (auto [id, type] : idTypes) {
    auto p = std::make_shared<Part>(type);
    for (size_t i = 0; i < p->pi.size(); ++i) {
      p->pi[i] = std::make_shared<PartImage>();
      p->pi[i]->id = static_cast<int16_t>(firstImage + 50 * id + static_cast<int>(i));
    }
    parts[static_cast<size_t>(id)] = p;
  }
}

// Four monster templates 0 to 3 of that name, four 24 x 30 frames each.
inline void standInMobTemplates(const std::string& name) {
  auto& table = Mob::st().arrMobTemplate;
  table.assign(4, nullptr);
  for (int id = 0; id < 4; ++id) {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(id);
    t->type = 1;
    t->name = name;
    t->imgs.emplace();
    for (int i = 0; i < 4; ++i) t->imgs->push_back(Image::_createImage(24, 30));
    table[static_cast<size_t>(id)] = t;
  }
}

}  // namespace qel::bench
