// The console's task commands: start, stop and switch the current auto task.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/bots/AutoDatVXMM.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_DanTre.h"
#include "autoplay/tasks/Auto_DanhHeo.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "autoplay/tasks/Auto_TimBoss.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel::console {

namespace {

CodeState& code() {
  return Code::st();
}
int mapId() {
  return TileMap::st().mapID;
}

// Whether the current task is of exactly class T.
template <class T>
bool currentIs() {
  // The null check must come first: typeid on a dereferenced null pointer throws. The comparison
  // is exact, so a task of a derived class does not count as T.
  const Auto* task = code().auto_.get();
  return task && typeid(*task) == typeid(T);
}

// Prepares the task, then makes it current; prepared while current, it keeps its link.
template <class T, class Prepare>
void startWith(const std::shared_ptr<T>& task, Prepare prepare) {
  // The lambda captures by reference, and callers' lambdas may refer to their chat line, so the
  // preparation has to run before this call returns.
  Code::armAndHandOver(task, [&] { prepare(*task); });
}

template <class T>
void startReset(const std::shared_ptr<T>& task) {
  startWith(task, [](T& t) { t.resetAuto(); });
}

// A task made fresh by the command.
bool startNew(const std::shared_ptr<Auto>& task) {
  Code::handOver(task, nullptr);
  return true;
}

// The singleton, made on first use.
template <class T>
std::shared_ptr<T> instance(std::shared_ptr<T>& slot) {
  // The slot is taken by reference, so the new object stays in the state and later commands get
  // the same one. It carries its old fields along, which is why the commands prepare it again at
  // each start.
  if (!slot) slot = std::make_shared<T>();
  return slot;
}

}  // namespace

// Accepts an optional sign followed by digits only, and writes out only on success. An empty field
// or a lone sign fails, because no digit is left to read.
bool readInt(const std::string& field, int& out) {
  size_t i = field.empty() || (field[0] != '-' && field[0] != '+') ? 0 : 1;
  if (i == field.size()) return false;
  int64_t n = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    n = n * 10 + (field[i] - '0');
    // Checked after each digit, so n cannot overflow however long the field is. The bound is one
    // above the largest int to let "-2147483648" through; the check after the sign is applied then
    // refuses a positive 2147483648.
    if (n > 2147483648LL) return false;
  }
  if (field[0] == '-') n = -n;
  if (n > 2147483647LL || n < -2147483648LL) return false;
  out = static_cast<int>(n);
  return true;
}

namespace {

// The toggles: off when a task of exactly class T is current, else on (check decides whether it
// may start; it shows its own message when not).
template <class T, class Start, class Check>
void toggle(const char* off, const char* on, Start start, Check check) {
  // Stopping is tried before the check, so a running task can be switched off even when the
  // conditions for starting it no longer hold.
  if (currentIs<T>()) {
    bubble(off);
    Code::stopAuto();
    return;
  }
  // The check precedes the bubble, so a refused start never announces itself as on.
  if (!check()) return;
  bubble(on);
  start();
}

bool always() {
  return true;
}

// The bubble, then the start.
template <class F>
bool say(const char* text, F start) {
  bubble(text);
  start();
  return true;
}

void massacreAll() {
  bubble("Tàn sát all");
  // The -1 stands for no particular mob; the party's "tsa" line arms the massacre task with the
  // same value.
  Code::startTanSat(-1, mapId());
}

}  // namespace

bool sell(const ChatLine&) {
  toggle<Auto_SellPro>(
      "Tắt Auto Sell", "Bật Auto Sell",
      [] {
        // Called first and its result dropped; the shared pointer handed over is read from the
        // state afterwards. ntgt does the same.
        Auto_SellPro::gI();
        startReset(Auto_SellPro::st().instance);
      },
      [] {
        // Without a single priced item the sale does not start, and the dialog says why.
        if (Auto_SellPro::st().stockTable.size() != 0) return true;
        GameCanvas::startOKDlg("Bạn chưa đặt giá vật phẩm nào");
        return false;
      });
  return true;
}

