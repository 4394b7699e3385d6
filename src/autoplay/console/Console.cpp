// The interpreter of the own public chat line and its word table.
#include "autoplay/console/Console.h"

#include <cstdio>
#include <limits>

#include "autoplay/Auto_Npc.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormListKoPk.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"

namespace qel {

namespace console {

// Splits a line such as "K12 abc" into word "k" and number 12; the rest stays in text alone. The
// number must follow the word directly: in "k 12" the blank ends the word, no digit is read at
// that position and the number is 0. A line that begins with a digit or a blank has an empty word.
ChatLine parse(const std::string& text) {
  ChatLine line;
  line.text = text;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if ((ch >= '0' && ch <= '9') || ch == ' ') break;
    // Lowers only A to Z by hand, so the bytes of accented UTF-8 letters pass through unchanged.
    line.word += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  int64_t n = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    // Stops adding digits once n is past the 32-bit maximum, so n stays far inside 64 bits however
    // long the run is, while the loop still consumes the digits. For 2147483648 the last digit
    // brings n one past the maximum, and the number becomes 0.
    if (n <= std::numeric_limits<int32_t>::max()) n = n * 10 + (text[i] - '0');
  }
  line.number = digits && n <= std::numeric_limits<int32_t>::max() ? static_cast<int>(n) : 0;
  return line;
}

// The table is built once, on the first call, and its order counts because dispatch runs the first
// match. The place words are spliced into the middle: one equal to an earlier word would never be
// reached, and one equal to a later word would hide it. Several words may share a handler, as "v"
// and "vxv" do.
const std::vector<Word>& words() {
  static const std::vector<Word> table = [] {
    // clang-format off
    std::vector<Word> t = {
        {"sell", sell},         {"call", call},         {"ntgt", ntgt},
        {"avx", avx},           {"cd", cd},             {"ccc", ccc},
        {"reset", reset},       {"auto", autoRent},     {"addx", addx},
        {"rx", rx},             {"rxa", rxa},           {"test", mobClass},
        {"buy", buy},           {"boss", boss},         {"aboss", aboss},
        {"ask", ask},           {"ahd", ahd},           {"hlct", hlct},
        {"adan", adan},         {"cs", cs},             {"apk", apk},
        {"ln", ln},             {"ktko", ktko},         {"vxv", luckyVip},
        {"v", luckyVip},        {"vxt", luckyNormal},   {"t", luckyNormal},
        {"akn", akn},           {"gd", gd},             {"nhando", nhando},
        {"hsl", hsl},           {"locdo", locdo},       {"s", speed},
        {"rs", resetSpeed},     {"n", width},           {"c", height},
        {"m", wave},            {"rsk", resetReach},    {"bang", freezeAll},
        {"fz", freezeAll},      {"bangb", freezeBoss},  {"fb", freezeBoss},
        {"bangs", freezeSkill}, {"fs", freezeSkill},    {"pbang", thaw},
        {"wz", thaw},           {"u", up},              {"d", down},
        {"l", left},            {"r", right},           {"g", goFocus},
        {"ta", ta},             {"sw", sw},             {"aq", aq},
        {"z", changeMap},       {"rm", reMap},          {"x", pickRange},
        {"kts", slayRange},     {"ts", ts},             {"tsx", tsx},
        {"tsa", tsa},           {"anv", anv},           {"att", att},
        {"ak", ak},             {"pk", pk},             {"adv", adv},
        {"e", end},             {"pe", end},            {"k", zone},
        {"ltd", ltd},           {"nm", nm},             {"gm", gm},
        {"npc", npc},
    };
    // clang-format on
    for (const Place& p : places()) t.push_back({p.word, village});
    // clang-format off
    t.insert(t.end(), {
        {"mnv", mnv},           {"mnvp", mnvp},         {"ait", ait},
        {"dit", dit},           {"cnhat", cnhat},       {"ruong", ruong},
        {"vpnhat", vpnhat},     {"die", die},           {"dcvt", dcvt},
        {"avt", avt},           {"dvt", dvt},           {"dvtx", dvtx},
        {"dck", dck},           {"addn", addn},         {"cn", cn},
        {"pt", pt},             {"sn", sn},             {"tsn", tsn},
        {"tsnx", tsnx},         {"tsan", tsan},         {"attn", attn},
        {"buff", buff},         {"bux", bux},           {"hsx", hsx},
        {"cy", cy},             {"clv", clv},           {"pkb", pkb},
        {"pkk", pkk},           {"lb", lb},             {"tb", tb},
        {"h", timeOfDay},       {"dt", dt},             {"dh", dh},
        {"nv", nv},             {"cboss", bossWaiting}, {"f", openUI},
    });
    // clang-format on
    return t;
  }();
  return table;
}

// These lines hold digits inside, so parse would cut "as10" into word "as" and number 10; they are
// compared as whole text instead. "hd9x" must stay first, because dispatch tests the front entry
// by itself and loops over the rest.
const std::vector<Word>& wholeLines() {
  static const std::vector<Word> table = {
      {"hd9x", hd9x}, {"as10", as10}, {"as20", as20}, {"a20k", as20}, {"a20t", as20},
      {"a20u", as20}, {"a20c", as20}, {"a20d", as20}, {"a20q", as20},
  };
  return table;
}

const std::vector<Word>& leadingPrefixes() {
  static const std::vector<Word> table = {{"addb", addb}, {"rmb", rmb}, {"xdg", xdg}};
  return table;
}

const std::vector<Word>& trailingPrefixes() {
  static const std::vector<Word> table = {{"tnx", tnx}};
  return table;
}

void bubble(const std::string& text) {
  GameScr::showOwnBubble(text);
}

bool ktko(const ChatLine&) {
  BaseForm::open<FormListKoPk>();
  return true;
}

bool startNpcRunner(int count, int a, int b) {
  bool started = Auto_Npc::start(count, a, b);
  if (!started) std::puts("Auto_Npc: an NPC runner runs already");
  return started;
}

}  // namespace console

