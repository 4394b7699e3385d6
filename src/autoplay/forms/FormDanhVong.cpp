/*
 * Moves the reputation task's settings between three places: the stored record, the shared task
 * object and the form's fields. Opening loads the record into the task and fills the fields from
 * it; saving checks the numbers, writes the fields back to the task, starts or stops it, and
 * stores the record from the task. The task object is thus the middle step both ways, and changes
 * to it take effect even if storing fails.
 */
#include "autoplay/forms/FormDanhVong.h"

#include <optional>
#include <typeinfo>

#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"

namespace qel {

namespace {

// Dereferenced without a test, so aDanhVong must exist before any form function that uses the task
// runs.
AutoDanhVong& task() {
  return *Code::st().aDanhVong;
}

// Whether the current task is the reputation task or the massacre working for it.
bool reputationRuns() {
  const CodeState& code = Code::st();
  const Auto* current = code.auto_.get();
  if (!current) return false;
  // Compared by address: only the shared task object itself counts, not another task of the same
  // type.
  if (current == code.aDanhVong.get()) return true;
  const auto* massacre = dynamic_cast<const Auto_TanSat*>(current);
  return massacre && massacre->isAutoDV;
}

}  // namespace

// The order here is the record's format and must match readRecord. The size is 8 bytes for the two
// times, 2 + n for the name, 24 for six numbers and 8 for the switches: 42 + n.
Bytes FormDanhVong::recordBytes(const AutoDanhVong& t) {
  ByteWriter w;
  w.writeInt(t.hourAuto);
  w.writeInt(t.minuteAuto);
  w.writeUTF(t.tenDoiThu);
  for (int v : {t.mapLoiDai, t.khuLoiDai, t.mapDanhQuai, t.khuDanhQuai, t.mapCuuSat, t.khuCuuSat})
    w.writeInt(v);
  for (bool b : {t.huyNVDanhQuai, t.huyNVDanhTA, t.huyNVDanhTL, t.huyNVLatHinh, t.huyNVVXMM,
                 t.huyNVLoiDai, t.huyNVLuyenDa, t.huyNVCuuSat})
    w.writeBoolean(b);
  return w.take();
}

// Reads in exactly the order recordBytes writes. Values go straight into the task, not into a
// copy, so those read before a failure stay changed.
void FormDanhVong::readRecord(Bytes record, AutoDanhVong& t) {
  readScrambled(
      std::move(record),
      [&](ByteReader& r) {
        t.hourAuto = r.readInt();
        t.minuteAuto = r.readInt();
        t.tenDoiThu = r.readUTF();
        for (int* v : {&t.mapLoiDai, &t.khuLoiDai, &t.mapDanhQuai, &t.khuDanhQuai, &t.mapCuuSat,
                       &t.khuCuuSat})
          *v = r.readInt();
        for (bool* b : {&t.huyNVDanhQuai, &t.huyNVDanhTA, &t.huyNVDanhTL, &t.huyNVLatHinh,
                        &t.huyNVVXMM, &t.huyNVLoiDai, &t.huyNVLuyenDa, &t.huyNVCuuSat})
          *b = r.readByte() != 0;
      },
      "FormDanhVong.loadSetting");
}

bool FormDanhVong::saveSetting() {
  return saveScrambled(
      kRecord, [] { return recordBytes(task()); }, "FormDanhVong.saveSetting");
}

void FormDanhVong::loadSetting() {
  // Without a record the task keeps the values it already has, and the fields show those.
  if (std::optional<Bytes> bytes = RMS::loadRMS(kRecord, RMS::Kind::data))
    readRecord(std::move(*bytes), task());
}

void FormDanhVong::setupFields() {
  // Must come first, as the fields below take their starting values from the task.
  loadSetting();
  const AutoDanhVong& t = task();
  auto choice = [this](bool on, const char* label) {
    // "Bật" is the second option here, so index 1 means on; saveSettings relies on the same order.
    return addChoiceField({"Tắt", "Bật"}, on ? 1 : 0, label);
  };
  // Opens at off whatever is running, so saving without touching it stops a running reputation
  // task.
  isStartCF = choice(false, "Bật/Tắt Auto Danh Vọng");
  mapDanhQuaiTF = addTextField(std::to_string(t.mapDanhQuai), "Map Đánh Quái:", false);
  khuDanhQuaiTF = addTextField(std::to_string(t.khuDanhQuai), "Khu Đánh Quái:", false);
  huyNVDanhQuaiCF = choice(t.huyNVDanhQuai, "Tự Động Hủy NV Đánh Quái | Bù Nhìn");
  huyNVDanhTACF = choice(t.huyNVDanhTA, "Tự Động Hủy NV Đánh Tinh Anh");
  huyNVDanhTLCF = choice(t.huyNVDanhTL, "Tự Động Hủy NV Đánh Thủ Lĩnh");
  huyNVLatHinh = choice(t.huyNVLatHinh, "Tự Động Hủy NV Lật Hình");
  huyNVVXMMCF = choice(t.huyNVVXMM, "Tự Động Hủy NV Tham Gia VXMM");
  huyNVLoiDaiCF = choice(t.huyNVLoiDai, "Tự Động Hủy NV Đánh Thắng Và Nhận Xu Lôi Đài");
  huyNVLuyenDaCF = choice(t.huyNVLuyenDa, "Tự Động Hủy NV Luyện Đá");
  huyNVCuuSatCF = choice(t.huyNVCuuSat, "Tự Động Hủy NV Tăng Điểm Hiếu Chiến");
}

void FormDanhVong::OpenSetting() {
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
  // Comes after the form is made current, so the notice lies over it and holds back the field keys
  // and list taps until it is closed.
  startOKDlg(kNotice);
}

void FormDanhVong::saveSettings() {
  // Both numbers are parsed into locals first, so a bad one leaves the task untouched and the form
  // open with its notice.
  int map = 0, zone = 0;
  if (!console::readInt(mapDanhQuaiTF->text, map) || !console::readInt(khuDanhQuaiTF->text, zone))
    return startOKDlg(kBadNumber);
  AutoDanhVong& t = task();
  t.mapDanhQuai = map;
  t.khuDanhQuai = zone;
  auto on = [](const CustomChoiceField& f) { return f.selectedIndex == 1; };
  t.huyNVDanhQuai = on(*huyNVDanhQuaiCF);
  t.huyNVDanhTA = on(*huyNVDanhTACF);
  t.huyNVDanhTL = on(*huyNVDanhTLCF);
  t.huyNVLatHinh = on(*huyNVLatHinh);
  t.huyNVVXMM = on(*huyNVVXMMCF);
  t.huyNVLoiDai = on(*huyNVLoiDaiCF);
  t.huyNVLuyenDa = on(*huyNVLuyenDaCF);
  t.huyNVCuuSat = on(*huyNVCuuSatCF);
  CodeState& code = Code::st();
  if (on(*isStartCF)) {
    // A task made current while it is current keeps its link: it never returns to itself.
    Code::handOver(code.aDanhVong, t.auto_);
  } else if (reputationRuns()) {
    Code::stopAuto();
  }
  // Stored last, because the record is built from the task. Values the form does not show, such as
  // hourAuto and tenDoiThu, are written back as the task holds them.
  endSave(saveSetting(), {});
}

}  // namespace qel
