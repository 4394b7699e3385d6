// The console's movement, travel and zone commands, and the zone list's text and opener.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Places.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

namespace console {

namespace {

CodeState& code() {
  return Code::st();
}
Char& me() {
  return Char::gI();
}
// An empty name shows as "null" in a bubble, the same word goFocus uses for a mob or item without
// a template.
std::string named(const std::string& name) {
  return name.empty() ? "null" : name;
}

// The direction is a unit vector times the step, and screen y grows downwards, so going up passes
// dy = -1: from cy 300 a step of 50 lands at 250. The bubble shows the step after orDefault, which
// is the distance really used.
void teleportBy(const char* label, const ChatLine& line, int dx, int dy) {
  const int v = orDefault(line.number, kDefaultStep);
  bubble(label + std::to_string(v));
  Char::teleportTo(me().cx + dx * v, me().cy + dy * v);
}

// The label is only a borrowed pointer. gm passes one into a temporary string that dies when the
// call returns, so it must not be kept.
void travel(const char* label, int mapId) {
  bubble(label);
  TileMap::goToMap(mapId);
}

// The maps where "ltd" saves the revival point: the villages, the schools and the token's map.
bool revivalMap(int mapId) {
  return isVillageOrTokenMap(mapId) || isSchool(mapId);
}

}  // namespace

bool up(const ChatLine& line) {
  teleportBy("Khinh kông ", line, 0, -1);
  return true;
}

bool down(const ChatLine& line) {
  teleportBy("Độn thổ ", line, 0, 1);
  return true;
}

bool left(const ChatLine& line) {
  teleportBy("Dịch trái ", line, -1, 0);
  return true;
}

bool right(const ChatLine& line) {
  teleportBy("Dịch phải ", line, 1, 0);
  return true;
}

// The first focus that is set wins, in the order character, NPC, mob, item. With nothing focused
// there is neither a bubble nor a move. Each branch holds its own shared_ptr, so the target stays
// alive even if the focus changes meanwhile.
bool goFocus(const ChatLine&) {
  Char& c = me();
  if (std::shared_ptr<Char> who = c.charFocus) {
    bubble("MoveTo " + named(who->cName));
    Char::teleportTo(who->cx, who->cy);
  } else if (std::shared_ptr<Npc> n = c.npcFocus) {
    bubble("MoveTo " + named(n->cName));
    Char::teleportTo(n->cx, n->cy);
  } else if (std::shared_ptr<Mob> m = c.mobFocus) {
    const auto& table = Mob::st().arrMobTemplate;
    // The template id is checked against the table, and the entry for null, before the name is
    // read; an unknown template costs only the name, and the move still happens.
    const bool known = m->templateId >= 0 && m->templateId < static_cast<int>(table.size()) &&
                       table[m->templateId];
    bubble("MoveTo " + (known ? named(table[m->templateId]->name) : std::string("null")));
    // A mob is approached at xFirst/yFirst, while the other targets use their current position.
    Char::teleportTo(m->xFirst, m->yFirst);
  } else if (std::shared_ptr<ItemMap> item = c.itemFocus) {
    bubble("MoveTo " + (item->template_ ? named(item->template_->name) : std::string("null")));
    Char::teleportTo(item->x, item->y);
  }
  return true;
}

bool zone(const ChatLine& line) {
  bubble("Chuyển Khu: " + std::to_string(line.number));
  GameScr::changeZone(line.number);
  return true;
}

bool ltd(const ChatLine&) {
  // Outside these maps nothing is sent, only the hint is shown.
  if (!revivalMap(TileMap::st().mapID)) {
    bubble("Hãy đứng ở làng hoặc trường để lưu tọa độ");
    return true;
  }
  // The order counts: the character goes to NPC 5 first, then that NPC's menu is opened, and only
  // then is an entry chosen in it.
  GameScr::moveToNPC(5);
  Service::gI().openMenu(5);
  Service::gI().menu(0, 5, 1, 0);
  return true;
}

bool nm(const ChatLine& line) {
  bubble("Next map: " + std::to_string(line.number));
  TileMap::nextMap(line.number);
  return true;
}

bool gm(const ChatLine& line) {
  const auto& names = TileMap::st().mapNames;
  // The number indexes mapNames directly, so one out of range ends the command without a bubble or
  // a move.
  if (line.number < 0 || line.number >= static_cast<int>(names.size())) return true;
  travel(("Go to: " + names[line.number]).c_str(), line.number);
  return true;
}

bool npc(const ChatLine& line) {
  const auto& table = Npc::st().arrNpcTemplate;
  // The table may hold empty entries, so a number within range still needs the null check before
  // its name is read.
  if (line.number < 0 || line.number >= static_cast<int>(table.size()) || !table[line.number])
    return true;
  bubble("Act NPC: " + table[line.number]->name);
  GameScr::moveToNPC(line.number);
  return true;
}

// Built once, on the first call, and shared from then on. Each row ties a command word to its
// bubble and its map; the maps follow the index order of kSchools and kVillages, so reordering
// those arrays redirects the words.
const std::vector<Place>& places() {
  static const std::vector<Place> table = {
      {"hs", "Next to zovevudo", kSchools[0]},      {"hr", "Next to razuva", kSchools[1]},
      {"oz", "Next to Ozawa(Oozaka)", kSchools[2]}, {"kj", "Next to Kojin", kVillages[0]},
      {"sz", "Next to Sanzu", kVillages[1]},        {"tn", "Next to Tone", kVillages[2]},
      {"lc", "Next to Chài", kVillages[3]},         {"ck", "Next to Chakumi", kVillages[4]},
      {"eg", "Next to Echigo", kVillages[5]},       {"os", "Next to Oshin", kVillages[6]},
  };
  return table;
}

bool village(const ChatLine& line) {
  // The scan does not stop at a match, so the words in the table must stay unique or one command
  // would travel twice.
  for (const Place& p : places())
    if (line.word == p.word) travel(p.label, p.map);
  return true;
}

bool mnv(const ChatLine&) {
  bubble("Next to Map Nhiệm Vụ");
  // No quest step (-1): nowhere to go.
  if (const int map = GameScr::questStepMap(); map >= 0) TileMap::goToMap(map);
  return true;
}

bool mnvp(const ChatLine&) {
  bubble("Next to Map Nhiệm Vụ Phụ");
  // Without an order of kind 0 the bubble is all that happens.
  if (std::shared_ptr<TaskOrder> order = Char::findTaskOrder(0)) TileMap::goToMap(order->mapId);
  return true;
}

bool die(const ChatLine&) {
  Code::handleTuSat();
  return true;
}

bool dcvt(const ChatLine&) {
  bool& on = code().isADanhCVT;
  bubble(on ? "Tắt đánh chuyển vị trí" : "Bật đánh chuyển vị trí");
  on = !on;
  // The group is sent the resulting state, not a request to flip, so members end up the same as
  // this character whatever their own switch was before.
  forwardToGroup(on ? "dcvt 1" : "dcvt 0");
  return true;
}

bool avt(const ChatLine&) {
  // The size before the insertion is the index the new spot gets: with two spots stored the bubble
  // says 2, and "dvtx 2" removes this one again.
  bubble("Thêm vị trí " + std::to_string(code().slayPosX.size()));
  // A spot is one index across two parallel lists, so x and y must be added and removed together.
  code().slayPosX.addElement(me().cx);
  code().slayPosY.addElement(me().cy);
  forwardToGroup("avt " + std::to_string(me().cx) + " " + std::to_string(me().cy));
  return true;
}

bool dvt(const ChatLine&) {
  bubble("Xóa hết vị trí");
  code().slayPosX.removeAllElements();
  code().slayPosY.removeAllElements();
  forwardToGroup("dvt");
  return true;
}

bool dvtx(const ChatLine& line) {
  bubble("Xóa vị trí " + std::to_string(line.number));
  const int n = line.number;
  // An index that names no position changes nothing and tells nobody.
  if (n < 0 || n >= code().slayPosX.size() || n >= code().slayPosY.size()) return true;
  code().slayPosX.removeElementAt(n);
  code().slayPosY.removeElementAt(n);
  forwardToGroup("dvtx " + std::to_string(n));
  return true;
}

bool dck(const ChatLine&) {
  bool& on = code().isADanhCK;
  on = !on;
  // Switching off ends here; only switching on goes on to ask for the zones.
  if (!on) {
    bubble("Tắt đánh chuyển khu");
    return true;
  }
  bubble("Bật đánh chuyển khu");
  GameCanvasState& canvas = GameCanvas::st();
  // The dialog is made on first need and reused afterwards.
  if (!canvas.inputDlg) canvas.inputDlg = std::make_shared<InputDlg>();
  canvas.inputDlg->show("Khu", std::make_shared<Command>("Đặt", 1100090), 1);
  // The field starts with the zones already stored, so they can be edited instead of typed anew.
  if (canvas.inputDlg->tfInput) canvas.inputDlg->tfInput->setText(Code::getZoneListAsString());
  return true;
}

}  // namespace console

