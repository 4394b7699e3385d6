/*
 * Runs the menu from which play starts: it keeps the slot's server, account and device id, and
 * connects and logs in with them. switchToMe loads the account and server and builds the captions;
 * the pointer and the centre command reach the row commands by index, and their actions arrive in
 * perform. A name in unameChange is pending until commitPending makes it the stored account.
 * useServer has to put a server into GameMidlet before connectToServer, and the connection is
 * started before the login.
 */
#include "ui/SelectServerScr.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/AccountRecords.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/PreGameSettings.h"
#include "ui/TypeClientScr.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// The listener of the row commands: they outlive any one screen object, so they act on the
// slot's server selection screen of the moment.
class RowListener final : public IActionListener {
 public:
  void perform(int idAction, std::any p) override {
    if (std::shared_ptr<mScreen> scr = GameCanvas::st().selectsvScr) scr->perform(idAction, p);
  }
};

void makeRowCommands() {
  auto& s = SelectServerScr::st();
  if (s.cmdChoiMoi) return;
  s.rowListener = std::make_shared<RowListener>();
  auto row = [&](int id) { return std::make_shared<Command>("", s.rowListener, id); };
  s.cmdChoiMoi = row(SelectServerScr::kPlayNew);
  s.cmdDoiTaiKhoan = row(SelectServerScr::kChangeAccount);
  s.cmdChonServer = row(SelectServerScr::kServerMenu);
  s.cmdChoiTiep = row(SelectServerScr::kPlayOn);
  s.cmdUpdLinkSv = row(SelectServerScr::kReloadList);
  // Row i of the menu runs command i, so these two orders have to match the caption lists built in
  // switchToMe. The second list has the play-on row in front, which moves the server row from 2 to
  // 3.
  s.cmd[0] = {s.cmdChoiMoi, s.cmdDoiTaiKhoan, s.cmdChonServer, s.cmdUpdLinkSv};
  s.cmd[1] = {s.cmdChoiTiep, s.cmdChoiMoi, s.cmdDoiTaiKhoan, s.cmdChonServer, s.cmdUpdLinkSv};
}

int serverCount() {
  return static_cast<int>(GameMidlet::st().ipList.size());
}

// The record "random" as an id a login can send: none when it is missing or cannot be read, and
// when its text is longer than a text field of the login (then, with tell, a line says so).
std::optional<std::string> storedDeviceId(bool tell) {
  std::optional<std::string> id =
      RMS::loadRMSString(SelectServerScr::kDeviceIdRecord, RMS::Kind::value);
  if (!id || ByteWriter::fitsUTF(*id)) return id;
  if (tell)
    printErrLine(
        AccountRecords::tooLongLine(SelectServerScr::kDeviceIdRecord, *id, "a new id is made"));
  return std::nullopt;
}

}  // namespace

SelectServerScrState& SelectServerScr::st() {
  return Slot::current().state<SelectServerScrState>();
}

SelectServerScr::SelectServerScr() = default;

// Looks for language 1 for English and 0 otherwise: {0, 0, 1} gives 2 for English and 0 for the
// other. No match also gives 0, even for an empty list, so callers check the count first.
int SelectServerScr::firstServerOf(bool english) {
  const auto& lang = GameMidlet::st().language;
  for (size_t i = 0; i < lang.size(); ++i)
    if (lang[i] == (english ? 1 : 0)) return static_cast<int>(i);
  return 0;
}

void SelectServerScr::useServer(int i) {
  auto& m = GameMidlet::st();
  // All three values are read before any is assigned, so a read that throws leaves the old server
  // whole.
  std::string host = at(m.ipList, i);
  int port = at(m.portList, i);
  int8_t login = at(m.serverLoginList, i);
  m.IP = host;
  m.PORT = port;
  m.serverLogin = login;
}

bool SelectServerScr::isTemporary(const std::string& user) {
  return user.starts_with(kTemporaryPrefix);
}

bool SelectServerScr::hasTemporaryAccount() {
  const auto& s = st();
  return s.uname && (s.uname->empty() || isTemporary(*s.uname));
}

std::string SelectServerScr::newDeviceId() {
  std::string id;
  for (int i = 0; i < 12; ++i) id += std::to_string(Res::r().nextInt(9));
  return id;
}

