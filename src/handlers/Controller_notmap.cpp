// The not-map family (command -28): its frame, its table of sub-commands and its small cases.
// Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "handlers/FamilyCase.h"
#include "handlers/NotMapCases.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/monsters/MonstersCases.h"
#include "net/service/Service.h"
#include "world/Char.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// -127, the disguise skill.
void disguiseSkill(Message& msg) {
  Char::gI().loadSkillCaiTrang(msg);
}

// The row of a blob reply: the four share one reader, told the blob by its sub-command.
template <int Sub>
constexpr CaseEntry blobReply() {
  return {Sub, [](Message& msg) { Controller::readBlobReply(msg, Sub); }};
}

}  // namespace

const std::vector<CaseEntry>& Controller::notMapCases() {
  using namespace notmap;
  static const std::vector<CaseEntry> list = {
      {-127, disguiseSkill},
      {-126, readCharList},
      {-123, checkVersions},
      blobReply<Service::kUpdateData>(),
      blobReply<Service::kUpdateMap>(),
      blobReply<Service::kUpdateSkill>(),
      blobReply<Service::kUpdateItem>(),
      {-117, ownPk},
      {-116, details::clanFund},
      {-115, readIcon},
      {-114, details::clanLog},
      {-113, details::clanInfo},
      {-112, details::clanMembers},
      {-111, details::clanStore},
      {-109, readMapTemplate},
      {-108, monsters::mobTemplate},
      {-106, protection},
      {-99, details::topUpPrompt},
      {-98, questDropped},
      {-97, details::renamePrompt},
      {-96, details::clanCreated},
      {-95, details::clanNotice},
      {-93, details::clanLeft},
      {-90, details::clanCoinsGiven},
      {-88, upgradeMoved},
      {-86, notice},
      {-84, cavePoints},
      {-83, details::caveReview},
      {-81, battlePoints},
      {-80, details::battleResult},
      {-77, background},
      {-72, details::cardFlip},
      {-70, details::clanWarPrompt},
      {-67, monsters::soulFromMob},
      {-66, monsters::soulAtChar},
      {-62, details::clanItemLevel},
      {-59, positionAsked},
  };
  return list;
}

void Controller::runNotMap(Message& msg) {
  static const CaseIndex cases(notMapCases());
  runFamily(msg, cases);
}

void Controller::readIcon(Message& msg) {
  int id = msg.reader().readInt();
  std::optional<Bytes> picture = msg.readPrefixedBytes();
  SmallImage::storeIcon(id, picture ? *picture : Bytes{});
}

}  // namespace qel
