// The form's construction, layout, commands, focus and closing.
#include "autoplay/forms/BaseForm.h"

#include <algorithm>
#include <exception>

#include "host/mScreen.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Pelmar.h"
#include "platform/RMS.h"
#include "platform/Text.h"
#include "screen/GameScr.h"

namespace qel {

namespace {

int trunc(float v) {
  return static_cast<int>(v);
}

std::string num(float v) {
  return GameScr::floatText(v);
}

}  // namespace

bool BaseForm::storeRecord(const char* record, const Bytes& data, const char* boundary) {
  try {
    // The failure is caught here and turned into false, so a Save can go on to its closing steps
    // and tell the player.
    RMS::saveRMSAndWait(record, data);
    return true;
  } catch (const std::exception& e) {
    printBoundary(boundary,
                  GameError("the record " + std::string(record) + " was not saved: " + e.what()));
    return false;
  }
}

void BaseForm::endSave(bool stored, SavedTexts shown) {
  if (shown.bubble) GameScr::showOwnBubble(stored ? shown.bubble : kSaveFailed);
  // Closing resets the slot's current dialog, so the notice must come after it; shown earlier, it
  // would be wiped along with the form.
  closeForm();
  if (!stored)
    GameCanvas::startOKDlg(kSaveFailed);
  else if (shown.notice)
    GameCanvas::startOKDlg(shown.notice);
}

bool BaseForm::saveScrambled(const char* record, const std::function<Bytes()>& values,
                             const char* boundary) {
  Bytes bytes;
  try {
    // Collecting the values and scrambling them share one try, so a failure in either returns
    // before the record is touched. The write stays outside it because storeRecord reports its own
    // failures, which would otherwise need a second message.
    bytes = values();
    Pelmar::encode(bytes);
  } catch (const std::exception& e) {
    printBoundary(boundary, e);
    return false;
  }
  return storeRecord(record, bytes, boundary);
}

void BaseForm::readScrambled(Bytes record, const std::function<void(ByteReader&)>& read,
                             const char* boundary) {
  try {
    // record is the function's own copy, so unscrambling it does not alter the caller's bytes.
    ByteReader r(std::move(Pelmar::decode(record)));
    read(r);
  } catch (const std::exception& e) {
    printBoundary(boundary, e);
  }
}

// Runs after the constructor, since setupFields is virtual and has to reach the concrete form. The
// order is fixed: the layout places the fields just made, and the commands are placed by the width
// and height the layout sets. Clearing first keeps a second build from doubling the fields.
void BaseForm::build() {
  allFields.clear();
  setupFields();
  setupLayout();
  setupCommands();
}

std::shared_ptr<CustomTextField> BaseForm::addTextField(std::string text, std::string label,
                                                        bool allowText) {
  auto field = std::make_shared<CustomTextField>(std::move(text), std::move(label), allowText);
  allFields.push_back(field);
  return field;
}

std::shared_ptr<CustomChoiceField> BaseForm::addChoiceField(std::vector<std::string> options,
                                                            int selectedIndex, std::string label) {
  // An empty list would make last -1, and std::clamp needs its upper bound to be no lower than its
  // lower one.
  if (options.empty()) throw GameError("a choice field without options");
  // Taken before options is moved into the field, when its size can still be relied on. With three
  // options an index of 7 becomes 2 and -1 becomes 0.
  const int last = static_cast<int>(options.size()) - 1;
  auto field = std::make_shared<CustomChoiceField>(
      std::move(options), std::clamp(selectedIndex, 0, last), std::move(label));
  allFields.push_back(field);
  return field;
}

std::shared_ptr<CustomChoiceField> BaseForm::addSwitchField(bool on, std::string label) {
  // The order of the two options is what isOn relies on: index 0 means on.
  return addChoiceField({"Bật", "Tắt"}, on ? 0 : 1, std::move(label));
}

std::optional<std::vector<int32_t>> BaseForm::readNumbers(
    const std::vector<std::shared_ptr<CustomTextField>>& fields) {
  std::vector<int32_t> values;
  for (const auto& f : fields) {
    try {
      values.push_back(parseInt(need(f).text));
    } catch (const GameError&) {
      // The first bad field ends the reading, and the numbers parsed so far are thrown away with
      // the local list, so a Save never sees part of them.
      GameCanvas::startOKDlg(kBadNumber);
      return std::nullopt;
    }
  }
  return values;
}

float BaseForm::clampScroll(float v) const {
  // With maxScrollY at 80, -100 becomes -80 and 15 becomes 0. When nothing needs scrolling both
  // bounds are 0 and so is the result.
  return std::max(-maxScrollY, std::min(0.0f, v));
}

void BaseForm::setupLayout() {
  const auto& c = GameCanvas::st();
  formWidth = static_cast<float>(c.w);
  formHeight = static_cast<float>(c.h);
  formX = 0;
  formY = 0;
  contentY = 30;
  for (const auto& f : allFields) {
    // The 15 above each field leaves room for its label. The first field lands at y 45, the next
    // at 88, then one every 43 pixels. These are positions in the unscrolled list; scrollY is
    // added when they are compared with the screen.
    contentY += 15;
    f->x = 20;
    f->y = contentY;
    f->width = formWidth - 40;
    f->height = 20;
    contentY += 28;
  }
  const int n = static_cast<int>(allFields.size());
  // For 10 fields on a canvas 320 high this is 432 - 15 - 220 = 197, which becomes the scroll
  // limit. For 5 fields it is 192 - 15 - 220 = -43, so the limit is 0 and the list stands still.
  const float estimate = static_cast<float>((n - 1) * 48) - 15 - (formHeight - 100);
  maxScrollY = estimate > 0 ? estimate : 0;
  printLine("BaseFormGdx: " + std::to_string(n) + " fields, maxScroll: " + num(maxScrollY));
  for (int i = 0; i < n; ++i) {
    const FormField& f = *allFields[static_cast<size_t>(i)];
    printLine("Field[" + std::to_string(i) + "]: '" + f.label + ": " + f.getDisplayText() +
              "' at Y=" + num(f.y));
  }
}

std::shared_ptr<Command> BaseForm::command(const char* caption, int id) const {
  const auto& s = mScreen::st();
  // The form listens to its own commands: the id given here comes back as idAction in perform.
  auto cmd = std::make_shared<Command>(caption, self_.get(), id);
  cmd->w = s.cmdW;
  cmd->h = s.cmdH;
  return cmd;
}

void BaseForm::setupCommands() {
  const auto& s = mScreen::st();
  left.reset();
  center.reset();
  right.reset();
  center = command("Lưu", kSave);
  // Centred by the command's width: on a form 240 wide with a command of 70, x is 120 - 35 = 85.
  // The lower edge meets the form's bottom.
  place(center, trunc(formWidth / 2 - static_cast<float>(s.cmdW / 2)),
        trunc(formHeight - static_cast<float>(s.cmdH)));
  right = command("Huỷ", kClose);
  place(right, trunc(formWidth - static_cast<float>(s.cmdW) - 5 + formX),
        trunc(formHeight - static_cast<float>(s.cmdH)));
}

void BaseForm::startOKDlg(const std::string& text) {
  const auto& s = mScreen::st();
  // A set okDialog is what marks the box as open, and typed characters are dropped while it is.
  // Save and close are taken away so that only "OK" can be chosen; perform brings them back
  // through setupCommands.
  okDialog = std::make_shared<CustomOkDialog>(text);
  left.reset();
  center.reset();
  right.reset();
  center = command("OK", kOk);
  place(center, trunc(formWidth / 2 - static_cast<float>(s.cmdW / 2)),
        trunc(formHeight - static_cast<float>(s.cmdH)));
}

void BaseForm::perform(int idAction, std::any p) {
  printLine("BaseFormGdx.perform: " + std::to_string(idAction));
  // Saving or closing may drop the last holder of the form other than this call.
  std::shared_ptr<Dialog> keep = shared_from_this();
  switch (idAction) {
    case kSave: saveSettings(); break;
    case kClose: closeForm(); break;
    case kOk:
      okDialog.reset();
      setupCommands();
      break;
    default: break;
  }
}

// Three things have to agree: the flag in each field, focusedField, and the target of typed
// characters. Clearing all flags needs no knowledge of which field had the focus.
void BaseForm::clearFocus() {
  for (const auto& f : allFields) f->isFocused = false;
  focusedField.reset();
  GameCanvas::clearTextInput(this);
}

// Does not take the focus from the field that had it, so callers run clearFocus first; otherwise
// two fields would be marked as focused.
void BaseForm::focus(const std::shared_ptr<FormField>& field) {
  focusedField = field;
  field->isFocused = true;
  if (!field->takesText()) return;
  // The pointer handed over shares ownership of the form but points at its TextInputTarget part. A
  // form not held by a shared_ptr gives an empty lock and takes no typed characters.
  if (std::shared_ptr<Dialog> me = weak_from_this().lock())
    GameCanvas::setTextInput(std::shared_ptr<TextInputTarget>(me, this));
}

void BaseForm::closeForm() {
  printLine("BaseFormGdx.closeForm()");
  // The slot may hold the last reference, and clearFocus still works on this form after the reset.
  // lock gives an empty pointer for a form that is not shared, where shared_from_this would throw.
  std::shared_ptr<Dialog> keep = weak_from_this().lock();
  GameCanvas::st().currentDialog.reset();
  clearFocus();
}

void BaseForm::typed(char32_t codePoint) {
  // Characters are dropped when another dialog is on top, while the message box is open, or when
  // no field has the focus.
  if (GameCanvas::st().currentDialog.get() != this || okDialog || !focusedField) return;
  focusedField->typed(codePoint);
}

int BaseForm::focusIndex() const {
  const auto at = std::find(allFields.begin(), allFields.end(), focusedField);
  // Without a focus the search runs to the end of the list and gives -1, a value both switch
  // methods count on.
  return at == allFields.end() ? -1 : static_cast<int>(at - allFields.begin());
}

void BaseForm::moveFocus(const char* step, int to) {
  const std::shared_ptr<FormField> field = allFields[static_cast<size_t>(to)];
  printLine(std::string(step) + ": index " + std::to_string(focusIndex()) + " -> " +
            std::to_string(to) + " ('" + (focusedField ? focusedField->label : "null") + "' -> '" +
            field->label + "')");
  // The log line above reads the old focus, so clearing has to wait until it is printed. Scrolling
  // comes last because it works on the newly focused field.
  clearFocus();
  focus(field);
  scrollToFocusedField();
}

void BaseForm::switchToNextField() {
  const int n = static_cast<int>(allFields.size());
  // From no focus, -1 + 1 selects the first field; from the last of three, (2 + 1) % 3 goes back
  // to 0. The check on n also keeps the remainder from dividing by zero.
  if (n > 0) moveFocus("switchToNextField", (focusIndex() + 1) % n);
}

void BaseForm::switchToPrevField() {
  const int n = static_cast<int>(allFields.size());
  const int cur = focusIndex();
  // Both the first field and no focus at all lead to the last field.
  if (n > 0) moveFocus("switchToPrevField", cur >= 1 ? cur - 1 : n - 1);
}

void BaseForm::scrollToFocusedField() {
  if (!focusedField || maxScrollY <= 0) return;
  const FormField& f = *focusedField;
  const float visibleTop = formY + 60;
  const float fieldTop = f.y + scrollY;
  if (visibleTop > fieldTop) {
    printLine("Field above visible area: fieldTop=" + num(fieldTop) +
              " visibleTop=" + num(visibleTop));
    // A field at y 88 with scrollY -100 has its top at -12, above the limit of 60. The new scroll
    // is -(88 - 60 + 10) = -38, clamped to the list's range.
    scrollY = clampScroll(-(f.y - visibleTop + formY + 10));
  } else {
    const float visibleBottom = formY + formHeight - 60;
    // The extra 20 below the field counts as part of it. On a form 320 high the limit is 260: a
    // field at y 303 and 20 high, unscrolled, ends at 343, so scrollY becomes -(343 - 260 - 10) =
    // -73. A field that already ends within the limit leaves the scroll alone.
    const float fieldBottom = f.y + scrollY + f.height + 20;
    if (fieldBottom <= visibleBottom) return;
    printLine("Field below visible area: fieldBottom=" + num(fieldBottom) +
              " visibleBottom=" + num(visibleBottom));
    scrollY = clampScroll(-(f.y + f.height + 20 - visibleBottom + formY - 10));
  }
  printLine("Auto scrolled to show focused field '" + f.label + "': " + num(scrollY));
}

}  // namespace qel
