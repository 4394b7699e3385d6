#include "peer/Blobs.h"

#include "peer/LoginRoad.h"

namespace qel::peer {

namespace {

// The override replaces just the number written; callers still loop over the real list. Five names
// with an override of -1 give a count of -1 followed by all five names.
int countOf(size_t n, const std::optional<int>& override) {
  return override.value_or(static_cast<int>(n));
}

}  // namespace

// ---------------------------------------------------------------- data blob and its records

Buf DataBlob::build() const {
  // Nothing in the output marks where a section begins, so the order of these writes is the format
  // itself.
  PeerWriter w;
  w.i8(version);
  for (const PeerRange& r : ranges) {
    // An overridden length leaves the bytes alone, so whatever follows the range then starts at a
    // different place than the length says.
    w.i32(r.length.value_or(static_cast<int32_t>(r.bytes.size())));
    w.bytes(r.bytes);
  }
  w.i8(countOf(quests.size(), questCount));
  for (const PeerQuest& q : quests) {
    w.i8(countOf(q.steps.size(), q.count));
    for (auto [step, map] : q.steps) w.i8(step).i8(map);
  }
  w.i8(countOf(exps.size(), expCount));
  for (int64_t e : exps) w.i64(e);
  // The number of tables is fixed, so it is not written; each table has just its own count.
  for (const PeerTable& t : tables) {
    w.i8(countOf(t.values.size(), t.count));
    for (int32_t v : t.values) w.i32(v);
  }
  w.i8(countOf(effects.size(), effectCount));
  for (const PeerEffectTemplate& e : effects) w.i8(e.id).i8(e.type).utf(e.name).i16(e.iconId);
  w.bytes(trailing);
  return w.take();
}

// A frame takes four bytes: a 16-bit image id and two one-byte offsets. An effect with two frames
// is 2 + 1 + 8 = 11 bytes long.
Buf effectRecord(const std::vector<PeerEffectPaint>& effects, std::optional<int> count) {
  PeerWriter w;
  w.i16(countOf(effects.size(), count));
  for (const PeerEffectPaint& e : effects) {
    w.i16(e.id).i8(countOf(e.frames.size(), e.frameCount));
    for (const auto& f : e.frames) w.i16(f[0]).i8(f[1]).i8(f[2]);
  }
  return w.take();
}

// Entries have a fixed size of eight bytes, so two arrows make 2 + 16 = 18 bytes.
Buf arrowRecord(const std::vector<std::array<int, 4>>& arrows, std::optional<int> count) {
  PeerWriter w;
  w.i16(countOf(arrows.size(), count));
  for (const auto& a : arrows) w.i16(a[0]).i16(a[1]).i16(a[2]).i16(a[3]);
  return w.take();
}

// An unknown kind has no images, so standInParts() would leave such a part empty.
int partImages(int kind) {
  switch (kind) {
    case 0: return 8;
    case 1: return 18;
    case 2: return 10;
    case 3: return 2;
    default: return 0;
  }
}

// No image count is written. A part whose list differs from partImages() of its kind therefore
// shifts everything a reader takes after it.
Buf partRecord(const std::vector<PeerPart>& parts, std::optional<int> count) {
  PeerWriter w;
  w.i16(countOf(parts.size(), count));
  for (const PeerPart& p : parts) {
    w.i8(p.kind);
    for (const auto& im : p.images) w.i16(im[0]).i8(im[1]).i8(im[2]);
  }
  return w.take();
}

Buf skillPaintRecord(const std::vector<PeerSkillPaint>& skills, std::optional<int> count) {
  PeerWriter w;
  w.i16(countOf(skills.size(), count));
  for (const PeerSkillPaint& s : skills) {
    w.i16(s.templateId).i16(s.id).i8(s.skipped);
    // Ground steps must come before air steps, each list behind its own count byte. These two
    // counts have no override.
    for (const auto* steps : {&s.stand, &s.fly}) {
      w.i8(static_cast<int>(steps->size()));
      for (const auto& step : *steps) {
        // The status is one byte and the other twelve values two each, so a step takes 25 bytes.
        w.i8(step[0]);
        for (size_t k = 1; k < step.size(); ++k) w.i16(step[k]);
      }
    }
  }
  return w.take();
}

// An empty list still gives a valid record of two zero bytes.
Buf imageRecord(const std::vector<std::array<int, 5>>& rects) {
  PeerWriter w;
  w.i16(static_cast<int>(rects.size()));
  for (const auto& r : rects) w.i8(r[0]).i16(r[1]).i16(r[2]).i16(r[3]).i16(r[4]);
  return w.take();
}

// ---------------------------------------------------------------- map blob

Buf MapBlob::build() const {
  PeerWriter w;
  w.i8(version);
  w.i8(countOf(mapNames.size(), mapCount));
  for (const std::string& name : mapNames) w.utf(name);
  w.i8(countOf(npcs.size(), npcCount));
  for (const PeerNpcTemplate& n : npcs) {
    w.utf(n.name).i16(n.headId).i16(n.bodyId).i16(n.legId);
    w.i8(countOf(n.menu.size(), n.rowCount));
    for (size_t r = 0; r < n.menu.size(); ++r) {
      // textCounts may be shorter than the menu; rows past its end fall back to their real size
      // instead of reading outside the vector.
      std::optional<int> c = r < n.textCounts.size() ? n.textCounts[r] : std::nullopt;
      w.i8(countOf(n.menu[r].size(), c));
      for (const std::string& text : n.menu[r]) w.utf(text);
    }
  }
  w.i16(countOf(mobs.size(), mobCount));
  for (const PeerMobTemplate& m : mobs)
    w.i8(m.type).utf(m.name).i32(m.hp).i8(m.rangeMove).i8(m.speed);
  w.bytes(trailing);
  return w.take();
}

// ---------------------------------------------------------------- skill blob

Buf SkillBlob::build() const {
  PeerWriter w;
  w.i8(version);
  w.i8(countOf(optionTemplates.size(), optionCount));
  for (const std::string& name : optionTemplates) w.utf(name);
  w.i8(countOf(classes.size(), classCount));
  for (const PeerClass& c : classes) {
    w.utf(c.name).i8(countOf(c.templates.size(), c.templateCount));
    for (const PeerSkillTemplate& t : c.templates) {
      w.i8(t.id).utf(t.name).i8(t.maxPoint).i8(t.type).i16(t.iconId).utf(t.description);
      w.i8(countOf(t.levels.size(), t.levelCount));
      for (const PeerSkillLevel& k : t.levels) {
        // The fixed fields of a level take 15 bytes, then come the option count and three bytes
        // per option, so a level with two options is 22 bytes long.
        w.i16(k.skillId).i8(k.point).i8(k.level).i16(k.manaUse).i32(k.coolDown);
        w.i16(k.dx).i16(k.dy).i8(k.maxFight);
        w.i8(countOf(k.options.size(), k.optionCount));
        for (auto [param, index] : k.options) w.i16(param).i8(index);
      }
    }
  }
  w.bytes(trailing);
  return w.take();
}

// ---------------------------------------------------------------- item blob

Buf ItemBlob::build() const {
  PeerWriter w;
  w.i8(version);
  w.i8(countOf(options.size(), optionCount));
  for (const PeerItemOption& o : options) w.utf(o.name).i8(o.type);
  w.i16(countOf(items.size(), itemCount));
  for (const PeerItemTemplate& t : items) {
    // Templates carry no id of their own; the only thing that tells them apart on the wire is
    // their position in the list.
    w.i8(t.type).i8(t.gender).utf(t.name).utf(t.description);
    w.i8(t.level).i16(t.iconID).i16(t.part).i8(t.upToUp);
  }
  w.bytes(trailing);
  return w.take();
}

// ---------------------------------------------------------------- stand-in data

namespace {

// Body parts: ids 0 and 9 legs, 1 and 10 bodies, 15 a weapon, every other id below 30 a head;
// image j of part p is the small image 1000 + 20 p + j.
constexpr int kParts = 30, kFirstPartImage = 1000;
// The result indexes the offset tables in standInParts() and the looks in standInIcon(), so a new
// kind needs an entry in each.
int standInKind(int part) {
  return part == 0 || part == 9 ? 2 : part == 1 || part == 10 ? 1 : part == 15 ? 3 : 0;
}

std::vector<PeerPart> standInParts() {
  std::vector<PeerPart> parts;
  for (int id = 0; id < kParts; ++id) {
    PeerPart p;
    p.kind = standInKind(id);
    // Offsets by kind. Part 1 is a body, so it gets images 1020 to 1037, all at (5, -5). The 20
    // ids reserved per part must cover the largest kind, which uses 18, or neighbouring parts
    // would share pictures.
    static const int dx[] = {4, 5, 2, 17}, dy[] = {0, -5, 1, 20};
    for (int j = 0; j < partImages(p.kind); ++j)
      p.images.push_back({kFirstPartImage + id * 20 + j, dx[p.kind], dy[p.kind]});
    parts.push_back(p);
  }
  return parts;
}

DataBlob standInDataBlob() {
  DataBlob d;
  d.version = 3;
  d.ranges[0].bytes = arrowRecord({{1, 700, 701, 702}, {2, 703, 704, 705}});
  std::vector<PeerEffectPaint> effects;
  // Effect i has 1 to 4 frames, all showing image 800 + i. Effect 21 has two, at (-3, 0) and (-1,
  // -1).
  for (int i = 0; i < 64; ++i) {
    PeerEffectPaint e;
    e.id = i;
    for (int f = 0; f < 1 + i % 4; ++f) e.frames.push_back({800 + i, f * 2 - 3, -f});
    effects.push_back(e);
  }
  d.ranges[1].bytes = effectRecord(effects);
  d.ranges[2].bytes = imageRecord({});
  d.ranges[3].bytes = partRecord(standInParts());
  PeerSkillPaint paint;
  paint.templateId = 0;
  paint.id = 1;
  paint.stand = {{1, 1, 10, -20, 0, 0, 0, 0, 0, 0, 1, 5, -10}};
  paint.fly = {{2, 2, 12, -22, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  d.ranges[4].bytes = skillPaintRecord({paint});
  for (int q = 0; q < 5; ++q) {
    PeerQuest quest;
    for (int s = 0; s < q + 1; ++s) quest.steps.push_back({s, 10 + q});
    d.quests.push_back(quest);
  }
  // Grows with the square of the level: 100 for the first entry, 1,690,000 for the last.
  for (int lv = 0; lv < 130; ++lv) d.exps.push_back(int64_t{100} * (lv + 1) * (lv + 1));
  for (size_t t = 0; t < d.tables.size(); ++t)
    for (int k = 0; k < 17; ++k) d.tables[t].values.push_back(static_cast<int32_t>(t * 1000 + k));
  static const char* names[] = {"Hồi máu", "Tàng hình", "Tàng hình 2", "Tăng tốc", "Choáng"};
  // Entries 11 and 12 keep their id as type; i % 5 would turn them into 1 and 2, and no template
  // would have type 11 or 12.
  for (int i = 0; i < 40; ++i)
    d.effects.push_back({i, i == 11 || i == 12 ? i : i % 5, names[i % 5], 600 + i});
  return d;
}

MapBlob standInMapBlob() {
  MapBlob m;
  m.version = 4;
  // More than 127 names, so a reader that takes the count as signed fails on this data.
  for (int i = 0; i < 140; ++i) m.mapNames.push_back("Bản đồ " + std::to_string(i));
  // The head, body and leg ids must be parts of the matching kind in standInKind(). The last NPC
  // has no menu rows at all.
  m.npcs = {{"Kanata", 11, 1, 0, {{"Nói chuyện", "Nhiệm vụ"}, {"Cửa hàng"}}, {}, {}},
            {"Tabemono", 12, 10, 9, {{"Mua"}}, {}, {}},
            {"Kirin", 13, 1, 0, {}, {}, {}}};
  for (int i = 0; i < 60; ++i)
    m.mobs.push_back({i % 4, "Quái " + std::to_string(i), 100 * (i + 1), 30, i % 3});
  return m;
}

SkillBlob standInSkillBlob() {
  SkillBlob s;
  s.version = 5;
  s.optionTemplates = {"Tấn công +#", "Phòng thủ +#%", "Hồi # HP", "Kháng # giây"};
  static const char* classes[] = {"Chưa vào lớp", "Kiếm", "Tiêu", "Kunai", "Cung", "Đao", "Quạt"};
  // Runs on across templates and classes, so no skill id repeats: one template in the first class
  // and four in the other six, at three levels each, give ids 0 to 74.
  int skillId = 0;
  for (int c = 0; c < 7; ++c) {
    PeerClass k;
    k.name = classes[c];
    for (int t = 0; t < (c == 0 ? 1 : 4); ++t) {
      PeerSkillTemplate st;
      st.id = c * 10 + t;
      st.name = std::string(classes[c]) + " chiêu " + std::to_string(t + 1);
      st.maxPoint = t == 0 ? 0 : 15;
      st.type = t == 0 ? 0 : 1 + t % 4;
      st.iconId = 500 + st.id;
      st.description = "Chiêu thức của lớp " + k.name + ": gây sát thương lên mục tiêu ở gần, " +
                       "tăng theo cấp độ của chiêu thức.";
      // The option indices stay within the four option templates above. The third level, lv = 2,
      // has mana 7, cooldown 1200 and options (30, 2) and (3, 3).
      for (int lv = 0; lv < 3; ++lv)
        st.levels.push_back({skillId++,
                             lv + 1,
                             10 * lv + 1,
                             5 + lv,
                             1000 + 100 * lv,
                             60,
                             40,
                             1 + lv,
                             {{10 * (lv + 1), lv % 4}, {lv + 1, (lv + 1) % 4}},
                             {}});
      k.templates.push_back(st);
    }
    s.classes.push_back(k);
  }
  return s;
}

// Fields cycle with different periods, so neighbouring items differ in several of them. Icons
// start at 2000 and standInIcon() draws item pictures up to 3999, so a count above 2000 would run
// past them.
ItemBlob standInItemBlob(int count) {
  ItemBlob b;
  b.version = 6;
  for (int i = 0; i < 120; ++i) b.options.push_back({"Chỉ số " + std::to_string(i) + " +#", i % 5});
  static const char* kinds[] = {"Nón",  "Vũ khí", "Áo",       "Dây chuyền", "Găng tay",
                                "Nhẫn", "Quần",   "Ngọc bội", "Giày",       "Phù"};
  for (int i = 0; i < count; ++i) {
    PeerItemTemplate t;
    t.type = i % 18;
    t.gender = i % 3;
    t.name = std::string(kinds[i % 10]) + " số " + std::to_string(i);
    t.description = "Vật phẩm dùng cho nhân vật từ cấp " + std::to_string(i % 100) + ".";
    t.level = i % 100;
    t.iconID = 2000 + i;
    // Stays below kParts, so each item names an existing body part.
    t.part = i % 30;
    t.upToUp = i % 7 == 0;
    b.items.push_back(t);
  }
  return b;
}

}  // namespace

StandInData standInData(int itemCount) {
  return {standInDataBlob(), standInMapBlob(), standInSkillBlob(), standInItemBlob(itemCount)};
}

IconLook standInIcon(int id) {
  if (id == 154) return {52, 52, 0xB08040FF, true};
  if (id == 989) return {12, 12, 0xFFE060FF};
  if (id >= 2000 && id < 4000) {
    static const uint32_t hues[] = {0xE04040FF, 0x40B0E0FF, 0x60D060FF, 0xE0C040FF,
                                    0xB060E0FF, 0xE08030FF, 0x40E0C0FF, 0xF070A0FF};
    return {36, 36, hues[id % 8]};
  }
  // Reverses the numbering of standInParts(): image 1037 gives 37 / 20 = part 1.
  int part = (id - kFirstPartImage) / 20;
  // The test on id itself is needed because integer division rounds towards zero: 990 gives -10 /
  // 20 = 0 and would pass for part 0.
  if (id < kFirstPartImage || part >= kParts) return {};
  // Sizes at zoom level 2: head 24 x 24, body 24 x 28, legs 20 x 16, weapon 6 x 36.
  static const IconLook looks[] = {
      {24, 24, 0xF2C79AFF}, {24, 28, 0x2050A0FF}, {20, 16, 0x303030FF}, {6, 36, 0xC0C0D0FF}};
  IconLook look = looks[standInKind(part)];
  // The step lands in the red byte, the highest one, so bodies differ in colour: part 1 becomes
  // 0x2850A0FF and part 10 0x7050A0FF.
  if (standInKind(part) == 1) look.rgba += static_cast<uint32_t>(part) * 0x08000000u;
  return look;
}

}  // namespace qel::peer
