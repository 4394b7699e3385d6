#pragma once
// The slot's canvas state: game area size, current screen and dialog, the screens and dialogs
// the slot keeps, key and pointer state, tick counters and mode flags, read and written directly
// all over the slot. Class-level fields live in GameCanvasState (one per slot, GameCanvas::st());
// the slot's GameCanvas object (`instance`) runs the per-frame update and paint and is the
// listener of the standard dialogs' commands.
//
// Every field is read and written with the slot bound and its lock held.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/TextInput.h"
#include "ui/IActionListener.h"
#include "ui/Position.h"

namespace qel {

class mScreen;
class Dialog;
class Image;
class Sprite;
class mGraphics;
class Graphics;
class MsgDlg;
class InputDlg;
class Input2Dlg;
class Menu;
class MenuDoiTab;
class KeyBoard;
class GameCanvas;
class Command;

// The slot's canvas state (GameCanvas::st()).
struct GameCanvasState {
  GameCanvasState();
  ~GameCanvasState();

  // Game area, game pixels.
  int w = 0, h = 0, hw = 0, hh = 0;
  int borderConnerW = 0, borderConnerH = 0;
  int xKd = 0;  // scroll position of the play-time notice

  // Screens and dialogs.
  std::shared_ptr<GameCanvas> instance;
  std::shared_ptr<mScreen> currentScreen;
  std::shared_ptr<Dialog> currentDialog;
  std::shared_ptr<MsgDlg> msgdlg;
  std::shared_ptr<InputDlg> inputDlg;
  std::shared_ptr<Input2Dlg> input2Dlg;
  std::shared_ptr<mScreen> selectsvScr;
  std::shared_ptr<mScreen> loginScr;
  std::shared_ptr<mScreen> regScr;
  std::shared_ptr<mScreen> languageScr;
  std::shared_ptr<Menu> menu;              // made with the state
  std::shared_ptr<MenuDoiTab> menuDoiTab;  // made with the state
  std::shared_ptr<KeyBoard> keyBoard;
  std::shared_ptr<void> testCapcha;

  // Key and pointer state.
  std::array<bool, 15> keyPressedz{};
  std::array<bool, 14> keyHold{};
  int keyAsciiPress = 0;
  // keyAsciiPress came from a press that no update has seen yet; a release before that update
  // clears it only once the update is over, so a quick tap is not lost.
  bool keyAsciiUnseen = false, keyAsciiReleased = false;
  int64_t lastTimePress = 0;
  int px = 0, py = 0, pxLast = 0, pyLast = 0;
  bool isPointerDown = false, isPointerClick = false, isPointerJustRelease = false;
  // The window's pointer presses so far and whether the latest is still held, as the window
  // reports them (what takes a press also turns isPointerDown off): what a press opens can tell
  // that press's release from a later one.
  int64_t pointerPresses = 0;
  bool pointerHeld = false;
  // The press under way (held, or released in this frame), 0 when none.
  int64_t pressUnderWay() const { return pointerHeld || isPointerJustRelease ? pointerPresses : 0; }
  // Whether this frame's release ends the press that pressUnderWay gave (0: none ever does).
  bool isReleaseOf(int64_t press) const {
    return isPointerJustRelease && press != 0 && press == pointerPresses;
  }
  std::array<Position, 4> arrPos{};  // the last four drag positions, a ring
  int curPos = 0;                    // newest entry of arrPos
  // The text field that takes typed characters, or none (see host/TextInput.h).
  std::weak_ptr<TextInputTarget> textInput;
  // The last key press toggled sleep mode (code 91): the character it types is dropped too.
  bool keyToggledSleep = false;
  // Set while a key press of the window's keyboard is being handled (not one of the on-screen
  // keyboard): its character, if it types one, follows through the text input target.
  bool isWindowKey = false;
  // The chat line opened by a key on the world: whether the last key press came from the
  // window's keyboard, and the character it typed (0: none), which the line takes once.
  bool lastKeyFromWindow = false;
  char32_t typedByLastKey = 0;

