/*
 * Collects an account name and password and hands them to the server selection screen; the login
 * itself is not sent from here. The screen opens in two forms, before the game through
 * switchToMe() or over a running game through showFromGame(), which differ in the command held in
 * cmdMenu. focus (0 name, 1 password, 2 the remember entry) steers the soft keys, and perform()
 * receives the commands. Resetting a password is a chain of dialogs in perform(), in which strNick
 * carries the typed name from one step to the next.
 */
#include "ui/LoginScr.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel {

namespace {

constexpr const char* kResetQuestion = "Bạn có muốn reset mật khẩu không?";
constexpr const char* kBackCaption = "Hủy";

bool inside(const TField& f, int px, int py) {
  return px >= f.x && px <= f.x + f.width && py >= f.y && py <= f.y + f.height;
}

}  // namespace

LoginScrState::LoginScrState() {
  std::string path = "/x" + std::to_string(Display::zoomLevel()) + "/tt.png";
  // A missing picture is just reported; paint() checks for null and leaves the title out. At zoom
  // level 2 the path is "/x2/tt.png".
  imgTitle = Image::_createImage(path);
  if (!imgTitle) printErrLine("LoginScr: cannot load the title picture " + path);
}

LoginScrState& LoginScr::st() {
  return Slot::current().state<LoginScrState>();
}

std::shared_ptr<LoginScr> LoginScr::gI() {
  // The cast gives null when the slot holds no login screen or one of another type, so callers
  // have to check.
  return std::dynamic_pointer_cast<LoginScr>(GameCanvas::st().loginScr);
}

LoginScr::LoginScr() {
  const auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  PreGameBackdrop::drawNextType();
  int itemH = mScreen::st().ITEM_HEIGHT;
  // The width follows the canvas between two limits: 170 gives 140, anything up to 165 gives 135,
  // and from 185 on it stays 155.
  wC = std::clamp(c.w - 30, 135, 155);
  yy = c.h < 161 ? 20 : c.hh - itemH - 5;
  // The lambda captures yy by reference, so raising yy by 35 between the two calls is what puts
  // the password field below the name field.
  auto field = [&](const std::string& label, int type, bool focused) {
    auto f = std::make_shared<TField>();
    f->name = label;
    f->x = c.hw - 77;
    f->y = yy;
    f->width = wC;
    f->height = itemH + 2;
    f->isFocus = focused;
    f->inputType = type;
    return f;
  };
  tfUser = field(t.accountLabel, TField::kLettersDigits, true);
  yy += 35;
  tfPass = field(t.passwordLabel, TField::kPassword, false);
  isCheck = true;
  focus = 0;
  cmdLogin = std::make_shared<Command>(t.OK, self_.get(), kLogin);
  cmdCheck = std::make_shared<Command>(t.rememberCaption, self_.get(), kRemember);
  cmdMenu = std::make_shared<Command>(t.forgotPasswordCaption, self_.get(), kForgotPassword);
  left = cmdMenu;
  // A wide touch screen has login on the right and no centre command; otherwise login is in the
  // centre and the right key clears the name field.
  if (c.isTouch && c.w >= 320) {
    center.reset();
    right = cmdLogin;
  } else {
    center = cmdLogin;
    right = tfUser->cmdClear;
  }
}

LoginScr::~LoginScr() = default;

void LoginScr::show() {
  auto& c = GameCanvas::st();
  GameScr::st().gH = c.h;
  PreGameBackdrop::load();
  mScreen::switchToMe();
  // The game screen's instance is dropped after this screen has become current. Code that needs it
  // later has to go through GameScr::gI() first, as optionsMenu() does.
  GameScr::st().instance.reset();
  // A fresh menu replaces the old one, so entries opened on the previous screen do not carry over.
  if (c.menu) c.menu = std::make_shared<Menu>();
  c.isGPRS = false;
}

void LoginScr::switchToMe() {
  SelectServerScr::makeDeviceId();
  show();
  // showFromGame() may have put the back command here, so the normal one is made again.
  // shownFromGame() depends on this too.
  cmdMenu = std::make_shared<Command>(mResources::t().forgotPasswordCaption, self_.get(),
                                      kForgotPassword);
  left = cmdMenu;
  GameScr::st().vCountDown.removeAllElements();
  const auto& s = SelectServerScr::st();
  if (s.uname) {
    // A temporary account is not offered for editing: both fields are emptied. Otherwise the
    // stored values go into empty fields only, so text the user has typed survives coming back to
    // this screen.
    if (SelectServerScr::isTemporary(*s.uname)) {
      tfUser->setText("");
      tfPass->setText("");
    } else {
      if (tfUser->text.empty()) tfUser->setText(*s.uname);
      if (tfPass->text.empty()) tfPass->setText(s.pass);
    }
  }
}

void LoginScr::showFromGame(bool) {
  show();
  cmdMenu = std::make_shared<Command>(kBackCaption, self_.get(), kBackToGame);
  left = cmdMenu;
}

bool LoginScr::shownFromGame() const {
  // No separate flag is kept: the command in cmdMenu is itself the record of how the screen was
  // opened, so replacing it changes this answer.
  return cmdMenu && cmdMenu->idAction == kBackToGame;
}

