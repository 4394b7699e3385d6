#pragma once
// The strip engine of the popup menu (Menu) and the slot-tab menu (MenuDoiTab): a row of square
// buttons near the bottom of the canvas, one per command, that the pointer drags, flings and
// chooses from by tap or long press. Choosing closes the strip and performs the command a few
// frames later. The two menus differ by their policy: button size and pictures, key handling,
// and whether the highlighted entry survives an opening or a closing.
//
//   auto items = std::make_shared<CommandList>();
//   items->addElement(std::make_shared<Command>("Caption", 12001, std::any(0)));
//   GameCanvas::st().menu->show(items);  // opens it; the list itself is kept, not copied
//
// The canvas drives the shown menu each frame: updateKey (motion and commit) then update
// (input), and paints it above the current dialog. Open, the strip swallows every key of the
// slot. Game pixels; with the slot bound and locked.
#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/MyVector.h"
#include "ui/Command.h"
#include "ui/IActionListener.h"

namespace qel {

class Image;
class mGraphics;

using CommandList = MyVector<std::shared_ptr<Command>>;

// The scroll of a strip, kept per slot and per kind of menu.
struct MenuScroll {
  int offset = 0;  // the strip is painted shifted left by this much
  int target = 0;  // where the offset is heading
  int limit = 0;   // largest target, never negative
};

// The strip engine of the popup menu and the slot-tab menu.
class MenuStrip : public IActionListener {
 public:
  static constexpr int kHideTab = 1000;  // the centre command that hides a chat tab
  // The room of a caption on its button: kCaptionInset pixels inside the picture's edges (its
  // inner line lies 4 in, and a caption keeps 2 clear of that), the picture being 3 pixels
  // narrower and lower than the item. A caption's lines are kLineStep apart.
  static constexpr int kCaptionInset = 7, kLineStep = 14;

  // `left` "Chọn" / "Select" (action 0); `right` "Đóng" / "Close" (action 0, at the bottom
  // right) only when made in key mode.
  MenuStrip();
  ~MenuStrip() override = default;

  std::shared_ptr<CommandList> menuItems;
  std::shared_ptr<Command> left, right, center;
  std::array<int, 3> pointerHistory{};  // pointer x of the last frames of a drag, newest first
  int menuSelectedItem = 0;             // highlighted entry, -1 for none
  int menuX = 0, menuY = 0;             // left of the first button, top of the row
  int itemWidth = 0, itemHeight = 0;
  int menuWidth = 0;        // width of the pointer-sensitive rectangle
  int pressFrames = 0;      // frames the pointer has been held since a press on the strip
  int pressX = 0;           // pointer x at the press; -1000 once a long press chose
  int chooseCountDown = 0;  // frames until the highlighted entry is performed; 0 = none
  int flingVelocity = 0;    // hundredths of a pixel per frame
  int glideRemainder = 0;   // sixteenths of a pixel
  // While 1 or more, a release outside the strip does not close it; lowered by each update (a
  // guard of n protects n - 1 updates).
  int8_t pressGuard = 0;
  // The press guard a strip opened by a pointer press starts with.
  static constexpr int8_t kOpeningPressGuard = 5;
  bool showMenu = false;
  bool closingBlocked = false;  // no key, click on `right` or release outside closes the strip
  bool dragging = false;
  bool wasScrolling = false;  // the strip was flinging when the current press began

  // Opens the strip with the commands (an empty or missing list opens nothing).
  void show(std::shared_ptr<CommandList> items);
  // For a strip just opened by a pointer press: the release that ends that press does not close
  // it, however long the press is held, and the press guard (kOpeningPressGuard) keeps any other
  // release outside from closing it for the updates it protects.
  void guardOpeningPress();
  // Per frame while shown: the pointer and, for the popup menu, the keys.
  virtual void update();
  // Per frame while shown: fling, glide and the choose count-down.
  virtual void updateKey();
  virtual void paint(mGraphics& g);
  // Action 1000 with a ChatTab: removes the tab and rebuilds the chat-tab list in place.
  void perform(int idAction, std::any p) override;

  MenuScroll& scroll() { return scrollState(); }
  // Entries of the list.
  int count() const;

  // The chat-tab list: one entry per chat tab (action 12001, argument the tab's index), then
  // "block messages" (12006) and "report to the admin" (12008); no listeners.
  static std::shared_ptr<CommandList> chatTabCommands();

 protected:
  virtual MenuScroll& scrollState() = 0;
  // The size of the buttons of this opening.
  virtual void itemSize(int& w, int& h) = 0;
  // The button picture of entry i, with its top-left corner at (x, y).
  virtual void paintButton(mGraphics& g, int i, int x, int y) = 0;
  // The top of the buttons in touch mode.
  virtual int touchButtonY() const { return menuY + 1; }
  // Whether the highlighted entry stays through an opening and a close by a release outside.
  virtual bool keepsSelection() const { return false; }
  virtual void onShow() {}
  virtual void beforeInput() {}
  // The key step of the input; true after an arrow move.
  virtual bool keys() { return false; }

  // Aims the scroll at the highlighted entry (jumping there at the first and last entry).
  void scrollToSelection();
  bool insideStrip(int px, int py) const;

  // The handle of this menu as the listener of its own commands.
  OwnListener self_{this};

 private:
  void pointerStep();

  int64_t openingPress_ = 0;  // the canvas's press under way at guardOpeningPress, 0 none
};

}  // namespace qel