  // Ticks and timers.
  int gameTick = 0;             // 0 to 10,000
  int paintTick = 0;            // 0 to 59, read by the in-game screen's paint
  bool tileSetsLoaded = false;  // the tile pictures were loaded (after the first frame)
  int taskTick = 0;
  int64_t timeTickEff1 = 0, timeTickEff2 = 0;
  bool isEff1 = false, isEff2 = false;  // true in the one frame of a 780 / 7,800 ms pulse
  int waitCountDown = 0;                // seconds left of the wait count-down
  int64_t countDownStepTime = 0;  // Slot clock (ms) when the count-down last took off a second.
  int64_t countDownTickTime = 0;  // Slot clock (ms) of the count-down's last frame.
  int timeBallEffect = 0;

  // Flags.
  bool bRun = false;
  bool isTouch = false;
  bool isTouchControl = false;
  bool isTouchControlSmallScreen = false;
  bool isTouchControlLargeScreen = false;
  bool isLoading = false;
  // Low graphics, the level chosen in the login options: read from the slot's record when the
  // canvas is made (GameCanvas::loadGraphicsLevel).
  bool lowGraphic = false;
  bool paintBG = false;
  bool isBallEffect = false;
  bool isKiemduyet = false;
  // The server asks for the verification form (command 123); sending the form and the reset to
  // server selection clear it.
  bool isKiemduyet_info = false;
  bool isGPRS = true;
  // Digit key releases count in the in-game screen; on from the start and never cleared.
  bool isDigitKeyMode = true;
  bool isAnalog = false;
  // An alternative connection mode: cleared at canvas start, read nowhere.
  bool isAltConnection = false;
  bool resetToLoginScrz = false;
  // A text shown once the next reset to server selection has ended the dialogs (why the slot
  // went back there); empty when none.
  std::string noticeAfterReset;
  bool isSleeping = false;
  int64_t lastActionTime = 0;

  // Pictures loaded at start.
  std::shared_ptr<Image> imgDoiTab;
  std::array<std::shared_ptr<Image>, 2> imgBorder{};
  std::vector<std::vector<std::shared_ptr<Image>>> gameDl;
  std::vector<std::vector<std::shared_ptr<Image>>> imgDust;
  std::shared_ptr<Image> imgShuriken;
  std::vector<std::vector<int>> idEffect;
  std::vector<std::vector<std::shared_ptr<Sprite>>> resItem20, resItem20Body;
  std::shared_ptr<Image> imgPlus12, backitem;
  // Two pictures that nothing loads or reads.
  std::array<std::shared_ptr<Image>, 2> unusedImages{};

  // Scene background (host/GameCanvas_bg.cpp), all in game pixels.
  int typeBg = -1;  // -1 before the first load
  int skyColor = 0;
  std::vector<std::shared_ptr<Image>> imgBG;  // four layers, layer 0 the lowest; empty: none
  std::vector<int> imgBGWidth;                // width of each layer picture, 0 for none
  std::vector<int> bgSpeed;                   // shift of the camera per layer; empty until set
  std::shared_ptr<Image> imgCloud, imgSun;
  std::vector<int> cloudX, cloudY;  // cloud centres in view coordinates
  int sunX = 0, sunY = 0;
  int gsskyHeight = 0, gsgreenField1Y = 0, gsgreenField2Y = 0, gshouseY = 0, gsmountainY = 0;
  int bgLayer0y = 0, bgLayer1y = 0;
  // Water splash (host/GameCanvas_effects.cpp): frames and two slots, -1 free.
  std::vector<std::shared_ptr<Image>> imgWS;
  std::array<int, 2> wsX{}, wsY{}, wsState{-1, -1};

