/*
 * Fetches an effect's blob through the slot's table and decodes it into images, frames, a sequence
 * and, for mounts, rider tables. Both constructors call load, which either requests the blob or
 * hands the stored bytes to parse. Until parse has set isLoadData the record counts as unloaded,
 * and load can be called again.
 */
#include "world/DataSkillEff.h"

#include <string>

#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "world/EffectData.h"
#include "world/GameData.h"

namespace qel {

DataSkillEff::DataSkillEff(int16_t effId, bool isHorse) : effId(effId), isHorse(isHorse) {
  load(nullptr);
}

DataSkillEff::DataSkillEff(int16_t effId, int64_t time, int pauseTime, bool isHead)
    : effId(effId), stopTime(time), pauseTime(pauseTime), isHead(isHead) {
  load(nullptr);
  playMode = modeOf(time);
  // stopTime arrives as a duration and becomes a clock time only in mode 2: 5000 turns into now +
  // 5000.
  if (playMode == 2) stopTime = Clock::now() + time;
}

int8_t DataSkillEff::modeOf(int64_t time) {
  return time == -1 ? 3 : time == 0 ? 1 : 2;
}

void DataSkillEff::load(std::nullptr_t) {
  try {
    auto& table = GameData::st().listbyteData;
    const std::string key = std::to_string(effId);
    auto entry = table.get(key);
    if (!entry) {
      // Stored before the request goes out, so the next record with this id finds an entry and
      // does not ask again.
      table.put(key, std::make_shared<EffectData>());
      Service::gI().doGetByteData(effId);
      return;
    }
    // A placeholder without data means the answer is still awaited; the record stays unloaded.
    if (entry->data && !entry->data->empty()) parse(*entry->data);
  } catch (const std::exception&) {
    // The next paint loads again.
  }
}

namespace {

// Counted bytes: a signed count (negative is refused), then that many bytes.
Bytes readList(ByteReader& in) {
  int n = in.readByte();
  if (n < 0) throw GameError("negative list length");
  return in.readBytes(n);
}

}  // namespace

void DataSkillEff::parse(const Bytes& data) {
  // A parse starts from an empty record: one that fails keeps nothing of an earlier blob.
  Frame.removeAllElements();
  smallImage.clear();
  sequence.reset();
  for (auto* table :
       {&standFrames, &runFrames, &jumpFrames, &fallFrames, &riderFrames, &riderDx, &riderDy})
    table->reset();
  blockFrames = riderDx0 = riderDy0 = 0;
  extraLists = {};
  extraValues = {};
  isLoadData = false;
  try {
    ByteReader in(data);
    int n = in.readByte();
    if (n < 0) throw GameError("negative image count");
    for (int k = 0; k < n; ++k) {
      in.readUnsignedByte();
      EffRect r;
      r.x = static_cast<int16_t>(in.readUnsignedByte());
      r.y = static_cast<int16_t>(in.readUnsignedByte());
      r.w = static_cast<int16_t>(in.readUnsignedByte());
      r.h = static_cast<int16_t>(in.readUnsignedByte());
      smallImage.push_back(r);
    }
    const int frames = in.readShort();
    for (int k = 0; k < frames; ++k) {
      const int parts = in.readByte();
      MyVector<std::shared_ptr<PartFrame>> top, bottom;
      for (int p = 0; p < parts; ++p) {
        // Two separate reads in declaration order; as arguments of one call their order would be
        // unspecified and dx and dy could swap.
        int16_t dx = in.readShort(), dy = in.readShort();
        auto part = std::make_shared<PartFrame>(dx, dy, in.readByte());
        part->flip = static_cast<int8_t>(in.readUnsignedByte());
        (in.readUnsignedByte() == 0 ? top : bottom).addElement(part);
      }
      Frame.addElement(std::make_shared<FrameEff>(std::move(top), std::move(bottom)));
    }
    const int length = in.readUnsignedByte();
    sequence.emplace(static_cast<size_t>(length), 0);
    // Mount groups 2 to 8, split by the marker -1.
    std::array<Bytes, 7> groups{};
    int group = 0;
    for (int8_t& v : *sequence) {
      // Each entry takes two bytes in the blob but is kept as one signed byte, so -1 survives as
      // the marker.
      v = static_cast<int8_t>(in.readShort());
      if (!isHorse) continue;
      // group counts the markers passed. In 4, -1, 9, 5, -1, 7, 8, -1 the values 7 and 8 come
      // after two markers and land in groups[0], the riderFrames.
      if (group >= 2 && group <= 8 && v != -1) groups[static_cast<size_t>(group - 2)].push_back(v);
      if (v == -1) ++group;
    }
    if (isHorse) {
      // Fixed positions before the second marker: a sequence starting 4, -1, 9, 5 gives
      // blockFrames 4, riderDx0 9 and riderDy0 5.
      blockFrames = at(*sequence, 0);
      riderDx0 = at(*sequence, 2);
      riderDy0 = at(*sequence, 3);
      riderFrames = groups[0];
      standFrames = groups[1];
      runFrames = groups[2];
      jumpFrames = groups[3];
      fallFrames = groups[4];
      riderDx = groups[5];
      riderDy = groups[6];
      // Without offsets a mount gets blockFrames zeros; a negative count fails the parse.
      if ((riderDx->empty() || riderDy->empty()) && blockFrames < 0)
        throw GameError("negative mount frame count");
      if (riderDx->empty()) riderDx = Bytes(static_cast<size_t>(blockFrames), 0);
      if (riderDy->empty()) riderDy = Bytes(static_cast<size_t>(blockFrames), 0);
    }
    in.readUnsignedByte();
    extraLists[0] = readList(in);
    extraLists[1] = readList(in);
    // Index 2 has no list in the blob and stays empty.
    extraLists[3] = readList(in);
    // Set before the trailing bytes because those are optional; the record is usable without them.
    isLoadData = true;
    // Default values taken from the list lengths: 10 entries give 3. A list shorter than 7 ends up
    // negative after the narrowing, so 5 entries give -2.
    extraValues[0] = static_cast<int8_t>(extraLists[0].size() - 7);
    extraValues[1] = static_cast<int8_t>(extraLists[1].size() - 7);
    extraValues[2] = extraValues[3] = static_cast<int8_t>(extraLists[3].size() - 7);
    for (size_t k = 0; k < 3; ++k) {
      // A blob may end after any of these bytes. With one left, only extraValues[0] is replaced
      // and the others keep their defaults; the third byte sets both 2 and 3.
      if (in.available() == 0) break;
      extraValues[k] = static_cast<int8_t>(in.readUnsignedByte());
      if (k == 2) extraValues[3] = extraValues[2];
    }
  } catch (const std::exception&) {
    // The record stays as far as the blob went; unloaded records try again at their next paint.
  }
}

}  // namespace qel
