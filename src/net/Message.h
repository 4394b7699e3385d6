#pragma once
// One protocol message: a command byte and a payload, written (outbound) or read (inbound)
// field by field, big-endian, texts in modified UTF-8 with a 16-bit byte count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ByteStream.h"

namespace qel {

// Held by shared_ptr (MessagePtr): the dispatcher may keep an inbound message for later.
class Message : public std::enable_shared_from_this<Message> {
 public:
  // Outbound: the low 8 bits of command; an empty payload.
  explicit Message(int command);
  // Inbound: the low 8 bits of command over the received payload.
  Message(int command, Bytes payload);

  int8_t command;

  bool isOutbound() const { return out_.has_value(); }
  // The payload writer of an outbound message (GameError on an inbound one).
  ByteWriter& writer();
  // The payload reader of an inbound message (GameError on an outbound one).
  ByteReader& reader();
  // The game's names for the two.
  ByteWriter& dos() { return writer(); }
  ByteReader& dis() { return reader(); }

  // The outbound payload written so far (a copy), or the whole inbound payload.
  Bytes getData() const;
  // Its length in bytes.
  size_t payloadSize() const { return out_ ? out_->size() : in_ ? in_->size() : 0; }
  // The inbound payload (readers of their own may share it); empty for outbound messages.
  const std::shared_ptr<const Bytes>& payload() const { return in_; }

  // A 4-byte big-endian length n and n bytes of the payload. None when the data end inside the
  // length, n is negative or larger than the bytes left (the reader then stands after the
  // length), or the message is outbound. readPrefixedBytes prints the failure,
  // readPrefixedBytesSilently does not.
  std::optional<Bytes> readPrefixedBytes();
  std::optional<Bytes> readPrefixedBytesSilently();

  // Closes the streams; the outbound payload stays sendable. Never fails.
  void cleanup() {}

 private:
  std::optional<ByteWriter> out_;
  std::shared_ptr<const Bytes> in_;
  std::optional<ByteReader> reader_;
};

using MessagePtr = std::shared_ptr<Message>;

}  // namespace qel
