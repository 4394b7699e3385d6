// Acting on the own character's focus (strike or walk, talk, pick up, the player menu), the
// attack and candy-store checks, skill use, the revive request and the quick potions.
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "screen/GameScr_input_kit.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/MovePoint.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Places.h"
#include "world/ServerEffect.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kCandyMenuAction = 151301;
constexpr int kMountEffect = 60;
constexpr int kReviveSkillPaint = 49;
constexpr int64_t kPotionPaceMs = 500;
constexpr int64_t kRevivePaceMs = 500;

// A skill that is null or has no template counts as passive, so comparisons with kSelfBuff or
// kRevive fail for it and callers need no null check of their own.
int typeOf(const std::shared_ptr<Skill>& skill) {
  auto t = Skill::templateOf(skill);
  return t ? t->type : SkillTemplate::kPassive;
}

// Monster template number of a monster, -1 when its templateId lies outside the table.
int mobTemplateNumber(const Mob& mob) {
  auto t = mob.mobTemplate();
  return t ? t->mobTemplateId : -1;
}

// The own side's structures of an event, never attacked.
bool ownStructure(int templateId, int pk) {
  switch (pk) {
    case 4: return templateId == 97 || templateId == 98 || templateId == 200;
    case 5: return templateId == 96 || templateId == 99 || templateId == 199;
    case 6: return templateId == 198;
    default: return false;
  }
}

bool deadOrDying(const Char& c) {
  return c.statusMe == 14 || c.statusMe == 5;
}

// A character without a class counts as class 0 and so as not ranged. The answer decides in
// Act::reach whether a target's height matters and where the walk ends.
bool ranged(const Char& c) {
  const int cls = c.nClass ? c.nClass->classId : 0;
  return cls == 2 || cls == 4 || cls == 6;
}

// An equal x gives -1. Act::talk turns the other side to 1 in that case, so the two still face
// opposite ways when they share an x.
void faceTowards(Char& me, int x) {
  me.cdir = x > me.cx ? 1 : -1;
}

void showOneCommand(const std::string& caption, int action) {
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(caption, action));
  GameCanvas::st().menu->show(items);
}

void playEffectOnMe(int id) {
  ServerEffect::playOn(id, Char::st().myChar, 1);
}

// The busy box of a request to a non-player character.
void showWaitBox() {
  InfoDlg::showBusy(mResources::t().PLEASEWAIT);
}

// The revive animation, standing on a standing surface, else in the air; none without its
// drawing table entry.
void reviveAnimation() {
  std::shared_ptr<SkillPaint> sp = GameScr::sksAt(kReviveSkillPaint);
  if (!sp) return;
  Char& me = Char::gI();
  const auto& map = TileMap::st();
  bool standing = false;
  // Negative positions are refused before the division, because integer division rounds toward
  // zero and would place them in row or column 0.
  if (map.size != 0 && map.types && me.cx >= 0 && me.cy >= 0) {
    // Row times map width plus column, widened to 64 bits before multiplying. With size 24, tmw
    // 100, cx 50 and cy 100 this is row 4, column 2, index 402.
    const int64_t index = static_cast<int64_t>(me.cy / map.size) * map.tmw + me.cx / map.size;
    standing = index >= 0 && index < static_cast<int64_t>(map.types->size()) &&
               ((*map.types)[static_cast<size_t>(index)] & 2) != 0;
  }
  me.castSkill(sp, standing ? 0 : 1);
}

