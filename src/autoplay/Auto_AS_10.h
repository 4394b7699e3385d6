#pragma once
// The main quest chain up to quest 9, and the base of the longer chain and of the hand-in task:
// one pass takes or hands in the quest at the quest guide's NPC, or plays one step of the
// quest script for the own character's quest and step.
//
// Threads: the worker only, under the slot lock (released inside pauses and gate waits). The
// quest record and the bag are the reader's, read here as they stand.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Char;

// What one pass of a script step does.
enum class QuestAct {
  hunt,       // on map a pick-up of template b (-1 none) and an attack of template c; else travel
  talk,       // the NPC's "Nói chuyện" row, waited on the quest gate
  reply,      // the answer a to the NPC, waited on the quest gate
  openReply,  // the NPC's menu, then the answer a
  use,        // the first bag item of template a, then the quest gate (with or without it)
  go,         // to map a keeping the zone, then 500 ms
  buyQuestItems,  // 2,000 ms, NPC 4's menu, three of its shop's first item, the quest gate
  goOpenReply,    // to the guide's map keeping the zone, then openReply a
  goTalk,         // to the guide's map and NPC, then talk (1,000 ms after a found row)
};

// One row of a script: the quest, the steps from..to (-1 to: every later step), the action.
struct QuestStep {
  int quest, from, to;
  QuestAct act;
  int a = 0, b = 0, c = 0;
};

// The main quest chain up to quest 9.
class Auto_AS_10 : public Auto {
 public:
  static constexpr int kLastQuest = 9;
  static constexpr int64_t kGoPauseMs = 500, kBuyPauseMs = 2000, kTalkPauseMs = 1000;

  // Built armed: no home map nor zone, the attack skill from the own character.
  Auto_AS_10();
  std::string toString() const override { return "Auto Nhiệm Vụ 10"; }
  void update() override;
  // Whether the quest chain is finished for the character: quest 9 or later.
  virtual bool isChainDone(Char& me);
  // One step of the quest script at the guide's map and NPC.
  virtual void playQuestStep(Char& me, int map, int npc);

  // The row of the script for the quest and step; none when the pair does nothing.
  static const QuestStep* findStep(const QuestStep* rows, size_t count, int quest, int step);
  // The rows of quests 0 to 8.
  static const QuestStep* script(size_t& count);

 protected:
  // One pass of the row's action at the guide's map and NPC.
  void perform(const QuestStep& row, int map, int npc);
  // The NPC's "Nói chuyện" row opened and the quest gate waited; false (nothing sent, no wait)
  // when its menu has none.
  static bool talk(int npc);
  static void reply(int npc, int answer);
  static void useItem(int templateId);
};

}  // namespace qel
