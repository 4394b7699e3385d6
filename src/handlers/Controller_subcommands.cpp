// The sub-command family (command -30): its frame and its table of sub-commands. Reader thread,
// slot lock held.
#include "handlers/Controller.h"
#include "handlers/FamilyCase.h"
#include "handlers/SubCases.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/monsters/MonstersCases.h"

namespace qel {

const std::vector<CaseEntry>& Controller::subCommandCases() {
  using namespace sub;
  static const std::vector<CaseEntry> list = {
      {-128, monsters::charLevel},
      {-127, ownInfo},
      {-126, ownClassReset},
      {-125, skillList},
      {-124, ownPoints},
      {-123, ownMoneyAndHealth},
      {-122, ownHp},
      {-121, ownMp},
      {-120, charRefreshedAll},
      {-119, monsters::charHpAndMax},
      {-117, monsters::charWeapon},
      {-116, monsters::charBody},
      {-113, monsters::charLeg},
      {-112, monsters::charBuffs},
      {-111, monsters::charHp},
      {-110, revive},
      {-109, ownStats},
      {-107, details::bagSorted},
      {-106, details::boxSorted},
      {-105, details::coinsIn},
      {-104, details::coinsOut},
      {-102, skillLearnt},
      {-101, ownEffectStarts},
      {-100, ownEffectRefresh},
      {-99, ownEffectEnds},
      {-98, charEffectStarts},
      {-97, firstEffectReplaced},
      {-96, charEffectEnds},
      {-95, monsters::mapTimeLimit},
      {-94, monsters::npcState},
      {-92, monsters::fightMode},
      {-91, details::bagEnlarged},
      {-90, monsters::escortFailed},
      {-89, waitBoxDone},
      {-87, details::newLeader},
      {-86, details::expelled},
      {-85, details::friendList},
      {-84, details::enemyList},
      {-83, details::friendRemoved},
      {-82, details::enemyRemoved},
      {-81, ownPk},
      {-80, details::wornEmptied},
      {-78, animationAtOwn},
      {-77, details::partiesFound},
      {-76, details::partyLock},
      {-75, details::boxEmptied},
      {-74, waitBox},
      {-73, animationAtMob},
      {-72, ownGold},
      {-71, ownGoldReceived},
      {-69, monsters::ownPet},
      {-68, monsters::charPet},
      {-65, shortcutRecord},
      {-64, monsters::charHead},
      {-63, details::clanInvitation},
      {-62, details::charClan},
      {-61, details::clanJoinAsked},
      {-59, monsters::charHpAndMax},
      {-58, flashWithAnimation},
      {-57, sceneFlash},
      {-56, monsters::charCoat},
      {-55, monsters::charGlove},
      {-54, details::mountSlots},
      {-50, petAttack},
      {109, details::destinySlots},
      {115, ownInfoUpdate},
  };
  return list;
}

void Controller::runSubCommands(Message& msg) {
  static const CaseIndex cases(subCommandCases());
  runFamily(msg, cases);
}

}  // namespace qel
