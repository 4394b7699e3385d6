// Speech of the focused non-player character, its menus, rows of menu entries and text prompts.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/Guards.h"
#include "handlers/UncountedList.h"
#include "handlers/social/SocialCases.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TileMap.h"

namespace qel::social {

namespace {

constexpr int kBubbleDelay = 1000;
constexpr int kCaveNpc = 0, kHomeNpc = 5, kDailyQuestNpc = 25;
constexpr const char* kCaveOver = "Số lần vào trong hang hôm nay của con đã hết.";
constexpr const char* kHomeChosen =
    "Tốt lắm, ngươi đã chọn nơi này làm nơi trở về khi bị trọng thương";

// The focused non-player character of that template, or none.
std::shared_ptr<Npc> speaker(int templateId) {
  const auto& focus = Char::gI().npcFocus;
  if (!focus) return nullptr;
  const auto& list = GameScr::st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    auto npc = elementOrNull(list, i);
    // Being the focus is not enough: the same object must still stand in the list. A result also
    // has a template, which npcSpeech relies on when it reads the template id without a check.
    if (npc && npc == focus && npc->template_ && npc->template_->npcTemplateId == templateId)
      return npc;
  }
  return nullptr;
}

// The info box hidden, the held and pressed keys and the pointer release cleared.
void prepareMenu() {
  InfoDlg::hide();
  auto& c = GameCanvas::st();
  c.keyHold.fill(false);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

void showMenu(const std::shared_ptr<CommandList>& items) {
  // Without a menu object the items are dropped silently.
  if (auto menu = GameCanvas::st().menu) menu->show(items);
}

}  // namespace

void npcSpeech(Message& m) {
  ByteReader& in = m.reader();
  const int templateId = in.readShort();
  std::shared_ptr<Npc> npc = speaker(templateId);
  // The text is still unread here, so speech for a character that is not in focus shows nothing
  // and triggers nothing below.
  if (!npc) return;
  const std::string text = in.readUTF();
  // The bubble comes first, for every speaker; the switch then only adds what the auto-play needs
  // from three of them.
  ChatPopup::showSpeech(text, kBubbleDelay, npc);
  CodeState& code = Code::st();
  switch (npc->template_->npcTemplateId) {
    case kCaveNpc:
      // The whole sentence must match byte for byte. Any other text of this character is just
      // shown.
      if (text != kCaveOver) break;
      // Only a running cave auto-play is handed back; with another one, or none, the cast gives
      // null and that step is skipped. The map change is signalled either way.
      if (auto cave = std::dynamic_pointer_cast<Auto_HD_9x_Thuong>(code.auto_))
        Code::handBack(*cave, true);
      TileMap::signalMapChange();
      break;
    case kHomeNpc:
      if (text == kHomeChosen) LockGame::releaseHomeOrReward();
      break;
    case kDailyQuestNpc:
      // The first test matters when no auto-play runs: two null pointers would compare equal and
      // the answer would be parsed for nobody.
      if (code.auto_ && code.auto_ == code.nvhn) Auto_NVHN::parseNpcAnswer(text);
      break;
    default: break;
  }
}

void npcSpeechMenu(Message& m) {
  ByteReader& in = m.reader();
  std::shared_ptr<Npc> npc = speaker(in.readShort());
  if (!npc) return;
  ChatPopup::addChatPopup(in.readUTF(), kBubbleDelay, npc);
  const int n = in.readByte();
  // The bubble is already up when this throws; only the menu is left out. A count of 0 is accepted
  // and gives a menu without captions.
  if (n < 0) throw GameError("negative menu count");
  std::vector<std::string> captions;
  for (int i = 0; i < n; ++i) captions.push_back(in.readUTF());
  GameScr::createMenu(captions, npc);
}

void npcMenuOpen(Message& m) {
  prepareMenu();
  ByteReader& in = m.reader();
  auto items = std::make_shared<CommandList>();
  items->assign(readUncounted(in, "Controller.onMessage 40",
                              [&] { return GameCanvas::command(in.readUTF(), 88822); }));
  const std::shared_ptr<Npc> npc = Char::gI().npcFocus;
  // Without a focus the entries are read but never shown, while the info box and the keys have
  // already been cleared.
  if (!npc) return;
  // Taken before the template's own rows are added, so it is the index of the first of them: after
  // 3 entries from the message it is 3, and the rows follow at 3, 4 and so on. Moving this below
  // the loop would count those rows too.
  if (npc->charID == kDailyQuestNpc) GameScr::st().dailyQuestMenuOffset = items->size();
  const NpcTemplate& t = need(npc->template_, "focused character without template");
  for (const auto& row : t.menu) {
    // An empty row has no first text to serve as caption, and front() on it would be undefined.
    if (row.empty()) throw GameError("empty menu row");
    // The first text is the caption, but the command carries the whole row.
    items->addElement(GameCanvas::command(row.front(), 88820, row));
  }
  showMenu(items);
}

void menuRows(Message& m) {
  prepareMenu();
  ByteReader& in = m.reader();
  auto items = std::make_shared<CommandList>();
  // A row joins the items only after its last text is read. If the message ends inside the second
  // row, the first one stays and the menu is still shown with it.
  quietly([&] {
    const int rows = in.readByte();
    for (int i = 0; i < rows; ++i) {
      const int length = in.readByte();
      if (length < 1) throw GameError("menu row without texts");
      std::vector<std::string> row;
      for (int j = 0; j < length; ++j) row.push_back(in.readUTF());
      items->addElement(GameCanvas::command(row.front(), 88820, row));
    }
  });
  // The focus is checked only after reading, and the rows do not depend on which character it is.
  if (Char::gI().npcFocus) showMenu(items);
}

void textPrompt(Message& m) {
  ByteReader& in = m.reader();
  const std::string title = in.readUTF();
  // The id goes unchanged into the accept command, which ties the typed answer to this prompt.
  const int16_t id = in.readShort();
  need(GameCanvas::st().inputDlg, "no input dialog")
      .show(title, GameCanvas::command(mResources::t().ACCEPT, 88818, id), 0);
}

}  // namespace qel::social
