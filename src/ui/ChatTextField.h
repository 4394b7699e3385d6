#pragma once
// The chat input line, one per slot: a 40-character text field along the bottom of the in-game
// screen with its "Chat" (send) and "Đóng" / "Close" commands. It is opened with an addressee
// (a standard tab's title or a partner's name), shown as the empty field's placeholder, hands
// each sent line with that addressee to its parent screen, at most one a second, and tells the
// parent when it is closed. It also remembers the kind of the tab it was opened for, so that a
// line typed in a partner's tab goes to the partner even when he is named like a standard tab.
//
// Window thread only, with the slot lock held.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "host/TextInput.h"
#include "ui/ChatTab.h"
#include "ui/Command.h"
#include "ui/IActionListener.h"
#include "ui/IChatable.h"

namespace qel {

class ChatTextField;
class TField;
class mGraphics;

// The class-level state of the chat line, one per slot (ChatTextField::st()).
struct ChatTextFieldState {
  std::shared_ptr<ChatTextField> instance;
};

// The chat input line of the in-game screen.
class ChatTextField : public IActionListener {
 public:
  static constexpr int kSend = 8000, kClose = 8001;
  static constexpr int kMaxLength = 40;
  static constexpr int64_t kSendGapMs = 1000;

  static ChatTextFieldState& st();
  // The slot's chat line, made on first use.
  static ChatTextField& gI();

  ChatTextField();

  int64_t lastChatTime = 0;  // wall-clock ms of the last accepted send
  bool isShow = false;
  std::shared_ptr<Command> left, center, right;
  std::shared_ptr<IChatable> parentScreen;
  std::string to;               // the addressee of the last start
  int kind = ChatTab::kPublic;  // the kind of the tab the line was last started for
  std::shared_ptr<TField> tfChat;

  // Opens the line with the key the user typed on the world (public chat, kPublic): the character
  // that keystroke typed when it came from the window's keyboard (a capital or a Vietnamese
  // letter as typed), else the key code's character. Opens only when the field now holds text and
  // no dialog is open; the parent is taken over only then.
  void startChat(int firstKey, const std::shared_ptr<IChatable>& parent, const std::string& to);
  // Opens the empty line for an addressee and the kind of its tab, unless a dialog is open.
  void startChat(const std::string& to, int kind = ChatTab::kPublic);
  // The game screen's key update hands the frame's key here while the line is open: a printable
  // key of the window's keyboard already typed its character, so only its other keys and the
  // on-screen keyboard's keys reach the field; key code 8 sends.
  void keyPressed(int keyCode);
  // Per frame while the line is shown: its field's caret and touch focus. A release on one of
  // the line's soft keys leaves the field's focus as it is.
  void update();
  // 8000 sends, 8001 closes.
  void perform(int idAction, std::any p) override;
  // The field, while the line is open.
  void paint(mGraphics& g);

 private:
  void send();
  void close();
  // Shows the line and lets typed characters reach its field.
  void open();

  // Takes the window's typed characters for the field while the line is open.
  class Typer final : public TextInputTarget {
   public:
    explicit Typer(ChatTextField* line) : line_(line) {}
    void typed(char32_t codePoint) override;

   private:
    ChatTextField* line_;
  };

  OwnListener self_{this};
  std::shared_ptr<Typer> typer_ = std::make_shared<Typer>(this);
};

}  // namespace qel
