// Random bytes as the task forms' records, through the scrambler: "dataDanhVong" (first byte
// even) or "dataDapDo" (odd). Nothing may escape; what the reader keeps writes back as a record
// that reads the same.
#include <cstdint>
#include <cstdlib>

#include "autoplay/AutoDapDo.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "platform/Log.h"
#include "platform/Pelmar.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  LogCapture quiet;
  const Bytes record(data + 1, data + size);
  if (data[0] % 2 == 0) {
    AutoDanhVong t, again;
    FormDanhVong::readRecord(record, t);
    const Bytes out = FormDanhVong::recordBytes(t);
    Bytes scrambled = out;
    FormDanhVong::readRecord(Pelmar::encode(scrambled), again);
    if (FormDanhVong::recordBytes(again) != out) std::abort();
  } else {
    AutoDapDo t, again;
    FormDapDo::readRecord(record, t);
    const Bytes out = FormDapDo::recordBytes(t);
    if (out.size() != 10) std::abort();
    FormDapDo::readRecord(out, again);
    if (FormDapDo::recordBytes(again) != out) std::abort();
  }
  return 0;
}
