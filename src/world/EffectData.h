#pragma once
// The downloaded animation blob of one effect id; none until the server's answer arrives.
#include <memory>

#include "platform/Text.h"

namespace qel {

// The downloaded animation blob of one effect id.
class EffectData {
 public:
  std::shared_ptr<const Bytes> data;
};

}  // namespace qel
