#pragma once
// A clan beast of the clan window (GameScr vClanThanThu): an egg that hatches at a time, or a
// hatched beast with stars, experience and information lines.
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A clan beast: an egg or a hatched beast.
class Clan_ThanThu {
 public:
  std::string name;
  std::string str_trungno;           // the egg's caption; "" once hatched
  std::vector<std::string> vecInfo;  // a hatched beast's lines; empty for an egg
  int64_t timeStartThanThu = 0;      // wall-clock ms when received
  int time_aptrung = 0;              // ms of incubation from timeStartThanThu; negative: hatched
  int curExp = 0, maxExp = 0;        // -1 for an egg
  int16_t idThanThu = 0, idIconItem = 0;
  int8_t stars = 0;
};

}  // namespace qel
