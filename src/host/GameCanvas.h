#pragma once
// The slot's canvas state: screen size, current screen and dialog, key and pointer state, tick
// counters and the standard dialogs.
//
// Minimal form for the subsystems built before the shell: the plain per-slot fields, and the
// standard dialogs recorded in `dialogLog` until the dialog widgets exist.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class mScreen;
class Dialog;
class Image;

struct GameCanvasState {
  int w = 0, h = 0, hw = 0, hh = 0;
  std::shared_ptr<mScreen> currentScreen;
  std::shared_ptr<Dialog> currentDialog;
  std::shared_ptr<mScreen> selectsvScr;

  std::array<bool, 15> keyPressedz{};
  std::array<bool, 14> keyHold{};
  int keyAsciiPress = 0;
  int64_t lastTimePress = 0;
  int px = 0, py = 0, pxLast = 0, pyLast = 0;
  bool isPointerDown = false, isPointerClick = false, isPointerJustRelease = false;

  int gameTick = 0;
  int taskTick = 0;
  bool bRun = false;
  bool isTouch = false;
  bool isLoading = false;
  bool isGPRS = true;
  bool isAnalog = false;
  bool resetToLoginScrz = false;
  bool isSleeping = false;
  int64_t lastActionTime = 0;

  // Standard dialogs asked for, oldest first: "OK:<text>", "OK<id>:<text>", "WAIT:<text>",
  // "WAITNC:<text>", "YESNO<yes>/<no>:<text>", "END", "RESET".
  std::vector<std::string> dialogLog;
};

class GameCanvas {
 public:
  static GameCanvasState& st();

  static void startOKDlg(const std::string& text);
  static void startOK(const std::string& text, int actionId);
  static void startWaitDlg(const std::string& text);
  static void startWaitDlgWithoutCancel(const std::string& text);
  static void startYesNoDlg(const std::string& text, int yesAction, std::any arg, int noAction);
  static void endDlg();
  static void doResetToLoginScr();

  // The picture of a game path ("/img/a.png") at the current zoom level, or nullptr.
  static std::shared_ptr<Image> loadImage(const std::string& path);
};

}  // namespace qel
