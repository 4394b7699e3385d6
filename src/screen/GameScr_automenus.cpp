// The auto-play menus of the in-game screen: the auto menu and its massacre and NPC menus, the
// pick-up distance and frame time prompts, the three text lists on the alert window, the
// extra-settings menu and the notice switch.
#include <algorithm>
#include <any>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_menu_items.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Offers choices as entries that carry action ids, so a pick is handled in a later call; what that
// step needs travels in the entry's argument, the open input dialog or the displayed text rows.
// Settings sit in the shared Code state, which the menus read for their captions. The list windows
// all go through openTextList, which fills the alert window with a copy of the lines. Removing a
// rented bot parses a row that dsVXMM numbered, so the two must keep the same row format.
constexpr int kDigits = 1;     // the input type of a number field
constexpr int kNpcReach = 23;  // from this horizontal distance on, the visit teleports first
constexpr int kBubbleMs = 1000;

}  // namespace

void GameScr::numberPrompt(const std::string& title, int ok, const std::string& text) {
  InputDlg& dlg = need(GameCanvas::st().inputDlg, "no input dialog");
  dlg.show(title, std::make_shared<Command>("Đặt", ok), kDigits);
  need(dlg.tfInput, "no input field").setText(text);
}

// Gives no value when the dialog or its field is missing or the text does not parse, which lets
// the caller keep its old setting.
std::optional<int32_t> GameScr::typedNumber() {
  const std::shared_ptr<InputDlg>& dlg = GameCanvas::st().inputDlg;
  if (!dlg || !dlg->tfInput) return std::nullopt;
  return tryParseInt(dlg->tfInput->text);
}

// A running task changes the offer: while auto_ is set the menu has the off entry and lacks Auto
// NV, Tàn sát and Auto Tà Thú. Auto NV also needs a school map.
void GameScr::doMenuAuto() {
  const CodeState& code = Code::st();
  const bool task = code.auto_ != nullptr;
  MenuItems m;
  if (task) m.add("Tắt Auto", 1100073);
  if (!task && isSchool(TileMap::st().mapID)) m.add("Auto NV", 1100074);
  if (!task) {
    m.add("Tàn sát", 1100069);
    m.add("Auto Tà Thú", 1100075);
  }
  m.add("NPC", 1100071);
  m.add("Item Buy", 1100091);
  m.add("Item Sell", 11000792);
  m.add("Item Nhặt", 1100076);
  m.add("Item Del", 11000761);
  m.add("Item Vứt", 11000799);
  m.add(code.isANhatXa ? "Hút VP" : "Nhặt Xa", 1100080);
  // A distance of 50 reads "KC Nhặt: 50"; 0 or a negative one reads "Nhặt Full".
  m.add(code.aPickUpRangeValue >= 1 ? "KC Nhặt: " + std::to_string(code.aPickUpRangeValue)
                                    : "Nhặt Full",
        1100081);
  m.add("SPGame: " + std::to_string(code.aSPgameValue), 1100087);
  m.add("SPNextMap: " + std::to_string(CodePhu::st().aSpeedNextMap), 22);
  m.add("Tự động", 1100068);
  m.show();
}

void GameScr::setupMenuAutoPro() {
  MenuItems m;
  m.add("Cài đặt Auto DV", 11000901);
  m.add("Cài đặt Auto Đập Đồ", 11000903);
  m.add("Cài đặt Auto Lật Hình", 11000907);
  m.show();
}

// The entries share one action id and differ only by argument: the first has none, the others
// carry their MobTemplate. The receiver has to cope with both.
void GameScr::slaughterMenu() {
  MenuItems m;
  m.add("Tàn sát all", 1100070);
  for (const std::shared_ptr<MobTemplate>& t : st().mobTemplateList.snapshot())
    if (t) m.add(t->name, 1100070, t);
  m.show();
}

void GameScr::npcMenuAuto() {
  MenuItems m;
  std::vector<const NpcTemplate*> seen;
  for (const std::shared_ptr<Npc>& npc : st().vNpc.snapshot()) {
    if (!npc || !npc->template_) continue;
    // Equal templates are found by address, so several characters of one template give one entry,
    // which carries the first of them in list order.
    const NpcTemplate* t = npc->template_.get();
    if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
    seen.push_back(t);
    m.add(t->name, 1100072, npc);
  }
  m.show();
}

