/*
 * Posts short notices into the slot's InfoMeState and draws the one being shown. A post is cut,
 * offered to absorb(), and queued if that declines it. tick() then moves the line on by one step,
 * and paint() draws the text at the x that tick() left, inside a box computed again from the
 * canvas width.
 */
#include "ui/InfoMe.h"

#include "autoplay/CodePhu.h"
#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Dialog.h"
#include "ui/Paint.h"
#include "ui/TextCut.h"

namespace qel {

InfoMeState::InfoMeState() {
  limLeft = InfoMe::limLeftFor(GameCanvas::st().w);
}

InfoMeState& InfoMe::st() {
  return Slot::current().state<InfoMeState>();
}

int InfoMe::limLeftFor(int w) {
  return w >= 450 ? 132 : 82;
}

bool InfoMe::isNewInfo(const std::string& text) {
  return st().absorb(text, true);
}

void InfoMe::addInfo(const std::string& posted, int speed, const mFont& font) {
  // Cutting comes before the duplicate check, so a long text posted twice is compared in the same
  // cut form in which it was stored.
  const std::string text = firstCodePoints(posted, NoticeLine::kMaxShown);
  if (isNewInfo(text)) return;
  InfoMeState& s = st();
  // The box follows the slot's width; the paint never moves it, so an unpainted slot runs alike.
  s.limLeft = limLeftFor(GameCanvas::st().w);
  s.queue(std::make_shared<InfoItem>(text, &font, speed));
}

void InfoMe::addNotice(const std::string& text) {
  // The hook gets the uncut text, even when the post is then absorbed as a repeat.
  CodePhu::befriendFromNotice(text);
  addInfo(text, 20, mFont::tahoma_7_white());
}

void InfoMe::tick() {
  st().step(GameCanvas::st().w, 20);
}

void InfoMe::paint(mGraphics& g) {
  InfoMeState& s = st();
  const GameCanvasState& c = GameCanvas::st();
  const bool wide = c.w >= 450;
  const int left = limLeftFor(c.w) - 2, width = c.w - (wide ? 260 : 170), top = c.h - 60;
  if (!s.info) return;
  if (c.currentDialog && c.currentDialog->center) return;
  g.setClip(0, 0, c.w, c.h);
  Paint::paintFrame(left, top - 4, width + 10, 28, g);
  g.setClip(left, top, width, 20);
  const mFont& f = s.info->f ? *s.info->f : mFont::tahoma_7_white();
  f.drawString(g, s.info->s, s.x, top + 3, mFont::kAlignLeft);
}

}  // namespace qel
