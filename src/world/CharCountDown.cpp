/*
 * Turns server announcements into entries of GameScr's vCountDown list, marks the timed ones as
 * finished and paints them. An announcement is read field by field and then looked up by id, so a
 * repeated id renews the listed entry instead of adding another. Just the end time is stored;
 * update and paint compare it with the clock, so nothing has to count down between frames.
 */
#include "world/CharCountDown.h"

#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// A text in white at (x, y) over its shadow in tahoma_7 at (sx, sy).
void shadowed(mGraphics& g, const std::string& text, int sx, int sy, int x, int y, int align) {
  mFont::tahoma_7().drawString(g, text, sx, sy, align);
  mFont::tahoma_7_white().drawString(g, text, x, y, align);
}

}  // namespace

void CharCountDown::announce(int16_t id, const std::string& text, int32_t seconds, int16_t iconMode,
                             int8_t kind) {
  if (seconds < 0) return;
  auto& list = GameScr::st().vCountDown;
  std::shared_ptr<CharCountDown> entry;
  for (int i = 0; i < list.size(); ++i) {
    auto e = list.elementAt(i);
    if (e && e->id == id) {
      entry = e;
      break;
    }
  }
  if (!entry) {
    entry = std::make_shared<CharCountDown>(id, iconMode, text, kind);
    list.addElement(entry);
  }
  entry->text = text;
  entry->iconMode = iconMode;
  // Widened before the multiplication, as 32-bit milliseconds would overflow beyond 2147483
  // seconds.
  entry->endTime = Clock::now() + static_cast<int64_t>(seconds) * 1000;
  if (kind == -2) entry->WantDestroy = true;
}

void CharCountDown::readAnnouncement(ByteReader& in) {
  // The fields get a statement each because C++ leaves the evaluation order of call arguments
  // open, and the stream has to be read in this order.
  const int16_t id = in.readShort();
  const std::string text = in.readUTF();
  const int32_t seconds = in.readInt();
  const int16_t iconMode = in.readShort();
  // The cast brings the sign back: byte 254 becomes -2, the kind announce tests for.
  const auto kind = static_cast<int8_t>(in.readUnsignedByte());
  announce(id, text, seconds, iconMode, kind);
}

void CharCountDown::update() {
  if (kind == 1 && Clock::now() - endTime >= 0) WantDestroy = true;
}

std::string CharCountDown::formatTime(int seconds) {
  const int m = seconds / 60;
  const int h = m / 60;
  if (h >= 1) return std::to_string(h) + ":" + std::to_string(m - 60 * h);
  if (m >= 1) return std::to_string(m) + ":" + std::to_string(seconds - 60 * m);
  const int s = seconds - 60 * m;
  return s >= 0 ? std::to_string(s) : "0:" + std::to_string(s);
}

void CharCountDown::paint(mGraphics& g, int x, int y) {
  // Rounded toward zero: with 999 ms to go left is 0, so a timed entry stops being painted up to a
  // second before update finishes it.
  const int64_t left = (endTime - Clock::now()) / 1000;
  if (kind == 1 && left < 1) return;
  const int s = static_cast<int>(left);
  if (iconMode == -1) {
    if (kind == 1)
      shadowed(g, text + " : " + formatTime(s), x - 5, y + 1, x - 4, y, mFont::kAlignRight);
    else
      shadowed(g, text, x + 1, y + 1, x, y, mFont::kAlignRight);
    return;
  }
  auto img = SmallImage::fetch(id)->img;
  if (!img || (kind != 0 && kind != 1)) return;
  const int iw = img->getWidth(), ih = img->getHeight();
  const int top = y + ih / 4;
  const std::string shown = kind == 0 ? text : " : " + formatTime(s);
  const int w = mFont::tahoma_7().getWidth(kind == 0 ? text + " : " : formatTime(s) + ":");
  // With x 200, w 40 and iw 16 the text starts at 144 and the icon at 128, so the two meet.
  const int tx = x - w - iw;
  g.drawImage(img, tx - iw, top, Graphics::kTopLeft);
  shadowed(g, shown, tx + 1, top + 1, tx, top, mFont::kAlignLeft);
}

}  // namespace qel
