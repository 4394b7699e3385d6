// The own character's level from its experience, the order of its fight skills and the skill
// shortcuts: three key slots and six on-screen slots (slot 5 the costume skill), stored on the
// server as one template id per slot.
#include <algorithm>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "screen/GameScrData.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTableSwap.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

// Keeps the shortcut slots in step with the server's records. The requests ask for three records
// by key; the handlers turn the bytes of an answer into slots or the selected skill by matching
// template ids against the fight skills, so those skills must be loaded before an answer is
// handled. An empty answer means that no record exists, and the first fight skills are used
// instead. Slot changes go back as a complete record, not as single slots.
void askShortcuts() {
  Service& s = Service::gI();
  for (const char* key : {"KSkill", "OSkill", "CSkill"}) s.loadRMS(key);
}

// The skill holds its template weakly, so a skill whose template is gone gives 0, as does a null
// skill. Where an empty slot must be told apart, the pointer has to be tested first.
int templateId(const std::shared_ptr<Skill>& skill) {
  std::shared_ptr<SkillTemplate> t = skill ? skill->template_.lock() : nullptr;
  return t ? t->id : 0;
}

template <size_t N>
void save(const char* key, const std::array<std::shared_ptr<Skill>, N>& slots) {
  Bytes data(N);
  // One signed byte per slot, -1 for an empty one. An id must lie within 0 to 127 to match again
  // in fill.
  for (size_t i = 0; i < N; ++i)
    data[i] = static_cast<int8_t>(slots[i] ? templateId(slots[i]) : -1);
  Service::gI().saveRms(key, data, Char::gI().isHuman ? 0 : 1);
}

// Fills the slots from the record's template ids, or from the first fight skills when there
// is no record; true when the slots were filled by default.
template <size_t N>
bool fill(std::array<std::shared_ptr<Skill>, N>& slots, const Bytes& data) {
  slots = {};
  std::vector<std::shared_ptr<Skill>> fight = Char::gI().vSkillFight.snapshot();
  if (data.empty()) {
    for (size_t i = 0; i < N && i < fight.size(); ++i) slots[i] = fight[i];
    return true;
  }
  for (size_t i = 0; i < N && i < data.size(); ++i) {
    // A recorded id that no fight skill has leaves its slot empty, and so does a record shorter
    // than the slots.
    for (const auto& skill : fight) {
      if (skill && templateId(skill) == data[i]) {
        slots[i] = skill;
        break;
      }
    }
  }
  return false;
}

template <size_t N>
bool putInFirstEmpty(std::array<std::shared_ptr<Skill>, N>& slots,
                     const std::shared_ptr<Skill>& skill) {
  for (auto& slot : slots) {
    if (!slot) {
      slot = skill;
      return true;
    }
  }
  return false;
}

}  // namespace

// Spends the experience on the table's steps: with steps of 100 and 200, 250 gives level 1 and a
// rest of 150, and exactly 100 gives level 1 and 0. The rest is stored in either case, the level
// just on request.
void GameScr::setLevel_Exp(int64_t exp, bool setLevel) {
  int level = 0;
  for (int64_t need : st().exps) {
    if (exp < need) break;
    exp -= need;
    ++level;
  }
  Char& me = Char::gI();
  if (setLevel) me.clevel = level;
  me.cExpR = exp;
}

void GameScr::sortFightSkills() {
  auto& list = Char::gI().vSkillFight;
  std::vector<std::shared_ptr<Skill>> skills = list.snapshot();
  // The sort works on a copy, so the list is locked no longer than the size test and the writing
  // back take. Skills with equal ids keep their order.
  std::stable_sort(skills.begin(), skills.end(),
                   [](const auto& a, const auto& b) { return templateId(a) < templateId(b); });
  auto lock = list.lock();
  if (list.size() != static_cast<int>(skills.size())) return;  // changed meanwhile: left as is
  for (size_t i = 0; i < skills.size(); ++i) list.setElementAt(skills[i], static_cast<int>(i));
}

void GameScr::loadSkillShortcut() {
  askShortcuts();
}

void GameScr::loadSkillShortcutNhanban() {
  askShortcuts();
}

void GameScr::takeOverSkillShortcuts(const SkillTableSwap& swap) {
  GameScrState& s = st();
  // Template links are weak: a slot left on the old table would be saved as id 0 once that table
  // is freed.
  for (auto& slot : s.keySkill) swap.rebind(slot);
  for (auto& slot : s.onScreenSkill) swap.rebind(slot);
}

void GameScr::saveKeySkillToRMS() {
  save("KSkill", st().keySkill);
}

void GameScr::saveOnScreenSkillToRMS() {
  save("OSkill", st().onScreenSkill);
}

void GameScr::onKSkill(const Bytes& data) {
  // A default filling is saved at once, so that the server has a record from then on.
  if (fill(st().keySkill, data)) saveKeySkillToRMS();
}

void GameScr::onOSkill(const Bytes& data) {
  auto& slots = st().onScreenSkill;
  if (fill(slots, data)) saveOnScreenSkillToRMS();
  // Set after fill, which empties and rewrites this slot too.
  slots[5] = Char::gI().skillCaiTrang;
}

void GameScr::onCSkill(const Bytes& data) {
  Char& me = Char::gI();
  std::vector<std::shared_ptr<Skill>> fight = me.vSkillFight.snapshot();
  if (data.empty()) {
    if (!fight.empty()) me.myskill = fight.front();
  } else {
    // Without a match the current skill stays, and the request at the end selects it again.
    for (const auto& skill : fight) {
      if (skill && templateId(skill) == data[0]) {
        me.myskill = skill;
        me.lastNormalSkill = skill;
        break;
      }
    }
  }
  if (me.myskill) Service::gI().selectSkill(templateId(me.myskill));
}

void GameScr::addSkillShortcut(const std::shared_ptr<Skill>& skill) {
  std::shared_ptr<SkillTemplate> t = skill ? skill->template_.lock() : nullptr;
  if (!t || t->type == SkillTemplate::kPassive) return;
  GameScrState& s = st();
  putInFirstEmpty(s.onScreenSkill, skill);
  putInFirstEmpty(s.keySkill, skill);
  Char& me = Char::gI();
  // A skill already selected is kept; the new one is taken when there is none.
  if (!me.myskill) {
    me.myskill = skill;
    // The level-20 quest chain attacks with the first skill it gets.
    if (std::dynamic_pointer_cast<Auto_AS_20>(Code::st().auto_)) {
      AutoState& a = Auto::st();
      a.skill = skill;
      a.skillTemplateId = t->id;
    }
  }
  saveKeySkillToRMS();
  saveOnScreenSkillToRMS();
}

}  // namespace qel
