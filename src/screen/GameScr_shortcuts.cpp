// The skill shortcut menus (key and on-screen cells) and the storing of a chosen cell.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

// Builds menus whose commands each carry a skill and a slot, and writes a chosen pair into the
// shared slot arrays. Both menus first look up the own character's skill for the given template,
// so the slots hold that skill and not the template. setSkillShortcut stores the skill and then
// saves the whole array the slot belongs to.
constexpr int kKeyCell = 11121, kScreenCell = 11120;
// Slots 0 to 4. Slot 5 is set by onOSkill to the costume skill and is not offered here.
constexpr int kScreenCellsOffered = 5;

std::shared_ptr<Command> cell(const std::string& caption, int id,
                              const std::shared_ptr<Skill>& skill, int slot) {
  // The slot travels as decimal text, which setSkillShortcut parses back.
  return std::make_shared<Command>(caption, id, SkillShortcut{skill, std::to_string(slot)});
}

void show(const std::shared_ptr<CommandList>& items) {
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

}  // namespace

void GameScr::doSetKeySkill(const std::shared_ptr<SkillTemplate>& skill) {
  const std::shared_ptr<Skill> own = Char::gI().getSkill(skill);
  const TextTable& t = mResources::t();
  const TextList& labels = TField::st().isQwerty ? t.KEY_QWERTY : t.KEY_T9;
  auto items = std::make_shared<CommandList>();
  for (int slot = 0; slot < static_cast<int>(st().keySkill.size()); ++slot)
    items->addElement(cell(at(labels, slot), kKeyCell, own, slot));
  show(items);
}

void GameScr::doSetOnScreenSkill(const std::shared_ptr<SkillTemplate>& skill) {
  const std::shared_ptr<Skill> own = Char::gI().getSkill(skill);
  const TextTable& t = mResources::t();
  auto items = std::make_shared<CommandList>();
  for (int slot = 0; slot < kScreenCellsOffered; ++slot) {
    items->addElement(
        cell(t.screenCellPrefix + " " + std::to_string(slot + 1), kScreenCell, own, slot));
    // Stops after the first empty cell, so that this menu opens no gap: with two cells taken, the
    // captions end in 1, 2 and 3.
    if (!st().onScreenSkill[static_cast<size_t>(slot)]) break;
  }
  show(items);
}

void GameScr::setSkillShortcut(bool onScreen, const std::any& p) {
  const SkillShortcut& a = argAs<SkillShortcut>(p, "a skill shortcut");
  const int slot = parseInt(a.slot);
  // The slot changes before the save, because the save sends the array as it stands.
  if (onScreen) {
    at(st().onScreenSkill, slot) = a.skill;
    saveOnScreenSkillToRMS();
  } else {
    at(st().keySkill, slot) = a.skill;
    saveKeySkillToRMS();
  }
}

}  // namespace qel
