// The item blob reader: item option templates and item templates.
#include "handlers/BlobRead.h"
#include "handlers/Controller.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {

// The records carry no field markers, so the reads must keep this order: one read added or dropped
// shifts every value after it. Both tables fill as the blob is read, and nothing here undoes a
// part already stored.
bool Controller::readItemBlob(ByteReader& r) {
  auto& s = GameScr::st();
  return blob::readWhole("Controller.readItemBlob", [&] {
    s.vcItem = r.readByte();

    auto& options = s.iOptionTemplates;
    // The count is unsigned, up to 255 options, and the old table is dropped first. An option's id
    // is its place in the blob.
    options.assign(static_cast<size_t>(r.readUnsignedByte()), nullptr);
    for (size_t i = 0; i < options.size(); ++i) {
      auto& o = *(options[i] = std::make_shared<ItemOptionTemplate>());
      o.id = static_cast<int>(i);
      o.name = r.readUTF();
      o.type = r.readByte();
    }

    int n = r.readShort();  // 0 or less: none
    for (int i = 0; i < n; ++i) {
      int8_t type = r.readByte();
      int8_t gender = r.readByte();
      std::string name = r.readUTF();
      std::string description = r.readUTF();
      int8_t level = r.readByte();
      int16_t iconID = r.readShort();
      int16_t part = r.readShort();
      bool isUpToUp = r.readBoolean();
      // The id is the loop index, which fits 16 bits because the count was itself read as a short.
      ItemTemplates::add(std::make_shared<ItemTemplate>(static_cast<int16_t>(i), type, gender,
                                                        std::move(name), std::move(description),
                                                        level, iconID, part, isUpToUp));
    }
    printLine(std::to_string(ItemTemplates::st().itemTemplates.size()));
  });
}

}  // namespace qel
