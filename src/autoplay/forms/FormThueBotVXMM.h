#pragma once
// The lucky-draw bot settings (record "Setting_Bot"): the stake bounds, the controlling
// character, the wheel and the second of the count-down at which to bet.
//
// Record: int32 xuMaxVX, int32 xuMinVX, the controller's name (16-bit count, modified UTF-8),
// the wheel byte (read as 0 to 255), int32 timeDat. It is read once per slot, at the first use
// of the settings (the betting task on the worker, or "cd"); the form object is made on the
// window thread at the first "cd" and shown again at each later one, with what its fields held.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/forms/BaseForm.h"
#include "platform/Text.h"

namespace qel {

class FormThueBotVXMM;

// The lucky-draw bot settings, one set per slot (FormThueBotVXMM::st()).
struct FormThueBotVXMMState {
  bool loaded = false;      // the record was read (or found missing)
  uint8_t typeControl = 0;  // 0 the normal wheel, any other value the VIP wheel
  int32_t timeDat = 0;      // the count-down second at which the betting task bets
  std::shared_ptr<FormThueBotVXMM> instance;  // made at the first "cd"
};

// The lucky-draw bot settings' record and form.
class FormThueBotVXMM final : public BaseForm {
 public:
  static constexpr const char* kRecord = "Setting_Bot";
  static FormThueBotVXMMState& st();
  // The first use of the settings in the slot: reads the record once. Any thread.
  static void setUp();
  // The record's values in its order; a short or damaged one keeps what was read before.
  static void loadSetting();
  // The values of a record, each assigned as read; false when it ended early or was damaged.
  struct Settings {
    int32_t xuMax = 0, xuMin = 0;
    std::string nameControl;
    uint8_t typeControl = 0;
    int32_t timeDat = 0;
  };
  static bool readRecord(const Bytes& record, Settings& into);
  static Bytes recordBytes(int32_t xuMax, int32_t xuMin, const std::string& name,
                           uint8_t typeControl, int32_t timeDat);
  // "cd": the one form object (made now at the first call) as the current dialog, no focus.
  // Window thread.
  static std::shared_ptr<FormThueBotVXMM> show();

  std::string getFormTitle() override { return "Cài Đặt Bot VXMM"; }
  void setupFields() override;
  // The three numbers and the name are checked first: a failure shows its message and changes
  // nothing. Then the settings and the record, the bubble, closing, then the message (endSave:
  // kSaveFailed in their place when the record was not stored).
  void saveSettings() override;

  std::shared_ptr<CustomTextField> xuMaxField, xuMinField, nameControlField;
  std::shared_ptr<CustomChoiceField> typeControlField;
  std::shared_ptr<CustomTextField> timeDataField;
};

}  // namespace qel
