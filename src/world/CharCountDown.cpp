#include "world/CharCountDown.h"

#include "platform/Clock.h"

namespace qel {

CharCountDown::CharCountDown(int16_t iconId, int16_t value, int durationSeconds, std::string text,
                             int8_t kind)
    : iconId(iconId),
      text(std::move(text)),
      endTime(Clock::now() + static_cast<int64_t>(durationSeconds) * 1000),
      value(value),
      kind(kind) {}

}  // namespace qel
