#pragma once
// A command: a soft key of a screen or dialog, an entry of a menu or an on-screen button. It
// carries a caption, an action id, an optional argument and an optional listener; performing it
// hands id and argument to the listener or, without one, to the in-game action dispatcher.
//
//   auto ok = std::make_shared<Command>(mResources::t().OK, listener, 8882, std::any());
//   auto entry = std::make_shared<Command>("Caption", 12001, std::any(3));  // no listener
//   ok->x = 100; ok->y = 200;              // placed; x or y 0: laid out by its owner
//   if (ok->input()) ok->performAction();  // a click ended on it
//
// Sizes are game pixels; w and h start as the screen base's command size of the bound slot.
// Everything runs with the slot bound and its lock held.
#include <any>
#include <memory>
#include <string>

#include "ui/IActionListener.h"

namespace qel {

class Image;
class mGraphics;

// A soft key, menu entry or on-screen button with its action.
class Command {
 public:
  Command() = default;
  Command(std::string caption, int idAction);
  Command(std::string caption, int idAction, std::any p);
  Command(std::string caption, std::shared_ptr<IActionListener> listener, int idAction,
          std::any p = {});
  virtual ~Command() = default;

  int idAction = 0;                // only ids of 1 or more are performed
  int x = 0, y = 0, w = 0, h = 0;  // x or y 0: not placed
  bool isFocus = false;            // the pointer is down (or was just released) over it
  std::string caption;             // empty: painted as nothing
  std::shared_ptr<IActionListener> actionListener;
  std::any back, focus;        // left to the owners
  std::shared_ptr<Image> img;  // painted in place of the button when set
  std::any p;                  // the argument handed over with the id

  // An action id of 1 or more goes to the listener's perform, or without a listener, and with
  // the in-game screen as listener, to the in-game action dispatcher (making the in-game screen
  // when there is none); below 1 nothing happens. A failure propagates to the caller.
  void performAction();
  // The pointer test of a placed command: performs it when a click ends on it. An unplaced
  // command ignores the pointer here.
  void updatePointer();
  // The pointer test without performing: true when a click has just ended on the command's box
  // grown by 3 pixels; sets isFocus while the pointer is down or just released over it.
  bool input();
  // Its picture when it has one, with the top-left corner at (x, y); otherwise, unless the
  // caption is empty, the soft-key button (focused when isFocus) there with the caption fitted
  // to it (Paint::paintKey).
  void paint(mGraphics& g);
};

}  // namespace qel