// One potion kind: paced, then the first usable one; else the level notice or the out notice.
void drinkPotion(int type, std::optional<int64_t>& last, const std::string& outText) {
  const int64_t now = Clock::now();
  // The time is stored only after a potion was really used, so a failed try delays nothing. With a
  // last use at 1000, a call at 1499 is ignored and one at 1500 goes through.
  if (last && now - *last < kPotionPaceMs) return;
  Char& me = Char::gI();
  if (me.useBagItemOfType(type)) {
    last = now;
    return;
  }
  // Nothing could be used by now, so a potion of this type still in the bag means it was refused,
  // which calls for the level notice instead of the out notice.
  for (const auto& item : me.arrItemBag) {
    if (item && item->template_ && item->template_->type == type) {
      InfoMe::addNotice(mResources::t().levelTooLowToUseNotice);
      return;
    }
  }
  if (GameScr::st().auto_ != 1) InfoMe::addNotice(outText);
}

// One act on the focus, the focus read once at its start.
class Act {
 public:
  // The initialisers read me_, so me_ must stay declared before the focus members. The shared
  // pointers keep the targets alive and unchanged for the whole act, even if the character's focus
  // moves on meanwhile.
  Act(GameScr& scr, bool act)
      : scr_(scr),
        act_(act),
        me_(Char::gI()),
        mob_(me_.mobFocus),
        npc_(me_.npcFocus),
        player_(me_.charFocus),
        item_(me_.itemFocus),
        skill_(me_.myskill) {}

  void run() {
    if (me_.statusMe == 14 || InfoDlg::st().isLock || Char::st().isLockKey || me_.attackRecent)
      return stop();
    if (mob_ && ownStructure(mob_->templateId, me_.cTypePk)) return stop();
    // A self-buff needs no target, so it is handled before the focus is looked at and before the
    // skillPaint check below. With an npc in focus it falls through to the normal order: monster,
    // npc, player, item.
    if (skill_ && typeOf(skill_) == SkillTemplate::kSelfBuff && !npc_) {
      if (!GameScr::canAttack()) return stop();
      return useSkill();
    }
    if (me_.skillPaint) return stop();
    if (player_ && player_->untargetable) return stop();
    if (mob_) return monster();
    if (npc_) return talk();
    if (player_) return player();
    if (item_) return pickUp();
    stop();
  }

 private:
  // The closing step: the plain fire key remembers the current skill as the normal one.
  void stop() {
    // Complements revertSkillAfterUse, which useSkill sets from act_. Paths that leave run()
    // should end here; the exceptions are the candy commands, which only open a menu.
    if (!act_) me_.lastNormalSkill = me_.myskill;
  }

  // The move point keeps the character's own cy, so only x changes. Nothing is queued for the
  // arrival: a later act measures the distance again and then strikes, talks or picks up.
  void walkTo(int x) {
    me_.currentMovePoint = std::make_shared<MovePoint>(x, me_.cy);
    input::clearInput();
    stop();
  }

  void monster() {
    if (!skill_) return stop();
    if (!input::hasWeapon(me_)) {
      InfoMe::addNotice(mResources::t().wrongWeaponNotice);
      return stop();
    }
    if (mob_->status == 1 || mob_->status == 0) return stop();
    if (typeOf(skill_) == SkillTemplate::kRevive) return stop();
    if (!GameScr::canAttack()) return stop();
    faceTowards(me_, mob_->x);
    me_.cvx = 0;
    // A monster gets 10 units of slack before it counts as too low: with cy 100, y 110 is still
    // level and y 111 is not. For players, in player(), a difference of 1 is enough.
    reach(mob_->x, mob_->y, mob_->dir, mob_->y - 10 > me_.cy);
  }

  void player() {
    faceTowards(me_, player_->cx);
    const int64_t dx = std::llabs(static_cast<int64_t>(me_.cx) - player_->cx);
    const int64_t dy = std::llabs(static_cast<int64_t>(me_.cy) - player_->cy);
    if (me_.canAttack(player_)) {
      if (!skill_) return stop();
      if (!input::hasWeapon(me_)) {
        InfoMe::addNotice(mResources::t().wrongWeaponNotice);
        return stop();
      }
      if (!GameScr::canAttack()) return stop();
      faceTowards(me_, player_->cx);
      me_.cvx = 0;
      return reach(player_->cx, player_->cy, player_->cdir, me_.cy < player_->cy);
    }
    // The menu needs dx up to 59, dy up to 39 and a charID that is not negative; otherwise the
    // character walks to the player instead.
    if (dx < 60 && dy < 40 && player_->charID >= 0) {
      GameCanvas::st().keyHold.fill(false);
      return playerMenu();
    }
    walkTo(player_->cx);
  }

