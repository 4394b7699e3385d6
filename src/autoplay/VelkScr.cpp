#include "autoplay/VelkScr.h"

#include <string_view>

#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListParty.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormPKPlayer.h"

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
  switch (idAction) {
    case 4:
      BaseForm::open<FormListPk>();
      return true;
    case 5:
      BaseForm::open<FormListKoPk>();
      return true;
    case 6:
      BaseForm::open<FormListBlock>();
      return true;
    case 7:
      BaseForm::open<FormListParty>();
      return true;
    case 13:
      BaseForm::open<FormPKPlayer>();
      return true;
    case 15:
      BaseForm::open<FormHD>();
      return true;
    case 21:
      BaseForm::open<FormKichYen>();
      return true;
    case 25:
      BaseForm::open<FormNTGT>();
      return true;
    default:
      // The rest of the settings menu's ids are claimed and do nothing yet.
      return (idAction >= 4 && idAction <= 18) || (idAction >= 21 && idAction <= 26) ||
             idAction == 122;
  }
}

}  // namespace qel
