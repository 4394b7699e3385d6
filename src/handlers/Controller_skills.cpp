// The own skill list (-30 / -125), a skill learnt from a book (-102) and the shortcut records
// the server keeps (-65).
#include "autoplay/LockGame.h"
#include "handlers/Guards.h"
#include "handlers/SubCases.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Skills.h"

namespace qel {

namespace {

// The window's commands are rebuilt on the window thread, which handles the pending keys.
void postSetLCR() {
  guard("window refresh", [] { Slot::current().post([] { GameScr::gI().setLCR(); }); });
}

std::shared_ptr<SkillTemplate> templateOf(const std::shared_ptr<Skill>& skill) {
  std::shared_ptr<SkillTemplate> t = need(skill, "skill").template_.lock();
  need(t, "skill template");
  return t;
}

void readSkillList(Char& me, ByteReader& r) {
  me.sPoint = r.readShort();
  me.vSkill.removeAllElements();
  me.vSkillFight.removeAllElements();
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    std::shared_ptr<Skill> skill = Skills::get(r.readShort());
    std::shared_ptr<SkillTemplate> t = templateOf(skill);
    if (!me.myskill || me.myskill->template_.lock() == t) me.myskill = skill;
    addLearntSkill(me, skill, *t);
  }
  GameScr::sortFightSkills();
  GameScrState& scr = GameScr::st();
  if (scr.isPaintInfoMe) {
    scr.indexRow = -1;
    postSetLCR();
  }
  printLine("LOAD XONG ME LOAD SKILL " + std::to_string(me.vSkill.size()));
}

}  // namespace

namespace sub {

void skillList(Message& m) {
  struct Release {
    ~Release() { LockGame::releaseSkills(); }
  } release;
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  readStatsAndHeal(me, m);
  ordinary("Controller.runSubCommands skills", [&] { readSkillList(me, r); });
}

void skillLearnt(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  at(me.arrItemBag, r.readByte()) = nullptr;
  std::shared_ptr<Skill> skill = Skills::get(r.readShort());
  std::shared_ptr<SkillTemplate> t = templateOf(skill);
  me.vSkill.addElement(skill);
  addIfFightSkill(me, skill);
  GameScr::sortFightSkills();
  GameScr::addSkillShortcut(skill);
  postSetLCR();
  InfoMe::addNotice(mResources::t().skillLearnedPrefix + " " + t->name);
}

void shortcutRecord(Message& m) {
  ByteReader& r = m.reader();
  std::string name = r.readUTF();
  int length = r.readInt();
  if (length < 0 || static_cast<size_t>(length) > r.available())
    throw GameError("record length " + std::to_string(length) + " beyond the message");
  Bytes data = r.readBytes(length);
  quietly([&] { r.readByte(); });
  if (name == "KSkill")
    GameScr::onKSkill(data);
  else if (name == "OSkill")
    GameScr::onOSkill(data);
  else if (name == "CSkill")
    GameScr::onCSkill(data);
}

}  // namespace sub
}  // namespace qel
