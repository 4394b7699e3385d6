// The command table: every command with a case, in command order, and its case. 138 commands
// between -94 and 126 have a case; every other command does nothing.
#include "handlers/Cases.h"
#include "handlers/combat/CombatCases.h"
#include "handlers/social/SocialCases.h"
#include "handlers/trade/TradeCases.h"
#include "net/service/Service.h"

namespace qel {

const std::vector<CaseEntry>& Controller::caseList() {
  using namespace cases;
  static const std::vector<CaseEntry> list = {
      {-94, trade::upgradeResult},             // result of an equipment upgrade
      {Service::kSubCommand, runSubCommands},  // sub-command family
      {Service::kNotLogin, runNotLogin},       // not-login family
      {Service::kNotMap, runNotMap},           // not-map family
      {-26, serverAlert},                      // server alert
      {-25, serverAnnouncement},               // server announcement
      {-24, serverInfo},                       // server information text
      {-23, publicChat},                       // public chat
      {-22, privateChat},                      // private chat
      {-21, worldChat},                        // world chat
      {-20, partyChat},                        // party chat
      {-19, clanChat},                         // clan chat
      {-18, enterMap},                         // entering a map
      {-16, leaveMap},                         // leaving the current map
      {-15, combat::groundItemRemoved},        // a ground item is removed
      {-14, combat::ownPicksUp},               // own pick-up of a ground item
      {-13, combat::charTakes},                // a character takes a ground item
      {-12, combat::ownDrops},                 // the own character drops an item
      {-11, combat::ownFalls},                 // the own character falls
      {-10, charRevivedOwn},                   // the own character is revived
      {-8, combat::yenChange},                 // yen change
      {-7, combat::coinsForYen},               // coins added, yen taken
      {-6, combat::charDrops},                 // a character drops an item
      {-5, combat::mobRevives},                // a monster comes back to life
      {-4, combat::mobDies},                   // a monster dies from a hit
      {-3, combat::mobAttacksMe},              // a monster attacks the own character
      {-2, combat::mobAttacksChar},            // a monster attacks another character
      {-1, combat::mobHit},                    // a monster is hit
      {0, combat::charFalls},                  // another character falls
      {1, charWalks},                          // a character walks
      {2, charLeaves},                         // a character leaves the map
      {3, charArrives},                        // a character arrives
      {4, combat::charAttacksMobs},            // a character attacks monsters
      {5, combat::ownExp},                     // own experience gained
      {6, combat::itemLies},                   // an item lies on the map
      {7, bagQuantity},                        // quantity of one own bag item
      {8, trade::bagItemArrives},              // an item arrives in an empty bag slot
      {9, trade::bagItemMore},                 // more of an item arrives in a bag slot
      {10, trade::bagSlotEmptied},             // a bag slot is emptied
      {11, trade::bagItemUsed},                // the player used a bag item
      {13, trade::moneyAfterBuy},              // money after a purchase
      {14, trade::saleResult},                 // result of a sale from the bag
      {15, trade::bodyToBag},                  // item from the body to the bag
      {16, trade::boxToBag},                   // item from the box to the bag
      {17, trade::bagToBox},                   // item from the bag to the box
      {18, bagItemUsed},                       // an own bag item used up
      {19, trade::refineCoins},                // result of a stone refining (coins)
      {20, trade::refineYen},                  // result of a stone refining (yen and coins)
      {21, trade::upgradeOrSocket},            // result of an upgrade or a socketing
      {22, trade::splitResult},                // result of splitting equipment
      {23, social::joinRequest},               // another player asks to join the party
      {25, charsPlaced},                       // several characters placed at once
      {26, killCounters},                      // own kill counters
      {27, combat::charStepsToMob},            // a character steps up to a monster
      {30, trade::titledWindow},               // an item window with a title
      {31, trade::storageBox},                 // the storage box
      {33, trade::windowList},                 // item lists of a window
      {34, social::npcMenu},                   // menu of a non-player character
      {36, social::zoneList},                  // zone list of the current map
      {37, trade::tradeOpens},                 // the trade opens
      {38, social::npcSpeech},                 // speech of the focused non-player character
      {39, social::npcSpeechMenu},             // speech with a menu
      {40, social::npcMenuOpen},               // open-ended menu of a non-player character
      {42, readItemDetails},                   // item details for a window
      {43, trade::tradeInvitation},            // trade invitation
      {44, combat::reputationTask},            // reputation task
      {45, trade::partnerLocks},               // the trade partner locks an offer
      {46, trade::partnerAccepts},             // the trade partner accepts
      {47, social::newQuest},                  // a new main quest
      {48, social::questStepDone},             // a quest step is done
      {49, taskStepDone},                      // the own character completes a task step
      {50, social::questCount},                // progress count of the quest step
      {51, combat::mobHpSet},                  // a monster's hit points are set
      {52, ownPosition},                       // own position set by the server
      {53, luckyDrawOrAlert},                  // lucky-draw window or alert window
      {54, webOffer},                          // offer to open a web page
      {55, smsOffer},                          // offer to send a text message
      {57, trade::tradeCancelled},             // the trade is cancelled
      {58, trade::tradeDone},                  // the trade is done
      {59, social::friendAddedMe},             // another player added the own player as a friend
      {60, combat::charAttacksMobsSkill},      // a character attacks monsters with a skill
      {61, combat::charAttacksChars},          // a character attacks characters
      {62, combat::charHitByPlayer},           // a character is hit by a player
      {63, combat::optionMenu},                // option menu sent by the server
      {64, combat::charJumps},                 // a character jumps to a point
      {65, social::duelChallenge},             // duel challenge
      {66, combat::duelStarts},                // a duel starts
      {67, combat::duelEnds},                  // a duel ends
      {68, combat::huntedBy},                  // another character hunts the own character
      {69, combat::hunting},                   // the own character hunts another character
      {70, combat::huntEnds},                  // a hunt ends
      {71, combat::ownDebtPaid},               // experience debt paid
      {72, combat::ownFallsDebt},              // the own character falls with a debt
      {75, combat::dummyAdded},                // a training dummy is added
      {76, combat::mobAttacksDummy},           // a monster attacks a training dummy
      {77, combat::dummyRemoved},              // a training dummy is removed
      {78, combat::mobDiesDrops},              // a monster dies and drops an item
      {79, social::invitation},                // party invitation
      {82, social::partyList},                 // the party list
      {83, social::partyGone},                 // the party is gone
      {84, social::friendChange},              // a change of the own friend list
      {85, combat::mobDisabled},               // a monster is disabled or freed
      {86, combat::mobHeld},                   // a monster is held in place or let go
      {87, combat::companionAttacks},          // a companion monster attacks
      {88, charRevived},                       // a character is revived at a place
      {89, combat::mobBurning},                // a monster starts or stops burning
      {90, combat::mobFrozen},                 // a monster is frozen or thawed
      {91, combat::mobWindBound},              // a monster is caught in wind or let go
      {92, social::textPrompt},                // text input asked by the server
      {93, social::playerPanel},               // full details of one character
      {94, readPlayerItemDetails},             // another player's item details
      {95, combat::coinsChange},               // coins change
      {96, social::taskOrderAdded},            // a task order is added
      {97, combat::taskOrderProgress},         // progress of a task order
      {98, social::taskOrderRemoved},          // a task order is removed
      {99, social::arenaChallenge},            // arena challenge
      {100, social::matchList},                // the match list
      {101, infoPanelValues},                  // values of the information panel
      {102, trade::sentToStand},               // an item was sent to the stand
      {103, trade::standList},                 // stand item list
      {104, readAuctionList},                  // auction item list
      {106, social::clanChallenge},            // clan challenge
      {107, social::confirmation},             // yes-or-no question
      {108, trade::mountToBag},                // item from a mount slot to the bag
      {109, social::menuRows},                 // menu of rows
      {112, bagUpgrade},                       // upgrade level of one own bag item
      {114, hiddenQuest},                      // hidden-quest number
      {116, charRefreshed},                    // a character's details are refreshed
      {117, decorations},                      // map decorations, pets, count-downs
      {118, account},                          // account given by the server
      {119, combat::combatMode},               // combat modes and flashes
      {120, trade::destinyToBag},              // item from the destiny slots to the bag
      {121, social::ranking},                  // ranking list
      {122, monsterData},                      // monster or auto-effect data
      {123, verification},                     // moderation flags
      {124, readGemInlay},                     // result of a gem inlay
      {125, effectData},                       // effect data
      {126, closeDialog},                      // close the current dialog
  };
  return list;
}

}  // namespace qel