  // Needs a non-null skill_, which both callers check first. Ranged classes test only the skill's
  // dx and dy, while the others must also not stand above the target.
  void reach(int x, int y, int facing, bool tooLow) {
    const int64_t dx = std::llabs(static_cast<int64_t>(me_.cx) - x);
    const int64_t dy = std::llabs(static_cast<int64_t>(me_.cy) - y);
    const bool within = dx <= skill_->dx && dy <= skill_->dy;
    if (ranged(me_)) {
      if (within) return strike();
      return walkTo(x);
    }
    auto t = Skill::templateOf(skill_);
    // These three skills ignore the too-low rule, yet the target must still lie within the skill's
    // dx and dy.
    const bool anyHeight = t && (t->id == 24 || t->id == 40 || t->id == 42);
    if (within && (anyHeight || !tooLow)) return strike();
    // Aims 12 units to the side the target faces, not at the target itself: a target at x 200 with
    // facing -1 gives 188.
    walkTo(x + 12 * facing);
  }

  void strike() {
    input::clearInput();
    me_.cvx = 0;
    useSkill();
  }

  void useSkill() {
    const TextTable& t = mResources::t();
    // Both candy cases come before the cast, so a focused store or candy monster opens a one-entry
    // menu and no skill is spent on it.
    if (GameScr::isFocusCandyStore()) return showOneCommand(t.storeCandyCaption, kCandyMenuAction);
    if (mob_ && mobTemplateNumber(*mob_) == 144 && TileMap::st().mapID == kCandyMap)
      return showOneCommand(t.giveCandyCaption, kCandyMenuAction);
    auto tmpl = Skill::templateOf(me_.myskill);
    std::shared_ptr<SkillPaint> sp = tmpl ? GameScr::sksAt(tmpl->id) : nullptr;
    // Without a drawing entry for the skill there is no cast, and the mount stays out as well.
    if (!sp) return stop();
    me_.castSkill(sp, 0);
    me_.revertSkillAfterUse = act_;
    putMountAway();
    stop();
  }

  // The wolf is handled on its own, but the other two kinds share isMotoBehind: once the first
  // sets it, the second is skipped, so at most one of them is put away per call.
  void putMountAway() {
    if (me_.isWolf) {
      me_.isWolf = false;
      me_.timeSummon = Clock::now();
      // The wolf is dismissed and its time stamped at any vitaWolf; only the effect depends on
      // reaching 500.
      if (me_.vitaWolf >= 500) playEffectOnMe(kMountEffect);
    }
    if (me_.isHaveMoto() && !me_.isMotoBehind) {
      me_.isMoto = false;
      me_.isMotoBehind = true;
      playEffectOnMe(kMountEffect);
    }
    if (me_.isHaveNewMount() && !me_.isMotoBehind) {
      me_.isNewMount = false;
      me_.isMotoBehind = true;
      playEffectOnMe(kMountEffect);
    }
  }

  void talk() {
    faceTowards(me_, npc_->cx);
    npc_->cdir = npc_->cx <= me_.cx ? 1 : -1;
    const int64_t dx = std::llabs(static_cast<int64_t>(me_.cx) - npc_->cx);
    const int64_t dy = std::llabs(static_cast<int64_t>(me_.cy) - npc_->cy);
    if (dx >= 60 || dy >= 40) return walkTo(npc_->cx);
    input::clearInput();
    if (npc_->template_) {
      const int id = npc_->template_->npcTemplateId;
      // Template 13 asks for the zone list directly, while other npcs are asked for their menu by
      // template id. An npc without a template sends no request and shows no wait box.
      if (id == 13) {
        showWaitBox();
        Service::gI().openUIZone();
      } else {
        Service::gI().openMenu(id);
        showWaitBox();
      }
    }
    stop();
  }

