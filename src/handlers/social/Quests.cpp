// The menu of a non-player character, the zone list and the main quest.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/LockGame.h"
#include "handlers/Guards.h"
#include "handlers/social/SocialCases.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/Task.h"

namespace qel::social {

namespace {

constexpr int kStepMark = 21, kQuestDoneMark = 61;
constexpr int kNewQuestHighlight = 150, kStepHighlight = 100, kCountHighlight = 50;

}  // namespace

void startOwnMark(int effect) {
  Char& me = Char::gI();
  if (auto eff = GameScr::efsAt(effect)) {
    // The frame goes back to 0 with the new effect, otherwise the mark would start at the frame
    // the last one had reached. When the effect is missing, a mark already running stays as it
    // was.
    me.indexEffTask = 0;
    me.effTask = eff;
  } else {
    printErrLine("mark: no effect " + std::to_string(effect));
  }
}

void npcMenu(Message& m) {
  ByteReader& in = m.reader();
  auto items = std::make_shared<CommandList>();
  const std::string text = in.readUTF();
  // An empty text opens no alert; the menu below is shown in both cases.
  if (!text.empty()) GameScr::gI().openAlert("", text, true);
  const int n = in.readByte();
  for (int i = 0; i < n; ++i) {
    std::string caption = in.readUTF();
    const int16_t id = in.readShort();
    items->addElement(GameCanvas::command(caption, 88819, id));
  }
  GameCanvas::st().menu->show(items);
}

void zoneList(Message& m) {
  GameScr::gI().openZoneWindow(m);
  // Released after the window has taken the message, so code waiting on the gate does not go on
  // before the list is handled. If the opening throws, the gate is not released here.
  LockGame::releaseZoneList();
}

void newQuest(Message& m) {
  GameCanvas::st().taskTick = kNewQuestHighlight;
  ByteReader& in = m.reader();
  const int taskId = in.readShort();
  const int index = in.readByte();
  const std::string name = in.readUTF();
  const std::string detail = in.readUTF();
  const int n = in.readByte();
  if (n < 0) throw GameError("negative quest step count");
  std::vector<std::optional<std::string>> names(static_cast<size_t>(n));
  std::vector<int16_t> counts(static_cast<size_t>(n), -1);
  for (auto& stepName : names) {
    std::string s = in.readUTF();
    // An empty name stays nullopt but keeps its place, so names and counts share the same step
    // index.
    if (!s.empty()) stepName = std::move(s);
  }
  // The counts are optional: when the message ends among them, the counts read stay and the
  // current count is -1.
  int16_t count = -1;
  // The current count comes first, then one count per step. With 3 steps and a message that ends
  // after 5 and 10, the step counts are 10, -1, -1 and the 5 is dropped for -1.
  if (!quietly([&] {
        count = in.readShort();
        for (auto& c : counts) c = in.readShort();
      }))
    count = -1;
  Char& me = Char::gI();
  // The old quest is replaced only now, so a message that fails in its names leaves it in place.
  me.taskMaint = std::make_shared<Task>(taskId, index, name, detail, std::move(counts),
                                        std::move(names), count);
  startOwnMark(kStepMark);
  if (me.npcFocus) Npc::stopGuideEffects();
  LockGame::releaseQuest();
}

void questStepDone(Message& m) {
  Char& me = Char::gI();
  // With no quest there is no step to advance, but the gate must still open or its waiter would be
  // held.
  if (!me.taskMaint) {
    LockGame::releaseQuest();
    return;
  }
  GameCanvas::st().taskTick = kStepHighlight;
  Task& task = *me.taskMaint;
  ++task.index;
  task.count = 0;
  // The index is already the new one: going from step 0 to 1 keeps the speech bubble, and from 2
  // on it is taken out of the effects and released.
  if (me.npcFocus && me.npcFocus->chatPopup && task.index >= 2) {
    Effect2::st().vEffect2.removeElement(me.npcFocus->chatPopup);
    me.npcFocus->chatPopup.reset();
  }
  const int steps = static_cast<int>(task.subNames.size());
  // With 4 steps, new index 2 gives the step mark and 3, the last, the done mark. The size was
  // cast to int so that a quest without steps compares with -1 and not with a huge unsigned
  // number.
  startOwnMark(task.index < steps - 1 ? kStepMark : kQuestDoneMark);
  Npc::stopGuideEffects();
  LockGame::releaseQuest();
}

void questCount(Message& m) {
  GameCanvas::st().taskTick = kCountHighlight;
  Char& me = Char::gI();
  const int16_t count = m.reader().readShort();
  // The highlight is already set when a missing quest fails here, unlike questStepDone, which
  // accepts that case.
  need(me.taskMaint, "no quest").count = count;
  if (me.npcFocus) Npc::stopGuideEffects();
}

}  // namespace qel::social
