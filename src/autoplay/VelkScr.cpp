#include "autoplay/VelkScr.h"

#include <string_view>

namespace qel {

std::string VelkScr::tarnu_AA(const std::string& name) {
  for (const char* tag : {"[VIP]", "[V_VIP]", "[S_VIP]"}) {
    size_t at = name.find(tag);
    if (at != std::string::npos) return name.substr(at + std::char_traits<char>::length(tag));
  }
  return name;
}

std::string VelkScr::withoutLeadingTag(const std::string& name) {
  for (const char* tag : {"[VIP]", "[V_VIP]", "[S_VIP]"}) {
    const std::string_view t(tag);
    if (name.compare(0, t.size(), t) == 0) return name.substr(t.size());
  }
  return name;
}

bool VelkScr::tarnu_AB(const std::string& text) {
  return false;
}

bool VelkScr::actionPerform(int idAction) {
  return (idAction >= 4 && idAction <= 18) || (idAction >= 21 && idAction <= 26) ||
         idAction == 122;
}

}  // namespace qel