  void pickUp() {
    if (me_.statusMe != 1) return stop();
    faceTowards(me_, item_->x);
    const int64_t dx = std::llabs(static_cast<int64_t>(me_.cx) - item_->x);
    const int64_t dy = std::llabs(static_cast<int64_t>(me_.cy) - item_->y);
    // A non-zero auto_ widens the reach from 35 by 34 to 48 by 48. An item 40 away on both axes is
    // then picked up at once, where otherwise the character walks first.
    const bool near = (dx < 36 && dy < 35) || (GameScr::st().auto_ != 0 && dx < 49 && dy < 49);
    if (!near) return walkTo(item_->x);
    input::clearInput();
    Service::gI().pickItem(item_->itemMapID);
    stop();
  }

  void playerMenu() {
    const bool down = deadOrDying(*player_);
    // On maps of type 1 the menu opens only for a player who is down.
    if (!down && TileMap::st().typeMap == 1) return stop();
    // The act of a skill key (or a bar button) changes the skill, it opens no menu.
    if (scr_.skillKeyUsed) {
      // The flag is used up here, so the next act on the same player can open the menu.
      scr_.skillKeyUsed = false;
      return stop();
    }
    const TextTable& t = mResources::t();
    auto items = std::make_shared<CommandList>();
    auto add = [&](size_t text, int action, std::any arg = {}) {
      // A text missing from the table leaves an empty caption, but the entry and its action stay
      // in the menu.
      const std::string caption =
          text < t.charMenuTexts.size() ? t.charMenuTexts[text] : std::string();
      items->addElement(std::make_shared<Command>(caption, action, std::move(arg)));
    };
    auto elder = [](int rank) { return rank == 4 || rank == 3 || rank == 2; };
    add(6, 110397);
    add(4, 110391);
    if (elder(me_.ctypeClan) && player_->cClanName.empty()) add(8, 110398);
    if (elder(player_->ctypeClan) && me_.cClanName.empty()) add(9, 110399);
    add(7, 12004, player_->cName);
    if (me_.nClass && me_.nClass->classId == 6) {
      const std::string head = t.charMenuTexts.size() > 11 ? t.charMenuTexts[11] : std::string();
      // The caption names the state the entry switches to, so it shows the off word while
      // isAResuscitate is set.
      items->addElement(std::make_shared<Command>(
          head + ": " + (Char::st().isAResuscitate ? t.offWord : t.onWord), 1103991));
    }
    if (down) {
      if (typeOf(me_.myskill) == SkillTemplate::kRevive) add(5, 110395);
    } else {
      add(0, 110392);
      add(1, 110393);
      add(2, 110394);
    }
    add(3, 110396);
    auto& menu = *GameCanvas::st().menu;
    menu.show(items);
    menu.guardOpeningPress();
    scr_.skillKeyUsed = false;
    stop();
  }

  GameScr& scr_;
  const bool act_;
  Char& me_;
  const std::shared_ptr<Mob> mob_;
  const std::shared_ptr<Npc> npc_;
  const std::shared_ptr<Char> player_;
  const std::shared_ptr<ItemMap> item_;
  const std::shared_ptr<Skill> skill_;
};

}  // namespace

