/*
 * Turns the server's comma-separated clan log into display lines, joining each name with phrases
 * from the text table.
 */
#include "world/Clan.h"

#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "ui/mResources.h"

namespace qel {

void Clan::buildLog(const std::string& text) {
  const auto& words = mResources::t().clanLogPhrases;
  auto word = [&](int i) -> const std::string& { return textAt(words, i); };
  log = "";
  for (const std::string& raw : TarnuUtil::split(text, "\n")) {
    const std::string line = trim(raw);
    if (line.empty()) continue;
    const std::vector<std::string> f = TarnuUtil::split(line, ",");
    const std::string& who = f.at(0);
    if (f.size() < 2) throw GameError("clan log line without a type: " + line);
    const int type = parseInt(f[1]);
    std::string entry;
    // Only these types have a phrase; with another number the entry is the bare name, and two
    // fields are enough.
    if (type >= 0 && type <= 5) {
      if (f.size() < 4) throw GameError("clan log line cut short: " + line);
      // Shared ending of the six forms: "name,0,500,time" becomes "c0name", phrase 1, then the
      // formatted 500, phrase 0 and the time.
      const std::string tail = " " + TarnuUtil::numberToString(f[2]) + " " + word(0) + " " + f[3];
      switch (type) {
        case 0: entry = "c0" + who + word(1) + tail; break;
        case 1: entry = "c1" + who + " " + word(2) + tail; break;
        case 2: entry = "c2" + who + " " + word(3) + tail; break;
        case 3: entry = "c1" + who + " " + word(4) + tail; break;
        case 4: entry = "c1" + who + word(5) + tail; break;
        // The range check above leaves only type 5 for this branch.
        default: entry = "c2" + who + " " + word(6) + tail; break;
      }
    } else {
      entry = who;
    }
    log = log + entry + "\n";
  }
}

}  // namespace qel
