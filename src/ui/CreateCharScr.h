#pragma once
// The character creation screen: a name typed into a field, a gender and one of four hair styles
// per gender, with a live preview drawn from the body parts. Confirming sends the creation
// request; the server's next character list replaces the screen. One object per slot
// (CreateCharScr::st().instance), made on first use and kept, so that the typed name and the
// focused row survive between visits.
#include <any>
#include <array>
#include <memory>

#include "host/mScreen.h"

namespace qel {

class CreateCharScr;
class TField;

// The class-level state of character creation, one per slot (CreateCharScr::st()).
struct CreateCharScrState {
  std::shared_ptr<CreateCharScr> instance;
  std::shared_ptr<TField> tAddName;  // the name field
  int indexGender = 0;               // 0 female, 1 male
  int indexHair = 0;                 // 0 to 3
  int selected = 0;                  // focused row: 0 name, 1 gender, 2 hair
};

// The character creation screen.
class CreateCharScr : public mScreen {
 public:
  static constexpr int kCreate = 8000;
  static constexpr int kClose = 8001;
  static constexpr int kGender = 8002;
  static constexpr int kHair = 8003;
  static constexpr int kArrowIcon = 989;

  // By gender (0 female, 1 male): the part id of each hair style (also what the server gets),
  // and the leg and body of the preview.
  static constexpr std::array<std::array<int, 4>, 2> hairID{{{11, 26, 27, 28}, {2, 23, 24, 25}}};
  static constexpr std::array<int, 2> defaultLeg{9, 0};
  static constexpr std::array<int, 2> defaultBody{10, 1};

  static CreateCharScrState& st();
  // The slot's screen, made on first use.
  static CreateCharScr& gI();

  CreateCharScr();

  std::shared_ptr<Command> cmdGender, cmdHair;

  void perform(int idAction, std::any p) override;
  void keyPress(int keyCode) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;

 private:
  void paintContent(mGraphics& g);

  OwnListener self_{this};
};

}  // namespace qel
