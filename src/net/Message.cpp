/*
 * Each constructor fills the members of one direction and leaves the other's empty; the accessors
 * test exactly that to refuse use in the wrong direction.
 */
#include "net/Message.h"

#include "platform/GameError.h"
#include "platform/TarnuUtil.h"

namespace qel {

// The cast keeps the low 8 bits as a signed value: 200 is stored as -56.
Message::Message(int command) : command(static_cast<int8_t>(command)) {
  out_.emplace();
}

Message::Message(int command, Bytes payload)
    : command(static_cast<int8_t>(command)),
      in_(std::make_shared<const Bytes>(std::move(payload))) {
  reader_.emplace(*in_);
}

ByteWriter& Message::writer() {
  if (!out_) throw GameError("inbound message has no writer");
  return *out_;
}

ByteReader& Message::reader() {
  if (!reader_) throw GameError("outbound message has no reader");
  return *reader_;
}

std::optional<Bytes> Message::readPrefixedBytes() {
  std::optional<Bytes> out;
  // reader() runs inside the guard, so an outbound message's GameError ends there and out stays
  // empty.
  guard("Message.readPrefixedBytes", [&] { out = TarnuUtil::readPrefixedBytesOrThrow(reader()); });
  return out;
}

std::optional<Bytes> Message::readPrefixedBytesSilently() {
  try {
    return TarnuUtil::readPrefixedBytesOrThrow(reader());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Bytes Message::getData() const {
  if (out_) return out_->bytes();
  return in_ ? *in_ : Bytes{};
}

}  // namespace qel
