#include "world/SkillOption.h"

#include <charconv>
#include <string>

#include "platform/GameError.h"
#include "platform/TarnuUtil.h"

namespace qel {

namespace {

// param / 1000 as a float, in the shortest plain form that reads back as the same float, with
// at least one digit after the point.
std::string thousandths(int param) {
  const float v = static_cast<float>(param) / 1000.0f;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string s = ec == std::errc() ? std::string(buf, end) : std::to_string(v);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

}  // namespace

const std::string& SkillOption::getOptionString() {
  if (optionString.empty()) {
    const auto& t = need(optionTemplate, "skill option without template");
    const bool inThousandths = t.id == 62 || t.id == 64 || t.id == 70;
    optionString =
        TarnuUtil::replace(t.name, "#", inThousandths ? thousandths(param) : std::to_string(param));
  }
  return optionString;
}

}  // namespace qel
