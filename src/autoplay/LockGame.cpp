#include "autoplay/LockGame.h"

#include <optional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/ReaderThread.h"
#include "platform/Res.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kGroupPollMs = 2000;

struct GateInfo {
  const char* wait;  // the named wait, or the release of a gate without one
  int64_t timeoutMs;
  bool hasWait;
};

constexpr std::array<GateInfo, LockGameState::kGates> kGateInfo{{
    {"waitPickUp", 500, true},   {"waitZoneList", 2000, true},  {"waitBuy", 2000, true},
    {"waitCaptcha", 0, true},    {"waitTaskOrder", 2000, true}, {"releaseOrderRemoved", 0, false},
    {"waitQuest", 2000, true},   {"waitItemUse", 2000, true},   {"waitSell", 7000, true},
    {"releaseSkills", 0, false}, {"waitPotential", 3000, true}, {"releaseHomeOrReward", 0, false},
    {"waitTrade", 20'000, true}, {"waitArrival", 500, true},    {"notifyNoItemList", 0, false},
    {"reputation", 2000, true},  {"upgrade", 5000, true},       {"waitRing", 5000, true},
    {"waitClan", 15'000, true},  {"clanInfo", 10'000, true},    {"clanItems", 5000, true},
}};

size_t index(Gate gate) {
  return static_cast<size_t>(gate);
}

// The end of a ticket's wait, when it has come.
std::optional<GateOutcome> settled(const LockGameState& s, const GateTicket& t) {
  if (s.replied[index(t.gate)] >= t.seq) return GateOutcome::replied;
  if (s.resets != t.resets || autoStopRequested()) return GateOutcome::cancelled;
  return std::nullopt;
}

}  // namespace

LockGameState::LockGameState() : monitor(Slot::current()) {}

LockGameState& LockGame::st() {
  return Slot::current().state<LockGameState>();
}

int64_t LockGame::timeoutOf(Gate gate) {
  return kGateInfo.at(index(gate)).timeoutMs;
}

bool LockGame::isWaiting(Gate gate) {
  SlotScope scope;
  const auto& s = st();
  return s.armed.at(index(gate)) > s.answered.at(index(gate));
}

GateTicket LockGame::arm(Gate gate) {
  const GateInfo& info = kGateInfo.at(index(gate));
  if (!info.hasWait) throw GameError(std::string("no wait on the gate of ") + info.wait);
  SlotScope scope;
  auto& s = st();
  return GateTicket{gate, ++s.armed[index(gate)], s.resets};
}

// A wait on the reader thread would hold up the very reply it waits for: it ends at once.
bool LockGame::refusedOnReader(Gate gate) {
  return refusedOnReader(kGateInfo.at(index(gate)).wait, st().readerWaitPrinted[index(gate)]);
}

bool LockGame::refusedOnReader(const char* wait, bool& printed) {
  if (!ReaderThread::isCurrent()) return false;
  if (!printed) {
    printed = true;
    printErrLine(std::string("gate wait on the reader thread ends at once: ") + wait);
  }
  return true;
}

std::optional<GateOutcome> LockGame::outcome(const GateTicket& t) {
  SlotScope scope;
  return settled(st(), t);
}

GateOutcome LockGame::wait(const GateTicket& t, int64_t timeoutMs) {
  SlotScope scope;
  auto& s = st();
  if (refusedOnReader(t.gate)) return GateOutcome::timedOut;
  if (auto done = settled(s, t)) return *done;
  s.monitor.waitFor([&] { return settled(s, t).has_value(); }, timeoutMs);
  return settled(s, t).value_or(GateOutcome::timedOut);
}

GateOutcome LockGame::waitEither(const GateTicket& a, const GateTicket& b, int64_t timeoutMs) {
  SlotScope scope;
  auto& s = st();
  if (refusedOnReader(a.gate)) return GateOutcome::timedOut;
  auto done = [&]() -> std::optional<GateOutcome> {
    if (auto x = settled(s, a)) return x;
    return settled(s, b);
  };
  if (!done()) s.monitor.waitFor([&] { return done().has_value(); }, timeoutMs);
  return done().value_or(GateOutcome::timedOut);
}

GateOutcome LockGame::ask(Gate gate, int64_t timeoutMs, const std::function<void()>& send) {
  SlotScope scope;
  const GateTicket t = arm(gate);
  send();
  return wait(t, timeoutMs);
}

GateOutcome LockGame::waitCount(const uint64_t& count, uint64_t seen, int64_t timeoutMs,
                                const char* wait, bool& printed) {
  SlotScope scope;
  auto& s = st();
  if (refusedOnReader(wait, printed)) return GateOutcome::timedOut;
  const uint64_t resets = s.resets;
  auto outcome = [&]() -> std::optional<GateOutcome> {
    if (count != seen) return GateOutcome::replied;
    if (s.resets != resets || autoStopRequested()) return GateOutcome::cancelled;
    return std::nullopt;
  };
  if (!outcome()) s.monitor.waitFor([&] { return outcome().has_value(); }, timeoutMs);
  return outcome().value_or(GateOutcome::timedOut);
}

