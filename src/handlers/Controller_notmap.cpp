// The not-map family's frame (command -28) and its small cases. Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "handlers/FamilyCase.h"
#include "handlers/NotMapCases.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/monsters/MonstersCases.h"
#include "world/Char.h"
#include "world/SmallImage.h"

namespace qel {

void Controller::runNotMap(Message& msg) {
  runFamilyCase(msg, [&] {
    int sub = msg.reader().readByte();
    switch (sub) {
      case -127: Char::gI().loadSkillCaiTrang(msg); break;
      case -126: readCharList(msg); break;
      case -123: checkVersions(msg); break;
      case -122:
      case -121:
      case -120:
      case -119: readBlobReply(msg, sub); break;
      case -115: readIcon(msg); break;
      case -109: readMapTemplate(msg); break;
      case -117: return notmap::ownPk(msg);
      case -98: return notmap::questDropped(msg);
      case -88: return notmap::upgradeMoved(msg);
      case -86: return notmap::notice(msg);
      case -84: return notmap::cavePoints(msg);
      case -81: return notmap::battlePoints(msg);
      case -106: return notmap::protection(msg);
      case -77: return notmap::background(msg);
      case -59: return notmap::positionAsked(msg);
      default:
        if (!monsters::notMap(sub, msg)) details::notMap(sub, msg);
        break;
    }
  });
}

void Controller::readIcon(Message& msg) {
  int id = msg.reader().readInt();
  std::optional<Bytes> picture = msg.readPrefixedBytes();
  SmallImage::storeIcon(id, picture ? *picture : Bytes{});
}

}  // namespace qel
