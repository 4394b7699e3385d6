#pragma once
// Effect images addressed by a small id, cached per slot: found in the slot's record
// "effect <id>", else in the resource "/eff_auto/<id>.png" of the zoom folder, else asked of the
// server while connected; the resource and the server are tried at most once per 11 s (more
// than 10 whole seconds apart) for each missing image. Entries are never removed.
//
// The look-up runs on the window thread, the store on the reader thread, with the slot lock held.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Text.h"
#include "platform/mHashtable.h"

namespace qel {

class Image;
class EffectData;

// One effect image entry and the time of its last try.
class ImageIcon {
 public:
  std::shared_ptr<Image> img;  // none until found
  int64_t timeGetBack = 0;     // whole seconds of the last resource and server try; 0 when never
};

// The effect images and animation blobs, one set per slot (GameData::st()).
struct GameDataState {
  mHashtable<std::string, std::shared_ptr<ImageIcon>> listImgIcon;
  // Downloaded effect animation blobs by the decimal text of the effect id; never purged.
  mHashtable<std::string, std::shared_ptr<EffectData>> listbyteData;
};

// Effect images addressed by a small id.
class GameData {
 public:
  static constexpr int kRetrySeconds = 10;  // tries must be more than this many seconds apart

  static GameDataState& st();

  // The entry of the id, searching for its picture when it has none; nullptr when the look-up
  // fails.
  static std::shared_ptr<ImageIcon> getIcon(int id);
  // The server's answer: none (nullptr) does nothing more than make the entry; empty bytes hold
  // the next search back; other bytes become the picture.
  static void storeIconPicture(int id, const std::shared_ptr<const Bytes>& bytes);

  // The clock in whole seconds, as a 32-bit value widened.
  static int64_t nowSeconds();
};

}  // namespace qel
