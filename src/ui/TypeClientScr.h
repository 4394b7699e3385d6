#pragma once
// The client variant screen: a popup over the scenic background offering the full-graphics
// layout, the landscape phone layout and the portrait layout with the on-screen keyboard. The
// choice is one byte in the record "typeClient", read at the next start (slot 1's copy decides
// the window, zoom level and keyboard); choosing clears the cached images of every slot and ends
// the process, with a line that says whether the choice was saved. A new object is made each time
// the screen is opened.
#include <any>
#include <array>

#include "host/mScreen.h"

namespace qel {

// The client variant screen.
class TypeClientScr : public mScreen {
 public:
  static constexpr int kChoose = 1000;
  static constexpr int kCanvasBackToServers = 8884;  // the Close command
  static constexpr int kRows = 3;                    // captioned rows; the band below is row 3
  static const std::array<const char*, kRows> kCaptions;
  static constexpr const char* kTitle = "Chọn Phiên Bản";
  // Printed on standard output when a choice ends the process, in the chosen language.
  static constexpr const char* kSavedLineVi = "Đã lưu lựa chọn; hãy mở lại.";
  static constexpr const char* kSavedLineEn = "Choice saved; please start the game again.";
  // Printed in its place when the record cannot be written: the folder and the failure follow.
  static constexpr const char* kNotSavedLineVi = "Không lưu được lựa chọn vào thư mục ";
  static constexpr const char* kNotSavedLineEn = "The choice could not be saved in the folder ";

  TypeClientScr();

  int popupW = 0, popupH = 0, popupX = 0, popupY = 0;
  int indexRow = -1;  // the selected row, -1 for none

  void perform(int idAction, std::any p) override;
  void paint(mGraphics& g) override;
  void switchToMe() override;
  void update() override;
  void updateKey() override;
};

}  // namespace qel
