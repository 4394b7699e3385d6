/*
 * Edits the upgrade task's settings through the shared task object. Opening reads the record into
 * the task and the fields from the task; saving takes the fields into locals, runs all checks, and
 * only then changes the task, so a refused save alters nothing. Storing and starting are separate
 * choices: the values can be used for this session without being written.
 */
#include "autoplay/forms/FormDapDo.h"

#include <optional>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "world/Char.h"

namespace qel {

namespace {

constexpr int64_t kYenCap = 2'000'000'000;
constexpr int kQuestStepNeeded = 10;

// Needs aDapDo to exist already; the pointer is not tested.
AutoDapDo& task() {
  return *Code::st().aDapDo;
}

const char* word(bool on) {
  return on ? "true" : "false";
}

}  // namespace

// One number and six switches make 4 + 6 = 10 bytes, in the order readRecord expects; a change to
// one needs the same change in the other.
Bytes FormDapDo::recordBytes(const AutoDapDo& t) {
  ByteWriter w;
  w.writeInt(t.maxUpgrade);
  for (bool b : {t.isProtect, t.isCanThan, t.saveSetting, t.isVuKhi, t.isYPhuc, t.isTrangSuc})
    w.writeBoolean(b);
  return w.take();
}

void FormDapDo::readRecord(Bytes record, AutoDapDo& t) {
  readScrambled(
      std::move(record),
      [&](ByteReader& r) {
        t.maxUpgrade = r.readInt();
        // Any byte other than zero reads as on. The pointers follow the order of the written
        // switches.
        for (bool* b :
             {&t.isProtect, &t.isCanThan, &t.saveSetting, &t.isVuKhi, &t.isYPhuc, &t.isTrangSuc})
          *b = r.readByte() != 0;
      },
      "FormDapDo.loadSetting");
}

bool FormDapDo::saveSetting() {
  return saveScrambled(
      kRecord, [] { return recordBytes(task()); }, "FormDapDo.saveSetting");
}

void FormDapDo::loadSetting() {
  if (std::optional<Bytes> bytes = RMS::loadRMS(kRecord, RMS::Kind::data))
    readRecord(std::move(*bytes), task());
}

// The record is loaded before the fields are built, so stored values replace whatever the task
// held since the last opening.
void FormDapDo::setupFields() {
  loadSetting();
  const AutoDapDo& t = task();
  auto choice = [this](bool on, const char* label) {
    // "Bật" comes first in this form, so index 0 means on, the reverse of FormDanhVong; an index
    // test cannot be copied from one to the other.
    return addChoiceField({"Bật", "Tắt"}, on ? 0 : 1, label);
  };
  // Opens at off even while the task runs. Saving with it off does not stop the task, but gives it
  // the new values.
  fieldAutoUpgrade = choice(false, "Bật/Tắt Auto nâng cấp:");
  fieldMaxUpgrade = addTextField(std::to_string(t.maxUpgrade), "Max nâng cấp (1-20):", false);
  fieldSaveSetting = choice(t.saveSetting, "Lưu cài đặt cho lần sau:");
  fieldProtect = choice(t.isProtect, "Dùng bảo hiểm:");
  fieldCanThan = choice(t.isCanThan, "Nâng cấp cẩn thận:");
  fieldVuKhi = choice(t.isVuKhi, "Nâng cấp Vũ Khí:");
  fieldYPhuc = choice(t.isYPhuc, "Nâng cấp Y Phục:");
  fieldTrangSuc = choice(t.isTrangSuc, "Nâng cấp Trang Sức:");
}

void FormDapDo::OpenSetting() {
  printAppLog(kTag, "OpenSetting");
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
}

void FormDapDo::saveSettings() {
  // The switches are copied before any check, so the checks and the writes below work on the same
  // values.
  const bool start = isOn(*fieldAutoUpgrade), save = isOn(*fieldSaveSetting),
             protect = isOn(*fieldProtect), canThan = isOn(*fieldCanThan),
             vuKhi = isOn(*fieldVuKhi), yPhuc = isOn(*fieldYPhuc), trangSuc = isOn(*fieldTrangSuc);
  int max = 0;
  // Text that is no valid number, such as an empty field, ends here with a logged message; a
  // readable number out of range is left to the next check.
  if (!console::readInt(fieldMaxUpgrade->text, max)) {
    printAppLog(kTag, "Number format error - For input string: \"" + fieldMaxUpgrade->text + "\"");
    return startOKDlg(kBadMax);
  }
  const Char& me = Char::gI();
  if (max < 1 || max > 20) return startOKDlg(kRange);
  // Applies only when yen stands exactly at the cap and at least one xu is carried; either alone
  // lets the save go on.
  if (me.yen == kYenCap && me.xu >= 1) return startOKDlg(kCoinCap);
  if (me.ctaskId < kQuestStepNeeded) return startOKDlg(kQuestStep);
  // With all three kinds off there would be nothing to upgrade, so the save is refused even if the
  // start switch is off.
  if (!vuKhi && !yPhuc && !trangSuc) return startOKDlg(kNoKind);
  // Past this point no check can refuse the save.
  AutoDapDo& t = task();
  t.maxUpgrade = max;
  t.saveSetting = save;
  t.isProtect = protect;
  t.isCanThan = canThan;
  t.isVuKhi = vuKhi;
  t.isYPhuc = yPhuc;
  t.isTrangSuc = trangSuc;
  // With storing off, saveSetting is not called and the result counts as success; a record from
  // earlier stays as it was and is read at the next opening. With storing on, the task must
  // already hold the new values, as the record is built from it.
  const bool stored = !save || saveSetting();
  // A task made current while it is current keeps its link: it never returns to itself.
  if (start) Code::handOver(Code::st().aDapDo, t.auto_);
  printAppLog(kTag, std::string("Saved - Auto:") + word(start) + " Max:" + std::to_string(max) +
                        " Save:" + word(save) + " Protect:" + word(protect) +
                        " CanThan:" + word(canThan) + " VK:" + word(vuKhi) + " YP:" + word(yPhuc) +
                        " TS:" + word(trangSuc));
  // The task has been updated, and started if asked, by now; a failed store affects only what
  // endSave is told.
  endSave(stored, {});
}

}  // namespace qel
