#pragma once
// The account verification form the server can ask for (command 123): seven fields (full name,
// date of birth, address, identity card number, its date and place of issue, phone or e-mail)
// and a notice line, in a scrolling panel. "Đăng ký" sends the seven texts and returns to the
// in-game screen; the form has no way out without sending. One object per slot, made with the
// pre-game screens; the texts stay in it between openings and are never stored.
#include <any>
#include <array>
#include <memory>
#include <string>

#include "host/mScreen.h"
#include "ui/Scroll.h"

namespace qel {

class TField;

// The account verification form the server can ask for.
class RegisterScr : public mScreen {
 public:
  static constexpr int kFields = 7;
  static constexpr int kRows = 8;  // the fields and the notice
  static constexpr int kRowHeight = 50;
  static constexpr int kSend = 1;
  static const std::array<const char*, kRows> kLabels;

  // The slot's form (GameCanvas.regScr), none before the pre-game screens are made.
  static std::shared_ptr<RegisterScr> instance();

  RegisterScr();

  std::array<std::shared_ptr<TField>, kFields> tf;
  std::array<std::string, kRows> menuName;
  std::array<std::string, kRows> menuInfo;
  Scroll scroll;
  int xPanel = 0, yPanel = 0, wPanel = 0, hPanel = 0;
  int wC = 0, xT = 0;
  int focus = 0;  // row 0 to 7, -1 for none

  void perform(int idAction, std::any p) override;
  void keyPress(int keyCode) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;

 private:
  void moveToFocus();
  OwnListener self_{this};
};

}  // namespace qel
