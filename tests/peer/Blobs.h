#pragma once
// The scripted server's game data: builders of the four downloadable blobs (data, map, skill,
// item) and of the records cut from the data blob, written from their layouts apart from the
// client's readers, and a stand-in data set that the road serves.
//
//   peer::ItemBlob items;
//   items.options = {{"Tấn công +#", 0}};
//   items.items = {{0, 2, "Nón", "Nón vải", 1, 100, 3, 1}};
//   Buf blob = items.build();              // the payload after the -28 / -119 sub-command
//   blob.resize(blob.size() - 2);          // a short blob
//
// Every count is written from its list unless its override is set: an override writes that
// value in the count's place (a negative or over-long count) and the list as it stands.
// `trailing` bytes go after the last field (an over-long blob).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peer/PeerWire.h"

namespace qel::peer {

// ---------------------------------------------------------------- data blob and its records

// A byte range: a 32-bit length, then its bytes. `length` writes another length in its place.
struct PeerRange {
  Buf bytes;
  std::optional<int32_t> length;
};

struct PeerQuest {
  std::vector<std::pair<int, int>> steps;  // step byte, map byte
  std::optional<int> count;
};

struct PeerTable {
  std::vector<int32_t> values;
  std::optional<int> count;
};

struct PeerEffectTemplate {
  int id = 0, type = 0;
  std::string name;
  int iconId = 0;
};

struct DataBlob {
  // The five ranges, stored by the client as these records, in this order.
  static constexpr std::array<const char*, 5> kRanges = {"xq_arrow", "xq_effect", "xq_image",
                                                         "xq_part", "xq_skill"};
  // The ten 32-bit tables, in this order.
  static constexpr std::array<const char*, 10> kTables = {
      "crystals",      "upClothe",     "upAdorn",       "upWeapon", "coinUpCrystals",
      "coinUpClothes", "coinUpAdorns", "coinUpWeapons", "goldUps",  "maxPercents"};

  int version = 1;
  std::array<PeerRange, 5> ranges;
  std::vector<PeerQuest> quests;
  std::optional<int> questCount;
  std::vector<int64_t> exps;
  std::optional<int> expCount;  // unsigned 8-bit
  std::array<PeerTable, 10> tables;
  std::vector<PeerEffectTemplate> effects;
  std::optional<int> effectCount;
  Buf trailing;

  Buf build() const;
};

// "xq_effect": effects of frames (small image, x offset, y offset).
struct PeerEffectPaint {
  int id = 0;
  std::vector<std::array<int, 3>> frames;
  std::optional<int> frameCount;
};
Buf effectRecord(const std::vector<PeerEffectPaint>& effects,
                 std::optional<int> count = std::nullopt);

// "xq_arrow": arrow id and three small images per entry.
Buf arrowRecord(const std::vector<std::array<int, 4>>& arrows,
                std::optional<int> count = std::nullopt);

// "xq_part": per part its kind, then per image its id and offsets (the kind fixes how many the
// client reads: 8, 18, 10 or 2).
struct PeerPart {
  int kind = 0;
  std::vector<std::array<int, 3>> images;  // id, dx, dy
};
Buf partRecord(const std::vector<PeerPart>& parts, std::optional<int> count = std::nullopt);
// The images a part of the kind carries.
int partImages(int kind);

// "xq_skill": per skill drawing its template id, id, a skipped byte, and its ground and air
// steps (status, then twelve 16-bit values).
struct PeerSkillPaint {
  int templateId = 0, id = 0, skipped = 0;
  std::vector<std::array<int, 13>> stand, fly;
};
Buf skillPaintRecord(const std::vector<PeerSkillPaint>& skills,
                     std::optional<int> count = std::nullopt);

// "xq_image": atlas rectangles (sheet, x, y, width, height).
Buf imageRecord(const std::vector<std::array<int, 5>>& rects);

// ---------------------------------------------------------------- map blob

struct PeerNpcTemplate {
  std::string name;
  int headId = 0, bodyId = 0, legId = 0;
  std::vector<std::vector<std::string>> menu;
  std::optional<int> rowCount;
  std::vector<std::optional<int>> textCounts;  // per row; missing: the row's size
};

struct PeerMobTemplate {
  int type = 0;
  std::string name;
  int32_t hp = 0;
  int rangeMove = 0, speed = 0;
};

struct MapBlob {
  int version = 1;
  std::vector<std::string> mapNames;
  std::optional<int> mapCount;  // unsigned 8-bit
  std::vector<PeerNpcTemplate> npcs;
  std::optional<int> npcCount;
  std::vector<PeerMobTemplate> mobs;
  std::optional<int> mobCount;  // 16-bit
  Buf trailing;

  Buf build() const;
};

// ---------------------------------------------------------------- skill blob

struct PeerSkillLevel {
  int skillId = 0, point = 0, level = 0, manaUse = 0;
  int32_t coolDown = 0;
  int dx = 0, dy = 0, maxFight = 0;
  std::vector<std::pair<int, int>> options;  // param, option template index
  std::optional<int> optionCount;
};

struct PeerSkillTemplate {
  int id = 0;
  std::string name;
  int maxPoint = 0, type = 0, iconId = 0;
  std::string description;
  std::vector<PeerSkillLevel> levels;
  std::optional<int> levelCount;
};

struct PeerClass {
  std::string name;
  std::vector<PeerSkillTemplate> templates;
  std::optional<int> templateCount;
};

struct SkillBlob {
  int version = 1;
  std::vector<std::string> optionTemplates;
  std::optional<int> optionCount;
  std::vector<PeerClass> classes;
  std::optional<int> classCount;  // unsigned 8-bit
  Buf trailing;

  Buf build() const;
};

// ---------------------------------------------------------------- item blob

struct PeerItemOption {
  std::string name;
  int type = 0;
};

struct PeerItemTemplate {
  int type = 0, gender = 0;
  std::string name, description;
  int level = 0, iconID = 0, part = 0;
  int upToUp = 0;  // the boolean byte as sent
};

struct ItemBlob {
  int version = 1;
  std::vector<PeerItemOption> options;
  std::optional<int> optionCount;  // unsigned 8-bit
  std::vector<PeerItemTemplate> items;
  std::optional<int> itemCount;  // 16-bit
  Buf trailing;

  Buf build() const;
};

// ---------------------------------------------------------------- stand-in data

// The road's game data: a few classes with skills, items, maps, NPCs and monsters, effect
// templates, and the records cut from the data blob: 64 effect drawings (the client plays
// entries 21, 53 and 61), body parts for every part id the stand-in characters wear, arrows,
// skill drawings and an empty atlas (so every icon is asked for).
struct StandInData {
  DataBlob data;
  MapBlob map;
  SkillBlob skill;
  ItemBlob item;
};
// itemCount item templates (the item blob is over 65,535 bytes with the default).
StandInData standInData(int itemCount = 1500);
// The kind of a stand-in body part (0 head, 1 body, 2 legs, 3 weapon) and the size in pixels of
// its pictures (at zoom level 2); the item icons (2000 to 3999, the icons of the item templates)
// 36 x 36 in a colour of their id; the empty item cell (154) a 52 x 52 rim; the tab arrow (989)
// 12 x 12; for any other icon id a 12 x 12 square. Pictures are RGBA, 0xRRGGBBAA.
struct IconLook {
  int w = 12, h = 12;
  uint32_t rgba = 0x808080FF;
  bool rim = false;  // a one-pixel rim round a transparent middle
};
IconLook standInIcon(int id);

}  // namespace qel::peer