  // Standard dialogs asked for, oldest first (a probe for tests; the last kDialogLogSize only):
  // "OK:<text>", "OK<id>:<text>", "WAIT:<text>", "WAITNC:<text>", "YESNO<yes>/<no>:<text>", "END",
  // "RESET".
  std::vector<std::string> dialogLog;

  // Work scheduled on the slot clock (what the reader thread must not wait for): due time and
  // task, run by the frame once due, in the order scheduled.
  std::vector<std::pair<int64_t, std::function<void()>>> timedTasks;
};

// The slot's canvas: its per-frame update and paint and the standard dialogs.
class GameCanvas : public IActionListener, public std::enable_shared_from_this<GameCanvas> {
 public:
  static GameCanvasState& st();
  // The slot's canvas object, constructed when there is none yet.
  static GameCanvas& gI();

  // Constructs the slot's canvas (the slot must be bound and locked) and stores it in
  // `instance`.
  static std::shared_ptr<GameCanvas> create();
  // The slot's record of the graphics level: one byte, 1 for low graphics.
  static constexpr const char* kLowGraphicsRecord = "lowGraphic";
  // Sets lowGraphic from that record (a missing record is high graphics); the canvas does it
  // when it is made, so a new choice takes effect at the next start.
  static void loadGraphicsLevel();

  GameCanvas();
  ~GameCanvas() override;

  // Per-object fields.
  std::unique_ptr<mGraphics> g;
  std::array<int, 2> dustX{}, dustY{}, dustState{-1, -1};

  // Recomputes the game area and makes the pre-game screens and input dialogs.
  static void initGameCanvas();

  // The slot's per-frame step and frame.
  void update();
  void paint(Graphics& gr);
  // A map point inside the part of the map the in-game screen shows.
  static bool isPaint(int x, int y);
  // The pointer, taken to map pixels, inside the rectangle while down or just released.
  bool isPointerInGame(int x, int y, int width, int height);

  // Keys of the shown slot.
  static void keyPressed(int keyCode);
  static void keyReleased(int keyCode);
  // Characters typed while a text field is focused: code points of 32 or more go to the slot's
  // text input target.
  static void charTyped(char32_t codePoint);
  static void setTextInput(const std::shared_ptr<TextInputTarget>& target);
  static void clearTextInput(const TextInputTarget* target);

  // The slot tabs' per-frame step: a click released on the tab handle opens the tab menu (one
  // entry per slot, action 11000899 with the slot number), or closes it when it is open.
  static void xuLyButtonDoiTab();
  // Whether a point (game pixels) lies on the tab handle, edges included.
  static bool onTabHandle(int x, int y);

  // The dialog answers: the commands whose listener is the canvas end here (see
  // GameCanvas_perform.cpp for the actions and the arguments they take). A missing argument or
  // one of another kind throws GameError; what the answer did before stays done.
  void perform(int idAction, std::any p) override;

