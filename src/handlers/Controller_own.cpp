// The own character's whole information (-30 / -127 on entering the game, -30 / 115 as an
// update): identity, values, skills, money, bag and the three equipment sets; and its partial
// updates (-124 experience and points, -126 class and points reset).
#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/Guards.h"
#include "handlers/SubCases.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/NameTags.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Skills.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kSetSize = 16, kBodySlots = 48;
constexpr int kClassResetEffect = 61;

// Every kind below the first equipment's too, as the bag's layout has it.
bool hasUpgradeByte(int type) {
  return type < ItemTemplate::kFirstEquipment || ItemTemplate::carriesUpgradeAndOptions(type);
}

void readHeader(Char& me, ByteReader& r) {
  me.charID = r.readInt();
  me.cClanName = r.readUTF();
  if (!me.cClanName.empty()) me.ctypeClan = r.readByte();
  me.ctaskId = r.readByte();
  me.cgender = r.readByte();
  me.head = r.readShort();
  me.cspeed = r.readByte();
  me.cName = stripVipTag(r.readUTF());
  me.cPk = r.readByte();
  me.cTypePk = r.readByte();
  me.cMaxHP = r.readInt();
  me.cHP = r.readInt();
  me.cMaxMP = r.readInt();
  me.cMP = r.readInt();
  me.cEXP = r.readLong();
  me.cExpDown = r.readLong();
  GameScr::setLevel_Exp(me.cEXP, true);
  me.eff5BuffHp = r.readShort();
  me.eff5BuffMp = r.readShort();
  me.nClass = at(GameScr::st().nClasss, r.readByte());
  me.pPoint = r.readShort();
  readPotential(me, r);
  me.sPoint = r.readShort();
}

void readSkills(Char& me, ByteReader& r) {
  me.vSkill.removeAllElements();
  me.vSkillFight.removeAllElements();
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    std::shared_ptr<Skill> skill = Skills::get(r.readShort());
    std::shared_ptr<SkillTemplate> t = need(skill, "skill").template_.lock();
    need(t, "skill template");
    if (!me.myskill) me.myskill = skill;
    addLearntSkill(me, skill, *t);
  }
  GameScr::gI();
  GameScr::sortFightSkills();
}

void readMoneyAndBag(Char& me, ByteReader& r) {
  me.xu = r.readInt();
  me.yen = r.readInt();
  me.luong = r.readInt();
  int m = r.readUnsignedByte();
  me.arrItemBag = ItemArray(static_cast<size_t>(m));
  GameScrState& scr = GameScr::st();
  scr.mpPotion = 0;
  scr.hpPotion = 0;
  int tickets = 0;
  // The counts are stored as the bag is read, so a bag cut short leaves what was counted.
  struct Counts {
    GameScrState& scr;
    int& tickets;
    ~Counts() { scr.numSprinLeft = tickets; }
  } counts{scr, tickets};
  for (size_t i = 0; i < me.arrItemBag.size(); ++i) {
    int16_t id = r.readShort();
    if (id == -1) continue;
    auto item = std::make_shared<Item>();
    item->typeUI = Item::kBagUI;
    item->indexUI = static_cast<int>(i);
    item->template_ = ItemTemplates::get(id);
    me.arrItemBag[i] = item;
    const ItemTemplate& t = need(item->template_, "item template");
    item->isLock = r.readBoolean();
    if (hasUpgradeByte(t.type)) item->upgrade = r.readByte();
    item->isExpires = r.readBoolean();
    item->quantity = r.readUnsignedShort();
    GameScr::countPotions(t.type, item->quantity);
    if (t.id == ItemTemplate::kFlipTicket) tickets += item->quantity;
  }
}

// One equipment set of 16 entries; an entry goes to the slot of its template type plus base.
void readSet(Char& me, ByteReader& r, int base) {
  for (int k = 0; k < kSetSize; ++k) {
    int16_t id = r.readShort();
    if (id == -1) continue;
    std::shared_ptr<ItemTemplate> t = ItemTemplates::get(id);
    int slot = need(t, "item template").type + base;
    if (slot < 0 || slot >= kBodySlots)
      throw GameError("equipment slot " + std::to_string(slot) + " outside the body");
    auto item = std::make_shared<Item>();
    item->indexUI = slot;
    item->typeUI = Item::kBodyUI;
    item->template_ = t;
    item->isLock = true;
    me.arrItemBody[static_cast<size_t>(slot)] = item;
    item->upgrade = r.readByte();
    item->sys = r.readByte();
    if (slot == 1) me.wp = t->part;
    if (slot == 2) me.body = t->part;
    if (slot == 6) me.leg = t->part;
  }
}

void readFirstSet(Char& me, ByteReader& r) {
  me.arrItemBody = ItemArray(kBodySlots);
  ordinary("Controller.runSubCommands equipment", [&] {
    me.wp = 15;
    me.body = static_cast<int16_t>(me.cgender == 0 ? 10 : 1);
    me.leg = static_cast<int16_t>(me.cgender == 0 ? 9 : 0);
    readSet(me, r, 0);
  });
}

