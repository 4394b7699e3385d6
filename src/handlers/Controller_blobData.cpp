// The data blob reader.
#include "handlers/BlobRead.h"
#include "handlers/Controller.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Effect.h"

namespace qel {

namespace {

constexpr const char* kBoundary = "Controller.readDataBlob";

// One range: a 32-bit length and that many bytes, stored as the record. A negative length is
// printed and yields nothing; a length beyond the bytes left ends the blob as its end does.
void readRange(ByteReader& r, const char* record) {
  int32_t n = r.readInt();
  if (n < 0) {
    printBoundary(kBoundary, GameError("negative range length " + std::to_string(n)));
    return;
  }
  if (static_cast<size_t>(n) > r.available())
    throw EndOfDataError("range of " + std::to_string(n) + " bytes beyond the " +
                         std::to_string(r.available()) + " left");
  Bytes range = r.readBytes(n);
  try {
    RMS::saveRMS(record, range);
  } catch (const GameError&) {
    // A range that cannot be stored is skipped; the parse goes on.
  }
}

void readTable(ByteReader& r, std::vector<int>& table) {
  table.assign(blob::count(r.readByte(), "table"), 0);
  for (int& v : table) v = r.readInt();
}

}  // namespace

bool Controller::readDataBlob(ByteReader& r) {
  auto& s = GameScr::st();
  return blob::readWhole(kBoundary, [&] {
    s.vcData = r.readByte();
    for (const char* record : {"xq_arrow", "xq_effect", "xq_image", "xq_part", "xq_skill"})
      readRange(r, record);

    size_t quests = blob::count(r.readByte(), "quest");
    s.tasks.assign(quests, {});
    s.mapTasks.assign(quests, {});
    for (size_t i = 0; i < quests; ++i) {
      size_t steps = blob::count(r.readByte(), "step");
      s.tasks[i].assign(steps, 0);
      s.mapTasks[i].assign(steps, 0);
      for (size_t j = 0; j < steps; ++j) {
        s.tasks[i][j] = r.readByte();
        s.mapTasks[i][j] = r.readByte();
      }
    }

    s.exps.assign(static_cast<size_t>(r.readUnsignedByte()), 0);
    for (int64_t& e : s.exps) e = r.readLong();

    for (std::vector<int>* t :
         {&s.crystals, &s.upClothe, &s.upAdorn, &s.upWeapon, &s.coinUpCrystals, &s.coinUpClothes,
          &s.coinUpAdorns, &s.coinUpWeapons, &s.goldUps, &s.maxPercents})
      readTable(r, *t);

    auto& templates = Effect::st().effTemplates;
    templates.assign(blob::count(r.readByte(), "effect template"), nullptr);
    for (auto& slot : templates) {
      auto& t = *(slot = std::make_shared<EffectTemplate>());
      t.id = r.readByte();
      t.type = r.readByte();
      r.readUTF();  // the name is not kept
      t.iconId = r.readShort();
    }
  });
}

}  // namespace qel
