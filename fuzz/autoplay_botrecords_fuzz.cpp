// Random bytes as the bot records, chosen by the first byte: the bot list ("List_acc" and
// "List_second", the rest split at its first 0xFF byte), "W3PKS", or "Setting_Bot". Nothing may
// escape; a list read back has equal lengths and writes back as records that read the same; a
// kill list holds no more names than its record has room for; the settings write back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "autoplay/forms/SavePk.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  LogCapture quiet;
  const Bytes record(data + 1, data + size);
  switch (data[0] % 3) {
    case 0: {
      size_t cut = 0;
      while (cut < record.size() && static_cast<uint8_t>(record[cut]) != 0xFF) ++cut;
      const Bytes accounts(record.begin(), record.begin() + cut);
      const Bytes seconds(record.begin() + std::min(cut + 1, record.size()), record.end());
      std::vector<std::string> names;
      std::vector<int> secs;
      std::string why;
      if (!List_ThueBot_VXMM::readLists(accounts, seconds, names, secs, why)) {
        if (!names.empty() || !secs.empty() || why.empty()) std::abort();
        break;
      }
      if (names.size() != secs.size()) std::abort();
      ByteWriter a, s;
      a.writeInt(static_cast<int32_t>(names.size()));
      for (const std::string& n : names) a.writeUTF(n);
      s.writeInt(static_cast<int32_t>(secs.size()));
      for (int v : secs) s.writeInt(v);
      std::vector<std::string> names2;
      std::vector<int> secs2;
      if (!List_ThueBot_VXMM::readLists(a.bytes(), s.bytes(), names2, secs2, why) ||
          names2 != names || secs2 != secs)
        std::abort();
      break;
    }
    case 1: {
      MyVector<std::string> list;
      SavePk::read(record, list);
      if (static_cast<size_t>(list.size()) * 2 > record.size()) std::abort();
      break;
    }
    default: {
      FormThueBotVXMM::Settings s;
      if (!FormThueBotVXMM::readRecord(record, s)) break;
      const Bytes out =
          FormThueBotVXMM::recordBytes(s.xuMax, s.xuMin, s.nameControl, s.typeControl, s.timeDat);
      FormThueBotVXMM::Settings again;
      if (!FormThueBotVXMM::readRecord(out, again) ||
          FormThueBotVXMM::recordBytes(again.xuMax, again.xuMin, again.nameControl,
                                       again.typeControl, again.timeDat) != out)
        std::abort();
      break;
    }
  }
  return 0;
}
