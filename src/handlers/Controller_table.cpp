// The command table: every command with a case, in command order, and its case. The topic
// cases (combat, trade, social) choose by the message's command; a command they do not handle
// yet reads nothing. 138 commands between -94 and 126 have a case; every other command does
// nothing.
#include "handlers/Cases.h"

namespace qel {

const std::vector<Controller::CaseEntry>& Controller::caseList() {
  using namespace cases;
  static const std::vector<CaseEntry> list = {
      {-94, trade},               // result of an equipment upgrade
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
      {-15, combat},              // a ground item is removed
      {-14, combat},              // own pick-up of a ground item
      {-13, combat},              // a character takes a ground item
      {-12, combat},              // the own character drops an item
      {-11, combat},              // the own character falls
      {-10, charRevivedOwn},      // the own character is revived
      {-8, combat},               // yen change
      {-7, combat},               // coins added, yen taken
      {-6, combat},               // a character drops an item
      {-5, combat},               // a monster comes back to life
      {-4, combat},               // a monster dies from a hit
      {-3, combat},               // a monster attacks the own character
      {-2, combat},               // a monster attacks another character
      {-1, combat},               // a monster is hit
      {0, combat},                // another character falls
      {1, charWalks},             // a character walks
      {2, charLeaves},            // a character leaves the map
      {3, charArrives},           // a character arrives
      {4, combat},                // a character attacks monsters
      {5, combat},                // own experience gained
      {6, combat},                // an item lies on the map
      {7, bagQuantity},           // quantity of one own bag item
      {8, trade},                 // an item arrives in an empty bag slot
      {9, trade},                 // more of an item arrives in a bag slot
      {10, trade},                // a bag slot is emptied
      {11, trade},                // the player used a bag item
      {13, trade},                // money after a purchase
      {14, trade},                // result of a sale from the bag
      {15, trade},                // item from the body to the bag
      {16, trade},                // item from the box to the bag
      {17, trade},                // item from the bag to the box
      {18, bagItemUsed},          // an own bag item used up
      {19, trade},                // result of a stone refining (coins)
      {20, trade},                // result of a stone refining (yen and coins)
      {21, trade},                // result of an upgrade or a socketing
      {22, trade},                // result of splitting equipment
      {23, social},               // another player asks to join the party
      {25, charsPlaced},          // several characters placed at once
      {26, killCounters},         // own kill counters
      {27, combat},               // a character steps up to a monster
      {30, trade},                // an item window with a title
      {31, trade},                // the storage box
      {33, trade},                // item lists of a window
      {34, social},               // menu of a non-player character
      {36, social},               // zone list of the current map
      {37, trade},                // the trade opens
      {38, social},               // speech of the focused non-player character
      {39, social},               // speech with a menu
      {40, social},               // open-ended menu of a non-player character
      {42, itemDetails},          // item details for a window
      {43, trade},                // trade invitation
      {44, combat},               // reputation task
      {45, trade},                // the trade partner locks an offer
      {46, trade},                // the trade partner accepts
      {47, social},               // a new main quest
      {48, social},               // a quest step is done
      {49, taskStepDone},         // the own character completes a task step
      {50, social},               // progress count of the quest step
      {51, combat},               // a monster's hit points are set
      {52, ownPosition},          // own position set by the server
      {53, luckyDrawOrAlert},     // lucky-draw window or alert window
      {54, webOffer},             // offer to open a web page
      {55, smsOffer},             // offer to send a text message
      {57, trade},                // the trade is cancelled
      {58, trade},                // the trade is done
      {59, social},               // another player added the own player as a friend
      {60, combat},               // a character attacks monsters with a skill
      {61, combat},               // a character attacks characters
      {62, combat},               // a character is hit by a player
      {63, combat},               // option menu sent by the server
      {64, combat},               // a character jumps to a point
      {65, social},               // duel challenge
      {66, combat},               // a duel starts
      {67, combat},               // a duel ends
      {68, combat},               // another character hunts the own character
      {69, combat},               // the own character hunts another character
      {70, combat},               // a hunt ends
      {71, combat},               // experience debt paid
      {72, combat},               // the own character falls with a debt
      {75, combat},               // a training dummy is added
      {76, combat},               // a monster attacks a training dummy
      {77, combat},               // a training dummy is removed
      {78, combat},               // a monster dies and drops an item
      {79, social},               // party invitation
      {82, social},               // the party list
      {83, social},               // the party is gone
      {84, social},               // a change of the own friend list
      {85, combat},               // a monster state flag (1)
      {86, combat},               // a monster state flag (2)
      {87, combat},               // a companion monster attacks
      {88, charRevived},          // a character is revived at a place
      {89, combat},               // a monster state flag (3)
      {90, combat},               // a monster state flag (4)
      {91, combat},               // a monster state flag (5)
      {92, social},               // text input asked by the server
      {93, social},               // full details of one character
      {94, playerItemDetails},    // another player's item details
      {95, combat},               // coins change
      {96, social},               // a task order is added
      {97, combat},               // progress of a task order
      {98, social},               // a task order is removed
      {99, social},               // arena challenge
      {100, social},              // the match list
      {101, infoPanelValues},     // values of the information panel
      {102, trade},               // an item was sent to the stand
      {103, trade},               // stand item list
      {104, auctionList},         // auction item list
      {106, social},              // clan challenge
      {107, social},              // yes-or-no question
      {108, trade},               // item from a mount slot to the bag
      {109, social},              // menu of rows
      {112, bagUpgrade},          // upgrade level of one own bag item
      {114, hiddenQuest},         // hidden-quest number
      {116, charRefreshed},       // a character's details are refreshed
      {117, decorations},         // map decorations, pets, count-downs
      {118, account},             // account given by the server
      {119, combat},              // combat modes and flashes
      {120, trade},               // item from the destiny slots to the bag
      {121, social},              // ranking list
      {122, monsterData},         // monster or auto-effect data
      {123, verification},        // moderation flags
      {124, gemInlay},            // result of a gem inlay
      {125, effectData},          // effect data
      {126, closeDialog},         // close the current dialog
  };
  return list;
}

}  // namespace qel
