// Random bytes as one of the settings forms' records: the cave text "SettingCave", the 16 bytes of
// "PhongKichYen", the 20 bytes of "SettingPK" or a name list's text, chosen by the first byte.
// Nothing may escape; what a reader keeps writes back as a record that reads the same; a name
// list holds no empty name and no name with the separator, and its names fit in the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormNameList.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "platform/Log.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  LogCapture quiet;
  const Bytes record(data + 1, data + size);
  const std::string text(record.begin(), record.end());
  switch (data[0] % 4) {
    case 0: {
      FormHDState s;
      FormHD::readRecord(decodeUtf8(record), s);
      FormHDState again;
      FormHD::readRecord(FormHD::recordText(s), again);
      if (FormHD::recordText(again) != FormHD::recordText(s)) std::abort();
      break;
    }
    case 1: {
      FormKichYenState s, again;
      FormKichYen::readRecord(record, s);
      const Bytes out = FormKichYen::recordBytes(s);
      if (out.size() != 16) std::abort();
      FormKichYen::readRecord(out, again);
      if (FormKichYen::recordBytes(again) != out) std::abort();
      break;
    }
    case 2: {
      FormPKPlayerState s, again;
      FormPKPlayer::readRecord(record, s);
      const Bytes out = FormPKPlayer::recordBytes(s);
      if (out.size() != 20) std::abort();
      FormPKPlayer::readRecord(out, again);
      if (FormPKPlayer::recordBytes(again) != out) std::abort();
      break;
    }
    default: {
      const std::vector<std::string> names = FormNameList::namesOf(text);
      size_t bytes = 0;
      for (const std::string& n : names) {
        if (n.empty() || n.find('-') != std::string::npos) std::abort();
        bytes += n.size() + 1;
      }
      if (bytes > text.size() + 1) std::abort();
      if (FormNameList::namesOf(FormNameList::textOf(names)) != names) std::abort();
      break;
    }
  }
  return 0;
}
