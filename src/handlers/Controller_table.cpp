// The command table: every command with a case, in command order, and its case (none: the
// case of a subsystem not built yet, which reads nothing). 138 commands between -94 and 126
// have a case; every other command does nothing.
#include "handlers/Cases.h"

namespace qel {

const std::vector<Controller::CaseEntry>& Controller::caseList() {
  using namespace cases;
  static const std::vector<CaseEntry> list = {
      {-94, nullptr},             // result of an equipment upgrade
      {-30, subCommands},         // sub-command family
      {-29, notLogin},            // not-login family
      {-28, notMap},              // not-map family
      {-26, serverAlert},         // server alert
      {-25, serverAnnouncement},  // server announcement
      {-24, serverInfo},          // server information text
      {-23, publicChat},          // public chat
      {-22, privateChat},         // private chat
      {-21, worldChat},           // world chat
      {-20, partyChat},           // party chat
      {-19, clanChat},            // clan chat
      {-18, enterMap},            // entering a map
      {-16, leaveMap},            // leaving the current map
      {-15, nullptr},             // a ground item is removed
      {-14, nullptr},             // own pick-up of a ground item
      {-13, nullptr},             // a character takes a ground item
      {-12, nullptr},             // the own character drops an item
      {-11, nullptr},             // the own character falls
      {-10, charRevivedOwn},      // the own character is revived
      {-8, nullptr},              // yen change
      {-7, nullptr},              // coins added, yen taken
      {-6, nullptr},              // a character drops an item
      {-5, nullptr},              // a monster comes back to life
      {-4, nullptr},              // a monster dies from a hit
      {-3, nullptr},              // a monster attacks the own character
      {-2, nullptr},              // a monster attacks another character
      {-1, nullptr},              // a monster is hit
      {0, nullptr},               // another character falls
      {1, charWalks},             // a character walks
      {2, charLeaves},            // a character leaves the map
      {3, charArrives},           // a character arrives
      {4, nullptr},               // a character attacks monsters
      {5, nullptr},               // own experience gained
      {6, nullptr},               // an item lies on the map
      {7, bagQuantity},           // quantity of one own bag item
      {8, nullptr},               // an item arrives in an empty bag slot
      {9, nullptr},               // more of an item arrives in a bag slot
      {10, nullptr},              // a bag slot is emptied
      {11, nullptr},              // the player used a bag item
      {13, nullptr},              // money after a purchase
      {14, nullptr},              // result of a sale from the bag
      {15, nullptr},              // item from the body to the bag
      {16, nullptr},              // item from the box to the bag
      {17, nullptr},              // item from the bag to the box
      {18, bagItemUsed},          // an own bag item used up
      {19, nullptr},              // result of a stone refining (coins)
      {20, nullptr},              // result of a stone refining (yen and coins)
      {21, nullptr},              // result of an upgrade or a socketing
      {22, nullptr},              // result of splitting equipment
      {23, nullptr},              // another player asks to join the party
      {25, charsPlaced},          // several characters placed at once
      {26, killCounters},         // own kill counters
      {27, nullptr},              // a character steps up to a monster
      {30, nullptr},              // an item window with a title
      {31, nullptr},              // the storage box
      {33, nullptr},              // item lists of a window
      {34, nullptr},              // menu of a non-player character
      {36, nullptr},              // zone list of the current map
      {37, nullptr},              // the trade opens
      {38, nullptr},              // speech of the focused non-player character
      {39, nullptr},              // speech with a menu
      {40, nullptr},              // open-ended menu of a non-player character
      {42, itemDetails},          // item details for a window
      {43, nullptr},              // trade invitation
      {44, nullptr},              // reputation task
      {45, nullptr},              // the trade partner locks an offer
      {46, nullptr},              // the trade partner accepts
      {47, nullptr},              // a new main quest
      {48, nullptr},              // a quest step is done
      {49, taskStepDone},         // the own character completes a task step
      {50, nullptr},              // progress count of the quest step
      {51, nullptr},              // a monster's hit points are set
      {52, ownPosition},          // own position set by the server
      {53, luckyDrawOrAlert},     // lucky-draw window or alert window
      {54, webOffer},             // offer to open a web page
      {55, smsOffer},             // offer to send a text message
      {57, nullptr},              // the trade is cancelled
      {58, nullptr},              // the trade is done
      {59, nullptr},              // another player added the own player as a friend
      {60, nullptr},              // a character attacks monsters with a skill
      {61, nullptr},              // a character attacks characters
      {62, nullptr},              // a character is hit by a player
      {63, nullptr},              // option menu sent by the server
      {64, nullptr},              // a character jumps to a point
      {65, nullptr},              // duel challenge
      {66, nullptr},              // a duel starts
      {67, nullptr},              // a duel ends
      {68, nullptr},              // another character hunts the own character
      {69, nullptr},              // the own character hunts another character
      {70, nullptr},              // a hunt ends
      {71, nullptr},              // experience debt paid
      {72, nullptr},              // the own character falls with a debt
      {75, nullptr},              // a training dummy is added
      {76, nullptr},              // a monster attacks a training dummy
      {77, nullptr},              // a training dummy is removed
      {78, nullptr},              // a monster dies and drops an item
      {79, nullptr},              // party invitation
      {82, nullptr},              // the party list
      {83, nullptr},              // the party is gone
      {84, nullptr},              // a change of the own friend list
      {85, nullptr},              // a monster state flag (1)
      {86, nullptr},              // a monster state flag (2)
      {87, nullptr},              // a companion monster attacks
      {88, charRevived},          // a character is revived at a place
      {89, nullptr},              // a monster state flag (3)
      {90, nullptr},              // a monster state flag (4)
      {91, nullptr},              // a monster state flag (5)
      {92, nullptr},              // text input asked by the server
      {93, nullptr},              // full details of one character
      {94, playerItemDetails},    // another player's item details
      {95, nullptr},              // coins change
      {96, nullptr},              // a task order is added
      {97, nullptr},              // progress of a task order
      {98, nullptr},              // a task order is removed
      {99, nullptr},              // arena challenge
      {100, matchList},           // the match list
      {101, infoPanelValues},     // values of the information panel
      {102, nullptr},             // an item was sent to the stand
      {103, nullptr},             // stand item list
      {104, auctionList},         // auction item list
      {106, nullptr},             // clan challenge
      {107, nullptr},             // yes-or-no question
      {108, nullptr},             // item from a mount slot to the bag
      {109, nullptr},             // menu of rows
      {112, bagUpgrade},          // upgrade level of one own bag item
      {114, hiddenQuest},         // hidden-quest number
      {116, charRefreshed},       // a character's details are refreshed
      {117, decorations},         // map decorations, pets, count-downs
      {118, account},             // account given by the server
      {119, nullptr},             // combat modes and flashes
      {120, nullptr},             // item from the destiny slots to the bag
      {121, nullptr},             // ranking list
      {122, monsterData},         // monster or auto-effect data
      {123, verification},        // moderation flags
      {124, gemInlay},            // result of a gem inlay
      {125, effectData},          // effect data
      {126, closeDialog},         // close the current dialog
  };
  return list;
}

}  // namespace qel
