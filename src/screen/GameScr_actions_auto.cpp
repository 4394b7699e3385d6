// The rows of the auto-play layer's items in the in-game screen: tasks started and stopped, the
// item-list windows and their lists, the pick-up distance and the frame delay, the text lists,
// the switches, gem refining, the slot tabs, the settings forms and the sale list's question.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/CommandArg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

namespace {

using namespace rows;
using List = std::vector<int16_t> CodeState::*;

CodeState& code() {
  return Code::st();
}

// The id of an item list at the focused slot; none for a focus outside the list.
std::optional<int16_t> listId(List list) {
  const std::vector<int16_t>& ids = code().*list;
  const int i = focusedSlot();
  if (i < 0 || i >= static_cast<int>(ids.size())) return std::nullopt;
  return ids[static_cast<size_t>(i)];
}

// The template id of the own bag's item at the focused slot; none for an empty slot.
std::optional<int16_t> bagTemplate() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item || !item->template_) return std::nullopt;
  return item->template_->id;
}

// A list row on the focused entry or bag item; without one the row changes nothing.
template <std::optional<int16_t> (*Read)(), void (*Op)(int16_t)>
void onFocused(GameScr&, P) {
  if (const std::optional<int16_t> id = Read()) Op(*id);
}
template <List L>
std::optional<int16_t> entryOf() {
  return listId(L);
}

// Every monster, or the monster template given, on the current map.
void slaughter(GameScr&, P p) {
  const int mob = p.has_value() ? need(argAs<std::shared_ptr<MobTemplate>>(p, "a monster template"),
                                       "no template")
                                      .mobTemplateId
                                : -1;
  Code::startTanSat(mob, TileMap::st().mapID);
}

void visitNpc(GameScr& s, P p) {
  s.visitNpc(p.has_value() ? argAs<std::shared_ptr<Npc>>(p, "a non-player character") : nullptr);
}

void stopTask(GameScr&, P) {
  Code::stopAuto();
}

void zones(GameScr&, P) {
  const InputDlg& dlg = need(GameCanvas::st().inputDlg, "no input dialog");
  Code::setZoneList(need(dlg.tfInput, "no input field").text);
  GameCanvas::endDlg();
}

const ActionRow kRows[] = {
    // The sale list's question: "Đồng ý" empties the price list, "Đặt lại" keeps it.
    {877,
     [](GameScr& s, P) {
       GameCanvas::endDlg();
       s.clearSalePrices();
     }},
    {879, [](GameScr&, P) { GameCanvas::endDlg(); }},
    {1100069, [](GameScr& s, P) { s.slaughterMenu(); }},
    {1100070, slaughter},
    {1100071, [](GameScr& s, P) { s.npcMenuAuto(); }},
    {1100072, visitNpc},
    {1100073, stopTask},
    {1100074, [](GameScr&, P) { Code::startNvhn(); }},
    {1100075, [](GameScr&, P) { Code::startTaThu(); }},
    {1100076, [](GameScr& s, P) { s.openPickList(); }},
    {1100077, onFocused<entryOf<&CodeState::arrItemPickUp>, Code::removePickItem>},
    {1100078, [](GameScr&, P) { Code::sortPickItem(); }},
    {1100079, onFocused<bagTemplate, Code::addPickItem>},
    {1100080, [](GameScr&, P) { code().isANhatXa = !code().isANhatXa; }},
    {1100081, [](GameScr& s, P) { s.pickRangePrompt(); }},
    {1100085, [](GameScr& s, P) { s.setPickRange(); }},
    {1100087, [](GameScr& s, P) { s.frameDelayPrompt(); }},
    {1100088, [](GameScr& s, P) { s.setFrameDelay(); }},
    {1100090, zones},
    {1100091, [](GameScr& s, P) { s.buyListWindow(); }},
    {11000761, [](GameScr& s, P) { s.openDelList(); }},
    {11000771, onFocused<entryOf<&CodeState::arrItemDel>, Code::removeDelItem>},
    {11000781, [](GameScr&, P) { Code::sortDelItem(); }},
    {11000791, onFocused<bagTemplate, Code::addDelItem>},
    {11000792, [](GameScr& s, P) { s.sellListWindow(); }},
    {11000797, [](GameScr& s, P) { s.botListWindow(); }},
    {11000798, [](GameScr& s, P) { s.removeRentedBot(); }},
    {11000799, [](GameScr& s, P) { s.openThrowList(); }},
    {11000800, onFocused<entryOf<&CodeState::arrItemThrow>, Code::removeThrowItem>},
    {11000801, [](GameScr&, P) { Code::sortThrowItem(); }},
    {11000802, onFocused<bagTemplate, Code::addThrowItem>},
    // Large experience gains leave the notice strip while it is on.
    {11000804, [](GameScr&, P) { code().isAOffExpNotice = !code().isAOffExpNotice; }},
    {11000805, [](GameScr& s, P) { s.flipGlobalNotice(); }},
    {11000807, [](GameScr& s, P) { s.flipItemFilter(); }},
    {11000808, [](GameScr& s, P) { s.flipGoldRevive(); }},
    {11000880, [](GameScr& s, P) { s.gemRefineMenu(); }},
    {11000881, [](GameScr& s, P) { s.flipGemRefine(); }},
    {11000882, [](GameScr& s, P) { s.gemModeMenu(); }},
    {11000883, [](GameScr& s, P p) { s.setGemMode(argInt(p)); }},
    {11000884, [](GameScr& s, P) { s.gemLevelMenu(); }},
    {11000885, [](GameScr& s, P p) { s.setGemLevel(argInt(p)); }},
    {11000899, [](GameScr&, P p) { QEL::doitab(argInt(p)); }},
    {11000901, [](GameScr& s, P) { s.openReputationForm(); }},
    {11000903, [](GameScr& s, P) { s.openUpgradeForm(); }},
    {11000907, [](GameScr& s, P) { s.openCardFlipForm(); }},
};

}  // namespace

ActionRows autoActionRows() {
  return kRows;
}

}  // namespace qel
