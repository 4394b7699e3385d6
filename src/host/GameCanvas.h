#pragma once
// The slot's canvas state: game area size, current screen and dialog, the screens and dialogs
// the slot keeps, key and pointer state, tick counters and mode flags, read and written directly
// all over the slot. Class-level fields live in GameCanvasState (one per slot, GameCanvas::st());
// the slot's GameCanvas object (`instance`) runs the per-frame update and paint and is the
// listener of the standard dialogs' commands.
//
// Every field is read and written with the slot bound and its lock held.
//
// The standard dialogs are still recorded in `dialogLog` until the dialog widgets exist.
#include <any>
#include <array>
#include <cstdint>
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
  int64_t lastTimePress = 0;
  int px = 0, py = 0, pxLast = 0, pyLast = 0;
  bool isPointerDown = false, isPointerClick = false, isPointerJustRelease = false;
  std::array<Position, 4> arrPos{};  // the last four drag positions, a ring
  int curPos = 0;                    // newest entry of arrPos
  // The text field that takes typed characters, or none (see host/TextInput.h).
  std::weak_ptr<TextInputTarget> textInput;
  // The last key press only woke the slot: the character it types is dropped too.
  bool keyOnlyWoke = false;
  // Set while a key press of the window's keyboard is being handled (not one of the on-screen
  // keyboard): its character, if it types one, follows through the text input target.
  bool isWindowKey = false;

  // Ticks and timers.
  int gameTick = 0;   // 0 to 10,000
  int paintTick = 0;  // 0 to 59, read by the in-game screen's paint
  int taskTick = 0;
  int64_t timeTickEff1 = 0, timeTickEff2 = 0;
  bool isEff1 = false, isEff2 = false;  // true in the one frame of a 780 / 7,800 ms pulse
  int fieldBV = 0;                      // seconds left of the wait count-down
  int64_t fieldBW = 0, fieldBX = 0;
  int timeBallEffect = 0;

  // Flags.
  bool bRun = false;
  bool isTouch = false;
  bool isTouchControl = false;
  bool isTouchControlSmallScreen = false;
  bool isTouchControlLargeScreen = false;
  bool isLoading = false;
  bool lowGraphic = false;
  bool paintBG = false;
  bool isBallEffect = false;
  bool isKiemduyet = false;
  bool isKiemduyet_info = false;
  bool isGPRS = true;
  bool gameAC = true;
  bool isAnalog = false;
  bool gameCE = false;
  bool resetToLoginScrz = false;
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
  std::array<std::shared_ptr<Image>, 2> gameBZ{};

  // Scene background (render/GameCanvas_bg.cpp), all in game pixels.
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
  // Water splash (render/GameCanvas_effects.cpp): frames and two slots, -1 free.
  std::vector<std::shared_ptr<Image>> imgWS;
  std::array<int, 2> wsX{}, wsY{}, wsState{-1, -1};

  // Standard dialogs asked for, oldest first: "OK:<text>", "OK<id>:<text>", "WAIT:<text>",
  // "WAITNC:<text>", "YESNO<yes>/<no>:<text>", "END", "RESET".
  std::vector<std::string> dialogLog;
};

class GameCanvas : public IActionListener, public std::enable_shared_from_this<GameCanvas> {
 public:
  static GameCanvasState& st();
  // The slot's canvas object, constructed when there is none yet.
  static GameCanvas& gI();

  // Constructs the slot's canvas (the slot must be bound and locked) and stores it in
  // `instance`.
  static std::shared_ptr<GameCanvas> create();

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
  bool isPaint(int x, int y);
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

  // The slot tabs' per-frame step.
  static void xuLyButtonDoiTab();

  // Dialog answers.
  void perform(int idAction, std::any p) override {}

  static void startOKDlg(const std::string& text);
  static void startOK(const std::string& text, int actionId);
  static void startWaitDlg(const std::string& text);
  static void startWaitDlgWithoutCancel(const std::string& text);
  static void startYesNoDlg(const std::string& text, int yesAction, std::any arg, int noAction);
  static void endDlg();
  static void doResetToLoginScr();

  // The picture of a game path ("/img/a.png") at the current zoom level, or nullptr.
  static std::shared_ptr<Image> loadImage(const std::string& path);

  // Scene background (render/GameCanvas_bg.cpp): prepares the background of a type (0 to 16;
  // a negative type and 4 load type 0; above 16 throws GameError after setting typeBg), paints
  // it over the game view before the camera's translation, and lets the clouds drift.
  static void loadBG(int type);
  static void paintBGGameScr(mGraphics& g);
  static void updateBG();

  // Dust puffs (render/GameCanvas_effects.cpp): dir 1 takes puff 0, any other puff 1; false
  // when that puff is busy. The in-game update advances them, its paint draws them in world
  // coordinates.
  bool startDust(int dir, int x, int y);
  void updateDust();
  void paintDust(mGraphics& g);
  // The busy spinner centred at (x, y).
  static void paintShukiren(int x, int y, mGraphics& g);
  // Water splash: loads the frames and frees both slots; records a splash (false when taken).
  static void loadWaterSplash();
  static bool startWaterSplash(int x, int y);

 private:
  // The slot session's lost-connection road, and its silence rule.
  static void lostConnection();
  static void checkSilence();
};

// Key indices of keyPressedz and keyHold, for the game key codes of a press or a release; -1
// for a code that records nothing. A release of 49 to 54 and 56 counts only in the in-game
// screen (inGame), 53 then also clears index 6 (see GameCanvas::keyReleased).
int keyIndexOnPress(int keyCode);
int keyIndexOnRelease(int keyCode, bool inGame);

}  // namespace qel
