#pragma once
// The base of every screen of a slot: three soft-key commands, their bar at the bottom of the
// game area, their activation by key or pointer, the pointer hit test of commands that dialogs
// and menus share, and the switch that makes a screen current.
//
// A screen is held by shared_ptr (switchToMe stores shared_from_this() as the slot's current
// screen). Every operation runs with the slot bound and its lock held.
#include <any>
#include <memory>
#include <string>

#include "ui/Command.h"
#include "ui/IActionListener.h"

namespace qel {

class mGraphics;

// Class-level values of the screen base, one set per slot.
struct mScreenState {
  mScreenState();
  int cmdW = 70;  // width of one soft-key touch area
  int cmdH = 22;  // height of the soft-key bar; 26 once the slot's canvas is built
  // Row height of input layouts: the 8-point bold font's height plus 8.
  int ITEM_HEIGHT;
  int keyTouch = -1;  // soft key under the pointer: -1 none, 0 left, 1 centre, 2 right
};

// The base of every screen of a slot.
class mScreen : public IActionListener, public std::enable_shared_from_this<mScreen> {
 public:
  static mScreenState& st();

  ~mScreen() override = default;

  std::shared_ptr<Command> left, center, right;

  // Listener operations; the screens implement the ones they use.
  void perform(int idAction, std::any p) override {}
  virtual void onCancelChat() {}
  virtual void onChatFromMe(const std::string& text, const std::string& to) {}

  // Leave hook: called on the current screen when another one is made current.
  virtual void onLeave() {}
  // Every key press that reaches the slot while no dialog is open, before it is recorded.
  virtual void keyPress(int keyCode) {}
  // The soft-key bar with this screen's commands, or the speech popup's next-line command, or the
  // chat line's commands; nothing over the band while a dialog or the menu is open (they paint
  // their own). Screens paint their content first and call this at the end.
  virtual void paint(mGraphics& g);
  // Clears the key state, runs the current screen's leave hook and makes this screen current.
  virtual void switchToMe();
  virtual void update() {}
  // Fires the soft keys from the key flags and the pointer (the left and right ones as the chat
  // line's while it is shown).
  virtual void updateKey();

  // True when the command has just been clicked with the pointer; sets keyTouch and, for a
  // placed command, its isFocus. While the chat line is shown its commands stand in the left and
  // right soft keys' places, and the screen's own there are not hit.
  static bool isCommandClicked(const std::shared_ptr<Command>& c);

  // The soft-key touch areas of the bound slot: 0 left, 1 centre, 2 right (edges included).
  static bool inSoftKeyArea(int key, int x, int y);
};

}  // namespace qel
