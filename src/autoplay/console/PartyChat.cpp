// The remote control by party chat: the group leader's lines start, stop and re-aim this
// slot's tasks and edit its attack spots. Runs on the reader thread.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/TaskOrder.h"

namespace qel {

namespace {

// The words of one party line; a number is read only when a command needs it.
class Words {
 public:
  explicit Words(const std::string& text) : words_(Code::splitTextToArray(text, " ")) {}
  const std::string& word() const { return words_[0]; }
  int number(size_t i) const {
    int n = 0;
    if (i >= words_.size() || !console::readInt(words_[i], n))
      throw GameError("party line: word " + std::to_string(i) + " is not a number");
    return n;
  }

 private:
  std::vector<std::string> words_;
};

CodeState& code() {
  return Code::st();
}

template <class T>
bool currentIs() {
  const Auto* task = code().auto_.get();
  return task && typeid(*task) == typeid(T);
}

bool buffCurrent() {
  return code().auto_ && code().auto_ == code().buff;
}

// The buff task keeps running; only its home is moved.
void aimBuff(const Words& w) {
  code().buff->mapID = w.number(1);
  code().buff->zoneID = w.number(2);
}

// Prepared, flagged as a group task, linked and made current (a current task keeps its link).
template <class T, class Prepare>
void startGroupTask(const std::shared_ptr<T>& task, Prepare prepare) {
  if (!task) return;
  Code::armAndHandOver(task, [&] {
    prepare(*task);
    task->isLeader = true;
  });
}

void massacre(const Words& w, bool withMob) {
  if (buffCurrent()) return aimBuff(w);
  const int mob = withMob ? w.number(3) : -1;
  const int map = w.number(1), zone = w.number(2);
  startGroupTask(code().tanSat, [&](Auto_TanSat& t) { t.armTask(mob, map, zone); });
}

void evilBeast(const Words& w) {
  if (buffCurrent()) return aimBuff(w);
  const int map = w.number(1), mob = w.number(3);
  const std::shared_ptr<TaskOrder> order = Char::findTaskOrder(1);
  const bool onOrderMap = order && order->mapId == map;
  startGroupTask(code().taThu, [&](Auto_TaThu& t) {
    if (onOrderMap)
      t.resetAuto();
    else
      t.armTask(map, mob);
    t.zoneID = w.number(2);
  });
}

void bossKill(const Words& w) {
  if (buffCurrent()) {
    code().buff->mapID = w.number(1);
    return;
  }
  // A boss-kill task replaces the current one without stacking on it.
  std::shared_ptr<Auto> back = currentIs<Auto_PK_Boss>() ? code().auto_->auto_ : code().auto_;
  auto task = std::make_shared<Auto_PK_Boss>(w.number(1));
  task->auto_ = std::move(back);
  code().auto_ = task;
}

void spots(const Words& w) {
  CodeState& c = code();
  const std::string& word = w.word();
  if (word == "dcvt") {
    c.isADanhCVT = w.number(1) == 1;
  } else if (word == "avt") {
    // Both numbers first: the two lists stay the same length.
    const int x = w.number(1), y = w.number(2);
    console::bubble("Thêm vị trí " + std::to_string(c.slayPosX.size()));
    c.slayPosX.addElement(x);
    c.slayPosY.addElement(y);
  } else if (word == "dvt") {
    console::bubble("Xóa hết vị trí");
    c.slayPosX.removeAllElements();
    c.slayPosY.removeAllElements();
  } else {
    const int index = w.number(1);
    console::bubble("Xóa vị trí " + std::to_string(index));
    if (index >= 0 && index < c.slayPosX.size()) c.slayPosX.removeElementAt(index);
    if (index >= 0 && index < c.slayPosY.size()) c.slayPosY.removeElementAt(index);
  }
}

bool accepted(const std::string& sender) {
  const std::optional<std::string>& leader = code().cNameLeader;
  return Char::st().isADanhNhom && leader && sender == *leader && Char::gI().cName != *leader;
}

}  // namespace

void Code::handlePartyChat(const std::string& sender, const std::string& text) {
  SlotScope scope;
  noteHook("handlePartyChat:" + sender + ":" + text);
  if (!accepted(sender)) return;
  const Words w(text);
  const std::string& word = w.word();
  CodeState& c = code();
  const std::shared_ptr<Auto> current = c.auto_;
  if (word == "dcvt" || word == "avt" || word == "dvt" || word == "dvtx") {
    spots(w);
  } else if (word == "pe") {
    console::bubble("End Auto");
    stopAuto();
  } else if (word == "tsa" || word == "ts") {
    massacre(w, word == "ts");
  } else if (word == "att") {
    evilBeast(w);
  } else if (word == "hd9x") {
    Auto_HD_9x_Thuong::start();
  } else if (word == "pkm") {
    bossKill(w);
  } else if (word == "pkk") {
    if (currentIs<Auto_PK_Boss>())
      current->zoneID = w.number(1);
    else if (buffCurrent())
      c.buff->zoneID = w.number(1);
  } else if (word == "pke") {
    if (!currentIs<Auto_PK_Boss>()) return;
    LockGame::resetAllGates();
    c.auto_ = current->auto_;
  } else if (!current) {
    // The rest act on the current task.
  } else if (word == "map") {
    current->mapID = w.number(1);
  } else if (word == "khu") {
    current->zoneID = w.number(1);
  } else if (word == "waitGr" || word == "notifyGr") {
    if (!currentIs<Auto_TaThu>()) return;
    auto& beast = static_cast<Auto_TaThu&>(*current);
    beast.holdForGroup = word == "waitGr";
    if (beast.holdForGroup) beast.holdSince = Clock::now();
  }
}

}  // namespace qel