namespace {

// Tries the tables in a fixed order and returns the result of the first handler that matches, even
// if it is false; later tables are not asked. The command word was lowered by parse, so "T5" finds
// "t", but prefixes and whole lines are compared with the text as typed and need the exact case.
// False at the end means that no table knew the line.
bool dispatch(const ChatLine& line) {
  using namespace console;
  for (const Word& w : leadingPrefixes())
    if (line.text.starts_with(w.word)) return w.run(line);
  for (const Word& w : words())
    if (line.word == w.word) return w.run(line);
  const std::vector<Word>& whole = wholeLines();
  if (line.text == whole.front().word) return whole.front().run(line);
  // The length test spares other lines the loop. It also means that an entry of another length
  // added behind the first would never match here.
  if (line.text.size() == 4)
    for (size_t i = 1; i < whole.size(); ++i)
      if (line.text == whole[i].word) return whole[i].run(line);
  for (const Word& w : trailingPrefixes())
    if (line.text.starts_with(w.word)) return w.run(line);
  return false;
}

}  // namespace

// Keeps empty pieces: "a  b" split at one blank gives "a", "" and "b", and an empty text gives one
// empty piece. The result therefore has at least one element, and a size of 1 means that the
// separator was not found.
std::vector<std::string> Code::splitTextToArray(const std::string& text,
                                                const std::string& separator) {
  std::vector<std::string> pieces;
  size_t from = 0;
  // An empty separator skips the loop and yields the whole text; find would otherwise match at the
  // same position again and again without moving forward.
  for (size_t at; !separator.empty() && (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

// The slot scope is taken before the parse and lasts until the return, so a handler runs entirely
// under it. Only a GameError is turned into a handled command; an exception of another type leaves
// this function.
bool Code::handleChat(const std::string& text) {
  SlotScope scope;
  ChatLine line = console::parse(text);
  try {
    return dispatch(line);
  } catch (const GameError& e) {
    // A command that cannot run here (no selected skill, no dialog) is still a command.
    std::printf("Console: %s: %s\n", line.word.c_str(), e.what());
    return true;
  }
}

}  // namespace qel