GateOutcome LockGame::waitAnyRelease(int64_t timeoutMs) {
  SlotScope scope;
  auto& s = st();
  return waitCount(s.anyReleases, s.anyReleases, timeoutMs, "waitAnyRelease", s.readerAnyPrinted);
}

void LockGame::release(Gate gate) {
  SlotScope scope;
  auto& s = st();
  const size_t g = index(gate);
  ++s.releaseCalls[g];
  if (s.armed[g] <= s.answered[g]) return;
  s.answered[g] = s.replied[g] = s.armed[g];
  ++s.anyReleases;
  s.monitor.notifyAll();
}

void LockGame::noteStoreList() {
  SlotScope scope;
  auto& s = st();
  ++s.storeLists;
  s.monitor.notifyAll();
}

GateOutcome LockGame::waitStoreList(uint64_t seen, int64_t timeoutMs) {
  SlotScope scope;
  auto& s = st();
  return waitCount(s.storeLists, seen, timeoutMs, "waitStoreList", s.readerAnyPrinted);
}

void LockGame::notifyNoItemList() {
  printLine("NotifyDV");
  release(Gate::noItemList);
}

bool LockGame::waitPickUp() {
  return waitPickUp(arm(Gate::pickUp));
}
void LockGame::waitZoneList() {
  waitZoneList(arm(Gate::zoneList));
}
void LockGame::waitBuy() {
  waitBuy(arm(Gate::buy));
}
void LockGame::waitTaskOrder() {
  waitTaskOrder(arm(Gate::taskOrder));
}
void LockGame::waitQuest() {
  waitQuest(arm(Gate::quest));
}
bool LockGame::waitItemUse() {
  return waitItemUse(arm(Gate::itemUse));
}
bool LockGame::waitSell() {
  return waitSell(arm(Gate::sell));
}
void LockGame::waitPotential() {
  waitPotential(arm(Gate::potential));
}
bool LockGame::waitTrade() {
  return waitTrade(arm(Gate::trade));
}
void LockGame::waitArrival() {
  waitArrival(arm(Gate::arrival));
}

void LockGame::waitCaptcha() {
  SlotScope scope;
  if (refusedOnReader(Gate::captcha)) return;
  // The flag and the arming under one hold of the slot lock: a -30/-123 that cleared the flag
  // came before, one that comes later answers the ticket.
  if (!Char::gI().isCaptcha) return;
  wait(arm(Gate::captcha), 0);
}

void LockGame::resetAllGates() {
  SlotScope scope;
  auto& s = st();
  ++s.resets;
  s.answered = s.armed;
  s.monitor.notifyAll();
  Auto::st().isReviving = false;
  TileMap::st().isGoMap = false;
  TileMap::signalMapChange();
}

GateOutcome LockGame::waitGroup(int64_t timeoutMs) {
  SlotScope scope;
  auto& s = st();
  if (!Code::st().cNameLeader) return GateOutcome::replied;
  if (refusedOnReader("waitGroup", s.readerGroupPrinted)) return GateOutcome::timedOut;
  const int64_t start = Clock::now();
  const uint64_t resets = s.resets;
  auto cancelled = [&] { return s.resets != resets || autoStopRequested(); };
  for (;;) {
    ++s.groupPolls;
    if (isGroupGathered()) return GateOutcome::replied;
    if (Clock::now() - start >= timeoutMs) return GateOutcome::timedOut;
    if (cancelled() || s.monitor.waitFor(cancelled, kGroupPollMs)) return GateOutcome::cancelled;
  }
}

namespace {

// The first row of the own party with exactly that name, or none.
std::shared_ptr<Party> partyRow(const std::string& name) {
  auto& party = GameScr::st().vParty;
  for (int i = 0; i < party.size(); ++i) {
    std::shared_ptr<Party> p = party.elementAt(i);
    if (p && p->name == name) return p;
  }
  return nullptr;
}

}  // namespace

bool LockGame::isGroupGathered() {
  SlotScope scope;
  const auto& members = Code::st().vMember;
  const Char& me = Char::gI();
  for (int i = 0; i < members.size(); ++i) {
    std::shared_ptr<Party> p = partyRow(members.elementAt(i));
    if (!p || !p->c) return false;
    if (Res::distance(me.cx, me.cy, p->c->cx, p->c->cy) >= 101) return false;
  }
  return true;
}

bool LockGame::isGroupInParty() {
  SlotScope scope;
  const auto& members = Code::st().vMember;
  for (int i = 0; i < members.size(); ++i)
    if (!partyRow(members.elementAt(i))) return false;
  return true;
}

}  // namespace qel
