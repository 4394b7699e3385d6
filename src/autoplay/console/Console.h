#pragma once
// The command console of the own public chat line: a typed line is parsed into a command word
// and number and offered to one table of words; a line that is a command is carried out and
// not sent. Runs on the window thread under the slot lock.
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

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
inline int orDefault(int n, int fallback) { return n == 0 ? fallback : n; }

using Handler = bool (*)(const ChatLine&);
struct Word {
  const char* word;
  Handler run;
};
// The words compared with the command word, in their order.
const std::vector<Word>& words();
// The whole lines compared after them ("hd9x", then the eight of four characters), and the line
// prefixes tested before the words ("addb", "rmb", "xdg") and after the whole lines ("tnx").
const std::vector<Word>& wholeLines();
const std::vector<Word>& leadingPrefixes();
const std::vector<Word>& trailingPrefixes();

// Feedback over the own character.
void bubble(const std::string& text);
// A family whose commands have not landed: the line is consumed, nothing is done.
bool notYet(const ChatLine&);
// The party line that forwards a command to the group (when group play is on).
void forwardToGroup(const std::string& line);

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

// --- Item list, window and information commands ---
bool ktko(const ChatLine&);

// The NPC runner of "tnx", one per slot: false, and none started, while one runs.
bool startNpcRunner(int count, int a, int b);

}  // namespace console
}  // namespace qel
