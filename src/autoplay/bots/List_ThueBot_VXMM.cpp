/*
 * Finds a bot by name in the hub's list and moves the names and their bet seconds to and from two
 * stored records. An entry's index is the one link between the two lists, so both must keep the
 * same length and order. Saving writes a count and then the entries, one record per list. Loading
 * has readLists decode both records into local vectors first and fills the hub's lists only after
 * that succeeded.
 */
#include "autoplay/bots/List_ThueBot_VXMM.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "autoplay/Code.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"

namespace qel {

int List_ThueBot_VXMM::findIndexByAccount(const std::string& name) {
  const auto& names = Code::st().vBotVXMMs;
  for (int i = 0; i < names.size(); ++i)
    if (names.elementAt(i) == name) return i;
  return -1;
}

void List_ThueBot_VXMM::saveAccountAndSeconds() {
  CodeState& code = Code::st();
  try {
    ByteWriter w;
    w.writeInt(code.vBotVXMMs.size());
    for (int i = 0; i < code.vBotVXMMs.size(); ++i) w.writeUTF(code.vBotVXMMs.elementAt(i));
    RMS::saveRMS(kAccounts, w.bytes());
  } catch (const std::exception&) {
  }
  try {
    ByteWriter w;
    w.writeInt(code.vGiayDatVX.size());
    for (int i = 0; i < code.vGiayDatVX.size(); ++i) w.writeInt(code.vGiayDatVX.elementAt(i));
    RMS::saveRMS(kSeconds, w.bytes());
  } catch (const std::exception&) {
  }
}

bool List_ThueBot_VXMM::readLists(const Bytes& accounts, const Bytes& seconds,
                                  std::vector<std::string>& names, std::vector<int>& secs,
                                  std::string& why) {
  names.clear();
  secs.clear();
  try {
    ByteReader a(accounts);
    const int32_t n = a.readInt();
    // Each name takes at least its two count bytes: a larger count cannot be whole.
    if (n < 0 || static_cast<size_t>(n) > a.available() / 2)
      throw std::runtime_error("count beyond the record");
    for (int32_t i = 0; i < n; ++i) names.push_back(a.readUTF());
    ByteReader s(seconds);
    const int32_t m = s.readInt();
    // Since m must equal n it is known not to be negative, so the cast keeps its value. A second
    // takes four bytes: a count of 3 needs 12 bytes left.
    if (m != n || static_cast<size_t>(m) > s.available() / 4)
      throw std::runtime_error("the counts differ");
    for (int32_t i = 0; i < m; ++i) secs.push_back(s.readInt());
  } catch (const std::exception& e) {
    why = e.what();
    names.clear();
    secs.clear();
    return false;
  }
  return true;
}

void List_ThueBot_VXMM::loadAccountAndSeconds(CodeState& code) {
  std::optional<Bytes> accounts = RMS::loadRMS(kAccounts, RMS::Kind::data);
  std::optional<Bytes> seconds = RMS::loadRMS(kSeconds, RMS::Kind::data);
  // With neither record stored there is nothing to restore, so this returns without a message; one
  // record alone goes on to the report below.
  if (!accounts && !seconds) return;
  std::vector<std::string> names;
  std::vector<int> secs;
  // Set beforehand because the short-circuit below skips readLists when a record is missing;
  // readLists replaces the text when it fails itself.
  std::string why = "one of the two records is missing";
  if (!accounts || !seconds || !readLists(*accounts, *seconds, names, secs, why)) {
    std::printf("List_ThueBot_VXMM: the saved bot list is not read back: %s\n", why.c_str());
    return;
  }
  // Appends without emptying the lists first, so they must be empty on entry or the bots would be
  // listed twice.
  for (size_t i = 0; i < names.size(); ++i) {
    code.vBotVXMMs.addElement(names[i]);
    code.vGiayDatVX.addElement(secs[i]);
  }
}

}  // namespace qel
