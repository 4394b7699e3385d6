// The chat senders of the hub: private lines sent at once or through the slot's queue, the paced
// public line, the lines for a player who looks at the own character, the "$...#" value and the
// party-invite test.
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/ReaderThread.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "world/Char.h"
#include "world/Party.h"

namespace qel {

namespace {

struct PrivateLine {
  std::string to, text;
};

struct PrivateQueue {
  std::deque<PrivateLine> lines;
  int64_t lastSentAt = 0;
  bool dropReported = false;                // the burst's drop was printed
  std::map<std::string, int64_t> lookedAt;  // sendLookerLines: when each looker last got the lines
};

PrivateQueue& queue() {
  return Slot::current().state<PrivateQueue>();
}

std::string tagged(const std::string& text) {
  return "@" + std::to_string(Code::randomz(10, 99)) + ": " + text;
}

// Without the characters up to U+0020 at both ends.
std::string trimmed(const std::string& line) {
  size_t from = 0, to = line.size();
  while (from < to && static_cast<unsigned char>(line[from]) <= 0x20) ++from;
  while (to > from && static_cast<unsigned char>(line[to - 1]) <= 0x20) --to;
  return line.substr(from, to - from);
}

// The reader never waits and the window thread must not: their lines wait for the worker.
bool queues() {
  return ReaderThread::isCurrent() || Slot::onWindowThread();
}

void queueLine(const std::string& name, std::string text) {
  PrivateQueue& q = queue();
  if (q.lines.size() >= Code::kPrivateQueueMax) {
    if (!q.dropReported) std::puts("Code.sendPrivateChat: the queue is full, lines are dropped");
    q.dropReported = true;
    return;
  }
  q.lines.push_back({name, std::move(text)});
}

void sendLine(const std::string& name, const std::string& text) {
  ChatManager::gI().addPrivateMessage(name, Char::gI().cName, text);
  Service::gI().chatPrivate(name, text);
}

}  // namespace

void Code::sendPrivateChat(const std::string& name, const std::string& text) {
  SlotScope scope;
  if (queues()) return queueLine(name, text);
  sendLine(name, text);
  // The worker's pauses are its own, seen by its probes.
  if (onWorkerThread())
    pause(kPrivateGapMs);
  else
    autoSleep(kPrivateGapMs);
}

void Code::sendTradeMsg(const std::string& name, const std::string& text) {
  SlotScope scope;
  if (queues()) return queueLine(name, tagged(text));
  sendLine(name, tagged(text));
}

size_t Code::queuedPrivateLines() {
  SlotScope scope;
  return queue().lines.size();
}

void Code::privateChat() {
  PrivateQueue& q = queue();
  if (q.lines.empty()) return;
  const int64_t now = Clock::now();
  if (q.lastSentAt != 0 && now - q.lastSentAt < kPrivateGapMs) return;
  PrivateLine line = std::move(q.lines.front());
  q.lines.pop_front();
  q.lastSentAt = now;
  if (q.lines.empty()) q.dropReported = false;
  sendLine(line.to, line.text);
}

void Code::sendPublicChat(const std::string& text) {
  SlotScope scope;
  CodeState& code = st();
  const int64_t now = Clock::now();
  if (now - code.lastPublicChatTime < kPublicGapMs) return;
  code.lastPublicChatTime = now;
  Service::gI().chat(tagged(text));
}

void Code::sendLookerLines(const std::string& name) {
  SlotScope scope;
  noteHook("sendLookerLines:" + name);
  const int64_t now = Clock::now();
  auto& lookedAt = queue().lookedAt;
  auto seen = lookedAt.find(name);
  if (seen != lookedAt.end() && now - seen->second < kLookerGapMs) return;
  lookedAt[name] = now;
  const std::vector<std::string> lines = st().lookerLines;  // a sender may pause
  for (const std::string& line : lines) {
    // An empty line is not a message.
    const std::string text = trimmed(line);
    if (!text.empty()) sendPrivateChat(name, text);
  }
}

std::optional<std::string> Code::extractPayload(const std::string& text) {
  const size_t dollar = text.find('$');
  const size_t hash = text.find('#');
  if (dollar == std::string::npos || hash == std::string::npos) return std::nullopt;
  if (hash < dollar) throw GameError("extractPayload: \"#\" before \"$\"");
  return text.substr(dollar + 1, hash - dollar - 1);
}

bool Code::isLeader(const std::string& name) {
  SlotScope scope;
  const std::optional<std::string>& leader = st().cNameLeader;
  if (!leader) return false;
  if (isMyCharOrPartyMember(name)) return false;
  if (*leader == Char::gI().cName) return isMember(name);
  auto& party = GameScr::st().vParty;
  if (party.size() < 2) return false;
  std::shared_ptr<Party> first = party.elementAt(0);
  if (first && first->charId == Char::gI().charID) return name == *leader;
  return false;
}

}  // namespace qel
