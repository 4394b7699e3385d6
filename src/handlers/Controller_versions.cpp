// The game-data versions: the version check (-28 / -123), the four blob replies (-122 to -119)
// and the ready step. Reader thread, slot lock held.
#include <new>

#include "handlers/Controller.h"
#include "net/FrameCodec.h"
#include "net/service/Service.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/CharPartInfo.h"

namespace qel {

// What is stored as it came in one message (a blob, its ranges, an icon) stays readable.
static_assert(FrameCodec::kMaxInboundPayload <= static_cast<int64_t>(RMS::kDataRecordMaxBytes));

namespace {

// One of the four blobs: its sub-command, records, reader, version fields, request and log name.
struct Blob {
  int sub;
  const char* name;           // "data", "map", "skill", "item" (the "Load " line)
  const char* record;         // the blob's record; none for the skill blob
  const char* versionRecord;  // its one-byte version record
  const char* logPrefix;
  bool (*read)(ByteReader&);
  int8_t GameScrData::*vc;
  int8_t GameScrData::*vs;
  void (Service::*request)();
};

const Blob kBlobs[] = {
    {Service::kUpdateData, "data", "data", "dataVersion", "GET UPDATE_DATA ",
     &Controller::readDataBlob, &GameScrData::vcData, &GameScrData::vsData, &Service::updateData},
    {Service::kUpdateMap, "map", "map", "mapVersion", "GET UPDATE_MAP ", &Controller::readMapBlob,
     &GameScrData::vcMap, &GameScrData::vsMap, &Service::updateMap},
    {Service::kUpdateSkill, "skill", nullptr, "skillVersion", "GET UPDATE_SKILL ",
     &Controller::readSkillBlob, &GameScrData::vcSkill, &GameScrData::vsSkill,
     &Service::updateSkill},
    {Service::kUpdateItem, "item", "item", "itemVersion", "GET UPDATE_ITEM ",
     &Controller::readItemBlob, &GameScrData::vcItem, &GameScrData::vsItem, &Service::updateItem},
};

const Blob& blobOf(int sub) {
  for (const Blob& b : kBlobs)
    if (b.sub == sub) return b;
  throw GameError("no blob of sub-command " + std::to_string(sub));
}

std::string versionLine(const char* what, int server, int client) {
  return std::string("****** ") + what + " VERSION: Server " + std::to_string(server) + " Client " +
         std::to_string(client);
}

// The version check's step for a blob kept as a record: parsed when the versions match, asked
// for when they differ or the stored blob is missing, damaged, reads short or is of another
// version than its version record said (a blob write that failed after it was handed over).
void loadStored(const Blob& b) {
  auto& s = GameScr::st();
  printLine(std::string("Load ") + b.name);
  if (s.*b.vs == s.*b.vc) {
    bool whole = false;
    try {
      if (std::optional<Bytes> stored = RMS::loadRMS(b.record, RMS::Kind::data)) {
        ByteReader r(std::move(*stored));
        whole = b.read(r) && s.*b.vc == s.*b.vs;
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      printBoundary("Controller.checkVersions", e);
    }
    if (whole) return;
    s.*b.vc = -1;
  }
  (Service::gI().*b.request)();
}

bool allMatch() {
  const auto& s = GameScr::st();
  return s.vsData == s.vcData && s.vsMap == s.vcMap && s.vsSkill == s.vcSkill &&
         s.vsItem == s.vcItem;
}

}  // namespace

void Controller::checkVersions(Message& msg) {
  ByteReader& r = msg.reader();
  auto& s = GameScr::st();
  s.vsData = r.readByte();
  s.vsMap = r.readByte();
  s.vsSkill = r.readByte();
  s.vsItem = r.readByte();
  printLine(versionLine("DATA", s.vsData, s.vcData));
  printLine(versionLine("MAP", s.vsMap, s.vcMap));
  printLine(versionLine("SKILL", s.vsSkill, s.vcSkill));
  printLine(versionLine("ITEM", s.vsItem, s.vcItem));
  loadStored(blobOf(Service::kUpdateData));
  loadStored(blobOf(Service::kUpdateMap));
  printLine("Load skill");
  if (s.vsSkill == s.vcSkill) s.vcSkill = -1;
  Service::gI().updateSkill();
  loadStored(blobOf(Service::kUpdateItem));
  printLine("Load client ok");
  if (allMatch()) readyStep();
  CharPartInfo::readPartInfo(msg);
}

void Controller::readBlobReply(Message& msg, int sub) {
  const Blob& b = blobOf(sub);
  ByteReader& r = msg.reader();
  const size_t n = r.available();
  printLine(b.logPrefix + std::to_string(n) + " bytes");
  const size_t mark = r.position();
  auto& s = GameScr::st();
  bool whole = false;
  try {
    whole = b.read(r);
  } catch (...) {
    s.*b.vc = -1;  // a bad count: the tables are partial too
    throw;
  }
  if (!whole) {
    // Not kept: a later version check asks again rather than trust partial tables.
    s.*b.vc = -1;
    return;
  }
  r.setPosition(mark);
  Bytes payload = r.readBytes(static_cast<int64_t>(n));
  bool stored = true;
  if (b.record) {
    try {
      RMS::saveRMS(b.record, payload);
    } catch (const GameError& e) {
      printBoundary("Controller.readBlobReply", e);
      stored = false;
    }
  }
  // The version record follows its blob record, and is not written when the blob's store
  // failed at once; a write that fails later, on the record writer, leaves an old blob whose
  // own first byte the version check compares.
  if (stored) RMS::trySaveRMS(b.versionRecord, Bytes{s.*b.vc});
  if (allMatch()) readyStep();
}

void Controller::readyStep() {
  GameScr::gI();
  GameScr::readEfect();
  GameScr::readArrow();
  GameScr::readSkill();
  Service::gI().clientOk();
}

}  // namespace qel
