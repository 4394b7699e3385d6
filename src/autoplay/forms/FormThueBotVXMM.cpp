/*
 * Loads, shows and saves the draw bot's settings, which live in two places: the bounds and the
 * controller's name in the state of Code, the wheel and the second in this form's own state. The
 * record joins the two, so loading and saving must touch both. setUp guards the load with a flag
 * per slot, and both show and setupFields call it before they use the values.
 */
#include "autoplay/forms/FormThueBotVXMM.h"

#include <exception>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "screen/GameScr.h"

namespace qel {

FormThueBotVXMMState& FormThueBotVXMM::st() {
  return Slot::current().state<FormThueBotVXMMState>();
}

void FormThueBotVXMM::setUp() {
  // The scope covers the test, the flag and the load together, because the worker and the window
  // thread can both arrive here first.
  SlotScope scope;
  if (st().loaded) return;
  // Set before the load, so a missing or damaged record is not tried again on later calls.
  st().loaded = true;
  loadSetting();
}

bool FormThueBotVXMM::readRecord(const Bytes& record, Settings& into) {
  try {
    ByteReader r(record);
    // The order must match recordBytes, as the record holds no field names or version to tell the
    // values apart.
    into.xuMax = r.readInt();
    into.xuMin = r.readInt();
    into.nameControl = r.readUTF();
    into.typeControl = static_cast<uint8_t>(r.readUnsignedByte());
    into.timeDat = r.readInt();
  } catch (const std::exception& e) {
    printBoundary("FormThueBotVXMM.loadSetting", e);
    return false;
  }
  return true;
}

void FormThueBotVXMM::loadSetting() {
  std::optional<Bytes> bytes = RMS::loadRMS(kRecord, RMS::Kind::data);
  if (!bytes) return;
  CodeState& code = Code::st();
  FormThueBotVXMMState& s = st();
  // Starting from the live values lets the result of readRecord be ignored: what was not read is
  // assigned back unchanged. A 6-byte record replaces xuMax, fails on xuMin and leaves the other
  // four as they were.
  Settings v{code.xuMaxVX, code.xuMinVX, code.nameControl, s.typeControl, s.timeDat};
  readRecord(*bytes, v);
  code.xuMaxVX = v.xuMax;
  code.xuMinVX = v.xuMin;
  code.nameControl = v.nameControl;
  s.typeControl = v.typeControl;
  s.timeDat = v.timeDat;
}

Bytes FormThueBotVXMM::recordBytes(int32_t xuMax, int32_t xuMin, const std::string& name,
                                   uint8_t typeControl, int32_t timeDat) {
  ByteWriter w;
  w.writeInt(xuMax);
  w.writeInt(xuMin);
  w.writeUTF(name);
  w.writeByte(typeControl);
  w.writeInt(timeDat);
  return w.take();
}

std::shared_ptr<FormThueBotVXMM> FormThueBotVXMM::show() {
  setUp();
  FormThueBotVXMMState& s = st();
  if (!s.instance) s.instance = make<FormThueBotVXMM>();
  GameCanvas::st().currentDialog = s.instance;
  // The form object is reused, so any focus left from its last showing is dropped.
  s.instance->clearFocus();
  return s.instance;
}

void FormThueBotVXMM::setupFields() {
  setUp();
  const CodeState& code = Code::st();
  const FormThueBotVXMMState& s = st();
  xuMaxField = addTextField(std::to_string(code.xuMaxVX), "Xu max", false);
  xuMinField = addTextField(std::to_string(code.xuMinVX), "Xu min", false);
  nameControlField = addTextField(code.nameControl, "Ingame điều khiển", true);
  // The byte as a signed 8-bit index, clamped by the framework.
  typeControlField =
      addChoiceField({"Thường", "VIP"}, static_cast<int8_t>(s.typeControl), "Chọn VXMM");
  timeDataField = addTextField(std::to_string(s.timeDat), "Đặt ở giây thứ", false);
}

void FormThueBotVXMM::saveSettings() {
  // The results follow this list and not the order on the form: 0 is the maximum, 1 the minimum, 2
  // the second to bet at.
  const std::optional<std::vector<int32_t>> n =
      readNumbers({xuMaxField, xuMinField, timeDataField});
  if (!n) return;
  const std::string name = trim(nameControlField->text);
  const uint8_t type = static_cast<uint8_t>(typeControlField->selectedIndex);
  Bytes record;
  try {
    // Built before any setting is assigned, because writing the name can throw when it does not
    // fit its 16-bit length.
    record = recordBytes((*n)[0], (*n)[1], name, type, (*n)[2]);
  } catch (const std::exception& e) {
    printBoundary("FormThueBotVXMM.saveSettings", e);
    GameCanvas::startOKDlg(kSaveFailed);
    return;
  }
  CodeState& code = Code::st();
  FormThueBotVXMMState& s = st();
  code.xuMaxVX = (*n)[0];
  code.xuMinVX = (*n)[1];
  code.nameControl = name;
  s.typeControl = type;
  s.timeDat = (*n)[2];
  endSave(storeRecord(kRecord, record, "FormThueBotVXMM.saveSettings"),
          {.bubble = kSaved, .notice = kSaved});
}

}  // namespace qel
