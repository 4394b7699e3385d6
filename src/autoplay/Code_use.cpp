// The item use and point spending of the worker's pass.
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

// Uses bag items, spends skill and potential points and asks for item details on behalf of the
// character. The steps do not call one another: they read the current values from Char, return
// early when nothing is due, and otherwise send a request. Times of the last use are kept between
// calls, so a step that runs on every pass still leaves a gap between its requests.
constexpr int kBubbleFrames = 100;

// A short bubble over the own character.
void bubble(const std::string& text) {
  ChatPopup::addChatPopup(text, kBubbleFrames, Char::gIPtr());
}

// The product is taken in 64 bits so a large max cannot overflow, and the division drops the
// fraction. With max 250 and percent 33 the limit is 82: a value of 81 is below it, 82 is not.
bool belowShare(int value, int max, int percent) {
  return static_cast<int64_t>(value) < static_cast<int64_t>(max) * percent / 100;
}

bool isQuestChain() {
  return dynamic_cast<const Auto_AS_20*>(Code::st().auto_.get()) != nullptr;
}

const std::string& statName(int stat) {
  return mResources::t().NAMEPOTENTIAL.at(static_cast<size_t>(stat));
}

}  // namespace

void Code::bellicosityItem() {
  const CodeState& code = st();
  Char& me = Char::gI();
  if (code.cPK < 1 || me.cPk < code.cPK) return;
  const int64_t now = Clock::now();
  if (now - lastUseHlctTime < 1200 || !Char::hasItem(257)) return;
  // Stamped before the index is looked up, so a failed lookup also waits out the 1200 ms.
  lastUseHlctTime = now;
  const int index = Char::findItemIndexById(257);
  if (index >= 0) GameScr::useBagItem(index);
}

void Code::potions() {
  Char& me = Char::gI();
  if (me.statusMe == 5 || me.statusMe == 14 || me.cHP < 1) return;
  CodeState& code = st();
  const CharState& set = Char::st();
  const int64_t now = Clock::now();
  if (set.isAMP && now - code.lastMpPotionTime >= 501 &&
      belowShare(me.cMP, me.cMaxMP, set.aMpValue)) {
    me.useBagItemOfType(ItemTemplate::kMpPotion);
    code.lastMpPotionTime = now;
  }
  if (set.isAHP && now - me.lastUseHP >= 2001 && belowShare(me.cHP, me.cMaxHP, set.aHpValue)) {
    const int64_t nowSec = now / 1000;
    // An effect 21 with two or more seconds left holds the potion back. Start and length count in
    // seconds: started at 1000 for 10, it blocks at 1008 but not at 1009. Returning here leaves
    // lastUseHP alone, so the next call checks again.
    for (const auto& e : me.vEff.snapshot())
      if (e && e->template_ && e->template_->id == 21 &&
          static_cast<int64_t>(e->timeStart) + e->timeLenght - nowSec >= 2)
        return;
    me.useBagItemOfType(ItemTemplate::kHpPotion);
    me.lastUseHP = now;
  }
}

