#pragma once
// A countdown of the in-game screen's list (GameScr vCountDown): a short text, optionally with
// the icon of its id and the time left, announced by the server. Announcements run on the
// reader thread; update and paint on the window thread; all with the slot lock held.
#include <cstdint>
#include <string>

namespace qel {

class ByteReader;
class mGraphics;

// A countdown announced by the server.
class CharCountDown {
 public:
  CharCountDown(int16_t id, int16_t iconMode, std::string text, int8_t kind)
      : text(std::move(text)), id(id), iconMode(iconMode), kind(kind) {}

  // The announcement: ignored for negative seconds; otherwise the entry of that id (appended,
  // with this kind, when there is none) takes the text, icon mode and end time now + seconds,
  // and kind -2 finishes it. A found entry keeps its kind.
  static void announce(int16_t id, const std::string& text, int32_t seconds, int16_t iconMode,
                       int8_t kind);
  // Reads id (16-bit), text, seconds (32-bit), icon mode (16-bit) and kind (a byte) and
  // announces them.
  static void readAnnouncement(ByteReader& in);

  // Per frame: a timed entry (kind 1) is finished once the clock reaches its end.
  void update();
  // Seconds as "h:m" from an hour, "m:s" from a minute, else "s"; no zero padding.
  static std::string formatTime(int seconds);
  // Paints the entry with its right end near x and its top at y.
  void paint(mGraphics& g, int x, int y);

  std::string text;
  int64_t endTime = 0;  // wall-clock ms at which a timed entry ends
  int16_t id;           // the entry's id and its icon's
  int16_t iconMode;     // -1: text only
  int8_t kind;          // 0 untimed, 1 timed
  bool WantDestroy = false;
};

}  // namespace qel
