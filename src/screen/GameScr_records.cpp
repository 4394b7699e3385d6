// The game-data versions kept as records, and the drawing tables read from the records cut from
// the data blob. Reader thread, slot lock held.
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/SkillPaint.h"

namespace qel {

namespace {

// Turns stored bytes into version numbers and drawing tables. The constructor takes one signed
// byte per version record, while each table reader hands readRecord a lambda that runs over its
// record. The lambdas size the shared table first and then fill it entry by entry in stream order,
// so a failure part way leaves the entries read so far in place and the rest null. readSkill also
// depends on the skill classes being there beforehand, as they decide the size of its table.
int8_t versionRecord(const char* name) {
  std::optional<Bytes> b = RMS::loadRMS(name, RMS::Kind::value);
  return b && !b->empty() ? (*b)[0] : 0;
}

// Runs read over the record's bytes; a missing record or any failure is printed.
template <class F>
void readRecord(const char* boundary, const char* record, F&& read) {
  guard(boundary, [&] {
    std::optional<Bytes> data = RMS::loadRMS(record, RMS::Kind::data);
    if (!data) throw GameError(std::string("missing record ") + record);
    ByteReader r(std::move(*data));
    read(r);
  });
}

// Stops a negative count before the cast, where -1 would turn into the largest size_t and be asked
// for as an array size.
size_t countOf(int n, const char* what) {
  if (n < 0) throw GameError(std::string("negative ") + what + " count " + std::to_string(n));
  return static_cast<size_t>(n);
}

// Reads the steps of one skill drawing into a new array attached first.
void readSteps(ByteReader& r, std::vector<std::shared_ptr<SkillInfoPaint>>& steps) {
  steps.assign(countOf(r.readByte(), "step"), nullptr);
  for (auto& slot : steps) {
    auto& p = *(slot = std::make_shared<SkillInfoPaint>());
    p.status = r.readByte();
    // The order of these pointers is the order in the stream: twelve shorts after the status byte.
    // Moving one would shift the values read behind it.
    for (int* f : {&p.effS0Id, &p.e0dx, &p.e0dy, &p.effS1Id, &p.e1dx, &p.e1dy, &p.effS2Id, &p.e2dx,
                   &p.e2dy, &p.arrowId, &p.adx, &p.ady})
      *f = r.readShort();
  }
}

}  // namespace

// A missing or empty record gives version 0.
GameScrData::GameScrData()
    : vcData(versionRecord("dataVersion")),
      vcMap(versionRecord("mapVersion")),
      vcSkill(versionRecord("skillVersion")),
      vcItem(versionRecord("itemVersion")) {}

// The pointers lead into this object's own tables and are good as long as it lives. An item of
// none of the three kinds gets an empty pair.
GameScrData::UpgradeTables GameScrData::upgradeTables(const Item& item) const {
  if (item.isTypeClothe()) return {&upClothe, &coinUpClothes};
  if (item.isTypeAdorn()) return {&upAdorn, &coinUpAdorns};
  if (item.template_->type == 1) return {&upWeapon, &coinUpWeapons};
  return {};
}

void GameScr::readEfect() {
  readRecord("GameScr.readEfect", "xq_effect", [](ByteReader& r) {
    auto& efs = st().efs;
    efs.assign(countOf(r.readShort(), "effect"), nullptr);
    for (auto& slot : efs) {
      auto& e = *(slot = std::make_shared<EffectCharPaint>());
      e.idEf = r.readShort();
      e.arrEfInfo.assign(countOf(r.readByte(), "frame"), nullptr);
      for (auto& frame : e.arrEfInfo) {
        auto& f = *(frame = std::make_shared<EffectInfoPaint>());
        f.idImg = r.readShort();
        f.dx = r.readByte();
        f.dy = r.readByte();
      }
    }
  });
}

void GameScr::readArrow() {
  readRecord("GameScr.readArrow", "xq_arrow", [](ByteReader& r) {
    auto& arrows = st().arrowPaints;
    arrows.assign(countOf(r.readShort(), "arrow"), nullptr);
    for (auto& slot : arrows) {
      auto& a = *(slot = std::make_shared<Arrowpaint>());
      r.readShort();  // the arrow's id: entry k is arrow k + 1
      for (int& id : a.imgId) id = r.readShort();
    }
  });
}

void GameScr::readSkill() {
  readRecord("GameScr.readSkill", "xq_skill", [](ByteReader& r) {
    auto& s = st();
    int count = r.readShort();
    if (s.nClasss.empty()) throw GameError("xq_skill: no skill classes yet");
    size_t templates = 0;
    for (const auto& c : s.nClasss)
      if (c) templates += c->skillTemplates.size();
    // One slot per template over all classes, not one per drawing: classes with 9 and 12 templates
    // give 21 slots. Each drawing names its slot, and a slot that no drawing names stays null.
    s.sks.assign(templates, nullptr);
    for (int i = 0; i < count; ++i) {
      auto& p = *(at(s.sks, r.readShort()) = std::make_shared<SkillPaint>());
      p.id = r.readShort();
      // Read and dropped, to keep the reader aligned with the steps that follow.
      r.readByte();
      readSteps(r, p.skillStand);
      readSteps(r, p.skillfly);
    }
  });
}

}  // namespace qel
