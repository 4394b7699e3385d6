// The console's party and group commands, the forwarding of solo commands to the party, and the
// writer of the group record.
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>

#include "autoplay/Auto.h"
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

void Code::saveGroup() {
  SlotScope scope;
  CodeState& code = st();
  try {
    ByteWriter w;
    w.writeUTF(code.cNameLeader ? *code.cNameLeader : std::string());
    const int members = code.vMember.size();
    w.writeByte(members);
    for (int i = 0; i < members; ++i) w.writeUTF(code.vMember.elementAt(i));
    const int extra = code.secondNames.size();
    w.writeInt(extra);
    for (int i = 0; i < extra; ++i) w.writeUTF(code.secondNames.elementAt(i));
    RMS::saveRMS("W3Group", w.bytes());
  } catch (const std::exception&) {
    // The stored record stays as it was.
  }
}

namespace console {

namespace {

CodeState& code() {
  return Code::st();
}
int mapId() {
  return TileMap::st().mapID;
}
std::string num(int n) {
  return std::to_string(n);
}
void partyLine(const std::string& line) {
  Service::gI().chatParty(line);
}

template <class T>
bool currentIs() {
  const Auto* task = code().auto_.get();
  return task && typeid(*task) == typeid(T);
}

// Runs the command for the party's leader only.
bool partyLeaderOnly() {
  if (isPartyLeader()) return true;
  bubble("Chưa có nhóm hoặc bạn không là nhóm trưởng");
  return false;
}

// Marks the massacre task as a group task and sends its aim to the party.
void massacreToParty(bool withMob) {
  const std::shared_ptr<Auto_TanSat>& task = code().tanSat;
  if (!task) return;
  task->isLeader = true;
  std::string line = (withMob ? "ts " : "tsa ") + num(task->mapID) + " " + num(task->zoneID);
  if (withMob) line += " " + num(task->mobTemplateId);
  partyLine(line);
}

void massacreAllOfGroup() {
  bubble("Tàn sát nhóm all");
  Code::startTanSat(-1, mapId());
}

// A new boss-kill task for the current map (its home zone given), then the party lines.
void bossKill(std::optional<int> zone) {
  bubble("PK Thần Thú");
  auto task = std::make_shared<Auto_PK_Boss>(mapId());
  if (zone) task->zoneID = *zone;
  Code::handOver(task, nullptr);
  if (!isGroupLeader() || GameScr::st().vParty.size() < 2) return;
  partyLine("pkm " + num(mapId()));
  if (zone) partyLine("pkk " + num(*zone));
}

}  // namespace

void forwardToGroup(const std::string& line) {
  // Without a party there is nobody to tell (the party tab refuses such a line too).
  if (Char::st().isADanhNhom && !GameScr::st().vParty.isEmpty()) partyLine(line);
}

bool isGroupLeader() {
  const std::optional<std::string>& leader = code().cNameLeader;
  return leader && *leader == Char::gI().cName;
}

bool isPartyLeader() {
  auto& party = GameScr::st().vParty;
  if (party.isEmpty()) return false;
  std::shared_ptr<Party> first = party.elementAt(0);
  return first && first->charId == Char::gI().charID;
}

bool addn(const ChatLine&) {
  bubble("Thêm nhóm");
  const std::shared_ptr<Char> focus = Char::gI().charFocus;
  if (!focus) return true;
  const std::string name = focus->cName;
  // Only what the record loads back is listed; the invitation goes out either way.
  if (!Code::isMember(name) && code().vMember.size() < Code::kMaxMembers)
    code().vMember.addElement(name);
  Service::gI().addParty(name);
  return true;
}

bool cn(const ChatLine&) {
  bubble("Xóa nhóm");
  code().cNameLeader.reset();
  code().vMember.removeAllElements();
  Code::saveGroup();
  return true;
}

bool sn(const ChatLine&) {
  bubble("Lưu nhóm");
  // Without a stored leader, the head of the own party becomes it.
  auto& party = GameScr::st().vParty;
  if (!code().cNameLeader && !party.isEmpty())
    if (std::shared_ptr<Party> first = party.elementAt(0)) code().cNameLeader = first->name;
  Code::saveGroup();
  return true;
}

bool pt(const ChatLine&) {
  if (!isGroupLeader()) {
    bubble("Bạn không là nhóm trưởng");
    return true;
  }
  bubble("PT nhóm");
  // By index, read anew each time: the list may change meanwhile.
  for (int i = 0; i < code().vMember.size(); ++i) {
    const std::string name = code().vMember.elementAt(i);
    if (!Code::isMyCharOrPartyMember(name)) Service::gI().addParty(name);
    const std::shared_ptr<Auto> task = code().auto_;
    if (!task) continue;
    const Auto& current = *task;
    const bool boss = typeid(current) == typeid(Auto_PK_Boss);
    Code::sendPrivateChat(name, (boss ? "pkm " : "map ") + num(task->mapID));
    Code::sendPrivateChat(name, (boss ? "pkk " : "khu ") + num(task->zoneID));
  }
  return true;
}

bool tsn(const ChatLine& line) {
  if (!partyLeaderOnly()) return true;
  const std::shared_ptr<Mob> m = Mob::findByLevel(line.number);
  if (!m) {
    massacreAllOfGroup();
  } else {
    const std::shared_ptr<MobTemplate> t = m->mobTemplate();
    bubble("Tàn sát nhóm " + (t ? t->name : std::string("null")) + " lv " + num(line.number));
    Code::startTanSat(m->templateId, mapId());
  }
  massacreToParty(true);
  return true;
}

bool tsnx(const ChatLine& line) {
  if (!partyLeaderOnly()) return true;
  const auto& table = Mob::st().arrMobTemplate;
  const int n = line.number;
  if (n >= 0 && n < static_cast<int>(table.size()) && table[n]) {
    bubble("Tàn sát nhóm " + table[n]->name + " id " + num(n));
    Code::startTanSat(table[n]->mobTemplateId, mapId());
  } else {
    massacreAllOfGroup();
  }
  massacreToParty(true);
  return true;
}

bool tsan(const ChatLine&) {
  if (!partyLeaderOnly()) return true;
  massacreAllOfGroup();
  massacreToParty(false);
  return true;
}

bool attn(const ChatLine&) {
  if (!partyLeaderOnly()) return true;
  bubble("Auto Tà Thú Nhóm");
  Code::startTaThu();
  const std::shared_ptr<Auto_TaThu>& task = code().taThu;
  if (!task) return true;
  task->isLeader = true;
  partyLine("att " + num(task->mapID) + " " + num(task->zoneID) + " " + num(task->beastTemplateId));
  return true;
}

bool pkb(const ChatLine&) {
  bossKill(std::nullopt);
  return true;
}

bool pkk(const ChatLine& line) {
  bossKill(line.number);
  return true;
}

bool hd9x(const ChatLine& line) {
  bubble("Hang động 9x");
  Auto_HD_9x_Thuong::start();
  if (isPartyLeader()) partyLine(line.text);
  return true;
}

}  // namespace console
}  // namespace qel