void SelectServerScr::makeDeviceId() {
  // The moments the slot's identity is used try its records' kept writes again.
  RMS::retryKeptWrites(true);
  auto& s = st();
  if (std::optional<std::string> stored = storedDeviceId(true)) {
    s.deviceId = stored;
    return;
  }
  // The session's id is kept while there is no usable record, so repeated calls go on with the
  // same id even if the record cannot be written.
  if (!s.deviceId) s.deviceId = newDeviceId();
  // A record that is there but cannot be read is never written over: the session's id goes out
  // and the record stays as it is.
  if (RMS::unreadable(kDeviceIdRecord)) return;
  RMS::saveRMSKeepTrying(kDeviceIdRecord, encodeUtf8(*s.deviceId));
}

std::optional<std::string> SelectServerScr::deviceId() {
  // The record wins over the id in the state, as in makeDeviceId. Nothing can come back only while
  // makeDeviceId has not yet run.
  if (std::optional<std::string> stored = storedDeviceId(false)) return stored;
  return st().deviceId;
}

void SelectServerScr::connectToServer() {
  const auto& m = GameMidlet::st();
  Session_ME::gI().connect(m.IP, m.PORT);
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
}

std::optional<int> SelectServerScr::storedServer() {
  int v = RMS::loadRMSByte("indServer");
  // The list can be reloaded and get shorter, so the stored index is checked at each use: 5 with
  // four servers counts as none.
  if (v >= 0 && v < serverCount()) return v;
  return std::nullopt;
}

// Makes server i current everywhere at once: connection data, ipSelect, the stored record, the
// text language and the highlighted menu entry. Choosing from the server menu (kChooseServer) does
// less and leaves ipSelect and the language alone. The record holds one signed byte, so i has to
// be at most 127.
void SelectServerScr::setMaxTextLenght(int i) {
  auto& m = GameMidlet::st();
  int8_t language = at(m.language, i);
  int ordinal = at(m.serverST, i);
  useServer(i);
  st().ipSelect = static_cast<int8_t>(i);
  RMS::trySaveRMS("indServer", Bytes{static_cast<int8_t>(i)});
  mResources::setLanguage(language);
  if (std::shared_ptr<Menu> menu = GameCanvas::st().menu) menu->menuSelectedItem = ordinal;
}

// Applies the stored server, or failing that the first of the current language. An empty list is
// left alone, since even index 0 names nothing there.
void SelectServerScr::setPasswordTest() {
  if (serverCount() == 0) return;
  std::optional<int> stored = storedServer();
  setMaxTextLenght(stored ? *stored : firstServerOf(mResources::isEnglish()));
}

bool SelectServerScr::isAccountMode() {
  const auto& s = st();
  // A pending name counts even without a stored account, so the play-on row is there to commit it.
  return (s.uname && !s.uname->empty()) || !s.unameChange.empty();
}

const std::vector<std::shared_ptr<Command>>& SelectServerScr::activeCommands() {
  makeRowCommands();
  auto& s = st();
  return s.cmd[isAccountMode() ? 1 : 0];
}

std::string SelectServerScr::rowText(int i) {
  const auto& s = st();
  std::string caption = at(s.menu, i);
  bool account = isAccountMode();
  // A pending name goes before the stored one because playing on will log in with it. Caption
  // "Play" and name "abc" make "Play: abc"; a stored temporary name is not shown.
  if (account && i == 0) {
    if (!s.unameChange.empty()) return caption + ": " + s.unameChange;
    std::string name = s.uname.value_or("");
    if (isTemporary(name)) return caption;
    return caption + ": " + name;
  }
  if (i == (account ? 3 : 2)) {
    // The stored server's name; a record that names no server of the list shows none.
    if (std::optional<int> k = storedServer()) return caption + at(GameMidlet::st().nameServer, *k);
  }
  return caption;
}

