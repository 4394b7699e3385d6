// Spending potential and skill points: the Plus / Plus more menus, the amount and friend-name
// inputs, the typed amount's checks and the one-point spends.
#include <memory>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

constexpr int kNumbers = 1;  // the amount field's input type
// The widths the amounts travel in: a skill amount as one signed byte, a potential one as 16 bits.
constexpr int kMostSkill = 127, kMostPotential = 32767;

void showMenu(std::initializer_list<std::pair<const std::string*, int>> items) {
  auto list = std::make_shared<CommandList>();
  for (const auto& [caption, id] : items) list->addElement(std::make_shared<Command>(*caption, id));
  need(GameCanvas::st().menu, "slot without a menu").show(list);
}

void askAmount(const std::shared_ptr<Command>& ok) {
  need(GameCanvas::st().inputDlg, "no input dialog")
      .show(mResources::t().pointsPrompt, ok, kNumbers);
}

bool onPointRow() {
  const int row = GameScr::st().indexTitle;
  return row >= 1 && row <= 4;
}

// The attribute of the focused potential row, none off the four rows.
std::optional<int> focusedAttribute() {
  if (!onPointRow()) return std::nullopt;
  return GameScr::st().indexTitle - 1;
}

int focusedTemplateId() {
  const NClass& c = need(Char::gI().nClass, "own character without a class");
  return need(at(c.skillTemplates, GameScr::st().indexSelect), "no skill template there").id;
}

bool blank(const std::string& text) {
  for (unsigned char ch : text)
    if (ch > ' ') return false;
  return true;
}

// The typed amount once it passes the checks against the unspent points and the wire width;
// none when the dialog was closed or a message shown instead.
std::optional<int> typedAmount(int points, int most) {
  const TextTable& t = mResources::t();
  const InputDlg& dlg = need(GameCanvas::st().inputDlg, "no input dialog");
  const std::string text = need(dlg.tfInput, "no input field").text;
  if (blank(text)) {
    GameCanvas::startOKDlg(t.pointsMissingNotice);
    return std::nullopt;
  }
  int amount = 0;
  try {
    amount = parseInt(text);
  } catch (const GameError&) {
    GameCanvas::endDlg();
    return std::nullopt;
  }
  if (amount < 1) {
    GameCanvas::endDlg();
    return std::nullopt;
  }
  if (points <= 0 || amount > points) {
    GameCanvas::startOKDlg(t.pointsShortNotice);
    return std::nullopt;
  }
  if (amount > most) {
    GameCanvas::startOKDlg(t.invalidValueNotice);
    return std::nullopt;
  }
  return amount;
}

void spendTypedPotential() {
  const std::optional<int> amount = typedAmount(Char::gI().pPoint, kMostPotential);
  if (!amount) return;
  if (const std::optional<int> stat = focusedAttribute()) Service::gI().upPotential(*stat, *amount);
  GameCanvas::endDlg();
}

void spendTypedSkill() {
  const std::optional<int> amount = typedAmount(Char::gI().sPoint, kMostSkill);
  if (!amount) return;
  Service::gI().upSkill(focusedTemplateId(), *amount);
  GameCanvas::endDlg();
}

}  // namespace

void GameScr::potentialAmountPrompt() {
  if (onPointRow() || GameCanvas::st().isTouch) askAmount(cmdAddPotential);
}

void GameScr::skillAmountPrompt() {
  if (onPointRow()) askAmount(cmdAddSkill);
}

void GameScr::addFriendPrompt() {
  if (!st().isPaintFriend) return;
  need(GameCanvas::st().inputDlg, "no input dialog")
      .show(mResources::t().addFriendPrompt, cmdAddFriend, TField::kAnyText);
}

void GameScr::biJuuPointMenu() {
  const TextTable& t = mResources::t();
  showMenu({{&t.plusCaption, 5041}, {&t.plusManyCaption, 5042}});
}

void GameScr::biJuuSkillMenu() {
  const TextTable& t = mResources::t();
  showMenu({{&t.plusCaption, 5051}, {&t.plusManyCaption, 5052}});
}

void GameScr::potentialMenu() {
  const TextTable& t = mResources::t();
  showMenu({{&t.plusCaption, 110841}, {&t.plusManyCaption, 110842}});
}

void GameScr::biJuuPointAmountPrompt() {
  if (onPointRow() || GameCanvas::st().isTouch) askAmount(cmdAddBiJuuPoint);
}

void GameScr::biJuuSkillAmountPrompt() {
  if (onPointRow()) askAmount(cmdAddBiJuuSkill);
}

void GameScr::addTypedPotential() {
  spendTypedPotential();
}

void GameScr::addTypedBiJuuPoint() {
  spendTypedPotential();
}

void GameScr::addTypedSkill() {
  spendTypedSkill();
}

void GameScr::addTypedBiJuuSkill() {
  spendTypedSkill();
}

void GameScr::upOnePotential() {
  if (const std::optional<int> stat = focusedAttribute()) Service::gI().upPotential(*stat, 1);
  setLCR();
}

void GameScr::upOneSkill() {
  Service::gI().upSkill(focusedTemplateId(), 1);
  setLCR();
}

}  // namespace qel