void Code::points() {
  CodeState& code = st();
  Char& me = Char::gI();
  const CharState& set = Char::st();
  const bool chain = isQuestChain();
  const int64_t now = Clock::now();
  if (me.sPoint >= 1 && (set.isACongKN || chain)) {
    std::shared_ptr<Skill> skill = Auto::st().skill;
    std::shared_ptr<SkillTemplate> t = Skill::templateOf(skill);
    if (skill && !t) throw GameError("the attack skill has no template");
    if (t && skill->point < t->maxPoint) {
      int n = 0;
      // Counts how many points can go in at once, stopping at the first record above the
      // character's level. With point 3, five points to spend and records 4 and 5 within reach but
      // 6 not, n is 2.
      for (int i = skill->point + 1; i <= t->maxPoint && n < me.sPoint; ++i) {
        if (i >= static_cast<int>(t->skills.size())) break;  // a short record list ends the count
        const auto& record = t->skills[static_cast<size_t>(i)];
        if (!record || record->level > me.clevel) break;
        ++n;
      }
      // sPoint is not lowered here, so the same request would go out on each pass until the
      // character's values change. A different skill, count or sPoint lifts the hold early.
      const bool repeat = code.lastUpSkillId == t->id && code.lastUpSkillPoints == n &&
                          code.lastUpSkillSPoint == me.sPoint &&
                          now - code.lastUpSkillTime < kUpSkillAgainMs;
      if (n >= 1 && !repeat) {
        bubble("Cộng skill " + t->name + " " + std::to_string(n) + " điểm");
        Service::gI().upSkill(t->id, n);
        code.lastUpSkillId = t->id;
        code.lastUpSkillPoints = n;
        code.lastUpSkillSPoint = me.sPoint;
        code.lastUpSkillTime = now;
      }
    }
  }
  if (me.pPoint >= 1 && (set.isACongTN || chain)) {
    const int cls = me.nClass ? me.nClass->classId : 0;
    const int stat = (cls == 2 || cls == 4 || cls == 6) ? 3 : 0;
    const int points = me.pPoint;
    // From 100 points up, exactly 100 are spent per call, split 60 and 40; with 250, the other 150
    // wait for later calls.
    if (points < 100) {
      bubble("Cộng tiềm năng " + statName(stat) + " " + std::to_string(points) + " điểm");
      LockGame::ask(Gate::potential, [&] { Service::gI().upPotential(stat, points); });
    } else {
      bubble("Cộng tiềm năng " + statName(stat) + " 60 điểm, " + statName(2) + " 40 điểm");
      LockGame::ask(Gate::potential, [&] {
        Service::gI().upPotential(2, 40);
        Service::gI().upPotential(stat, 60);
      });
    }
  }
}

void Code::itemDetails() {
  GameScr& scr = GameScr::gI();
  const GameScrState& s = GameScr::st();
  if (!s.isPaintInfoMe) return;
  const ItemArray* places = nullptr;
  size_t count = 0;
  if (s.indexMenu == 4) {
    places = &Char::gI().arrItemBody;
    count = 16;
  } else if (s.indexMenu == 5) {
    places = &Char::gI().arrItemMounts;
    count = 5;
  } else {
    return;
  }
  // Copied: a request may not change what the walk reads.
  const ItemArray items = *places;
  for (size_t i = 0; i < count && i < items.size(); ++i) {
    const std::shared_ptr<Item>& item = items[i];
    if (item) scr.askItemDetails(item, item->typeUI, item->indexUI, !item->options);
  }
}

void Code::itemUse() {
  CodeState& code = st();
  const int64_t now = Clock::now();
  if (now - code.lastItemCheckTime < 2001) return;
  auto& list = code.vItemUse;
  const auto effects = Char::gI().vEff.snapshot();
  // k moves on only when the entry stays, since a removal shifts the next entry into its place.
  for (int k = 0; k < list.size();) {
    const int id = list.elementAt(k);
    std::shared_ptr<ItemTemplate> t = ItemTemplates::get(static_cast<int16_t>(id));
    if (!t) {  // not in the table: skipped
      ++k;
      continue;
    }
    if (!Char::hasItem(id)) {
      list.removeElementAt(k);
      continue;
    }
    bool running = false;
    // An effect is matched to the item by icon, and a running one keeps the item from being used
    // again.
    for (const auto& e : effects)
      running = running || (e && e->template_ && e->template_->iconId == t->iconID);
    if (running) {
      ++k;
      continue;
    }
    const int index = Char::findItemIndexById(id);
    if (index < 0) {
      list.removeElementAt(k);
      continue;
    }
    GameScr::useBagItem(index);
    ++k;
  }
  code.lastItemCheckTime = Clock::now();
}

}  // namespace qel
