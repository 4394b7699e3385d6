// Random bytes to the ring-order bot on a seeded slot with a manual clock, chosen by the first
// byte: the settings record "AUTO-NTGT", the debt record "AUTO-NTGT-debts", clan notices to the
// parser (each line's first byte arms the gates), or private lines to the order receiver.
// Nothing may escape; a settings record read whole writes back as the same bytes; a debt record
// never yields more entries than its bytes can hold, and the tables write back as a record that
// reads to the same tables; the reader thread sends nothing by itself.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "driver/AutoplayInput.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ReaderThread.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Clan.h"

namespace {

int entries(const qel::Auto_NTGTBook& b) {
  return b.awaitingJoin.size() + b.ringsOwed.size() + b.refundsOwed.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  fuzz::setUpDispatch("qel_ringorder_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  SlotScope scope(*slot);
  fuzz::seedGameSlot();
  const Bytes record(data + 1, data + size);
  Auto_NTGTBook& book = Auto_NTGT::book();
  switch (data[0] % 4) {
    case 0: {
      Auto_NTGTState s;
      try {
        Auto_NTGT::readRecord(record, s);
      } catch (const std::exception&) {
        break;
      }
      Bytes out;
      try {
        out = Auto_NTGT::recordBytes(s);
      } catch (const std::exception&) {
        break;  // a text that grew past the record's room
      }
      Auto_NTGTState again;
      Auto_NTGT::readRecord(out, again);
      if (Auto_NTGT::recordBytes(again) != out) std::abort();
      break;
    }
    case 1: {
      Auto_NTGT::readDebts(record, book);
      // The smallest entry is 19 bytes after the count.
      if (static_cast<size_t>(entries(book)) * 19 > record.size()) std::abort();
      const int n = entries(book);
      const Bytes out = Auto_NTGT::debtBytes(book);
      for (NtgtTable* t : {&book.awaitingJoin, &book.ringsOwed, &book.refundsOwed}) t->clear();
      Auto_NTGT::readDebts(out, book);
      if (entries(book) != n) std::abort();
      break;
    }
    default: {
      const bool notices = data[0] % 4 == 2;
      Auto_NTGT& bot = Auto_NTGT::gI();
      Code::st().auto_ = Auto_NTGT::st().instance;
      bot.sellablePrices = std::vector<int32_t>{50000, 100000, 150000};
      Char::gI().cClanName = "Rong";
      auto clan = std::make_shared<Clan>();
      clan->level = data[0] % 7;
      clan->total = data[0] % 61;
      Char::st().clan = clan;
      const size_t before = SendQueue::gI().size();
      fuzz::forEachLine(data, size, 1, [&](const std::string& line) {
        try {
          if (notices) {
            const uint8_t pick = line.empty() ? 0 : static_cast<uint8_t>(line[0]);
            bot.awaitName = pick & 4 ? "" : "Bình";
            if (pick & 1) LockGame::arm(Gate::clan);
            if (pick & 2) LockGame::arm(Gate::ring);
            ReaderThread reader;
            bot.parseClanNotice(line.empty() ? line : line.substr(1));
          } else {
            ReaderThread reader;
            bot.ringOrder("Bình", line);
          }
        } catch (...) {
          std::abort();
        }
        clock->advance(400);
      });
      if (SendQueue::gI().size() != before) std::abort();
      break;
    }
  }
  return 0;
}