namespace input {

// The weapon sits in body slot 1, so the size is tested before that slot is read.
bool hasWeapon(const Char& c) {
  return c.arrItemBody.size() >= 2 && c.arrItemBody[1];
}

void clearInput() {
  auto& c = GameCanvas::st();
  c.keyHold.fill(false);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

}  // namespace input

void GameScr::actOnFocus(bool act) {
  Act(*this, act).run();
}

// Not a silent test: each failure shows its own message, so call it once per act. Mana is checked
// first, and a null skill passes that check and ends in the no-skill dialog.
bool GameScr::canAttack() {
  Char& me = Char::gI();
  const TextTable& t = mResources::t();
  const std::shared_ptr<Skill> skill = me.myskill;
  if (skill && me.cMP < skill->manaUse) {
    InfoMe::addNotice(t.notEnoughMpNotice);
    return false;
  }
  auto tmpl = Skill::templateOf(skill);
  // Points count only for skills that can have them: with maxPoint 0 a skill at point 0 is
  // accepted, with maxPoint 1 or more it is refused.
  if (!skill || (tmpl && tmpl->maxPoint >= 1 && skill->point == 0)) {
    GameCanvas::startOKDlg(t.noSkillNotice);
    return false;
  }
  if (!input::hasWeapon(me)) {
    GameCanvas::startOKDlg(t.noWeaponNotice);
    return false;
  }
  return true;
}

bool GameScr::isFocusCandyStore() {
  Char& me = Char::gI();
  const std::shared_ptr<Mob> mob = me.mobFocus;
  if (!mob) return false;
  const int t = mobTemplateNumber(*mob);
  const int k = me.cTypePk;
  return (t == 142 && k == 4) || (t == 143 && (k == 5 || k == 6));
}

void GameScr::useSkill(const std::shared_ptr<Skill>& skill, bool act, bool send) {
  GameScr& scr = gI();
  scr.skillBarSlot = -1;
  auto tmpl = Skill::templateOf(skill);
  if (!tmpl) return;
  Char& me = Char::gI();
  const int type = tmpl->type;
  if (type == SkillTemplate::kRevive) {
    // An untargetable player ends the call before the skill is even selected. A living one gets no
    // revive request, but the skill is still selected below.
    if (const std::shared_ptr<Char> target = me.charFocus) {
      if (target->untargetable) return;
      if (deadOrDying(*target)) {
        Service::gI().buffLive(target->charID);
        reviveAnimation();
      }
    }
  }
  if (send) Service::gI().selectSkill(tmpl->id);
  if (type != SkillTemplate::kSelfBuff) scr.resetButton();
  // Must come before actOnFocus, since Act copies myskill when it is constructed and would
  // otherwise act with the previous skill.
  me.myskill = skill;
  if (type == SkillTemplate::kAttack && Code::st().auto_) Auto::st().skill = skill;
  // With an npc in focus the skill is only selected, as acting could start a talk. A revive has
  // already done its work above.
  if (me.npcFocus || type == SkillTemplate::kRevive) return;
  scr.actOnFocus(act);
}

void GameScr::reviveChar(int charId) {
  auto& last = st().lastReviveTime;
  const int64_t now = Clock::now();
  // Pacing holds back only the request; the animation plays on every call. The first call always
  // sends, and later ones need more than 500 ms since the last request sent.
  if (!last || now - *last > kRevivePaceMs) {
    Service::gI().buffLive(charId);
    last = now;
  }
  reviveAnimation();
}

void GameScr::useHpPotion() {
  // Effect times are compared in seconds. While effect 21 has 2 or more left, no potion is drunk:
  // with start 1000 and length 10, second 1008 refuses and 1009 allows.
  const int64_t second = Clock::now() / 1000;
  Char& me = Char::gI();
  for (int i = 0; i < me.vEff.size(); ++i) {
    std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (!e || !e->template_) continue;
    if (e->template_->id == 21 && static_cast<int64_t>(e->timeStart) + e->timeLenght - second >= 2)
      return;
  }
  drinkPotion(ItemTemplate::kHpPotion, st().lastHpPotionTime, mResources::t().noHpPotionNotice);
}

void GameScr::useMpPotion() {
  drinkPotion(ItemTemplate::kMpPotion, st().lastMpPotionTime, mResources::t().noMpPotionNotice);
}

}  // namespace qel
