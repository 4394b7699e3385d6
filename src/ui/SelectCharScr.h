#pragma once
// The character selection screen: the account's characters in three places side by side over
// the scenic background, each drawn from its body parts. Choosing a character sends the
// selection request and the game loads; choosing an empty place opens character creation; exit
// closes the connection and goes back to server selection. With no character at all the screen
// leads straight on to creation.
//
// Two layouts follow GameCanvas.isTouch: keys (soft keys "Chọn" and "Thoát", left and right move
// the selection, the selected character's texts above the places) and touch (larger places
// chosen by tapping, every character's texts inside its place, exit as the only soft key).
//
// One object per slot (SelectCharScr::st().instance), made on first use by the character list,
// the creation screen's back action or the automatic re-login. The list is filled by the
// character-list handler on the reader thread, with the slot lock held like everything else.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/mScreen.h"

namespace qel {

class SelectCharScr;

// The class-level state of character selection, one per slot (SelectCharScr::st()).
struct SelectCharScrState {
  std::shared_ptr<SelectCharScr> instance;
};

// The character selection screen.
class SelectCharScr : public mScreen {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kSelect = 1000;
  static constexpr int kExit = 1001;
  static constexpr int kTapDelayFrames = 5;
  // The head drawn while a character's own head is not ready: by gender 0 and other.
  static constexpr int kDefaultHeadGender0 = 27;
  static constexpr int kDefaultHeadOther = 2;

  static SelectCharScrState& st();
  // The slot's screen, made on first use.
  static SelectCharScr& gI();

  // Fixes the layout and builds the commands for the canvas of the moment.
  SelectCharScr();

  // The character list: one entry per place; a place without a name is empty.
  std::array<std::optional<std::string>, kSlots> name;
  std::array<std::string, kSlots> phai;  // class text, shown as sent
  std::array<int8_t, kSlots> gender{};
  std::array<int, kSlots> level{}, parthead{}, partleg{}, partbody{}, partWp{};

  // Layout (game pixels): place size, gap, left edge of place 0, top of the places.
  int w1char = 0, h1char = 0, padchar = 0, x = 0, y = 0;
  int indexSelect = 0;     // selected place 0 to 2, -1 for none
  int waitToPerform = 0;   // frames left before a tapped place is chosen; 0 idle
  bool isNullChar = true;  // no list with a character has been shown yet
  std::shared_ptr<Command> cmdSelect;

  // Replaces the list with an empty one.
  void clearList();
  bool hasCharacter() const;

  void perform(int idAction, std::any p) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;
  // Acts on the selected place: nothing for none, creation for an empty place, otherwise the
  // selection request, the wait dialog and the loading flag.
  void chooseSelected();

  // The head part id drawn for place i: its own when that set has 8 or more images, all
  // present and loaded, else the default head of its gender.
  int headToDraw(int i) const;

 private:
  void paintCharacter(mGraphics& g, int i, int cx, int baseLine);

  OwnListener self_{this};
};

}  // namespace qel
