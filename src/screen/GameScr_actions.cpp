// The in-game action dispatcher over the one action table, the screen's own two ids, and the
// bubble of an action without a row.
#include "screen/GameScr_actions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/VelkScr.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {

constexpr int kToLogin = 9999;
constexpr int kKeyMode = 1100035;
constexpr int kBubbleDelay = 1000;

// Each part is a span over its own file's array, so the rows are copied into one vector here and
// the parts need no order among themselves.
std::vector<ActionRow> gather() {
  std::vector<ActionRow> rows;
  for (ActionRows part :
       {dialogActionRows(), screenActionRows(), listActionRows(), menuActionRows(),
        itemActionRows(), autoActionRows(), buyMenuActionRows()})
    rows.insert(rows.end(), part.begin(), part.end());
  // A stable sort keeps rows with equal ids in the order of the parts above, and the search in
  // actionRow stops at the first of them. A duplicated id would thus run the row of the earlier
  // part and never reach the later one.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ActionRow& a, const ActionRow& b) { return a.id < b.id; });
  return rows;
}

}  // namespace

// The vector is filled on the first call and never changed after that, so the span and the row
// pointers taken from it stay valid.
ActionRows actionTable() {
  static const std::vector<ActionRow> table = gather();
  return table;
}

const ActionRow* actionRow(int id) {
  ActionRows table = actionTable();
  // The search gives the first row whose id is not below the one asked for, hence the equality
  // test after it. With neighbours 3 and 222, asking for 4 lands on 222 and gives null.
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const ActionRow& r, int v) { return r.id < v; });
  return it != table.end() && it->id == id ? &*it : nullptr;
}

Service& rows::svc() {
  return Service::gI();
}

GameScrState& rows::st() {
  return GameScr::st();
}

int focusedSlot() {
  return GameScr::st().indexSelect;
}

std::shared_ptr<Item> focusedBagItem() {
  return at(Char::gI().arrItemBag, focusedSlot());
}

// Two checks are needed: the first rejects another kind of argument, the second a pointer of the
// right kind that is null.
std::shared_ptr<Item> argItem(const std::any& p) {
  std::shared_ptr<Item> item = argAs<std::shared_ptr<Item>>(p, "an item");
  need(item, "no item");
  return item;
}

int chosenMenuRow() {
  return need(GameCanvas::st().menu, "slot without a menu").menuSelectedItem;
}

void showMessage(const std::string& text, std::shared_ptr<Command> left,
                 std::shared_ptr<Command> center, std::shared_ptr<Command> right) {
  GameCanvasState& c = GameCanvas::st();
  // One dialog is refilled each time, so a message shown while another is open replaces its text
  // and commands.
  if (!c.msgdlg) c.msgdlg = std::make_shared<MsgDlg>();
  c.msgdlg->setInfo(text, std::move(left), std::move(center), std::move(right));
  c.currentDialog = c.msgdlg;
}

void refuseInWindow(const std::string& text) {
  showMessage(text, nullptr, std::make_shared<Command>(mResources::t().closeCaption, 2), nullptr);
}

void GameScr::actionPerform(int idAction, const std::any& p) {
  // Every caller holds the slot lock already (a nested scope is free); a row keeps it throughout.
  SlotScope scope;
  // The auto-play layer is asked first; an id it claims reaches neither the probe nor the table.
  if (VelkScr::actionPerform(idAction)) return;
  const ActionRow* row = actionRow(idAction);
  // The probe sees 0 for an id without a row, and its refusal suppresses the bubble as well as the
  // row.
  if (const auto& probe = st().actionProbe; probe && !probe(row ? row->id : 0)) return;
  if (row)
    row->run(*this, p);
  else
    chatMod("Chức năng đang hoàn thiện!");
}

void GameScr::perform(int idAction, std::any) {
  GameCanvasState& c = GameCanvas::st();
  if (idAction == kToLogin) {
    c.isLoading = false;
    // Checked before the flag is raised, so a slot without a canvas throws and leaves
    // resetToLoginScrz as it was.
    need(c.instance, "slot without a canvas");
    c.resetToLoginScrz = true;
  } else if (idAction == kKeyMode) {
    c.isAnalog = !c.isAnalog;
  }
}

void GameScr::chatMod(const std::string& text) {
  ChatPopup::showSpeech("          " + text, kBubbleDelay, Char::gIPtr());
}

}  // namespace qel
