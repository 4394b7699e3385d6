// Random bytes as the delivery bot's seller list and as private lines from a seller, on a
// seeded slot whose bag holds goods of templates 121 (locked) and 122 while a hunting task is
// current. The input up to the first line feed is the list record "vemoSellerLists"; the first
// byte of the rest picks the sender (the list's first name, the same with a tag, a stranger);
// the lines after it are the sender's. Nothing may escape; the list holds no name twice and
// stores back as a record that reads the same; a line that starts a delivery came from a listed
// sender and leaves a place inside the map table, a count of at least 1 and codes naming an
// unlocked item of the bag.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "driver/AutoplayInput.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

std::shared_ptr<qel::Item> goods(int id, int slot, bool locked) {
  auto t =
      std::make_shared<qel::ItemTemplate>(static_cast<int16_t>(id), 3, 2, "g", "", 0, 0, 0, false);
  qel::ItemTemplates::add(t);
  auto item = std::make_shared<qel::Item>();
  item->template_ = t;
  item->indexUI = slot;
  item->typeUI = 3;
  item->quantity = 1;
  item->isLock = locked;
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_delivery_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  SlotScope scope(*slot);
  fuzz::seedGameSlot();
  TileMap::st().mapNames.assign(100, "Map");
  ItemArray& bag = Char::gI().arrItemBag;
  bag.assign(20, nullptr);
  bag[2] = goods(121, 2, true);
  bag[6] = goods(122, 6, false);

  size_t cut = 0;
  while (cut < size && data[cut] != '\n') ++cut;
  RMS::deleteRMS(Auto_GiaoDo::kListRecord);
  if (cut > 0) RMS::saveRMSString(Auto_GiaoDo::kListRecord, std::string(data, data + cut));
  Auto_GiaoDo::st() = Auto_GiaoDoState();
  const std::vector<std::string> names = Auto_GiaoDo::st().sellerAccounts.snapshot();
  if (std::set<std::string>(names.begin(), names.end()).size() != names.size()) std::abort();
  Auto_GiaoDo::saveSellerAccounts();
  // A list of the one empty name stores as no list.
  if (!(names.size() == 1 && names[0].empty()) &&
      Auto_GiaoDoState().sellerAccounts.snapshot() != names)
    std::abort();

  const size_t from = cut + 1;
  if (from >= size) return 0;
  const std::string first = names.empty() ? "" : names[0];
  const std::string senders[] = {first, "[X]" + first, "Lạ"};
  const std::string& sender = senders[data[from] % 3];
  const auto hunt = std::make_shared<Auto_TuDanh>();
  fuzz::forEachLine(data, size, from + 1, [&](const std::string& line) {
    Code::st().auto_ = hunt;
    Auto_GiaoDo::st().instance.reset();
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    bool started = false;
    try {
      started = bot.takePrivateLine(sender, line);
    } catch (...) {
      std::abort();
    }
    if (Code::st().auto_.get() != &bot) return;
    if (!started || !Auto_GiaoDo::isSellerAccount(sender) || bot.receiverName != sender ||
        bot.mapID < 0 || bot.mapID >= 100 || bot.zoneID < 0 || bot.requestedCount < 1 ||
        !Auto_GiaoDo::hasGoodsInBag(bot.itemCodes) || bot.auto_ != hunt)
      std::abort();
  });
  return 0;
}