bool ntgt(const ChatLine&) {
  toggle<Auto_NTGT>(
      "Tắt auto bán NTGT", "Bật auto bán NTGT",
      [] {
        Auto_NTGT::gI();
        startReset(Auto_NTGT::st().instance);
      },
      always);
  return true;
}

bool avx(const ChatLine&) {
  toggle<AutoDatVXMM>(
      "Tắt auto đặt vòng xoay", "Bật auto đặt vòng xoay",
      [] { startReset(instance(code().datVXMM)); }, always);
  return true;
}

bool ccc(const ChatLine&) {
  startWith(instance(code().choLenhVXMM), [](Auto_Cho_LenhVXMM& t) { t.m(); });
  return true;
}

bool autoRent(const ChatLine&) {
  // Tested before the task is touched, so an empty bot list leaves the current task running.
  if (code().vBotVXMMs.isEmpty()) {
    bubble("Chưa cài danh sách bot");
    return true;
  }
  startWith(instance(code().thueBotVxmm), [](Auto_ThueBot_VXMM& t) { t.startAutoTrade(); });
  return true;
}

bool buy(const ChatLine&) {
  return say("Auto Buy", [] { startReset(instance(code().autobuy)); });
}

bool aboss(const ChatLine& line) {
  // This command and ask use the same task object and differ only in the second argument, 0 here
  // and 1 there. Giving one while the other runs re-arms that task instead of adding a second.
  startWith(instance(code().auto_vpsk), [&](Auto_VPSK& t) { t.armTask(line.number, 0); });
  return true;
}

bool ask(const ChatLine& line) {
  startWith(instance(code().auto_vpsk), [&](Auto_VPSK& t) { t.armTask(line.number, 1); });
  return true;
}

bool ahd(const ChatLine&) {
  Auto_HD::start();
  return true;
}

bool akn(const ChatLine& line) {
  static const char* const kBubbles[] = {"Bật auto đánh người(Di chuyển)",
                                         "Bật auto đánh người(Tele)",
                                         "Bật auto đánh người theo dsPK(Tele)"};
  // The range test guards the bubble table only. The number goes to armTask unchanged, so one
  // outside 0 to 2 still starts the task, just without a bubble.
  if (line.number >= 0 && line.number < 3) bubble(kBubbles[line.number]);
  startWith(instance(code().pk_player), [&](Auto_PK_Nguoi& t) { t.armTask(line.number); });
  return true;
}

bool gd(const ChatLine& line) {
  // The copied pointer keeps the character alive until the task is built, even if the focus
  // changes meanwhile.
  const std::shared_ptr<Char> focus = Char::gI().charFocus;
  if (!focus) {
    bubble("Hãy chỉ vào nvat cần gd");
    return true;
  }
  startNew(std::make_shared<Auto_GiaoDich>(focus->cName, line.number));
  return true;
}

bool nhando(const ChatLine&) {
  return startNew(std::make_shared<Auto_NhanDo>());
}

// The number is a mob level. findByLevel supplies the mob whose template becomes the target; when
// it finds none, the massacre falls back to all mobs. A missing template only turns the name in
// the bubble into "null".
bool ts(const ChatLine& line) {
  const std::shared_ptr<Mob> m = Mob::findByLevel(line.number);
  const std::shared_ptr<MobTemplate> t = m ? m->mobTemplate() : nullptr;
  if (!m) {
    massacreAll();
    return true;
  }
  bubble("Tàn sát " + (t ? t->name : std::string("null")) + " lv " + std::to_string(line.number));
  Code::startTanSat(m->templateId, mapId());
  return true;
}

// Here the number is an index into the template table, not a level. An index out of range or an
// empty entry falls back to all mobs, and the id passed on is the entry's own, not the typed
// number.
bool tsx(const ChatLine& line) {
  const auto& table = Mob::st().arrMobTemplate;
  const int n = line.number;
  if (n >= 0 && n < static_cast<int>(table.size()) && table[n]) {
    bubble("Tàn sát " + table[n]->name + " id " + std::to_string(n));
    Code::startTanSat(table[n]->mobTemplateId, mapId());
  } else {
    massacreAll();
  }
  return true;
}