void LoginScr::keyPress(int keyCode) {
  if (tfUser->isFocus)
    tfUser->handleKey(keyCode);
  else if (tfPass->isFocus)
    tfPass->handleKey(keyCode);
}

void LoginScr::update() {
  const auto& c = GameCanvas::st();
  PreGameBackdrop::scroll();
  tfUser->update();
  tfPass->update();
  // On touch these two are set again on every update, which overrides the clear command that
  // applyFocus() may have put on the right.
  if (c.isTouch) {
    center.reset();
    right = cmdLogin;
  } else if (focus == 2) {
    cmdCheck->caption = isCheck ? mResources::t().uncheckCaption : mResources::t().rememberCaption;
    center = cmdCheck;
  } else {
    center = cmdLogin;
  }
}

void LoginScr::applyFocus() {
  tfUser->isFocus = focus == 0;
  tfPass->isFocus = focus == 1;
  // With focus 2 neither line applies, and the right key keeps the command it had.
  if (focus == 0) right = tfUser->cmdClear;
  if (focus == 1) right = tfPass->cmdClear;
}

void LoginScr::updateKey() {
  auto& c = GameCanvas::st();
  bool moved = false;
  if (c.keyPressedz[2]) {
    // The focus runs in a ring of three: up from 0 goes to 2, and down from 2 goes to 0.
    focus = focus == 0 ? 2 : focus - 1;
    moved = true;
  } else if (c.keyPressedz[8]) {
    focus = focus == 2 ? 0 : focus + 1;
    moved = true;
  }
  if (moved) {
    // The key is used up here, so mScreen::updateKey() below does not act on it again; a tap
    // released in the same frame is dropped as well.
    c.keyPressedz.fill(false);
    c.keyHold.fill(false);
    c.isPointerJustRelease = false;
    applyFocus();
  }
  if (c.isPointerJustRelease) {
    if (inside(*tfUser, c.px, c.py)) {
      focus = 0;
    } else if (inside(*tfPass, c.px, c.py)) {
      focus = 1;
    } else {
      focus = 2;
      // The tick area reaches from 20 left of the name field's edge to 60 right of it, and from 40
      // to 60 below the canvas middle. A tap elsewhere outside the fields moves the focus to 2 but
      // leaves the tick as it is.
      if (c.px >= tfUser->x - 20 && c.px <= tfUser->x + 60 && c.py >= c.hh + 40 &&
          c.py <= c.hh + 60)
        isCheck = !isCheck;
    }
  }
  // The base class has to see the keys and the pointer release before they are cleared below.
  mScreen::updateKey();
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.isPointerJustRelease = false;
}

void LoginScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  PreGameBackdrop::paint(g);
  // An open dialog hides the whole form, while the backdrop, the version text and the soft keys
  // are still painted.
  if (!c.currentDialog) {
    int titleY = tfUser->y - (c.h < 221 ? 40 : 45);
    Paint::paintFrame(c.hw - 85, tfUser->y - 15, 170, 90, g);
    if (std::shared_ptr<Image> title = st().imgTitle; title && c.h >= 161)
      g.drawImage(title, c.hw, titleY - 2, Graphics::kCentre);
    tfUser->paint(g);
    tfPass->paint(g);
    // The clip is set back to the full canvas so that the labels do not depend on what the fields'
    // painting left; the narrow ones start 35 pixels left of the field.
    g.setClip(0, 0, c.w, c.h);
    auto label = [&](const TField& f, const std::string& wide, const std::string& narrow) {
      // The label serves as a placeholder and goes away once the field has text.
      if (!f.text.empty()) return;
      if (c.w >= 201) {
        const mFont& font = f.isFocus ? mFont::tahoma_7_grey() : mFont::tahoma_7b_white();
        font.drawString(g, wide, f.x + 5, f.y + 7, mFont::kAlignLeft);
      } else {
        mFont::tahoma_7b_white().drawString(g, narrow, f.x - 35, f.y + 7, mFont::kAlignLeft);
      }
    };
    label(*tfUser, t.accountLabel, t.accountShortLabel);
    label(*tfPass, t.passwordLabel, t.passwordShortLabel);
  }
  mFont::tahoma_7_grey().drawString(g, kVersion, c.w - 5, 5, mFont::kAlignRight);
  mScreen::paint(g);
}

void LoginScr::restartDialog() {
  GameCanvas::startOK(mResources::t().restartNotice, kCanvasExit);
}

