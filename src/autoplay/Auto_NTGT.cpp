#include "autoplay/Auto_NTGT.h"

#include "autoplay/Code.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"

namespace qel {

Auto_NTGTState::Auto_NTGTState() { Auto_NTGT::ntgtAR(*this); }

Bytes Auto_NTGT::recordBytes(const Auto_NTGTState& s) {
  ByteWriter w;
  w.writeInt(s.banMax);
  for (int32_t p : s.giaNTGT) w.writeInt(p);
  w.writeInt(s.chiaTien);
  w.writeInt(static_cast<int32_t>(s.quangNghiChat));
  w.writeInt(s.tuGopXu);
  for (bool b : {s.chiBanThanhVien, s.trucXuat, s.autoChat, s.autoMsg, s.ghiLichSu})
    w.writeBoolean(b);
  w.writeUTF(s.noiDungAutoMsg.value_or(""));
  w.writeUTF(s.noiDungMsgHD);
  w.writeUTF(s.noiDungAutoChat);
  return w.take();
}

void Auto_NTGT::ntgtAO() {
  try {
    RMS::saveRMS(kRecord, recordBytes(st()));
  } catch (const std::exception& e) {
    printBoundary("Auto_NTGT.ntgtAO", e);
  }
}

void Auto_NTGT::readRecord(const Bytes& record, Auto_NTGTState& s) {
  ByteReader r(record);
  s.banMax = r.readInt();
  for (int32_t& p : s.giaNTGT) p = r.readInt();
  s.chiaTien = r.readInt();
  s.quangNghiChat = r.readInt();
  s.tuGopXu = r.readInt();
  for (bool* b : {&s.chiBanThanhVien, &s.trucXuat, &s.autoChat, &s.autoMsg, &s.ghiLichSu})
    *b = r.readByte() != 0;
  s.noiDungAutoMsg = r.readUTF();
  s.noiDungMsgHD = r.readUTF();
  s.noiDungAutoChat = r.readUTF();
}

void Auto_NTGT::ntgtAR(Auto_NTGTState& s) {
  std::optional<Bytes> record = RMS::loadRMS(kRecord);
  if (!record) return;
  try {
    readRecord(*record, s);
  } catch (const std::exception& e) {
    printBoundary("Auto_NTGT.ntgtAR", e);
    RMS::deleteRMS(kRecord);
  }
}

Auto_NTGTState& Auto_NTGT::st() {
  return Slot::current().state<Auto_NTGTState>();
}

Auto_NTGT& Auto_NTGT::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_NTGT>();
  return *s.instance;
}

void Auto_NTGT::ntgtAE(const std::string& text) {
  Code::noteHook("Auto_NTGT.ntgtAE:" + text);
}

void Auto_NTGT::ntgtAG(const std::string& name) {
  Code::noteHook("Auto_NTGT.ntgtAG:" + name);
}

void Auto_NTGT::ringOrder(const std::string& name, const std::string& text) {
  Code::noteHook("Auto_NTGT.ringOrder:" + name + ":" + text);
}

}  // namespace qel
