// Least form until the bot lists land: the lookup and the two records.
#include <exception>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"

namespace qel {

int List_ThueBot_VXMM::findIndexByAccount(const std::string& name) {
  const std::vector<std::string> accounts = Code::st().vBotAccounts.snapshot();
  for (size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i] == name) return static_cast<int>(i);
  return -1;
}

void List_ThueBot_VXMM::saveAccountAndSeconds() {
  const CodeState& code = Code::st();
  try {
    const std::vector<std::string> accounts = code.vBotAccounts.snapshot();
    ByteWriter w;
    w.writeInt(static_cast<int32_t>(accounts.size()));
    for (const std::string& a : accounts) w.writeUTF(a);
    RMS::saveRMS("List_acc", w.bytes());
  } catch (const std::exception&) {
    // The record stays as it was.
  }
  try {
    const std::vector<int> seconds = code.vBotSeconds.snapshot();
    ByteWriter w;
    w.writeInt(static_cast<int32_t>(seconds.size()));
    for (int s : seconds) w.writeInt(s);
    RMS::saveRMS("List_second", w.bytes());
  } catch (const std::exception&) {
    // The record stays as it was.
  }
}

}  // namespace qel
