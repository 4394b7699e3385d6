#pragma once
// The speech bubble over a character: the text word-wrapped in a white box with a tail, which
// follows the speaker, rises a few pixels in its first frames and ends after its delay or when
// the speaker gets another bubble. A text of several lines is shown a line at a time, with a
// "Next" command on the soft-key bar.
//
// Bubbles are effects of vEffect2, made on any thread of the slot, updated and painted on the
// window thread, all with the slot lock held.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/Command.h"
#include "ui/IActionListener.h"
#include "world/Effect2.h"

namespace qel {

class Char;
class ChatPopup;

// The class-level state of the speech bubbles, one per slot (ChatPopup::st()).
struct ChatPopupState {
  std::shared_ptr<ChatPopup> currentMultilineChatPopup;  // the bubble whose "Next" is active
};

// The speech bubble over a character.
class ChatPopup : public Effect2, public IActionListener {
 public:
  static constexpr int kNextLine = 8000;

  static ChatPopupState& st();

  // A new bubble with the text over the speaker for `delay` frames: it becomes the speaker's
  // current bubble and is appended to vEffect2. GameError without a speaker.
  static std::shared_ptr<ChatPopup> addChatPopup(const std::string& text, int delay,
                                                 const std::shared_ptr<Char>& speaker);
  // The text as one bubble, or a page per line with the "Next" command; each page `duration`
  // frames.
  static void showSpeech(const std::string& text, int duration,
                         const std::shared_ptr<Char>& speaker);
  // Shows the next page of the current multi-page bubble; after the last, ends it.
  static void nextLine();

  // The box with its tail on the map, as paint draws it: x, y, width, height (game pixels).
  std::array<int, 4> area() const;
  // Whether the bubble is still drawn: its update takes it out of vEffect2 once it has ended,
  // while its speaker may still hold it.
  bool shown() const;
  // Action 8000 shows the next page.
  void perform(int idAction, std::any p) override;
  void paint(mGraphics& g) override;
  void update() override;

  std::shared_ptr<Command> cmdNextLine;
  int sayWidth = 64;
  std::vector<std::string> says;
  int delay = 0;
  std::weak_ptr<Char> c;  // the speaker, which holds its bubble
  int cx = 0, cy = 0;
  int sayRun = 7;
  int ch = 0;
  int currentLine = 0;
  std::vector<std::string> lines;  // the pages; empty for a single bubble
};

}  // namespace qel
