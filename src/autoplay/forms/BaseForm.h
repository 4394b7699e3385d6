#pragma once
// The settings form framework: a full-screen dialog with a title, a scrollable column of text and
// choice fields, the commands "Lưu" (save) and "Huỷ" (close), and a message box of its own. A
// concrete form gives its title, its fields (setupFields, built from the values it loads) and its
// Save (saveSettings); the framework lays the fields out, paints them, moves the focus, takes
// keys, typed characters, taps and drags, and closes.
//
//   auto form = BaseForm::open<FormKichYen>();  // built, made the current dialog, no focus
//
// Geometry is in game pixels of the canvas size read when the form is built; rectangles, the
// clip and the translation go to the plain drawing context multiplied by the zoom level, texts
// through the game fonts. Every operation runs on the window thread with the slot locked.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/forms/CustomChoiceField.h"
#include "autoplay/forms/CustomOkDialog.h"
#include "autoplay/forms/CustomTextField.h"
#include "host/GameCanvas.h"
#include "host/TextInput.h"
#include "platform/Text.h"
#include "ui/Dialog.h"

namespace qel {

class ByteReader;
class Graphics;

// The base of the settings forms.
class BaseForm : public Dialog, public TextInputTarget {
 public:
  static constexpr int kSave = 1, kClose = 2, kOk = 3;

  // A form of type F built whole: its fields (setupFields), their layout and its commands.
  template <class F, class... A>
  static std::shared_ptr<F> make(A&&... args) {
    auto form = std::make_shared<F>(std::forward<A>(args)...);
    form->build();
    return form;
  }
  // The opening of a form: built, made the slot's current dialog, its focus cleared.
  template <class F, class... A>
  static std::shared_ptr<F> open(A&&... args) {
    auto form = make<F>(std::forward<A>(args)...);
    GameCanvas::st().currentDialog = form;
    form->clearFocus();
    return form;
  }

  std::vector<std::shared_ptr<FormField>> allFields;  // display order
  std::shared_ptr<FormField> focusedField;            // at most one field has the focus
  std::shared_ptr<CustomOkDialog> okDialog;           // the message box, while shown
  float contentY = 0, formHeight = 0, formWidth = 0, formX = 0, formY = 0;
  float scrollY = 0;     // between -maxScrollY and 0; negative moves the list up
  float maxScrollY = 0;  // 0: the list needs no scrolling
  float lastTouchY = 0, dragStartY = 0;
  bool isDragging = false;  // a press that began in the scroll band is under way

  // What a concrete form gives.
  virtual std::string getFormTitle() = 0;
  virtual void saveSettings() = 0;
  virtual void setupFields() = 0;

  // For setupFields: a field appended to the list and returned (the choice's index clamped to
  // its options, of which there is one at least).
  std::shared_ptr<CustomTextField> addTextField(std::string text, std::string label,
                                                bool allowText);
  std::shared_ptr<CustomChoiceField> addChoiceField(std::vector<std::string> options,
                                                    int selectedIndex, std::string label);

  // A switch as a choice field: "Bật" (index 0) when on, "Tắt" when off.
  std::shared_ptr<CustomChoiceField> addSwitchField(bool on, std::string label);
  static bool isOn(const CustomChoiceField& field) { return field.selectedIndex == 0; }

  // The first step of every Save: the fields' texts as 32-bit decimal numbers, all read before
  // anything is changed. When one does not parse: none, and kBadNumber is shown in the slot's
  // message dialog in place of the form; the Save then ends changing nothing.
  static std::optional<std::vector<int32_t>> readNumbers(
      const std::vector<std::shared_ptr<CustomTextField>>& fields);

  // A record of a Save, written whole and waited for, the slot lock let go meanwhile
  // (RMS::saveRMSAndWait): true once it is on the disk. A failure is printed with `boundary`,
  // naming the record and why, and gives false; the record then stays as it was.
  static bool storeRecord(const char* record, const Bytes& data, const char* boundary);
  // What the end of a Save shows once its records are stored: a bubble over the own character
  // and a notice in the slot's message dialog, each none when left out (nullptr).
  struct SavedTexts {
    const char* bubble = nullptr;
    const char* notice = nullptr;
  };
  // The end of a Save that stored its records: the bubble, the form closed, then the notice.
  // When `stored` is false, kSaveFailed in place of each, and in the dialog whatever the notice
  // is.
  void endSave(bool stored, SavedTexts shown);

  // The record steps of a form whose values live in one scrambled record (the task forms). The
  // bytes `values` gives, scrambled and written whole as `record` (storeRecord): true once it is
  // on the disk. A failure, of `values` too, is printed with `boundary` and leaves the record as
  // it was.
  static bool saveScrambled(const char* record, const std::function<Bytes()>& values,
                            const char* boundary);
  // The record's bytes unscrambled and read by `read`; a failure (a short or damaged record) is
  // printed with `boundary`, the values read before it kept.
  static void readScrambled(Bytes record, const std::function<void(ByteReader&)>& read,
                            const char* boundary);

  static constexpr const char* kBadNumber = "Lỗi: Vui lòng nhập đúng định dạng số!";
  static constexpr const char* kSaveFailed = "Có lỗi xảy ra khi lưu cài đặt!";
  static constexpr const char* kSaved = "Lưu cài đặt thành công";
  static constexpr const char* kSavedNotice = "Lưu cài đặt thành công!";

  // No field focused.
  void clearFocus();
  // Clears the slot's current dialog, whatever dialog it is, and the focus. A form that shows a
  // message after closing closes first.
  void closeForm();
  // The form's own message box over the fields, with the command "OK" alone; keys are ignored
  // and the list stands still until "OK" is tapped.
  void startOKDlg(const std::string& text);

  // 1 saves, 2 closes, 3 closes the message box.
  void perform(int idAction, std::any p) override;
  void keyPress(int keyCode) override;
  // Pointer (while no message box is shown), then the commands by soft key or tap; every key
  // and the pointer release are cleared at the end.
  void update() override;
  void paint(mGraphics& g) override;
  // A character typed on the window's keyboard: the focused text field's, while the form is the
  // current dialog without its message box.
  void typed(char32_t codePoint) override;

  // Steps of the framework, named for the forms and their tests.
  void setupLayout();
  void setupCommands();
  void switchToNextField();
  void switchToPrevField();
  void scrollToFocusedField();
  void handleDragScrolling();
  void handleFieldSelection(float px, float py);
  // Nothing on this platform: a focused text field takes the keyboard's characters.
  void openMobileKeyboard(FormField& field) {}
  void drawFieldBackground(Graphics& g, const FormField& field) const;
  void drawField(mGraphics& g, const FormField& field) const;
  void drawScrollIndicator(Graphics& g) const;

  // The focused field's place in the list, -1 for none.
  int focusIndex() const;
  // max(-maxScrollY, min(0, v)).
  float clampScroll(float v) const;

 protected:
  BaseForm() = default;

 private:
  // The framework's part of the construction: the concrete fields, the layout, the commands.
  void build();
  // Focuses the field and, for a text field, takes the typed characters.
  void focus(const std::shared_ptr<FormField>& field);
  // The focus moved to field `to` by the named step, brought into view.
  void moveFocus(const char* step, int to);
  std::shared_ptr<Command> command(const char* caption, int id) const;

  OwnListener self_{this};
};

}  // namespace qel
