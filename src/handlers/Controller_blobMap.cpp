// The map blob reader: map names, NPC templates, monster templates.
#include "handlers/BlobRead.h"
#include "handlers/Controller.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

// Three tables in a fixed order, each replaced as soon as its count is read. When the data ends
// early, the later slots of the table being read stay empty or null.
bool Controller::readMapBlob(ByteReader& r) {
  auto& s = GameScr::st();
  return blob::readWhole("Controller.readMapBlob", [&] {
    s.vcMap = r.readByte();

    auto& names = TileMap::st().mapNames;
    names.assign(static_cast<size_t>(r.readUnsignedByte()), {});
    for (std::string& name : names) name = r.readUTF();

    auto& npcs = Npc::st().arrNpcTemplate;
    npcs.assign(blob::count(r.readByte(), "NPC template"), nullptr);
    for (size_t i = 0; i < npcs.size(); ++i) {
      // The slot gets its template before the fields are read, so a read that fails midway leaves
      // a partly filled template there.
      auto& t = *(npcs[i] = std::make_shared<NpcTemplate>());
      t.npcTemplateId = static_cast<int>(i);
      t.name = r.readUTF();
      t.headId = r.readShort();
      t.bodyId = r.readShort();
      t.legId = r.readShort();
      // Each row has its own length: counts 2, then 3 and 1, give one row of three texts and one
      // of a single text.
      t.menu.assign(blob::count(r.readByte(), "menu row"), {});
      for (auto& row : t.menu) {
        row.assign(blob::count(r.readByte(), "menu text"), {});
        for (std::string& text : row) text = r.readUTF();
      }
    }

    auto& mobs = Mob::st().arrMobTemplate;
    mobs.assign(blob::count(r.readShort(), "monster template"), nullptr);
    for (size_t i = 0; i < mobs.size(); ++i) {
      auto& t = *(mobs[i] = std::make_shared<MobTemplate>());
      t.mobTemplateId = static_cast<int16_t>(i);
      t.type = r.readByte();
      t.name = r.readUTF();
      t.hp = r.readInt();
      // Unsigned, so a byte of 200 stays 200 instead of becoming -56.
      t.rangeMove = static_cast<uint8_t>(r.readUnsignedByte());
      t.speed = static_cast<uint8_t>(r.readUnsignedByte());
    }
    printLine(std::to_string(mobs.size()));
  });
}

}  // namespace qel