namespace {

// The shared body of handleTuSat and askZoneList, which differ only in the test for a carried
// item. Any one of kTravelItems is enough to take the first way, which moves the character and
// never asks for the zone list.
template <class BagTest>
void openZoneList(BagTest inBag) {
  SlotScope scope;
  Char& me = Char::gI();
  if (std::any_of(kTravelItems.begin(), kTravelItems.end(), inBag)) {
    // The bottom row of the map: teleportTo refuses a point past it.
    Char::teleportTo(me.cx, TileMap::st().pxh - 1);
    return;
  }
  if (std::shared_ptr<Npc> n = GameScr::npcNear(13)) {
    // Only a character within 200 on both axes of NPC 13 is moved, to a point 200 beside it. The
    // side is picked so that x stays positive: an NPC at 150 gives 350, one at 201 gives 1.
    if (std::abs(n->cx - me.cx) < 201 && std::abs(n->cy - me.cy) < 201)
      Char::teleportTo(n->cx < 201 ? n->cx + 200 : n->cx - 200, n->cy);
  }
  Service::gI().openUIZone();
}

}  // namespace

// Joins the zones with single spaces and none at the end: 3, 7 and 12 become "3 7 12", and an
// empty list gives an empty string.
std::string Code::getZoneListAsString() {
  SlotScope scope;
  const std::vector<int>& zones = st().zoneList;
  std::string text;
  for (size_t i = 0; i < zones.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(zones[i]);
  }
  return text;
}

std::string Code::zoneListText() {
  return getZoneListAsString();
}

void Code::handleTuSat() {
  openZoneList([](int t) { return Char::hasItem(t); });
}

void Code::askZoneList() {
  openZoneList([](int t) { return Char::hasItemInBag(t); });
}

}  // namespace qel
