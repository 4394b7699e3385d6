#pragma once
// Golden tables for the request catalogue: an operation with its arguments, and the messages
// (command and payload bytes) and dialogs it must leave behind, each case in a fresh slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"
#include "world/Item.h"

namespace qel::test {

// Bytes from hex text: "00 78 FF".
inline Bytes hx(std::string_view text) {
  Bytes out;
  int nibbles = 0, value = 0;
  for (char c : text) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                     : -1;
    if (d < 0) continue;
    value = value * 16 + d;
    if (++nibbles == 2) {
      out.push_back(static_cast<int8_t>(value));
      nibbles = value = 0;
    }
  }
  return out;
}

// A text field as the wire holds it: 16-bit byte count, then modified UTF-8.
inline Bytes utf(std::string_view text) {
  ByteWriter w;
  w.writeUTF(text);
  return w.bytes();
}

// Concatenation of byte runs.
inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Sent {
  int command;
  Bytes payload;
};

inline std::string show(int command, const Bytes& payload) {
  std::string s = std::to_string(command) + ":";
  char buf[4];
  for (int8_t b : payload) {
    std::snprintf(buf, sizeof buf, " %02X", static_cast<unsigned>(static_cast<uint8_t>(b)));
    s += buf;
  }
  return s;
}

inline std::vector<std::string> show(const std::vector<Sent>& sent) {
  std::vector<std::string> out;
  for (const auto& m : sent) out.push_back(show(static_cast<int8_t>(m.command), m.payload));
  return out;
}

// What the bound slot has queued, oldest first.
inline std::vector<std::string> queued() {
  std::vector<std::string> out;
  for (const auto& m : SendQueue::gI().snapshot()) out.push_back(show(m->command, m->getData()));
  return out;
}

struct Golden {
  std::string name;
  std::function<void()> call;
  std::vector<Sent> sent;              // messages queued, oldest first; empty: nothing sent
  std::vector<std::string> dialogs{};  // standard dialogs asked for (GameCanvas dialogLog)
};

// Per-slot set-up run before each case (texts, canvas, own character ...).
using SlotSetup = std::function<void()>;

inline void runGolden(const std::vector<Golden>& table, const SlotSetup& setup = {}) {
  for (const auto& g : table) {
    SCOPED_TRACE(g.name);
    Slot slot(0);
    SlotScope scope(slot);
    if (setup) setup();
    g.call();
    EXPECT_EQ(queued(), show(g.sent));
    EXPECT_EQ(GameCanvas::st().dialogLog, g.dialogs);
  }
}

inline std::shared_ptr<Item> item(int indexUI, int templateId = 0, int type = 0) {
  auto it = std::make_shared<Item>();
  it->indexUI = indexUI;
  it->template_ = std::make_shared<ItemTemplate>();
  it->template_->id = static_cast<int16_t>(templateId);
  it->template_->type = static_cast<int8_t>(type);
  return it;
}

}  // namespace qel::test
