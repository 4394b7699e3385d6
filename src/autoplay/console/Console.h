#pragma once
// The command console of the own public chat line: a typed line is parsed into a command word
// and number and offered to one table of words; a line that is a command is carried out and
// not sent. Runs on the window thread under the slot lock.
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A typed line: its text, command word and number.
struct ChatLine {
  std::string text;  // as typed
  std::string word;  // up to the first ASCII digit or blank, ASCII letters lowered
  int number = 0;    // the digits right after the word; 0 with none or past 32 bits
};

namespace console {

// The numbers used in place of a command number of 0.
constexpr int kDefaultCount = 100;  // "n", "c"
constexpr int kDefaultMode = 1;     // "m"
constexpr int kDefaultStep = 50;    // "u", "d", "l", "r"
constexpr int kDefaultRange = -1;   // "x", "kts"

ChatLine parse(const std::string& text);
// A number of 0 replaced by a default.
inline int orDefault(int n, int fallback) {
  return n == 0 ? fallback : n;
}

using Handler = bool (*)(const ChatLine&);
// A console word and its handler.
struct Word {
  const char* word;
  Handler run;
};
// The words compared with the command word, in their order.
const std::vector<Word>& words();
// A place word of the word table: it travels to its school or village.
struct Place {
  const char* word;
  const char* label;  // the bubble over the own character
  int map;
};
// The place words, in their order in the word table.
const std::vector<Place>& places();
// The whole lines compared after them ("hd9x", then the eight of four characters), and the line
// prefixes tested before the words ("addb", "rmb", "xdg") and after the whole lines ("tnx").
const std::vector<Word>& wholeLines();
const std::vector<Word>& leadingPrefixes();
const std::vector<Word>& trailingPrefixes();

// Parses a field as a decimal 32-bit number (an optional sign, then digits only).
bool readInt(const std::string& field, int& out);

// Feedback over the own character.
void bubble(const std::string& text);
// The party line that forwards a command to the group (group play on, in a party).
void forwardToGroup(const std::string& line);
// The group's leader is the own character; the own character heads the party (its first row).
bool isGroupLeader();
bool isPartyLeader();

// --- Party and group commands ---
bool addn(const ChatLine&);
bool cn(const ChatLine&);
bool sn(const ChatLine&);
bool pt(const ChatLine&);
bool tsn(const ChatLine&);
bool tsnx(const ChatLine&);
bool tsan(const ChatLine&);
bool attn(const ChatLine&);
bool pkb(const ChatLine&);
bool pkk(const ChatLine&);
bool hd9x(const ChatLine&);

// --- Task commands ---
bool sell(const ChatLine&);
bool ntgt(const ChatLine&);
bool avx(const ChatLine&);
bool ccc(const ChatLine&);
bool autoRent(const ChatLine&);
bool buy(const ChatLine&);
bool aboss(const ChatLine&);
bool ask(const ChatLine&);
bool ahd(const ChatLine&);
bool akn(const ChatLine&);
bool gd(const ChatLine&);
bool nhando(const ChatLine&);
bool ts(const ChatLine&);
bool tsx(const ChatLine&);
bool tsa(const ChatLine&);
bool anv(const ChatLine&);
bool att(const ChatLine&);
bool ak(const ChatLine&);
bool adv(const ChatLine&);
bool end(const ChatLine&);
bool buff(const ChatLine&);
bool bux(const ChatLine&);
bool hsx(const ChatLine&);
bool tb(const ChatLine&);
// "cboss" + level group: the boss-waiting task ("boss" belongs to the event-item task).
bool bossWaiting(const ChatLine&);
bool dt(const ChatLine&);
bool dh(const ChatLine&);
bool nv(const ChatLine&);
bool as10(const ChatLine&);
bool as20(const ChatLine&);
bool tnx(const ChatLine&);

// --- Movement, travel and zone commands ---
bool up(const ChatLine&);
bool down(const ChatLine&);
bool left(const ChatLine&);
bool right(const ChatLine&);
bool goFocus(const ChatLine&);
bool zone(const ChatLine&);
bool ltd(const ChatLine&);
bool nm(const ChatLine&);
bool gm(const ChatLine&);
bool npc(const ChatLine&);
bool village(const ChatLine&);
bool mnv(const ChatLine&);
bool mnvp(const ChatLine&);
bool die(const ChatLine&);
bool dcvt(const ChatLine&);
bool avt(const ChatLine&);
bool dvt(const ChatLine&);
bool dvtx(const ChatLine&);
bool dck(const ChatLine&);

// --- Switch and tuning commands ---
bool hlct(const ChatLine&);
bool adan(const ChatLine&);
bool cs(const ChatLine&);
bool apk(const ChatLine&);
bool ln(const ChatLine&);
bool hsl(const ChatLine&);
bool locdo(const ChatLine&);
bool speed(const ChatLine&);        // "s"
bool resetSpeed(const ChatLine&);   // "rs"
bool width(const ChatLine&);        // "n"
bool height(const ChatLine&);       // "c"
bool wave(const ChatLine&);         // "m"
bool resetReach(const ChatLine&);   // "rsk"
bool freezeAll(const ChatLine&);    // "bang", "fz"
bool freezeBoss(const ChatLine&);   // "bangb", "fb"
bool freezeSkill(const ChatLine&);  // "bangs", "fs"
bool thaw(const ChatLine&);         // "pbang", "wz"
bool changeMap(const ChatLine&);    // "z"
bool reMap(const ChatLine&);        // "rm"
bool pickRange(const ChatLine&);    // "x"
bool slayRange(const ChatLine&);    // "kts"
bool pk(const ChatLine&);
bool cnhat(const ChatLine&);
bool boss(const ChatLine&);

// --- Item list, window and information commands ---
bool ktko(const ChatLine&);
bool ait(const ChatLine&);
bool dit(const ChatLine&);
bool ta(const ChatLine&);
bool sw(const ChatLine&);
bool vpnhat(const ChatLine&);
bool openUI(const ChatLine&);  // "f"
bool ruong(const ChatLine&);
bool aq(const ChatLine&);
bool mobClass(const ChatLine&);  // "test"
bool lb(const ChatLine&);
bool timeOfDay(const ChatLine&);  // "h"
bool cy(const ChatLine&);
bool clv(const ChatLine&);

// --- Trading-bot and lucky-draw list words ---
// The commands of the "xdg" question: empty the shop's stock, or keep it.
constexpr int kClearStockYes = 877;
constexpr int kClearStockNo = 879;
bool addb(const ChatLine&);
bool rmb(const ChatLine&);
bool xdg(const ChatLine&);
bool call(const ChatLine&);
bool cd(const ChatLine&);
bool reset(const ChatLine&);
bool addx(const ChatLine&);
bool rx(const ChatLine&);
bool rxa(const ChatLine&);
bool luckyVip(const ChatLine&);     // "vxv", "v"
bool luckyNormal(const ChatLine&);  // "vxt", "t"

// The NPC runner of "tnx", one per slot: false, and none started, while one runs.
bool startNpcRunner(int count, int a, int b);

}  // namespace console
}  // namespace qel
