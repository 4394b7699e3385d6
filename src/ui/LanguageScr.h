#pragma once
// The language screen: asks in which region the user plays ("Việt Nam" or "Global"). Choosing
// discards the slot's cached game data, rebuilds the pre-game screens, makes the first server of
// that language current (which switches the texts and stores "indServer" and "indLanguage") and
// moves on to server selection. One object per slot, made with the canvas.
#include <any>

#include "host/mScreen.h"

namespace qel {

// The language screen.
class LanguageScr : public mScreen {
 public:
  static constexpr int kChoose = 1000;
  static constexpr int kCanvasExit = 8885;
  // Shown when no server list can be had, in the language being chosen.
  static constexpr const char* kNoListVi = "Không tải được danh sách máy chủ. Hãy thử lại sau.";
  static constexpr const char* kNoListEn =
      "The server list could not be loaded. Please try again later.";

  // The record "indLanguage": saved as one byte (a failed write is ignored), and read back
  // (-1 when missing, empty or unreadable).
  static void setMaxTextLenght(int language);
  static int loadLanguage();

  LanguageScr();

  int popupW = 0, popupH = 0, popupX = 0, popupY = 0;
  int indexRow = -1;  // the highlighted entry, -1 for none

  void perform(int idAction, std::any p) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;

 private:
  // Discards the slot's cached game data and moves on to the first server of the language.
  static void choose(bool english);

  OwnListener self_{this};
};

}  // namespace qel
