/*
 * Runs a one-line notice ticker as a small state machine. addInfo shortens a text, lets absorb
 * drop or merge it and queues what remains; tick advances the line by one step, and paint draws it
 * at the x that step has reached. p1 is the phase (0 slide in, 2 hold, 3 scroll out, 4 pause, 5
 * fetch the next) and p2 counts updates within it.
 */
#include "ui/Info.h"

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/TextCut.h"

namespace qel {

namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The merge point of t into `into`, both sharing their first 8 characters: from index 7 on, the
// first character that differs (or, with digitsStop, the first digit of t).
int mergePoint(const std::u16string& into, const std::u16string& t, bool digitsStop) {
  // Adding "Reward: 15 gold" to "Reward: 10 gold" stops at index 9 and appends ", 5 gold"; with
  // digitsStop it stops at index 8 and appends ", 15 gold", keeping the number whole.
  size_t i = 7;
  while (i < into.size() && i < t.size() && !(digitsStop && isDigit(t[i])) && into[i] == t[i]) ++i;
  return static_cast<int>(i);
}

bool sameStart(const std::u16string& a, const std::u16string& b) {
  return a.size() >= 8 && b.size() >= 8 && a.compare(0, 8, b, 0, 8) == 0;
}

// `into` + ", " + t from its merge point on, or nothing when that would be too long.
bool merged(std::string& into, const std::string& t, bool digitsStop) {
  // Compared as UTF-16, so positions and the length limit do not count UTF-8 bytes.
  const std::u16string a = toU16(into), b = toU16(t);
  const std::u16string tail = b.substr(static_cast<size_t>(mergePoint(a, b, digitsStop)));
  if (a.size() + 2 + tail.size() > static_cast<size_t>(NoticeLine::kMaxMerged)) return false;
  into += ", " + fromU16(tail);
  return true;
}

int widthOf(const InfoItem& item) {
  return item.f ? item.f->getWidth(item.s) : mFont::tahoma_7_white().getWidth(item.s);
}

}  // namespace

InfoItem::InfoItem(std::string s) : s(std::move(s)), f(&mFont::tahoma_7_white()), speed(20) {}

// True means the text needs no queueing. Only the shown notice and the last waiting one are
// compared, and the shown one takes additions only until it starts to scroll out.
bool NoticeLine::absorb(const std::string& t, bool digitsStop) {
  if (info && t == info->s) return true;
  std::shared_ptr<InfoItem> last =
      infoWaitToShow.isEmpty() ? nullptr : infoWaitToShow.lastElement();
  if (last && t == last->s) return true;
  const std::u16string u = toU16(t);
  if (u.size() < 8) return false;
  if (info && p1 < 3 && sameStart(toU16(info->s), u)) {
    if (!merged(info->s, t, digitsStop)) return false;
    // The scroll-out depends on the width, so it is measured again, and the hold restarts to give
    // the longer text its time.
    strWidth = widthOf(*info);
    p1 = 2;
    p2 = 0;
    return true;
  }
  if (last && sameStart(toU16(last->s), u)) return merged(last->s, t, digitsStop);
  return false;
}

void NoticeLine::queue(std::shared_ptr<InfoItem> item) {
  // Held across the size test, removal and append, so the limit holds; a full queue loses its
  // oldest notice.
  auto lock = infoWaitToShow.lock();
  if (infoWaitToShow.size() >= kMaxWaiting) infoWaitToShow.removeElementAt(0);
  infoWaitToShow.addElement(std::move(item));
}

bool NoticeLine::step(int w, int margin) {
  switch (p1) {
    case 0:
      x += (limLeft - x) / 3;
      // Thirds round to 0 within two pixels of the goal, so the slide is ended by a snap.
      if (x - limLeft < 3) {
        x = limLeft + 2;
        p1 = 2;
        p2 = 0;
      }
      break;
    case 2:
      ++p2;
      // With speed 20, the 21st update starts the scroll.
      if (!info || p2 > info->speed) {
        p1 = 3;
        p2 = 0;
      }
      break;
    case 3:
      // Two pixels per update, or six once the text's end has passed the margin.
      x += limLeft + w - margin > x + strWidth ? -6 : -2;
      if (x + strWidth < limLeft) {
        p1 = 4;
        p2 = 0;
      }
      break;
    case 4:
      if (++p2 >= 11) {
        p1 = 5;
        p2 = 0;
      }
      break;
    case 5: {
      if (infoWaitToShow.isEmpty()) {
        // Idle: the phase stays 5, so each later update looks at the queue again.
        info.reset();
        return true;
      }
      std::shared_ptr<InfoItem> next = infoWaitToShow.elementAt(0);
      infoWaitToShow.removeElementAt(0);
      if (!next || (info && next->s == info->s)) break;
      info = std::move(next);
      strWidth = widthOf(*info);
      p2 = 0;
      p1 = 0;
      x = w;
      break;
    }
    default: break;
  }
  return false;
}

InfoState& Info::st() {
  return Slot::current().state<InfoState>();
}

void Info::addInfo(const std::string& posted, int speed, const mFont& font) {
  InfoState& s = st();
  // Cut before comparing, so that a repeated long notice still equals its stored, shortened form.
  const std::string text = firstCodePoints(posted, NoticeLine::kMaxShown);
  if (s.absorb(text, false)) return;
  if (GameCanvas::st().w == 128) s.limLeft = 1;
  // The font is kept by address and must outlive the item.
  s.queue(std::make_shared<InfoItem>(text, &font, speed));
}

void Info::tick() {
  InfoState& s = st();
  s.hI = 20;
  if (s.step(GameCanvas::st().w, 160)) s.hI = 0;
}

void Info::paint(mGraphics& g) {
  InfoState& s = st();
  if (!s.info) return;
  const GameCanvasState& c = GameCanvas::st();
  const int y = c.isKiemduyet ? 16 : 0;
  g.setClip(0, 0, c.w, c.h);
  g.setColor(0x000000);
  g.fillRect(0, y, c.w, s.hI);
  g.setClip(0, y, c.w, s.hI + 5);
  const mFont& f = s.info->f ? *s.info->f : mFont::tahoma_7b_yellow();
  f.drawString(g, s.info->s, s.x, y + 3, mFont::kAlignLeft);
}

}  // namespace qel
