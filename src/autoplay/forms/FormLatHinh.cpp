/*
 * Edits the slot's card-flip task directly: setupFields shows the task's present values and
 * saveSettings writes checked ones back, with no record in between. If the start switch is on, a
 * successful Save also hands the auto-play over to that task.
 */
#include "autoplay/forms/FormLatHinh.h"

#include <exception>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "platform/Log.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"

namespace qel {

void FormLatHinh::setupFields() {
  const AutoLatHinh& task = *Code::st().aLatHinh;
  // Opens on the second option, off, whatever the task is doing, so a Save starts the task only
  // when the user chose it in this form.
  isStart = addChoiceField({"Bật", "Tắt"}, 1, "Bật/Tắt Auto Lật Hình:");
  numVeLat = addTextField(std::to_string(task.numVeLat), "Số lượng vé cần lật:", false);
  slot = addTextField(std::to_string(task.slot), "Ô lật (0 -> 9. 0 là lật ngẫu nhiên)", false);
  delay = addTextField(std::to_string(task.delay), "Thời gian chờ giữa các lần lật (Milliseconds)",
                       false);
  printAppLog("", "FormLatHinh: Setup 3 fields completed");
}

void FormLatHinh::OpenSetting() {
  printLine("FormLatHinhGdx.OpenSetting()");
  GameCanvas::st().currentDialog = shared_from_this();
  clearFocus();
}

void FormLatHinh::saveSettings() {
  // All three numbers are parsed into a local vector, so the task keeps its old values if a later
  // field or check fails.
  std::vector<int> n(3);
  const std::shared_ptr<CustomTextField> fields[] = {numVeLat, slot, delay};
  for (size_t i = 0; i < 3; ++i) {
    if (!console::readInt(fields[i]->text, n[i])) {
      printLine("FormLatHinh: Number format error - For input string: \"" + fields[i]->text + "\"");
      GameCanvas::startOKDlg(kBadNumberText);
      return;
    }
  }
  const int tickets = n[0], cell = n[1], wait = n[2];
  if (tickets < 1) return GameCanvas::startOKDlg(kNoTickets);
  // Asking for exactly the number of tickets held is accepted: with 5 in the bag, 5 passes and 6
  // is refused.
  if (tickets > Char::getItemQuantity(ItemTemplate::kFlipTicket))
    return GameCanvas::startOKDlg(kTooFew);
  if (cell < 0 || cell > 9) return GameCanvas::startOKDlg(kBadCell);
  CodeState& code = Code::st();
  const std::shared_ptr<AutoLatHinh> task = code.aLatHinh;
  task->numVeLat = tickets;
  task->slot = cell;
  task->delay = wait;
  printLine("FormLatHinh: Saved - veLat:" + std::to_string(tickets) +
            ", slot:" + std::to_string(cell) + ", delay:" + std::to_string(wait));
  // Index 0 is the "on" option of setupFields. It is read before the form closes, so the hand-over
  // below needs none of the form's fields.
  const bool start = isStart->selectedIndex == 0;
  closeForm();
  GameCanvas::startOKDlg(kSaved);
  // A task made current while it is current keeps its link: it never returns to itself.
  if (start) Code::handOver(task, task->auto_);
}

}  // namespace qel