bool tsa(const ChatLine&) {
  massacreAll();
  return true;
}

bool anv(const ChatLine&) {
  if (!isSchool(mapId())) {
    bubble("Bạn phải đứng ở trường để Auto");
    return true;
  }
  return say("Auto Nhiệm Vụ Hằng Ngày", Code::startNvhn);
}

bool att(const ChatLine&) {
  return say("Auto Tà Thú", Code::startTaThu);
}

bool ak(const ChatLine&) {
  // Compares the object, not its class: only the task held in tuDanh counts as running. The first
  // test keeps two empty pointers from passing as a match.
  if (code().auto_ && code().auto_.get() == code().tuDanh.get()) {
    bubble("Tắt tự đánh");
    Code::stopAuto();
    return true;
  }
  return say("Bật tự đánh", Code::startTuDanh);
}

bool adv(const ChatLine&) {
  return say("Auto Danh Vọng", Code::autoDanhVong);
}

bool end(const ChatLine&) {
  return say("End Auto", [] {
    // The own task stops first; "pe" then makes the members' party chat handler stop theirs.
    Code::stopAuto();
    forwardToGroup("pe");
  });
}

bool buff(const ChatLine&) {
  // The first flag is the buff and the second the HS part: this command sets both, bux only the
  // first and hsx only the second.
  return say("Bật Buff HS Xa", [] { Code::startBuff(true, true); });
}

bool bux(const ChatLine&) {
  return say("Bật Buff Xa", [] { Code::startBuff(true, false); });
}

bool hsx(const ChatLine&) {
  return say("Bật HS Xa", [] { Code::startBuff(false, true); });
}

bool tb(const ChatLine&) {
  Auto_TimBoss::start();
  return true;
}

bool bossWaiting(const ChatLine& line) {
  bubble("Auto Boss " + std::to_string(line.number));
  return startNew(std::make_shared<Auto_Cho_Boss>(line.number));
}

bool dt(const ChatLine&) {
  return startNew(std::make_shared<Auto_DanTre>());
}

bool dh(const ChatLine&) {
  return startNew(std::make_shared<Auto_DanhHeo>());
}

bool nv(const ChatLine&) {
  return startNew(std::make_shared<Auto_TraNV>());
}

bool as10(const ChatLine&) {
  return startNew(std::make_shared<Auto_AS_10>());
}

bool as20(const ChatLine& line) {
  static const char* const kVariants[] = {"as20", "a20k", "a20t", "a20u", "a20c", "a20d", "a20q"};
  // The whole line must equal a name, so extra text starts nothing. The position in the list is
  // the variant given to the task, "a20t" being 2, so the order of the names must not change.
  for (int v = 0; v < 7; ++v)
    if (line.text == kVariants[v]) startNew(std::make_shared<Auto_AS_20>(v));
  return true;
}

bool tnx(const ChatLine& line) {
  if (!isSchool(mapId())) {
    bubble("Hãy đứng Trường để auto làm tiên nữ");
    // The refusals here return false, while the other commands in this file return true even when
    // they refuse.
    return false;
  }
  const std::vector<std::string> fields = Code::splitTextToArray(line.text, " ");
  int count = 0, a = 0, b = 0;
  // The first field is the command word and the second the count, which is required. The next two
  // are optional and become 0 when missing or unreadable: "tnx 5 x 3" runs with 5, 0 and 3.
  if (fields.size() < 2 || !readInt(fields[1], count)) return false;
  if (fields.size() > 2 && !readInt(fields[2], a)) a = 0;
  if (fields.size() > 3 && !readInt(fields[3], b)) b = 0;
  bubble("Auto làm " + std::to_string(count) + " tiên nữ");
  startNpcRunner(count, a, b);
  return true;
}

}  // namespace qel::console