  // The standard dialogs fill the slot's one message dialog (msgdlg) in place and make it the
  // current dialog, replacing whatever dialog was shown; every fill but the self-closing wait
  // message stops a running self-close count. Any thread bound to the slot may call them (each
  // takes the slot lock). Each also appends its entry to dialogLog.
  //
  // One OK command (8882, closes), or an OK command with the caller's action.
  static void startOKDlg(const std::string& text);
  static void startOK(const std::string& text, int actionId);
  // The server-unavailable message of a connect that failed; its OK goes back to server
  // selection (8884).
  static void startServerUnavailable();
  // Whether the window is free for a notice: it shows no dialog, menu or loading.
  static bool isFree();
  // The OK dialog (8882) at the first frame in which the window is free, so that a notice raised
  // on the way (under a wait message, before the screen that ends it) is read.
  static void startOKDlgWhenFree(const std::string& text);
  // A wait message (spinner) with one cancel command (8882).
  static void startWaitDlg(const std::string& text);
  // The wait message "Xin chờ" / "Please wait" (or the text) without commands; it closes itself
  // 499 frames later.
  static void startWaitDlgWithoutCancel();
  static void startWaitDlgWithoutCancel(const std::string& text);
  // The request catalogue's wait: the message dialog with the text and the cancel key ("Hủy" /
  // "Cancel", which closes the box only), made current.
  static void showRequestWait(const std::string& text);
  // A question: "Có" / "Yes" on the left and a captionless command in the centre (the fire key)
  // both with the yes action and argument, "Không" / "No" on the right with the no action.
  static void startYesNoDlg(const std::string& text, int yesAction, std::any yesArg, int noAction,
                            std::any noArg);
  static void startYesNoDlg(const std::string& text, int yesAction, std::any yesArg, int noAction);
  // A question with the caller's commands, the first on the left, the second on the right.
  static void startYesNoDlg(const std::string& text, std::shared_ptr<Command> yes,
                            std::shared_ptr<Command> no);
  // The server's link message: the left command carries the link (8881), the right one closes.
  // Nothing is opened: the answer only closes the dialog.
  void openWeb(const std::string& leftCaption, const std::string& rightCaption,
               const std::string& link, const std::string& text);
  // The server's SMS question: yes (8883) carries the number and the message text; nothing is
  // ever sent. No (8882) closes.
  void sendSms(const std::string& yesCaption, const std::string& noCaption, int16_t number,
               const std::string& text, const std::string& info);
  // A command (soft-key size) with the slot's canvas as listener.
  static std::shared_ptr<Command> command(const std::string& caption, int idAction,
                                          std::any p = {});

  static void endDlg();
  // Schedules the task on the slot clock, delayMs on; runDueTasks (every frame) runs it then.
  static void runLater(int64_t delayMs, std::function<void()> task);
  static void runDueTasks();
  static void doResetToLoginScr();

  // The picture of a game path ("/img/a.png") at the current zoom level, or nullptr.
  static std::shared_ptr<Image> loadImage(const std::string& path);
  // Pictures the canvas loads when it is made, also loaded alone where something is painted
  // without a whole canvas: the scene background pieces (gameDl: three groups of 17, one of 15),
  // the dust puffs' frames (imgDust: two puffs of 5) and the frame corners (imgBorder, with
  // borderConnerW and borderConnerH from the first).
  static void loadBackgroundPieces();
  static void loadDustFrames();
  static void loadBorders();

  // Scene background (host/GameCanvas_bg.cpp): prepares the background of a type (0 to 16;
  // a negative type and 4 load type 0; above 16 throws GameError after setting typeBg), paints
  // it over the game view before the camera's translation, and lets the clouds drift.
  static void loadBG(int type);
  static void paintBGGameScr(mGraphics& g);
  static void updateBG();

  // Dust puffs (host/GameCanvas_effects.cpp): dir 1 takes puff 0, any other puff 1; false
  // in low graphics and when that puff is busy. The in-game update advances them, its paint draws
  // them in world coordinates.
  bool startDust(int dir, int x, int y);
  void updateDust();
  void paintDust(mGraphics& g);
  // The busy spinner centred at (x, y).
  static void paintShukiren(int x, int y, mGraphics& g);
  // Water splash: loads the frames and frees both slots; records a splash (false in low
  // graphics and when taken).
  static void loadWaterSplash();
  static bool startWaterSplash(int x, int y);

 private:
  static constexpr size_t kDialogLogSize = 200;
  static void logDialog(std::string entry);
  // The slot session's lost-connection road, its silence rule and its rule of a server that
  // stopped reading.
  static void lostConnection();
  static void checkSilence();
  static void checkSending();
};

// Key indices of keyPressedz and keyHold, for the game key codes of a press or a release; -1
// for a code that records nothing. A release of 49 to 54 and 56 counts only in the in-game
// screen (inGame), 53 then also clears index 6 (see GameCanvas::keyReleased).
int keyIndexOnPress(int keyCode);
int keyIndexOnRelease(int keyCode, bool inGame);

}  // namespace qel
