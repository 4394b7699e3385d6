/*
 * Makes, pages, ages and draws the speech bubbles. A bubble is held both by its speaker and by
 * vEffect2, and its own update takes it off the effect lists once its delay has run out or the
 * speaker no longer holds it. Replacing or clearing the speaker's bubble is therefore enough to
 * end the old one. For a text of several lines a new bubble is made per page, and the slot's state
 * remembers which one the "Next" command continues from.
 */
#include "ui/ChatPopup.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// The listener of the "Next" command: the current multi-page bubble, whichever page shows.
class NextLineListener final : public IActionListener {
 public:
  // Goes through the slot's state and not through one bubble, so nextLine can hand the same
  // command on from page to page.
  void perform(int idAction, std::any) override {
    if (idAction == ChatPopup::kNextLine) ChatPopup::nextLine();
  }
};

}  // namespace

ChatPopupState& ChatPopup::st() {
  return Slot::current().state<ChatPopupState>();
}

std::shared_ptr<ChatPopup> ChatPopup::addChatPopup(const std::string& text, int delay,
                                                   const std::shared_ptr<Char>& speaker) {
  Char& who = need(speaker, "speech bubble without a speaker");
  auto bubble = std::make_shared<ChatPopup>();
  // Three widths: 128 on a canvas 128 wide, else 64 for a text shorter than 10, else 100. The text
  // wraps 10 pixels narrower, for example at 90 in a bubble of 100.
  bubble->sayWidth = GameCanvas::st().w == 128 ? 128 : u16len(text) < 10 ? 64 : 100;
  bubble->says = mFont::tahoma_7_red().wrapText(text, bubble->sayWidth - 10);
  bubble->delay = delay;
  bubble->c = speaker;
  bubble->cx = who.cx;
  bubble->cy = who.cy;
  who.chatPopup = bubble;
  Effect2::st().vEffect2.addElement(bubble);
  return bubble;
}

void ChatPopup::showSpeech(const std::string& text, int duration,
                           const std::shared_ptr<Char>& speaker) {
  std::vector<std::string> pages = Res::split(text, "\n");
  if (pages.size() <= 1) {
    addChatPopup(text, duration, speaker);
    return;
  }
  // The first page must be read before the pages are moved into the bubble below.
  auto b = addChatPopup(pages[0], duration, speaker);
  st().currentMultilineChatPopup = b;
  b->currentLine = 0;
  b->lines = std::move(pages);
  b->cmdNextLine = std::make_shared<Command>(mResources::t().nextCaption,
                                             std::make_shared<NextLineListener>(), kNextLine);
  b->cmdNextLine->w = mScreen::st().cmdW;
  b->cmdNextLine->h = mScreen::st().cmdH;
}

void ChatPopup::nextLine() {
  auto& s = st();
  // This reference keeps the old page alive while the state is pointed at the new one.
  std::shared_ptr<ChatPopup> m = s.currentMultilineChatPopup;
  if (!m) return;
  const size_t n = static_cast<size_t>(m->currentLine) + 1;
  std::shared_ptr<Char> speaker = m->c.lock();
  // With three pages, currentLine 1 leads to page 2; from 2 the next index is 3, which is past the
  // end, so the speech ends. It also ends when the speaker is gone.
  if (n < m->lines.size() && speaker) {
    auto b = addChatPopup(m->lines[n], m->delay, speaker);
    b->currentLine = static_cast<int>(n);
    b->lines = m->lines;
    b->cmdNextLine = m->cmdNextLine;
    s.currentMultilineChatPopup = b;
    return;
  }
  // A bubble its speaker no longer holds removes itself at its next update.
  if (speaker) speaker->chatPopup.reset();
  s.currentMultilineChatPopup.reset();
}

void ChatPopup::perform(int idAction, std::any) {
  if (idAction == kNextLine) nextLine();
}

void ChatPopup::update() {
  std::shared_ptr<Char> speaker = c.lock();
  if (speaker) {
    cx = speaker->cx;
    cy = speaker->cy;
    ch = speaker->ch + 10;
  }
  if (delay > 0) --delay;
  // Falls from 7 to 1 in six updates; as it is added to y, the bubble rises six pixels.
  if (sayRun > 1) --sayRun;
  if (delay == 0 || !speaker || speaker->chatPopup.get() != this) {
    // Keeps the bubble alive to the end of the block, since the lists may hold the last references
    // to it.
    auto me = shared_from_this();
    Effect2::st().vEffect2Outside.removeElement(me);
    Effect2::st().vEffect2.removeElement(me);
  }
}

bool ChatPopup::shown() const {
  return Effect2::st().vEffect2.withItems([this](const std::vector<std::shared_ptr<Effect2>>& all) {
    return std::any_of(all.begin(), all.end(), [this](const auto& e) { return e.get() == this; });
  });
}

std::array<int, 4> ChatPopup::area() const {
  constexpr int kTail = 6;  // the tail below the box
  const int n = static_cast<int>(says.size());
  // With two text lines and top = cy - ch + sayRun, the box starts at top - 49 and is 37 high, so
  // it ends at top - 12; the tail makes the height 43. paint draws its text from the same offsets,
  // so change both together.
  return {cx - sayWidth / 2 - 1, cy - ch + sayRun - 12 * n - 25, sayWidth + 2,
          12 * (n + 1) + 1 + kTail};
}

void ChatPopup::paint(mGraphics& g) {
  const int n = static_cast<int>(says.size());
  const int top = cy - ch + sayRun;
  const std::array<int, 4> box = area();
  g.setColor(0xFFFFFF);
  g.fillRect(box[0], box[1], box[2], 12 * (n + 1) + 1);
  g.setColor(0x000000);
  SmallImage::drawSmallImage(g, 941, cx - 3, top - 13, 0, Graphics::kTopCentre);
  for (int i = 0; i < n; ++i)
    mFont::tahoma_7().drawString(g, says[static_cast<size_t>(i)], cx, top - 12 * n - 19 + 12 * i,
                                 mFont::kAlignCentre);
}

}  // namespace qel