std::shared_ptr<CommandList> LoginScr::optionsMenu() {
  auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  auto items = std::make_shared<CommandList>();
  auto item = [&](const std::string& caption, int id) {
    items->addElement(std::make_shared<Command>(caption, self_.get(), id));
  };
  if (!c.isTouch) {
    // The menu offers the opposite of what is stored: a record of 1 means low graphics, so the
    // high entry is shown. The window size below works the same way, with 1 for small.
    if (RMS::loadRMSByte(GameCanvas::kLowGraphicsRecord) == 1)
      item(t.highGraphicsCaption, kHighGraphics);
    else
      item(t.lowGraphicsCaption, kLowGraphics);
  }
  if (RMS::loadLevelScreen() == 1)
    item("Màn hình lớn", kLargeWindow);
  else
    item("Màn hình nhỏ", kSmallWindow);
  item(t.regionTitle, kChangeRegion);
  // Clearing the cache is offered just while this screen is current. Elsewhere its place is taken
  // by the key mode entry, whose command goes to the game screen instead of this one.
  if (c.currentScreen.get() == this) {
    item(t.clearCacheCaption, kClearCache);
  } else {
    GameScr::gI();
    items->addElement(std::make_shared<Command>(c.isAnalog ? "Phím cảm ứng" : "Phím Analog",
                                                GameScr::st().instance, kKeyMode));
  }
  return items;
}

void LoginScr::perform(int idAction, std::any) {
  auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  switch (idAction) {
    case kLogin: {
      // The typed account is passed on only if both fields have text. With one empty, server
      // selection still opens and unameChange and passChange keep their earlier values.
      if (!tfUser->text.empty() && !tfPass->text.empty()) {
        auto& s = SelectServerScr::st();
        s.unameChange = tfUser->text;
        s.passChange = tfPass->text;
      }
      need(c.selectsvScr, "no server selection screen").switchToMe();
      break;
    }
    case kRemember: isCheck = !isCheck; break;
    // The reset runs through kResetConfirmed (ask for the name), kResetName (check it and ask
    // about the phone) and then kResetByPhone or kResetNotByPhone.
    case kForgotPassword:
      GameCanvas::startYesNoDlg(kResetQuestion,
                                std::make_shared<Command>(t.OK, self_.get(), kResetConfirmed),
                                GameCanvas::command(t.NO, kCanvasCloseDialog));
      break;
    case kResetConfirmed:
      need(c.inputDlg, "no input dialog")
          .show(t.resetAccountPrompt, std::make_shared<Command>(t.OK, self_.get(), kResetName),
                TField::kAnyText);
      break;
    case kResetName: {
      std::shared_ptr<InputDlg> dlg = c.inputDlg;
      // The name is copied out before endDlg(), and a missing dialog counts as an empty name,
      // which ends the chain with a notice.
      strNick = dlg && dlg->tfInput ? dlg->tfInput->text : "";
      GameCanvas::endDlg();
      if (strNick.empty()) {
        GameCanvas::startOKDlg(t.accountMissingNotice);
        break;
      }
      GameCanvas::startYesNoDlg(t.phoneAccountQuestion,
                                std::make_shared<Command>(t.YES, self_.get(), kResetByPhone),
                                std::make_shared<Command>(t.NO, self_.get(), kResetNotByPhone));
      break;
    }
    case kResetByPhone: {
      c.currentDialog.reset();
      auto& m = GameMidlet::st();
      // Without a server list there is nothing to connect to, so the chain ends here with the
      // dialog already closed.
      if (m.ipList.empty()) break;
      // The first server of the current language, its host, port and login byte together.
      SelectServerScr::useServer(SelectServerScr::firstServerOf(mResources::isEnglish()));
      GameCanvas::startWaitDlg(t.connectingNotice);
      // The host and port read here are those useServer() has just chosen, so that call has to
      // stay ahead of connect().
      Session_ME::gI().connect(m.IP, m.PORT);
      GameCanvas::startWaitDlg(t.PLEASEWAIT);
      Service::gI().requestForgetPass(strNick);
      break;
    }
    case kResetNotByPhone:
      GameCanvas::startOKDlg(TarnuUtil::replace(t.passwordByPhoneNotice, "#", strNick));
      break;
    case kBackToGame: GameScr::gI().switchToMe(); break;
    case kOptions: need(c.menu, "no menu").show(optionsMenu()); break;
    case kHighGraphics:
    case kLowGraphics:
      RMS::trySaveRMS(GameCanvas::kLowGraphicsRecord,
                      Bytes{static_cast<int8_t>(idAction == kLowGraphics ? 1 : 0)});
      restartDialog();
      break;
    case kLargeWindow:
    case kSmallWindow:
      // The guard keeps a failed deletion from stopping the case: the new size is still saved and
      // the restart notice still shown.
      guard("LoginScr.perform", [] { RMS::deleteAllResInQel(); });
      RMS::saveLevelScreen(idAction == kSmallWindow ? 1 : 0);
      restartDialog();
      break;
    case kChangeRegion:
      GameCanvas::startYesNoDlg(
          t.changeRegionQuestion,
          std::make_shared<Command>(t.ACCEPT, self_.get(), kChangeRegionConfirmed),
          GameCanvas::command(t.NO, kCanvasCloseDialog));
      break;
    case kChangeRegionConfirmed:
      c.currentDialog.reset();
      // -1 is also what loadLanguage() returns for a missing record, so after this the region
      // reads as not chosen. The current screen is not changed here.
      LanguageScr::setMaxTextLenght(-1);
      break;
    case kClearCache: RMS::deleteGameDataRecords(); break;
    default: break;
  }
}

}  // namespace qel