void readLooks(Char& me, ByteReader& r) {
  me.isHuman = r.readBoolean();
  me.isNhanban = r.readBoolean();
  int16_t head = r.readShort(), wp = r.readShort(), body = r.readShort(), leg = r.readShort();
  if (head >= 0) me.head = head;
  if (wp >= 0) me.wp = wp;
  if (body >= 0) me.body = body;
  if (leg >= 0) me.leg = leg;
  quietly([&] {
    std::vector<int16_t> parts(10);
    for (auto& p : parts) p = r.readShort();
    me.setExtraParts(parts);
  });
}

void readLaterSets(Char& me, ByteReader& r) {
  ordinary("Controller.runSubCommands equipment", [&] { readSet(me, r, kSetSize); });
  ordinary("Controller.runSubCommands equipment", [&] { readSet(me, r, 2 * kSetSize); });
  if (!quietly([&] { me.ID_SUSANO = r.readShort(); })) me.ID_SUSANO = -1;
}

void askShortcuts(const Char& me) {
  if (me.isHuman)
    GameScr::loadSkillShortcut();
  else if (me.isNhanban)
    GameScr::loadSkillShortcutNhanban();
}

// The fields both cases read first, up to the ten part ids.
void readUpToParts(Char& me, ByteReader& r) {
  readHeader(me, r);
  readSkills(me, r);
  readMoneyAndBag(me, r);
  Code::refreshTinhLuyenList();
  readFirstSet(me, r);
  readLooks(me, r);
}

void readClanRequestSwitch(const Char& me) {
  GameScr::st().isViewClanInvite = RMS::loadRMSByte(GameScr::clanInviteRecord(me.cName)) >= 1;
}

}  // namespace

void readPotential(Char& me, ByteReader& r) {
  me.potential[0] = r.readShort();
  me.potential[1] = r.readShort();
  me.potential[2] = r.readInt();
  me.potential[3] = r.readInt();
}

void addLearntSkill(Char& me, const std::shared_ptr<Skill>& skill, const SkillTemplate& t) {
  std::shared_ptr<Skill>& autoSkill = Auto::st().skill;
  if (Code::st().auto_ && autoSkill) {
    std::shared_ptr<SkillTemplate> at = autoSkill->template_.lock();
    if (at && at->id == t.id) autoSkill = skill;
  }
  me.vSkill.addElement(skill);
  addIfFightSkill(me, skill);
}

void readStatsAndHeal(Char& me, Message& m) {
  me.readSpeedHpMp(m);
  if (me.statusMe != 14 && me.statusMe != 5) {
    me.cHP = me.cMaxHP;
    me.cMP = me.cMaxMP;
  }
}

bool isFightSkill(const Skill& skill) {
  std::shared_ptr<SkillTemplate> t = skill.template_.lock();
  if (!t || !SkillTemplate::isActive(t->type)) return false;
  return t->maxPoint == 0 || skill.point >= 1;
}

bool addIfFightSkill(Char& me, const std::shared_ptr<Skill>& skill) {
  if (!skill || !isFightSkill(*skill)) return false;
  if (skill->template_.lock()->id == 0) Service::gI().selectSkill(0);
  me.vSkillFight.addElement(skill);
  return true;
}

namespace sub {

void ownInfo(Message& m) {
  ByteReader& r = m.reader();
  GameScrState& scr = GameScr::st();
  scr.vCharInMap.removeAllElements();
  Auto::st().vCharPK.removeAllElements();  // they left the map's list
  scr.vItemMap.removeAllElements();
  TileMap::loadWaterImages();
  Char& me = Char::gI();
  scr.currentCharViewInfo = Char::gIPtr();
  readUpToParts(me, r);
  readLaterSets(me, r);
  askShortcuts(me);
  GameScr::gI().resetButton();
  me.statusMe = 4;
  readClanRequestSwitch(me);
  // The stored skill blob the game would parse here is never written: the case ends as that
  // missing record makes it, so the shortcut records are asked for once.
}

void ownInfoUpdate(Message& m) {
  printLine("UPDATE INFO ME");
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  GameScr::st().currentCharViewInfo = Char::gIPtr();
  me.lastNormalSkill.reset();
  readUpToParts(me, r);
  GameScr::sortFightSkills();
  askShortcuts(me);
  me.statusMe = 4;
  readClanRequestSwitch(me);
  GameScr::loadSkillShortcut();
  readLaterSets(me, r);
}

void ownPoints(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.readSpeedHpMp(m);
  me.cEXP = r.readLong();
  GameScr::setLevel_Exp(me.cEXP, true);
  me.sPoint = r.readShort();
  me.pPoint = r.readShort();
  readPotential(me, r);
}

void ownClassReset(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.readSpeedHpMp(m);
  readPotential(me, r);
  // Without that entry of the effect table only the task effect is left as it was.
  if (std::shared_ptr<EffectCharPaint> effect = GameScr::efsAt(kClassResetEffect)) {
    me.indexEffTask = 0;
    me.effTask = effect;
  }
  me.nClass = at(GameScr::st().nClasss, r.readByte());
  me.sPoint = r.readShort();
  me.pPoint = r.readShort();
  me.vSkill.removeAllElements();
  me.vSkillFight.removeAllElements();
  me.myskill.reset();
}

}  // namespace sub
}  // namespace qel
