#pragma once
// The tags the server puts before some characters' names ("[VIP]", "[V_VIP]", "[S_VIP]"): the
// own and the viewed character keep their names without them, and the party and name lists
// compare names without a leading one.
#include <string>

namespace qel {

// The text after the first occurrence of the first of the tags (tested in that order) that the
// name holds; a name without any is returned unchanged.
std::string stripVipTag(const std::string& name);
// The name without the first of the tags when it starts with it, so that a tag inside a name is
// kept ("X[VIP]Alice" stays as it is).
std::string withoutLeadingTag(const std::string& name);

}  // namespace qel
