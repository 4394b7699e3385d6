/*
 * Keeps effect images per slot and finds a missing one step by step: the stored record, then the
 * bundled resource, then a server request whose answer arrives through storeIconPicture. getIcon
 * hands out the shared entry before its picture exists, so a caller holding it sees img filled in
 * later. getIcon and storeIconPicture both end quietly on a standard exception.
 */
#include "world/GameData.h"

#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Image.h"

namespace qel {

GameDataState& GameData::st() {
  return Slot::current().state<GameDataState>();
}

int64_t GameData::nowSeconds() {
  return static_cast<int32_t>(Clock::now() / 1000);
}

std::shared_ptr<ImageIcon> GameData::getIcon(int id) {
  try {
    auto& table = st().listImgIcon;
    const std::string key = std::to_string(id);
    auto entry = table.get(key);
    if (entry && entry->img) return entry;
    if (!entry) {
      entry = std::make_shared<ImageIcon>();
      // Stored before the search, so that the time of a failed try is remembered for the next
      // call.
      table.put(key, entry);
    }
    if (auto bytes = RMS::loadRMS("effect " + key, RMS::Kind::data))
      entry->img = Image::fromBytesOrNull(std::make_shared<const Bytes>(std::move(*bytes)));
    if (entry->img) return entry;
    if (nowSeconds() - entry->timeGetBack <= kRetrySeconds) return entry;
    // Stamped before the resource is tried, so that a try that throws still counts toward the
    // wait.
    entry->timeGetBack = nowSeconds();
    if (id >= 0) entry->img = Image::forZoom("/eff_auto/" + key + ".png");
    if (!entry->img && Session_ME::gI().connected.load()) {
      Service::gI().doGetImgIcon(id);
      entry->timeGetBack = nowSeconds();
    }
    return entry;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void GameData::storeIconPicture(int id, const std::shared_ptr<const Bytes>& bytes) {
  try {
    auto& table = st().listImgIcon;
    const std::string key = std::to_string(id);
    auto entry = table.get(key);
    if (!entry) entry = std::make_shared<ImageIcon>();
    table.put(key, entry);
    if (!bytes) return;
    if (bytes->empty()) {
      entry->timeGetBack = nowSeconds();
      return;
    }
    entry->img = Image::fromBytes(bytes);
  } catch (const std::exception&) {
    // The entry stays as far as it got.
  }
}

}  // namespace qel