void GameScr::visitNpc(const std::shared_ptr<Npc>& npc) {
  if (!npc) return;
  const NpcTemplate& t = need(npc->template_, "non-player character without a template");
  // Only the horizontal distance counts: at 22 pixels the menu is requested from where the
  // character stands, at 23 he is moved first. The teleport has to precede the request.
  if (std::abs(npc->cx - Char::gI().cx) >= kNpcReach) Char::teleportTo(npc->cx, npc->cy);
  Service::gI().openMenu(t.npcTemplateId);
}

void GameScr::pickRangePrompt() {
  numberPrompt("KC Nhặt", 1100085, std::to_string(Code::st().aPickUpRangeValue));
}

// The number is stored as typed, without a range check; anything below 1 makes doMenuAuto show the
// "Nhặt Full" caption.
void GameScr::setPickRange() {
  // A text that is no number keeps the distance; the dialog ends in every case.
  if (std::optional<int32_t> v = typedNumber()) Code::st().aPickUpRangeValue = *v;
  GameCanvas::endDlg();
}

void GameScr::frameDelayPrompt() {
  numberPrompt("Độ Trễ", 1100088, std::to_string(Code::st().aSPgameValue));
}

// A null key leaves that soft key empty, as the buy list does on the left. The lines are the
// window's own, so a later change to the source list shows only after reopening.
void GameScr::openTextList(const std::string& title, std::vector<std::string> lines,
                           std::shared_ptr<Command> leftKey, std::shared_ptr<Command> rightKey) {
  openTextPopup(&GameScrState::isPaintAlert);
  left = std::move(leftKey);
  center.reset();
  right = std::move(rightKey);
  textsTitle = title;
  texts = std::move(lines);
}

void GameScr::buyListWindow() {
  openTextList("Danh sách mua bán", Auto_Chat_Buy::getItemDisplayList().snapshot(), nullptr,
               std::make_shared<Command>(mResources::t().closePopupCaption, kCloseAlert));
}

void GameScr::sellListWindow() {
  openTextList("Danh sách bán", Auto_SellPro::buildPriceList().snapshot(),
               std::make_shared<Command>("Xóa hết", 11000793),
               std::make_shared<Command>(mResources::t().closePopupCaption, kCloseAlert));
}

void GameScr::botListWindow() {
  openTextList("Danh sách Bot VX", dsVXMM().snapshot(), std::make_shared<Command>("Xoá", 11000798),
               std::make_shared<Command>("Đóng", kCloseAlert));
}

MyVector<std::string> GameScr::dsVXMM() {
  MyVector<std::string> lines;
  const std::vector<std::string> accounts = Code::st().vBotVXMMs.snapshot();
  for (size_t i = 0; i < accounts.size(); ++i)
    lines.addElement(std::to_string(i) + ". " + accounts[i]);
  return lines;
}

// Undoes the numbering of dsVXMM: in "12. abc" the first ". " is at 2, so the name starts at 4.
// Searching for the first one keeps a name such as "a. b" whole. A row without the separator loses
// its first character, and an empty row stays empty.
std::string GameScr::rentedAccountOf(const std::string& line) {
  const size_t dot = line.find(". ");
  const std::string rest = dot != std::string::npos ? line.substr(dot + 2)
                           : line.empty()           ? std::string()
                                                    : line.substr(1);
  return trim(rest);
}

void GameScr::removeRentedBot() {
  const int row = st().indexRow;
  if (row < 0 || row >= static_cast<int>(texts.size())) return;
  CodeState& code = Code::st();
  const std::string account = rentedAccountOf(texts[static_cast<size_t>(row)]);
  // The account is looked up by name because the displayed row number may be out of date once the
  // live list has changed.
  const int i = List_ThueBot_VXMM::findIndexByAccount(account);
  // An account that is not listed is no removal: nothing changes, nothing is saved or shown.
  if (i < 0) return;
  // The second list may be shorter than the account list, so its entry is removed only if it
  // exists; the same index keeps the two aligned.
  if (i < code.vGiayDatVX.size()) code.vGiayDatVX.removeElementAt(i);
  code.vBotVXMMs.removeElementAt(i);
  // Closing clears texts; account is a separate copy and can still be used in the bubble below.
  // Saving comes after both removals so that it sees the shortened lists.
  closeAlert();
  List_ThueBot_VXMM::saveAccountAndSeconds();
  ChatPopup::addChatPopup("Xoá nhân vật: " + account + " khỏi ds", kBubbleMs, Char::gIPtr());
}

void GameScr::flipGlobalNotice() {
  bool& block = ChatManager::st().blockGlobalChat;
  block = !block;
}

}  // namespace qel
