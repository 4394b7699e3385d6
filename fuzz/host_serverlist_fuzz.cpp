// The server-list text parser and the XQlink record reader on arbitrary input. A parsed list has
// six tables of one length, and its record reads back to the same list (up to 127 entries); a
// record either reads whole or is refused, and what it reads writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/GameMidlet.h"
#include "platform/GameError.h"

namespace {

using namespace qel;

bool sameLength(const ServerList& l) {
  size_t n = l.nameServer.size();
  return l.ipList.size() == n && l.portList.size() == n && l.serverLoginList.size() == n &&
         l.language.size() == n && l.serverST.size() == n;
}

void checkText(std::string_view text) {
  std::optional<ServerList> list = GameMidlet::parse(text);
  if (!list) return;
  if (!sameLength(*list) || list->size() == 0) std::abort();
  for (int i = 0; i < list->size(); ++i) {
    int st = list->serverST[static_cast<size_t>(i)];
    if (st < 0 || st > i) std::abort();
  }
  Bytes record;
  try {
    record = GameMidlet::encodeRecord(*list);
  } catch (const GameError&) {
    return;  // a text longer than a record field holds
  }
  ServerList back = GameMidlet::decodeRecord(record);
  if (list->size() <= GameMidlet::kMaxRecordEntries && !(back == *list)) std::abort();
  if (back.size() != std::min(list->size(), GameMidlet::kMaxRecordEntries)) std::abort();
}

void checkRecord(const Bytes& data) {
  ServerList list;
  try {
    list = GameMidlet::decodeRecord(data);
  } catch (const GameError&) {
    return;
  }
  if (!sameLength(list)) std::abort();
  if (!(GameMidlet::decodeRecord(GameMidlet::encodeRecord(list)) == list)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, data + size);
  // The fetched text arrives decoded as UTF-8, as the HTTP client reads it.
  checkText(decodeUtf8(bytes));
  checkRecord(bytes);
  return 0;
}
