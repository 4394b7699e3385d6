/*
 * Turns an option into display text by putting its value into the template's name. Details use the
 * plain or hundredths form; shop lines add a range when rangeWidth knows the id and otherwise fall
 * back to getOptionString.
 */
#include "world/ItemOption.h"

#include <cstdint>

#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"

namespace qel {

namespace {

// Drops trailing zeros: 1250 gives 12.5 and 105 gives 1.05. The 64-bit parameter lets the lowest
// int be negated without overflow.
std::string percentText(int64_t v) {
  if (v < 0) return "-" + percentText(-v);
  const int64_t q = v / 100;
  if (q * 100 == v) return std::to_string(q);
  const int64_t t = (v - q * 100) / 10;
  const int64_t u = v / 10;
  std::string s = std::to_string(q) + "." + std::to_string(t);
  if (u * 10 == v) return s;
  return s + std::to_string(v - u * 10);
}

// The low end of the range shown after a shop option's value: p minus this.
int rangeWidth(int id) {
  switch (id) {
    case 0:
    case 1:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26: return 49;
    case 6:
    case 7:
    case 8:
    case 9:
    case 19: return 9;
    case 2:
    case 3:
    case 4:
    case 5:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 20: return 4;
    case 16: return 2;
    // Marks an id without a range; getOptionShopString tests for a negative width.
    default: return -1;
  }
}

}  // namespace

ItemOption::ItemOption(int optionTemplateId, int param)
    : optionTemplate(at(GameScr::st().iOptionTemplates, optionTemplateId)), param(param) {}

std::string ItemOption::getValuePercent(int v) {
  return percentText(v);
}

std::string ItemOption::getOptionString() const {
  const auto& t = need(optionTemplate, "option without a template");
  const std::string value = t.type == 9 ? getValuePercent(param) : std::to_string(param);
  return TarnuUtil::replace(t.name, "#", value);
}

std::string ItemOption::getOptionShopString() const {
  const auto& t = need(optionTemplate, "option without a template");
  const int width = rangeWidth(t.id);
  if (width < 0) return getOptionString();
  const int p = param;
  // With id 0 and p 60 the width is 49, so the text ends in (11-60).
  return TarnuUtil::replace(t.name, "#", std::to_string(p)) + " (" + std::to_string(p - width) +
         "-" + std::to_string(p) + ")";
}

}  // namespace qel
