// The dispatcher's picture decoder: the bytes of a picture the server sent, or none when they are
// missing or do not decode.
#include "handlers/Controller.h"
#include "render/Image.h"

namespace qel {

std::shared_ptr<Image> Controller::decodeImage(const std::shared_ptr<const Bytes>& bytes) {
  if (!bytes) return nullptr;
  try {
    return Image::fromBytes(bytes);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace qel
