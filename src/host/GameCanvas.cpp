#include "host/GameCanvas.h"

#include "platform/Slot.h"

namespace qel {

GameCanvasState& GameCanvas::st() { return Slot::current().state<GameCanvasState>(); }

void GameCanvas::startOKDlg(const std::string& text) { st().dialogLog.push_back("OK:" + text); }

void GameCanvas::startOK(const std::string& text, int actionId) {
  st().dialogLog.push_back("OK" + std::to_string(actionId) + ":" + text);
}

void GameCanvas::startWaitDlg(const std::string& text) { st().dialogLog.push_back("WAIT:" + text); }

void GameCanvas::startWaitDlgWithoutCancel(const std::string& text) {
  st().dialogLog.push_back("WAITNC:" + text);
}

void GameCanvas::startYesNoDlg(const std::string& text, int yesAction, std::any, int noAction) {
  st().dialogLog.push_back("YESNO" + std::to_string(yesAction) + "/" + std::to_string(noAction) + ":" + text);
}

void GameCanvas::endDlg() {
  st().currentDialog.reset();
  st().dialogLog.push_back("END");
}

void GameCanvas::doResetToLoginScr() {
  auto& s = st();
  s.resetToLoginScrz = false;
  s.currentScreen = s.selectsvScr;
  s.currentDialog.reset();
  s.dialogLog.push_back("RESET");
}

}  // namespace qel