void SelectServerScr::switchToMe() {
  auto& c = GameCanvas::st();
  if (RMS::loadRMSByte("typeClient") < 0 && Slot::current().index() == 0) {
    // The first start of the first slot asks for the client variant first.
    std::make_shared<TypeClientScr>()->switchToMe();
    return;
  }
  std::optional<Bytes> kiemduyet = RMS::loadRMS("isKiemduyet", RMS::Kind::value);
  c.isKiemduyet = kiemduyet && !kiemduyet->empty() && (*kiemduyet)[0] == 0;

  PreGameBackdrop::show(*this);
  PreGameBackdrop::placePopup(*this, 175);

  right = GameCanvas::command(mResources::t().exitCaption, kCanvasExit);
  left = GameCanvas::command("Phiên bản", kCanvasClientVariant);
  indexRow = -1;

  makeRowCommands();
  auto& s = st();
  // The account is loaded before the captions are chosen, because isAccountMode reads uname to
  // decide between four and five rows.
  s.uname = AccountRecords::storedUser();
  s.pass = AccountRecords::password(*s.uname);

  const TextTable& t = mResources::t();
  if (isAccountMode())
    s.menu = {t.playOnCaption, t.playNewCaption, t.changeAccountCaption, t.serverLabel,
              t.updateServerListCaption};
  else
    s.menu = {t.playNewCaption, t.changeAccountCaption, t.serverLabel, t.updateServerListCaption};

  // The current server: the stored one, else the first of the current language. Its host, port
  // and login byte go together, so that the next connect never mixes two servers.
  if (serverCount() > 0) {
    std::optional<int> stored = storedServer();
    useServer(stored ? *stored : firstServerOf(mResources::isEnglish()));
  }

  makeDeviceId();
}

void SelectServerScr::update() {
  const auto& list = activeCommands();
  // The centre command follows the highlighted row; with indexRow -1 it stays as it was.
  if (indexRow >= 0 && indexRow < static_cast<int>(list.size()))
    center = list[static_cast<size_t>(indexRow)];
  PreGameBackdrop::scroll();
}

void SelectServerScr::updateKey() {
  auto& c = GameCanvas::st();
  int rows = static_cast<int>(st().menu.size());
  if (c.keyPressedz[2] || c.keyPressedz[4]) {
    if (--indexRow < 0) indexRow = rows - 1;
  } else if (c.keyPressedz[8] || c.keyPressedz[6]) {
    if (++indexRow >= rows) indexRow = 0;
  }
  if (c.isPointerJustRelease && c.px >= popupX + 10 && c.px <= popupX + popupW &&
      c.py >= popupY + 45 && c.py <= popupY + 215) {
    // Each row takes 35 pixels from popupY + 45 on: a tap at popupY + 120 gives (120 - 45) / 35 =
    // 2. The area has room for five rows, so with four a tap at popupY + 190 gives 4, which the
    // range check below drops.
    if (c.isPointerClick) indexRow = (c.py - popupY - 45) / 35;
    const auto& list = activeCommands();
    if (indexRow >= 0 && indexRow < static_cast<int>(list.size())) {
      std::shared_ptr<Command> cmd = list[static_cast<size_t>(indexRow)];
      cmd->performAction();
    }
  }
  mScreen::updateKey();
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.isPointerJustRelease = false;
}

void SelectServerScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  PreGameBackdrop::paint(g);
  mFont::tahoma_7b_white().drawString(g, PreGameSettings::contactLine(mResources::textsInEnglish()),
                                      10, 10, mFont::kAlignLeft);
  if (std::shared_ptr<Image> title = LoginScr::st().imgTitle) {
    g.drawImage(title, c.hw - title->getWidth() / 2, popupY - title->getHeight() / 2 + 10,
                Graphics::kTopLeft);
  }
  int rows = static_cast<int>(st().menu.size());
  for (int i = 0; i < rows; ++i) {
    // Boxes are 28 high and 35 apart: row 2 starts at popupY + 120 and leaves 7 pixels free below
    // it.
    int x = popupX + 10, y = popupY + 50 + 35 * i, w = popupW - 20;
    g.setColor(0x3C0014);
    g.fillRect(x, y, w, 28);
    Paint::paintFrameEdges(x, y, w, 28, g);
    if (i == indexRow) {
      g.setColor(0x920032);
      g.fillRect(x, y, w, 28);
      Paint::paintFrameEdges(x, y, w, 28, g);
    }
    mFont::tahoma_7b_white().drawString(g, rowText(i), popupX + popupW / 2, popupY + 58 + 35 * i,
                                        mFont::kAlignCentre);
  }
  if (!c.currentDialog) Paint::paintSoftKeys(g, left, center, right);
  mScreen::paint(g);
}

void SelectServerScr::commitPending() {
  auto& s = st();
  // With nothing pending the stored account is not written again.
  if (s.unameChange.empty()) return;
  s.uname = s.unameChange;
  s.pass = s.passChange;
  s.unameChange.clear();
  s.passChange.clear();
  AccountRecords::save(*s.uname, s.pass);
}

