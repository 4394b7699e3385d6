#include "autoplay/CodePhu.h"

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mGraphics.h"
#include "ui/mResources.h"

namespace qel {

CodePhuState::CodePhuState() {
  if (std::optional<std::string> text = RMS::loadRMSString("nextmap"))
    aSpeedNextMap = CodePhu::speedNextMapOf(*text);
}

int CodePhu::speedNextMapOf(const std::string& text) {
  // A record cannot stall travel for days: the pause is at most 10 s.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size()) return 1;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') break;
    if (ch < '0' || ch > '9') return 1;
    if (v < 1000) v = v * 10 + (ch - '0');
  }
  for (; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return 1;
  if (negative) return 0;
  return v > 100 ? 100 : static_cast<int>(v);
}

CodePhuState& CodePhu::st() {
  return Slot::current().state<CodePhuState>();
}

bool CodePhu::fieldAA(mGraphics& g) {
  int colour = st().aBackgroundColor;
  if (colour == -1) return false;
  const GameCanvasState& c = GameCanvas::st();
  g.setColor(colour);
  g.fillRect(0, 0, c.w, c.h);
  return true;
}

void CodePhu::fieldAA(const std::string& notice) {
  if (!endsWith(notice, mResources::t().gameMJ)) return;
  Service::gI().addFriend(notice.substr(0, notice.find(' ')));
}

}  // namespace qel
