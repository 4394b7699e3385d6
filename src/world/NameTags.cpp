/*
 * Cuts a bracketed tag from a name by trying kTags in order, anywhere in the name or only at its
 * front.
 */
#include "world/NameTags.h"

#include <array>
#include <string_view>

namespace qel {

namespace {

constexpr std::array<std::string_view, 3> kTags{"[VIP]", "[V_VIP]", "[S_VIP]"};

}  // namespace

std::string stripVipTag(const std::string& name) {
  // Array order decides, not position: "[V_VIP]a[VIP]Bob" gives "Bob".
  for (const std::string_view tag : kTags) {
    const size_t at = name.find(tag);
    if (at != std::string::npos) return name.substr(at + tag.size());
  }
  return name;
}

std::string withoutLeadingTag(const std::string& name) {
  for (const std::string_view tag : kTags)
    if (name.starts_with(tag)) return name.substr(tag.size());
  return name;
}

}  // namespace qel
