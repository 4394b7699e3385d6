#pragma once
// The login screen: the form for an account name and a password. Its OK hands the typed pair to
// server selection as the pending account and goes back there; it does not log in itself. Shown
// from server selection (switchToMe) and from the game (showFromGame), whose left soft key leads
// back.
//
// The same class owns three flows that run over any screen: the password reset (questions, the
// account name, then the reset request to a server of the current language), the options menu
// (graphics level, window size, region, cache or key mode) that the in-game menu opens with the
// login screen as listener, and the change-of-region question.
#include <any>
#include <memory>
#include <string>

#include "host/mScreen.h"
#include "ui/MenuStrip.h"

namespace qel {

class Image;
class LoginScr;
class TField;

// The class-level state of the login screen, one per slot (LoginScr::st()).
struct LoginScrState {
  // Loads the title picture of the zoom level; a failure is printed and leaves it empty.
  LoginScrState();
  std::shared_ptr<Image> imgTitle;
};

// The login screen and the password reset, protection and register flows.
class LoginScr : public mScreen {
 public:
  static constexpr const char* kVersion = "2.4.0";  // shown at the top right
  // Action ids.
  static constexpr int kLogin = 2000;
  static constexpr int kRemember = 2001;
  static constexpr int kForgotPassword = 2005;
  static constexpr int kBackToGame = 20051;
  static constexpr int kResetConfirmed = 20052;
  static constexpr int kResetName = 20041;
  static constexpr int kResetByPhone = 200421;
  static constexpr int kResetNotByPhone = 200422;
  static constexpr int kOptions = 1004;
  static constexpr int kHighGraphics = 10041;
  static constexpr int kLowGraphics = 10042;
  static constexpr int kLargeWindow = 10043;
  static constexpr int kSmallWindow = 10044;
  static constexpr int kChangeRegion = 1006;
  static constexpr int kChangeRegionConfirmed = 10061;
  static constexpr int kClearCache = 1009;
  static constexpr int kKeyMode = 1100035;  // performed by the in-game screen
  static constexpr int kCanvasCloseDialog = 8882;
  static constexpr int kCanvasExit = 8885;

  static LoginScrState& st();
  // The slot's login screen (GameCanvas.loginScr), none before the pre-game screens are made.
  static std::shared_ptr<LoginScr> gI();

  LoginScr();
  ~LoginScr() override;

  std::shared_ptr<TField> tfUser, tfPass;
  std::shared_ptr<Command> cmdLogin, cmdCheck, cmdMenu;
  std::string strNick;  // the account name typed for the password reset
  int focus = 0;        // 0 account field, 1 password field, 2 the remember item
  int wC = 0;           // width of both fields
  int yy = 0;
  bool isCheck = true;

  // Shown from server selection: the record "random" made when missing, the stored account
  // prefilled into empty fields (both emptied for a temporary account).
  void switchToMe() override;
  // Shown from the game: the left soft key leads back to it.
  void showFromGame(bool fromGame);
  // The last showing was from the game (its left soft key leads back there).
  bool shownFromGame() const;
  void perform(int idAction, std::any p) override;
  void keyPress(int keyCode) override;
  void paint(mGraphics& g) override;
  void update() override;
  void updateKey() override;

  // The options menu's commands for the moment (graphics level, window size, region, then the
  // cache item while the login screen is current or the key mode otherwise).
  std::shared_ptr<CommandList> optionsMenu();

 private:
  void show();
  void applyFocus();
  void restartDialog();

  OwnListener self_{this};
};

}  // namespace qel
