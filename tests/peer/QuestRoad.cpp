/*
 * Answers a quest giver's menu on a login road. The constructor wraps the road's request hook;
 * handle runs after the earlier hook, updates the counts of the asking connection and pushes the
 * replies to it. Counts, quotas and the order share m_, so they can be read or changed while
 * requests arrive, and a change acts on later takes only.
 */
#include "peer/QuestRoad.h"

#include <string>

#include "peer/SocialPayloads.h"
#include "peer/WorldKit.h"

namespace qel::peer {

namespace {
constexpr int kTake = 0, kHandIn = 2;
const std::string kOpen = "Đây là lần nhận nhiệm vụ thứ ";
const std::string kClose = " trong ngày hôm nay. Mỗi ngày được nhận tối đa 20 lần con nhé.";
const std::string kQuota =
    "Hôm nay con đã làm hết nhiệm vụ ta giao. Hãy quay lại vào ngày hôm sau.";
}  // namespace

// The hook captures this, so the object must stay alive as long as the road can call it.
QuestRoad::QuestRoad(LoginRoad& road, int quota) : road_(road), quota_(quota) {
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    handle(r);
  };
}

std::vector<Buf> QuestRoad::menus() const {
  std::lock_guard<std::mutex> g(m_);
  return menus_;
}

void QuestRoad::quota(int conn, int n) {
  std::lock_guard<std::mutex> g(m_);
  quotas_[conn] = n;
}

void QuestRoad::order(int count, int maxCount, int killId, int mapId) {
  std::lock_guard<std::mutex> g(m_);
  count_ = count, maxCount_ = maxCount, killId_ = killId, mapId_ = mapId;
}

int QuestRoad::handedIn() const {
  std::lock_guard<std::mutex> g(m_);
  int n = 0;
  for (const auto& [conn, count] : handedIn_) n += count;
  return n;
}

int QuestRoad::handedIn(int conn) const {
  std::lock_guard<std::mutex> g(m_);
  const auto it = handedIn_.find(conn);
  return it == handedIn_.end() ? 0 : it->second;
}

void QuestRoad::handle(const RoadRequest& r) {
  if (r.command != 29 || r.payload.size() != 4 || r.payload[1] != kNpc) return;
  const int option = r.payload[3];
  std::lock_guard<std::mutex> g(m_);
  // Recorded before the option is looked at, so menus() also shows choices that get no answer.
  menus_.push_back(r.payload);
  if (option == kTake) {
    const auto q = quotas_.find(r.conn);
    // The first take on a connection creates its count at 0. With quota 2, the first two takes
    // raise it to 1 and 2 and send the order; the third sends the quota sentence alone and leaves
    // it at 2.
    int& taken = taken_[r.conn];
    if (taken < (q == quotas_.end() ? quota_ : q->second)) {
      ++taken;
      road_.push(96, kit::taskOrder(0, count_, maxCount_, "Diệt thỏ", "", killId_, mapId_), r.conn);
      road_.push(38, kit::npcSpeech(kNpc, kOpen + std::to_string(taken) + kClose), r.conn);
    } else {
      road_.push(38, kit::npcSpeech(kNpc, kQuota), r.conn);
    }
  } else if (option == kHandIn) {
    ++handedIn_[r.conn];
    road_.push(98, kit::oneByte(0), r.conn);
  }
}

}  // namespace qel::peer
