/*
 * Waits for a boss announcement and turns it into a boss task. parseNotice takes the text, bossMap
 * finds the named place within the chosen level group, and a found map starts the task under the
 * slot lock.
 */
#include "autoplay/tasks/Auto_Cho_Boss.h"

#include <memory>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "platform/Slot.h"

namespace qel {

namespace {

struct Place {
  int base;  // the level group's first level; 110 stands for 110 and more
  const char* name;
  int map;
};

constexpr Place kPlaces[] = {
    {40, "Đảo Hebi", 34},         {40, "Hang Meiro", 35},      {40, "Rừng Kappa", 52},
    {40, "Rừng Aokigahara", 14},  {40, "Vách núi Ito", 15},    {40, "Núi Anzen", 68},
    {40, "Thung lũng Taira", 16}, {50, "Núi Ontake", 67},      {50, "Đỉnh Okama", 44},
    {60, "Khu đá đỏ Akai", 41},   {60, "Mũi Hone", 59},        {60, "Đỉnh Ichidai", 24},
    {60, "Hang núi Kurai", 45},   {70, "Ngôi đền Orochi", 19}, {70, "Đồng Kisei", 36},
    {70, "Đền Harumoto", 54},     {90, "Đoạn Sơn", 141},       {100, "Đảo Quỷ", 142},
    {110, "Sinh Tử Kiều", 143},
};

// A base covers ten levels, so 40 takes 40 to 49, while 110 has no upper end. Groups 80 to 89
// match no row.
bool inGroup(int group, int base) {
  if (base == 110) return group >= 110;
  return group - base >= 0 && group - base <= 9;
}

}  // namespace

int Auto_Cho_Boss::bossMap(int group, const std::string& text) {
  if (!text.starts_with(kAnnouncement)) return -1;
  int map = -1;
  for (const Place& p : kPlaces) {
    if (!inGroup(group, p.base)) continue;
    const size_t at = text.find(p.name);
    // The search does not stop at a match: if a text names several places of the group, the last
    // row wins.
    if (at != std::string::npos && at >= 1) map = p.map;
  }
  return map;
}

void Auto_Cho_Boss::parseNotice(const std::string& text) {
  SlotScope scope;
  const int map = bossMap(levelGroup, text);
  // Other texts and places of another group give -1 and end here.
  if (map < 1) return;
  // Handed over like any started task: it hands back to this waiting task when it ends.
  Code::handOver(std::make_shared<Auto_PK_Boss>(map), nullptr);
}

}  // namespace qel