void SelectServerScr::login(const std::string& user, const std::string& password) {
  // A record "random" that could not be written before is tried again.
  makeDeviceId();
  // makeDeviceId has left an id in the state in every case, so deviceId() has one to give by now.
  Service::gI().login(user, password, kVersion);
}

// The quick play name goes out directly; uname and pass are not changed here.
void SelectServerScr::quickPlay() {
  connectToServer();
  login(kQuickPlayUser, PreGameSettings::quickPlayPassword());
}

void SelectServerScr::showWarning(int forwardAction, const std::string& forwardCaption) {
  const TextTable& t = mResources::t();
  GameCanvas::startYesNoDlg(t.NEW_ACC_ARLET,
                            std::make_shared<Command>(forwardCaption, self_.get(), forwardAction),
                            GameCanvas::command(t.NO, kCanvasCloseDialog));
}

std::shared_ptr<CommandList> SelectServerScr::serverMenuCommands() {
  const auto& m = GameMidlet::st();
  int n = serverCount();
  // The split at the first server of language 1 relies on the list being grouped, with the others
  // in front. For {0, 0, 0, 1, 1}, b is 2: English gets servers 3 and 4, the other language 0 to
  // 2. Without any language 1, b is the last index and the English menu is empty.
  int b = n - 1;
  for (int i = 0; i < n; ++i) {
    if (at(m.language, i) == 1) {
      b = i - 1;
      break;
    }
  }
  int from = mResources::isEnglish() ? b + 1 : 0;
  int to = mResources::isEnglish() ? n - 1 : b;
  auto items = std::make_shared<CommandList>();
  // The command carries i, the index in the whole list, not the position in this menu.
  for (int i = from; i <= to; ++i)
    items->addElement(
        std::make_shared<Command>(at(m.nameServer, i), self_.get(), kChooseServer, i));
  return items;
}

void SelectServerScr::perform(int idAction, std::any p) {
  auto& s = st();
  auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  switch (idAction) {
    case kPlayOn:
      connectToServer();
      // Committed before the login, so that the pending name and password are the ones sent.
      commitPending();
      login(s.uname.value_or(""), s.pass);
      break;
    case kPlayNew:
      // hasTemporaryAccount has to come first: it is true only when uname holds a value, which
      // makes the dereference valid.
      if (hasTemporaryAccount() && !s.uname->empty())
        showWarning(kPlayNewConfirmed, t.playOnCaption);
      else
        quickPlay();
      break;
    case kPlayNewConfirmed:
      quickPlay();
      commitPending();
      break;
    case kChangeAccount:
      if (hasTemporaryAccount() && !s.uname->empty() && s.unameChange.empty())
        showWarning(kChangeAccountConfirmed, t.COUNTINUE);
      else
        need(c.loginScr, "no login screen").switchToMe();
      break;
    case kChangeAccountConfirmed:
      c.currentDialog.reset();
      need(c.loginScr, "no login screen").switchToMe();
      break;
    case kServerMenu: {
      std::shared_ptr<CommandList> items = serverMenuCommands();
      if (items->size() == 0) break;
      std::shared_ptr<Menu> menu = c.menu;
      if (!menu) break;
      menu->show(items);
      if (std::optional<int> k = storedServer()) {
        int ordinal = at(GameMidlet::st().serverST, *k);
        // The items cover one language while the stored server may belong to the other, so its
        // position is used only when it fits.
        if (ordinal >= 0 && ordinal < items->size()) menu->menuSelectedItem = ordinal;
      }
      break;
    }
    case kChooseServer: {
      // The cast throws unless p holds an int, as the entries of serverMenuCommands do.
      int i = std::any_cast<int>(p);
      if (i < 0 || i >= serverCount()) break;  // the list changed meanwhile
      if (std::shared_ptr<Menu> menu = c.menu) menu->showMenu = false;
      useServer(i);
      RMS::trySaveRMS("indServer", Bytes{static_cast<int8_t>(i)});
      break;
    }
    case kReloadList:
      GameCanvas::startWaitDlg(t.PLEASEWAIT);
      GameMidlet::st().fetchFailurePrinted.clear();
      // The wait dialog is closed by this callback, not by the code here.
      GameMidlet::fetchServerList([] { GameCanvas::endDlg(); });
      break;
    default: break;
  }
}

}  // namespace qel
