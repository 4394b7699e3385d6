// Random text as NPC 25's answer to the daily-quest task, read on a slot as the reader does.
//
// Input: the first byte frames the rest (0: as it stands, 1: after the count sentence's opening,
// 2: between its opening and its closing); the rest is the text. Nothing may escape, and the
// count changes only as the answer allows: 21 for the quota text (which alone releases the
// order-list gate), the number between the two phrases, or not at all.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/Auto_NVHN.h"
#include "autoplay/LockGame.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  SlotScope scope(*slot);
  const std::string open = Auto_NVHN::kCountOpen, close = Auto_NVHN::kCountClose;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size > 0) {
    text.erase(0, 1);
    if (data[0] % 3 == 1) text = open + text;
    if (data[0] % 3 == 2) text = open + text + close;
  }
  constexpr int kBefore = 5;
  Auto_NVHN::st().dailyCount = kBefore;
  const GateTicket ticket = LockGame::arm(Gate::taskOrder);
  try {
    Auto_NVHN::parseNpcAnswer(text);
  } catch (...) {
    std::abort();
  }
  const int after = Auto_NVHN::st().dailyCount;
  const bool quota = text == Auto_NVHN::kQuotaText;
  if (LockGame::outcome(ticket).has_value() != quota) std::abort();
  if (quota) return after == Auto_NVHN::kQuotaUsed ? 0 : (std::abort(), 0);
  const size_t at = text.find(open);
  if (at == std::string::npos || text.find(close, at + open.size()) == std::string::npos) {
    if (after != kBefore) std::abort();
    return 0;
  }
  // A change only to the number written between the phrases (blanks around it).
  if (after != kBefore) {
    const size_t from = at + open.size();
    std::string between = text.substr(from, text.find(close, from) - from);
    const char* blanks = " \t\r\n";
    const size_t b = between.find_first_not_of(blanks);
    between =
        b == std::string::npos ? "" : between.substr(b, between.find_last_not_of(blanks) - b + 1);
    char* end = nullptr;
    const long long v = std::strtoll(between.c_str(), &end, 10);
    if (between.empty() || *end != '\0' || v != after) std::abort();
  }
  return 0;
}
