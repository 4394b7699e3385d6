#pragma once
// The scripted server's writing of the social payloads: menus of non-player characters, the
// zone list, quests, party and friend messages, challenges, confirmations, prompts, another
// player's details, rankings and task orders. One builder per payload, fields in wire order.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "peer/PeerBytes.h"

namespace qel::peer::kit {

// 34: the text shown first, then (caption, entry id) per entry.
Buf npcMenu(const std::string& text, const std::vector<std::pair<std::string, int>>& entries);
// 36: (population, parties) per zone; the count may differ from the pairs given.
Buf zoneList(const std::vector<std::pair<int, int>>& zones, std::optional<int> count = {});
// 47: a new quest; `current` and `required` are written only when current is given, `stepCount`
// overrides the count byte.
struct PeerQuest {
  int taskId = 1, index = 0;
  std::string name = "Nhiệm vụ", detail = "Chi tiết";
  std::vector<std::string> steps;
  std::optional<int> current;
  std::vector<int> required;
  std::optional<int> stepCount;
};
Buf newQuest(const PeerQuest& q);
Buf i16(int v);  // 50 the count, and one 16-bit value
Buf i32(int v);  // 65, 99, 106: the challenger's id

// 23 (a name), 79 (inviter id and name), 82 (locked flag and (id, class, name) rows).
Buf name(const std::string& name);
Buf invitation(int inviterId, const std::string& name);
struct PeerMember {
  int charId = 0, classId = 0;
  std::string name;
};
Buf partyList(bool locked, const std::vector<PeerMember>& rows);
// 84: a friend's name and the change type.
Buf friendChange(const std::string& name, int type);
// 107: the answer id and the question; 100: (id, first name, second name) rows.
Buf confirmation(int answerId, const std::string& text);
Buf matchList(const std::vector<std::tuple<int, std::string, std::string>>& rows,
              std::optional<int> count = {});

// 38 (template id, text), 39 (template id, text, captions), 40 (captions to the end), 109 (rows
// of texts, each with its length), 92 (title, prompt id).
Buf npcSpeech(int templateId, const std::string& text);
Buf npcSpeechMenu(int templateId, const std::string& text,
                  const std::vector<std::string>& captions);
Buf captions(const std::vector<std::string>& captions);
Buf menuRows(const std::vector<std::vector<std::string>>& rows);
Buf textPrompt(const std::string& title, int id);

// 93: another player's details, fields in wire order; worn entries per block as (template id,
// upgrade, element), a negative id written alone.
struct PeerWorn {
  int templateId = -1, upgrade = 0, sys = 0;
};
struct PeerPanel {
  int charId = 0;
  std::string name = "Bình";
  int head = 7, gender = 0, classId = 1, pk = 3;
  int hp = 50, maxHp = 90, mp = 20, maxMp = 40, speed = 4;
  int resFire = 1, resIce = 2, resWind = 3;
  int dame = 300, dameDown = 12;
  int exactly = 5, miss = 6, fatal = 7, reactDame = 8, sysUp = 9, sysDown = 10;
  int level = 45, unused = 999;
  std::string clan;
  int clanRole = 2;
  std::vector<int> points = std::vector<int>(11, 0);  // activity, then the ten fame points
  std::vector<int> counters = {3, 4, 5, 6, 7};        // quests, hunts, caves, books
  std::vector<std::vector<PeerWorn>> blocks;          // up to 3 blocks; missing entries are -1
};
Buf playerPanel(const PeerPanel& p);
// 121: (name, rank, second line) rows; the count byte may differ.
Buf ranking(const std::vector<std::tuple<std::string, int, std::string>>& rows,
            std::optional<int> count = {});
// 96: a task order; 98: the kind alone (oneByte).
Buf taskOrder(int taskId, int count, int maxCount, const std::string& name,
              const std::string& description, int killId, int mapId);

}  // namespace qel::peer::kit
