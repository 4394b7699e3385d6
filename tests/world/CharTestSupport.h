#pragma once
// Fixtures of the character-model tests: a bound and locked slot on the manual clock with a
// temporary home, item templates in the slot's table, items, inbound messages built field by
// field, and the requests the slot queued.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/Message.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"

namespace qel::test {

// An inbound payload written field by field, big-endian.
class Payload {
 public:
  Payload& u8(int v) {
    w_.writeByte(v);
    return *this;
  }
  Payload& s16(int v) {
    w_.writeShort(v);
    return *this;
  }
  Payload& i32(int32_t v) {
    w_.writeInt(v);
    return *this;
  }
  Payload& utf(std::string_view s) {
    w_.writeUTF(s);
    return *this;
  }
  // The parameter block with the two regeneration values of the item-return messages.
  Payload& params(int speed, int32_t maxHP, int32_t maxMP, int buffHp, int buffMp) {
    return u8(speed).i32(maxHP).i32(maxMP).s16(buffHp).s16(buffMp);
  }
  const Bytes& bytes() const { return w_.bytes(); }
  // The payload less its last n bytes.
  Bytes cut(size_t n) const {
    Bytes b = w_.bytes();
    b.resize(b.size() > n ? b.size() - n : 0);
    return b;
  }
  Message message(int command) const { return Message(command, w_.bytes()); }

 private:
  ByteWriter w_;
};

// A slot bound and locked on the manual clock, with a temporary home for records.
class CharModelTest : public ::testing::Test {
 protected:
  void TearDown() override { SendQueue::gI().clear(); }

  static Char& me() { return Char::gI(); }
  static GameScrState& screen() { return GameScr::st(); }

  // A template put into the slot's table.
  static std::shared_ptr<ItemTemplate> tmpl(int id, int type, int level = 0, bool stacks = false,
                                            const std::string& name = "") {
    auto t = std::make_shared<ItemTemplate>(static_cast<int16_t>(id), static_cast<int8_t>(type), 0,
                                            name.empty() ? "item " + std::to_string(id) : name, "",
                                            static_cast<int8_t>(level), 0, 0, stacks);
    ItemTemplates::add(t);
    return t;
  }
  static std::shared_ptr<Item> item(const std::shared_ptr<ItemTemplate>& t, int quantity = 1) {
    auto it = std::make_shared<Item>();
    it->template_ = t;
    it->quantity = quantity;
    return it;
  }
  // Puts it into slot i of a, with indexUI i and the kind typeUI.
  static std::shared_ptr<Item> put(ItemArray& a, size_t i, std::shared_ptr<Item> it,
                                   int typeUI = 3) {
    it->indexUI = static_cast<int>(i);
    it->typeUI = typeUI;
    a.at(i) = it;
    return it;
  }
  // Option templates 0 to n - 1 named "#" with kind `type`, in the slot's option table.
  static void optionTemplates(int n, int type = 0) {
    auto& t = screen().iOptionTemplates;
    for (int i = static_cast<int>(t.size()); i < n; ++i)
      t.push_back(std::make_shared<ItemOptionTemplate>(i, "#", type));
  }
  // The requests queued since the last call, as "command: bytes".
  static std::vector<std::string> sent() {
    std::vector<std::string> out;
    while (auto m = SendQueue::gI().pollFirst()) {
      std::string s = std::to_string(m->command) + ":";
      for (int8_t b : m->getData()) s += " " + std::to_string(static_cast<uint8_t>(b));
      out.push_back(s);
    }
    return out;
  }

  TempHome home;
  ManualClockScope clock;
  Slot slot{0};
  SlotScope scope{slot};
};

}  // namespace qel::test
