#pragma once
// One chat tab: its title (a standard tab's title, or the partner's name for a private tab), its
// kind and its display lines, already wrapped to the chat window's width and tagged with a
// colour code ("c8" description, "c3@" and the sender for a message's header, "c0" for its
// body lines), oldest first, at most kMaxLines; the first line is never trimmed.
//
// Used from the reader, window and auto-play threads, each holding the slot lock.
#include <cstdint>
#include <string>

#include "platform/MyVector.h"

namespace qel {

// One chat tab: its title, kind and wrapped lines.
class ChatTab {
 public:
  // The kinds of `type`: the four standard tabs, one each, and the private tabs, one per partner.
  enum Kind : int { kPublic, kParty, kPrivate, kWorld, kClan };

  static constexpr int kMaxLines = 50;
  // The message window's room for a line (game pixels, in tahoma_7_white): its lines start 20
  // pixels inside its 175-pixel frame and must end 5 before its right edge, the frame's bevel.
  static constexpr int kWrapWidth = 175 - 20 - 5;

  std::string ownerName;          // the tab's title and the menu caption
  int type = kPublic;             // a Kind
  int64_t lastAutoReplyTime = 0;  // when the private-chat console last answered this partner
  MyVector<std::string> contents;

  // A message: the header "c3@" + sender, then "c0" + each wrapped piece of the text; trimmed.
  // A window showing this tab at its last line keeps following.
  void addMessage(const std::string& sender, const std::string& text);
  // One line wrapped as a whole: only its first piece keeps a leading tag.
  void addLine(const std::string& line);
  // Trims the history to kMaxLines, removing the line after the first.
  void trimHistory();

 private:
  friend class ChatManager;
  // Appends the lines and trims; with follow, the window showing this tab is kept up to date.
  void add(const MyVector<std::string>& lines, const std::string& header, const char* tag,
           bool follow);
};

}  // namespace qel
