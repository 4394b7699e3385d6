// Monsters added to the map by the server (122, sub-command 0). Reader thread, slot lock held.
#include "autoplay/Auto.h"
#include "handlers/Controller.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Mob.h"

namespace qel {

namespace {

std::shared_ptr<Mob> readAddedMob(ByteReader& in) {
  const int16_t mobId = static_cast<int16_t>(in.readUnsignedByte());
  const bool isDisable = in.readUnsignedByte() != 0;
  const bool isDontMove = in.readUnsignedByte() != 0;
  const bool isFire = in.readUnsignedByte() != 0;
  const bool isIce = in.readUnsignedByte() != 0;
  const bool isWind = in.readUnsignedByte() != 0;
  const int templateId = in.readUnsignedByte();
  const int sys = in.readByte();
  const int hp = in.readInt();
  const int level = in.readUnsignedByte();
  const int maxHp = in.readInt();
  const int x = in.readShort();
  const int y = in.readShort();
  const int status = in.readByte();
  const int levelBoss = in.readByte();
  const bool isBoss = in.readUnsignedByte() != 0;
  return std::make_shared<Mob>(mobId, isDisable, isDontMove, isFire, isIce, isWind, templateId, sys,
                               hp, level, maxHp, x, y, status, levelBoss, isBoss, true);
}

// A monster whose id the map already holds takes the old one's place: every later monster
// message finds a monster by id, so a second one of that id could never be hit or removed.
void dropTwin(const Mob& mob) {
  auto old = Mob::findById(mob.mobId);
  if (!old) return;
  GameScr::st().vMob.removeElement(old);
  Auto::st().vMob.removeElement(old);
}

}  // namespace

void Controller::readAddedMonsters(Message& msg) {
  if (guard("Controller.readAddedMonsters", [&] {
        ByteReader& in = msg.reader();
        const int n = in.readByte();
        for (int i = 0; i < n; ++i) {
          auto mob = readAddedMob(in);
          dropTwin(*mob);
          GameScr::addMapMob(mob, i);
        }
      }))
    return;
  printLine("err addMob");
}

}  // namespace qel
