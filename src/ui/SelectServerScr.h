#pragma once
// The server selection screen: the hub of a slot's road into the game. Over the scrolling
// background it lists the rows play on (with the stored account), play anew (quick play with a
// fresh temporary account), change account, the server (its menu) and the list reload.
//
// It owns the slot's account state (the stored account, as AccountRecords reads it from the
// records "acc" and "pass", and the pending account typed on the login screen), the server choice
// (record "indServer", the current host, port and login byte) and the device id (record "random");
// it connects and queues the login. The server's answers move the slot on (handlers/).
//
// Every operation runs with the slot bound and its lock held (window thread; the account message
// writes the account fields from the reader thread).
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/mScreen.h"
#include "ui/IActionListener.h"
#include "ui/MenuStrip.h"

namespace qel {

class Command;

// The class-level state of server selection, one per slot (SelectServerScr::st()).
struct SelectServerScrState {
  int8_t ipSelect = 0;  // the server last made current by setMaxTextLenght
  // The stored account: none until the screen is first shown, then the record "acc" or the
  // account waiting to be written with its password (AccountRecords::storedUser; empty for no
  // account, and for a record that cannot be read or that no login can send) and its password.
  std::optional<std::string> uname;
  std::string pass;
  // The pending account typed on the login screen; empty for none.
  std::string unameChange, passChange;
  // The device id made in this session, kept whether or not its record could be written.
  std::optional<std::string> deviceId;
  std::vector<std::string> menu;  // the row captions, rebuilt at every switch-to
  // The row commands, made once per slot; they act on the slot's server selection screen.
  std::shared_ptr<Command> cmdChoiMoi, cmdDoiTaiKhoan, cmdChonServer, cmdChoiTiep, cmdUpdLinkSv;
  // The rows' commands in row order: 0 without an account, 1 with one.
  std::array<std::vector<std::shared_ptr<Command>>, 2> cmd;
  std::shared_ptr<IActionListener> rowListener;
};

// The server selection screen.
class SelectServerScr : public mScreen {
 public:
  static constexpr const char* kVersion = "2.0.2.5";   // sent with every login
  static constexpr const char* kQuickPlayUser = "-1";  // asks the server for a fresh account
  static constexpr const char* kTemporaryPrefix = "tmpusr";

  // Action ids.
  static constexpr int kPlayNew = 1000;            // "Chơi mới"
  static constexpr int kChangeAccount = 1001;      // "Đổi tài khoản"
  static constexpr int kServerMenu = 1002;         // "Máy Chủ: "
  static constexpr int kPlayOn = 1003;             // "Chơi tiếp"
  static constexpr int kPlayNewConfirmed = 10001;  // the warning's forward command
  static constexpr int kChangeAccountConfirmed = 10004;
  // A server of the menu; its index is the command's argument (an int), so every server of the
  // list has its entry whatever the list's length.
  static constexpr int kChooseServer = 20000;
  static constexpr int kReloadList = 20100;  // "Cập nhật máy chủ"
  // Canvas actions of the soft keys and the warning.
  static constexpr int kCanvasCloseDialog = 8882;
  static constexpr int kCanvasExit = 8885;
  static constexpr int kCanvasClientVariant = 11792;

  static SelectServerScrState& st();

  SelectServerScr();

  int popupW = 0, popupH = 0, popupX = 0, popupY = 0;
  int indexRow = -1;  // focused row, -1 for none

  void perform(int idAction, std::any p) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;

  // A user name of a temporary account ("tmpusr" prefix).
  static bool isTemporary(const std::string& user);
  // True when uname is empty or names a temporary account; false while it is unset.
  static bool hasTemporaryAccount();
  // A new device id: twelve digits 0 to 8 from the slot's random generator.
  static std::string newDeviceId();
  static constexpr const char* kDeviceIdRecord = "random";  // the device id's record
  // The step of showing this screen or the login screen, and of each login from here: the kept
  // writes of the slot are tried again, and with no record "random", the id made in this
  // session (a new one the first time) is written to it, kept trying until it lands
  // (RMS::saveRMSKeepTrying): reads see it meanwhile, so the id sent is the id written.
  // A record longer than a login can send is written over (a line says so); one that is there
  // but cannot be read is left as it is, and the session's id goes out.
  static void makeDeviceId();
  // The device id a login sends: the record's text when a login can send it, else the one made
  // in this session; none when neither exists.
  static std::optional<std::string> deviceId();
  // Connects to the current server and shows the wait dialog.
  static void connectToServer();
  // Makes server i current (record "indServer", host, port, login byte, the language switch and
  // the server menu's selected item). GameError when i is outside the list; nothing changes then.
  static void setMaxTextLenght(int i);
  // Restores the server choice once a list is loaded: the stored index when it is in the list,
  // else the first server of the current language, else server 0; nothing with an empty list.
  static void setPasswordTest();

  // Account mode: a stored or a pending account.
  static bool isAccountMode();
  // The commands of the rows as they act now (they follow the account fields of the moment).
  static const std::vector<std::shared_ptr<Command>>& activeCommands();
  // Row i's text as painted.
  static std::string rowText(int i);
  // The server menu: the servers of the current language, each with its index as argument.
  std::shared_ptr<CommandList> serverMenuCommands();
  // The record "indServer" when it names a server of the list, else none.
  static std::optional<int> storedServer();
  // The first server whose language byte is 1 (english) or 0, server 0 when none is.
  static int firstServerOf(bool english);
  // Host, port and login byte of server i made current, the three together (GameError when i
  // is outside the list; nothing changes then).
  static void useServer(int i);

 private:
  void showWarning(int forwardAction, const std::string& forwardCaption);
  static void commitPending();
  static void quickPlay();
  // The login request with the slot's device id (made, or its record written again, first).
  static void login(const std::string& user, const std::string& password);

  OwnListener self_{this};
};

}  // namespace qel
