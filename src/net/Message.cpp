#include "net/Message.h"

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

Message::Message(int command) : command(static_cast<int8_t>(command)) {
  out_.emplace();
}

Message::Message(int command, Bytes payload)
    : command(static_cast<int8_t>(command)),
      in_(std::make_shared<const Bytes>(std::move(payload))) {
  reader_.emplace(*in_);
  peek();
}

void Message::peek() {
  if (!Slot::currentOrNull()) return;
  std::shared_ptr<Auto> task = Code::st().auto_;
  if (!task) return;
  task->typeCmd = command;
  task->arrayInputStream = std::make_shared<ByteReader>(*in_);
  task->dataInputStream = task->arrayInputStream;
  task->processTypeCmd();
}

ByteWriter& Message::writer() {
  if (!out_) throw GameError("inbound message has no writer");
  return *out_;
}

ByteReader& Message::reader() {
  if (!reader_) throw GameError("outbound message has no reader");
  return *reader_;
}

Bytes Message::getData() const {
  if (out_) return out_->bytes();
  return in_ ? *in_ : Bytes{};
}

}  // namespace qel
