// Server selection: the account states and their rows, the login each road sends, the server
// choice restored from "indServer", the server menu, the pointer and key areas and the switch-to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RecordWriter.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/Unprivileged.h"
#include "ui/AccountRecords.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/PassRecord.h"
#include "ui/PreGameSettings.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectServerScr.h"
#include "ui/TypeClientScr.h"

namespace qel {
namespace {

using peer::LoginRoad;
using peer::Peer;
using peer::RoadRequest;

class SelectServerTest : public test::PreGameTest {
 protected:
  std::shared_ptr<SelectServerScr> screen() {
    return std::dynamic_pointer_cast<SelectServerScr>(canvas().selectsvScr);
  }
  // Shows the screen with an account state: stored name (none: no record "acc"), password and
  // pending name and password.
  std::shared_ptr<SelectServerScr> show(std::optional<std::string> acc, const std::string& pass,
                                        const std::string& pendingName = "",
                                        const std::string& pendingPass = "") {
    if (acc) {
      RMS::saveRMSString("acc", *acc);
      PassRecord::save(*acc, pass);
    } else {
      RMS::deleteRMS("acc");
      RMS::deleteRMS("pass");
    }
    auto& s = SelectServerScr::st();
    s.unameChange = pendingName;
    s.passChange = pendingPass;
    auto scr = screen();
    scr->switchToMe();
    return scr;
  }
  static std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (size_t i = 0; i < SelectServerScr::st().menu.size(); ++i)
      out.push_back(SelectServerScr::rowText(static_cast<int>(i)));
    return out;
  }
  static std::vector<int> actions() {
    std::vector<int> out;
    for (const auto& c : SelectServerScr::activeCommands()) out.push_back(c->idAction);
    return out;
  }
  std::shared_ptr<MsgDlg> warning() {
    auto& c = canvas();
    return c.currentDialog == c.msgdlg ? c.msgdlg : nullptr;
  }
  // A game server on this machine that takes logins and answers none, listed first as "Near"
  // (then the rows of `more`) and chosen.
  static std::unique_ptr<Peer> loginServer(LoginRoad& road, const std::string& more = "") {
    road.answerLogin = false;
    std::unique_ptr<Peer> server = peer::listPeer(road.script());
    useList("Near:127.0.0.1:" + std::to_string(server->port()) + ":5:0" + more);
    RMS::deleteRMS("indServer");
    SelectServerScr::setPasswordTest();
    return server;
  }
};

TEST_F(SelectServerTest, AccountStatesGiveTheirRowsTextsAndActions) {
  const std::vector<int> plain{1000, 1001, 1002, 20100};
  const std::vector<int> account{1003, 1000, 1001, 1002, 20100};
  struct Case {
    const char* what;
    std::optional<std::string> acc;
    std::string pending;
    std::vector<std::string> rows;
    std::vector<int> actions;
    bool hasTemporaryAccount;
    std::optional<int> playNewWarns, changeWarns;  // the forward action of the warning
  } cases[] = {
      {"none",
       std::nullopt,
       "",
       {"Chơi mới", "Đổi tài khoản", "Máy Chủ: Alpha", "Cập nhật máy chủ"},
       plain,
       true,
       std::nullopt,
       std::nullopt},
      {"stored",
       "hero7",
       "",
       {"Chơi tiếp: hero7", "Chơi mới", "Đổi tài khoản", "Máy Chủ: Alpha", "Cập nhật máy chủ"},
       account,
       false,
       std::nullopt,
       std::nullopt},
      {"temporary",
       "tmpusr4411",
       "",
       {"Chơi tiếp", "Chơi mới", "Đổi tài khoản", "Máy Chủ: Alpha", "Cập nhật máy chủ"},
       account,
       true,
       10001,
       10004},
      {"pending",
       std::nullopt,
       "newbie",
       {"Chơi tiếp: newbie", "Chơi mới", "Đổi tài khoản", "Máy Chủ: Alpha", "Cập nhật máy chủ"},
       account,
       true,
       std::nullopt,
       std::nullopt},
      {"temporary with pending",
       "tmpusr9",
       "newbie",
       {"Chơi tiếp: newbie", "Chơi mới", "Đổi tài khoản", "Máy Chủ: Alpha", "Cập nhật máy chủ"},
       account,
       true,
       10001,
       std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto scr = show(k.acc, "pw", k.pending, k.pending.empty() ? "" : "pp");
    EXPECT_EQ(rows(), k.rows);
    EXPECT_EQ(actions(), k.actions);
    EXPECT_EQ(SelectServerScr::hasTemporaryAccount(), k.hasTemporaryAccount);
    EXPECT_EQ(SelectServerScr::st().uname, k.acc.value_or(""));

    // "Đổi tài khoản": the warning for an unverified temporary account, else the login screen.
    canvas().currentDialog.reset();
    scr->perform(SelectServerScr::kChangeAccount, {});
    if (k.changeWarns) {
      ASSERT_NE(warning(), nullptr);
      EXPECT_EQ(warning()->left->idAction, *k.changeWarns);
      EXPECT_EQ(warning()->left->caption, "Tiếp tục");
      EXPECT_EQ(warning()->right->idAction, 8882);
      EXPECT_EQ(warning()->right->actionListener, canvas().instance);
      EXPECT_EQ(warning()->center, nullptr);
      EXPECT_EQ(canvas().currentScreen, scr);
      warning()->left->performAction();  // 10004: the dialog goes, the login screen comes
      EXPECT_EQ(canvas().currentDialog, nullptr);
    }
    EXPECT_EQ(canvas().currentScreen, canvas().loginScr);

    if (k.playNewWarns) {
      scr->switchToMe();
      scr->perform(SelectServerScr::kPlayNew, {});
      ASSERT_NE(warning(), nullptr);
      EXPECT_EQ(warning()->left->idAction, *k.playNewWarns);
      EXPECT_EQ(warning()->left->caption, "Chơi tiếp");
      EXPECT_EQ(warning()->info.empty(), false);
    }
  }
}

TEST_F(SelectServerTest, EveryRoadLogsInWithItsAccountOnTheChosenServer) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road, ",Far:127.0.0.1:1:6:1");
  Peer& peer = *server;

  struct Case {
    const char* what;
    std::optional<std::string> acc;
    std::string pendingName, pendingPass;
    int action;
    std::string user, password;
    std::string storedAfter, passAfter;  // records "acc" and "pass" after the action
  } cases[] = {
      {"quick play without an account", std::nullopt, "", "", 1000, "-1", "80726", "", ""},
      {"play on", "hero7", "", "", 1003, "hero7", "pw7", "hero7", "pw7"},
      {"play on with a pending account", "hero7", "newbie", "np1", 1003, "newbie", "np1", "newbie",
       "np1"},
      {"quick play over a stored account", "hero7", "", "", 1000, "-1", "80726", "hero7", "pw7"},
      {"quick play after the warning", "tmpusr3", "newbie", "np2", 10001, "-1", "80726", "newbie",
       "np2"},
  };
  size_t logins = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto scr = show(k.acc, "pw7", k.pendingName, k.pendingPass);
    scr->perform(k.action, {});
    EXPECT_EQ(canvas().dialogLog.back(), "WAIT:Xin chờ");
    ++logins;
    ASSERT_TRUE(serverGot(road, "login", logins)) << peer.dump();
    std::vector<RoadRequest> got = road.requests();
    const RoadRequest& login = got.back();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[got.size() - 2].kind, "clientType");
    ASSERT_EQ(login.texts.size(), 6u);
    EXPECT_EQ(login.texts[0], k.user);
    EXPECT_EQ(login.texts[1], k.password);
    EXPECT_EQ(login.texts[2], "2.0.2.5");
    EXPECT_EQ(login.texts[3], "");
    EXPECT_EQ(login.texts[4], "");
    EXPECT_EQ(login.texts[5], RMS::loadRMSString("random", RMS::Kind::value).value_or("?"));
    EXPECT_EQ(login.loginByte, 5);
    EXPECT_TRUE(login.loginFlag);
    EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value).value_or(""), k.storedAfter);
    EXPECT_EQ(PassRecord::load(k.storedAfter), k.passAfter);
    EXPECT_TRUE(SelectServerScr::st().unameChange.empty());
    Session_ME::gI().close();  // closed, so that the next case connects without a pause
  }
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
}

// A pair torn between its two writes: "pass", written first, sealed for the newer account and
// "acc" still the older one, or missing for the first pair. The screen and the login take the
// pair in "pass", and "acc" is rewritten to it (said once on standard error).
TEST_F(SelectServerTest, APairTornBetweenItsWritesLogsInWithTheNewerPair) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road);
  Peer& peer = *server;
  const struct {
    const char* what;
    std::optional<std::string> older;  // the pair written whole before; none: "acc" missing
  } cases[] = {{"acc holding the older account", "tmpusr41"},
               {"acc missing: the first pair torn", std::nullopt}};
  const std::string newer = "tmpusr42";
  size_t logins = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const char* name : {"acc", "pass"}) RMS::deleteRMS(name);
    if (k.older) AccountRecords::save(*k.older, "older pw");
    RMS::flush();
    RMS::saveRMS(PassRecord::kRecord,
                 PassRecord::seal(newer, "newer pw", PassRecord::userKey(true)));
    RMS::flush();
    LogCapture log;
    auto scr = screen();
    scr->switchToMe();
    scr->switchToMe();  // a second showing finds the pair whole
    EXPECT_EQ(SelectServerScr::st().uname, newer);
    EXPECT_EQ(rows().size(), 5u);
    scr->perform(SelectServerScr::kPlayOn, {});
    ASSERT_TRUE(serverGot(road, "login", ++logins)) << peer.dump();
    const RoadRequest login = road.requests().back();
    EXPECT_EQ(login.texts.at(0), newer);
    EXPECT_EQ(login.texts.at(1), "newer pw");
    Session_ME::gI().close();
    RMS::flush();
    EXPECT_EQ(test::readFile(RMS::folder() / "acc"), newer);
    EXPECT_EQ(PassRecord::load(newer), "newer pw");
    const std::string said = (RMS::folder() / "acc").string() + " was behind";
    EXPECT_TRUE(log.errHas(said)) << log.err();
    EXPECT_EQ(log.err().find(said), log.err().rfind(said)) << log.err();
    for (const char* password : {"older pw", "newer pw"}) EXPECT_FALSE(log.errHas(password));
  }
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
}

// Records "acc" and "pass" linked to files outside the home read as missing: the screen shows no
// account and the login it sends carries none of the linked files' text.
TEST_F(SelectServerTest, LinkedAccountRecordsReadAsMissingAndNothingOfThemIsSent) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road);
  Peer& peer = *server;
  const std::filesystem::path elsewhere = home.path() / "elsewhere";
  for (const char* name : {"acc", "pass"}) {
    // Saved larger than a kept copy first, so that the next read goes to the disk.
    RMS::saveRMS(name, Bytes(RecordWriter::kKeepBytes + 1, 'x'));
    RMS::flush();
    std::filesystem::path file = RMS::folder() / name;
    test::writeFile(elsewhere / name, std::string("planted-") + name);
    std::filesystem::remove(file);
    std::filesystem::create_symlink(elsewhere / name, file);
  }
  LogCapture log;
  auto scr = screen();
  scr->switchToMe();
  EXPECT_EQ(SelectServerScr::st().uname, "");
  EXPECT_EQ(rows().size(), 4u);  // the rows without an account
  for (const char* name : {"acc", "pass"})
    EXPECT_TRUE(log.errHas("refused " + (RMS::folder() / name).string() + ": a link")) << name;
  SelectServerScr::activeCommands().front()->performAction();
  ASSERT_TRUE(serverGot(road, "login")) << peer.dump();
  for (const RoadRequest& r : road.requests())
    for (const std::string& text : r.texts) EXPECT_EQ(text.find("planted"), std::string::npos);
  EXPECT_EQ(road.requests().back().texts.at(0), "-1");  // quick play
  Session_ME::gI().close();
  EXPECT_EQ(test::readFile(elsewhere / "acc"), "planted-acc");
  EXPECT_EQ(test::readFile(elsewhere / "pass"), "planted-pass");
}

// The showing reads the account, its password, the device id and the review flag as records of
// one value: each just past that bound is refused, with a line naming it.
TEST_F(SelectServerTest, AnAccountRecordPastTheValueBoundIsRefused) {
  const uint64_t size = RMS::kValueRecordMaxBytes + 1;
  for (const char* name : {AccountRecords::kRecord, PassRecord::kRecord,
                           SelectServerScr::kDeviceIdRecord, "isKiemduyet"}) {
    SCOPED_TRACE(name);
    test::writeSparseRecord(name, std::string(1, '\0') + "hero", size);
    LogCapture log;
    screen()->switchToMe();
    EXPECT_TRUE(log.errHas(test::tooLargeLine(name, size, RMS::kValueRecordMaxBytes))) << log.err();
    RMS::deleteRMS(name);
  }
}

// The device id goes with every login whether or not its record can be written: a store that
// refuses every write (a plain file where the slot folder stands, as a full or read-only disk
// does, and which root cannot pass) keeps no login from going out. The slot makes the id once
// and sends the same one at each login; once writes go through, the record holds the id sent.
TEST_F(SelectServerTest, QuickPlaySendsTheSlotsDeviceIdWhenItsRecordCannotBeWritten) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road);
  Peer& peer = *server;
  const std::filesystem::path folder = RMS::folder();
  size_t logins = 0;
  // "Chơi mới" tapped as the user taps it; the device id the server got.
  const auto quickPlay = [&](SelectServerScr& scr) -> std::string {
    canvas().currentDialog.reset();  // the last login's wait dialog, dismissed
    tap(scr.popupX + 50, scr.popupY + 60);
    EXPECT_EQ(canvas().dialogLog.back(), "WAIT:Xin chờ");
    EXPECT_EQ(canvas().currentDialog, canvas().msgdlg);
    if (!serverGot(road, "login", ++logins)) {
      ADD_FAILURE() << "no login\n" << peer.dump();
      return "";
    }
    const RoadRequest login = road.requests().back();
    EXPECT_EQ(login.texts.at(0), "-1");
    Session_ME::gI().close();  // closed, so that the next login connects without a pause
    return login.texts.at(5);
  };
  for (const bool refusing : {true, false}) {
    SCOPED_TRACE(refusing ? "refusing store" : "accepting store");
    RMS::deleteRMS("random");
    SelectServerScr::st().deviceId.reset();  // a session that has made no id yet
    test::refuseRecordWrites(refusing);
    LogCapture log;
    auto scr = show(std::nullopt, "");
    const std::string id = quickPlay(*scr);
    ASSERT_EQ(id.size(), 12u) << id;
    for (char ch : id) EXPECT_TRUE(ch >= '0' && ch <= '8') << id;
    scr->switchToMe();
    EXPECT_EQ(quickPlay(*scr), id);  // a second login of the session
    // Once the refused write has ended, a login that writes nothing first, as the automatic
    // re-login's, sends the same id.
    RMS::flush();
    Session_ME::gI().connect(GameMidlet::st().IP, GameMidlet::st().PORT);
    Service::gI().login("-1", PreGameSettings::quickPlayPassword(), "2.4.0");
    ASSERT_TRUE(serverGot(road, "login", ++logins)) << peer.dump();
    EXPECT_EQ(road.requests().back().texts.at(5), id);
    Session_ME::gI().close();
    if (refusing) {
      EXPECT_FALSE(readWholeFile(folder / "random", RMS::maxBytesOf(RMS::Kind::value)));
      // The store takes writes again: the next showing of the screen writes the same id.
      test::refuseRecordWrites(false);
      scr->switchToMe();
    }
    RMS::flush();
    EXPECT_EQ(test::readFile(folder / "random"), id);
  }
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
}

// A device id stored before the screen is shown is the one the login sends, and the record keeps
// it: showing the screen again writes no other id over it.
TEST_F(SelectServerTest, AStoredDeviceIdIsSentAndKeptWhateverTheShowings) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road);
  Peer& peer = *server;
  const std::string id = "012345678876";
  RMS::saveRMSString("random", id);
  RMS::flush();
  SelectServerScr::st().deviceId.reset();  // a session that has made no id yet
  auto scr = show(std::nullopt, "");
  scr->switchToMe();
  tap(scr->popupX + 50, scr->popupY + 60);  // "Chơi mới"
  ASSERT_TRUE(serverGot(road, "login")) << peer.dump();
  EXPECT_EQ(road.requests().back().texts.at(0), "-1");
  EXPECT_EQ(road.requests().back().texts.at(5), id);
  Session_ME::gI().close();
  RMS::flush();
  EXPECT_EQ(test::readFile(RMS::folder() / "random"), id);
}

// Records of the account and the device id that cannot be used: one there but not to be read (a
// mode that binds a user other than root: the unprivileged child runs those rows when this runs
// as root), also while another record's write is handed over during its read, and one longer
// than a text field of the login (65,535 bytes as the login sends them: a character outside the
// basic plane counts six). Each gets one line naming it; the login still goes out, with what it
// sends given by the row, and the record holds afterwards its own text, or the device id sent
// when it was too long to send.
TEST_F(SelectServerTest, RecordsThatCannotBeUsedLeaveTheLoginAndTheRecordAsTheRowSays) {
  LoginRoad road;
  std::unique_ptr<Peer> server = loginServer(road);
  Peer& peer = *server;
  const std::string storedId = "222222222222";
  const std::string letters = [] {  // 21,846 letters of three bytes each: 65,538 bytes
    std::string t;
    for (int i = 0; i < 21'846; ++i) t += "ệ";
    return t;
  }();
  // 16,000 characters outside the basic plane: 64,000 bytes, 96,000 as the login sends them.
  const std::string astral = [] {
    std::string t;
    for (int i = 0; i < 16'000; ++i) t += "\U0001F600";
    return t;
  }();
  const std::string astralLine =
      " holds 64000 bytes (96000 as a login sends them), more than a login can send: ";
  struct AfterRead {
    ~AfterRead() { RecordWriter::setAfterDiskRead(nullptr); }
  } afterRead;
  struct Case {
    const char* what;
    const char* record;
    std::string content;  // the record's text ("pass": the password, sealed for "hero")
    bool readable;        // false: mode 0000
    std::string line;     // the line, after the record's path
    std::string user, password;
    bool sendsStoredId;    // the login's device id is the record "random" (else a fresh one)
    bool idWrittenOver;    // the record "random" holds the id sent afterwards
    bool writeDuringRead;  // a write of "indServer" is handed over during the read of the record
  } cases[] = {
      {"a device id that cannot be read", "random", "111111111111", false, ": Permission denied",
       "-1", "80726", false, false, false},
      {"a device id that cannot be read while another record is written", "random", "111111111111",
       false, ": Permission denied", "-1", "80726", false, false, true},
      {"an account that cannot be read", "acc", "hero", false, ": Permission denied", "-1", "80726",
       true, false, false},
      {"a password record that cannot be read", "pass", "pw", false, ": Permission denied", "hero",
       "", true, false, false},
      {"a device id of 65,536 digits", "random", std::string(65'536, '1'), true,
       " holds 65536 bytes, more than a login can send: a new id is made", "-1", "80726", false,
       true, false},
      {"a device id of 16,000 characters outside the basic plane", "random", astral, true,
       astralLine + "a new id is made", "-1", "80726", false, true, false},
      {"an account of 65,536 letters", "acc", std::string(65'536, 'h'), true,
       " holds 65536 bytes, more than a login can send: taken as no account", "-1", "80726", true,
       false, false},
      {"an account of 21,846 letters in 65,538 bytes", "acc", letters, true,
       " holds 65538 bytes, more than a login can send: taken as no account", "-1", "80726", true,
       false, false},
      {"an account of 16,000 characters outside the basic plane", "acc", astral, true,
       astralLine + "taken as no account", "-1", "80726", true, false, false},
  };
  const std::filesystem::path folder = RMS::folder();
  // A record of the row's on the disk alone (none: no file), so that its next read is a read of
  // the disk: saved larger than a kept copy first.
  const auto onDisk = [&](const char* name, const std::optional<std::string>& content) {
    RMS::saveRMS(name, Bytes(RecordWriter::kKeepBytes + 1, 'x'));
    RMS::flush();
    std::filesystem::remove(folder / name);
    if (content) test::writeFile(folder / name, *content);
  };
  const auto sealed = [](const std::string& account, const std::string& password) {
    Bytes b = PassRecord::seal(account, password, PassRecord::userKey(true));
    return std::string(b.begin(), b.end());
  };
  size_t logins = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!k.readable && test::modesIgnored()) continue;  // the unprivileged child runs it
    const std::string name = k.record;
    std::optional<std::string> acc, pass, random = storedId;
    if (name == "acc") acc = k.content;
    if (name == "pass") acc = "hero";
    if (acc) pass = sealed(name == "pass" ? "hero" : *acc, name == "pass" ? k.content : "pw");
    if (name == "random") random = k.content;
    onDisk("acc", acc);
    onDisk("pass", pass);
    onDisk("random", random);
    const std::filesystem::path file = folder / name;
    const std::string before = test::readFile(file);
    if (!k.readable) std::filesystem::permissions(file, std::filesystem::perms::none);
    bool handedOver = false;
    RecordWriter::setAfterDiskRead([&](const std::filesystem::path& read) {
      if (k.writeDuringRead && read == file && !std::exchange(handedOver, true))
        RMS::trySaveRMS("indServer", Bytes{0});
    });
    auto& s = SelectServerScr::st();
    s.deviceId.reset();  // a session that has made no id yet
    AccountRecords::st().longAccountTold = false;
    s.unameChange.clear();
    LogCapture log;
    auto scr = screen();
    scr->switchToMe();
    scr->switchToMe();  // a second showing tells nothing new
    canvas().currentDialog.reset();
    tap(scr->popupX + 50, scr->popupY + 60);  // row 0: "Chơi tiếp", or "Chơi mới" without one
    const bool sent = serverGot(road, "login", logins + 1);
    Session_ME::gI().close();
    RMS::flush();
    RecordWriter::setAfterDiskRead(nullptr);
    EXPECT_EQ(handedOver, k.writeDuringRead);
    if (!sent) {
      ADD_FAILURE() << "no login\n" << peer.dump() << log.err();
      continue;
    }
    ++logins;
    const RoadRequest login = road.requests().back();
    EXPECT_EQ(login.texts.at(0), k.user);
    EXPECT_EQ(login.texts.at(1), k.password);
    const std::string sentId = login.texts.at(5);
    if (k.sendsStoredId) {
      EXPECT_EQ(sentId, storedId);
    } else {
      EXPECT_EQ(sentId.size(), 12u);
      EXPECT_EQ(sentId.find_first_not_of("012345678"), std::string::npos) << sentId;
    }
    const std::string err = log.err();
    const std::string said = file.string() + k.line;
    size_t lines = 0;
    for (size_t at = err.find(said); at != std::string::npos; at = err.find(said, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_EQ(err.find("too long"), std::string::npos) << err;
    // What the records hold afterwards.
    if (!k.readable) {
      EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::none);
      std::filesystem::permissions(
          file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    const std::string idAfter = test::readFile(folder / "random");
    if (k.idWrittenOver) {
      EXPECT_EQ(idAfter, sentId);
    } else {
      EXPECT_EQ(test::readFile(file), before);
      if (name != "random") {
        EXPECT_EQ(idAfter, storedId);
      }
    }
  }
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
  if (test::modesIgnored()) {
    EXPECT_TRUE(test::passesAsUnprivilegedUser());
  }
}

TEST_F(SelectServerTest, QuickPlayPasswordIsASetting) {
  PreGameSettings::setQuickPlayPassword("11111");
  EXPECT_EQ(PreGameSettings::quickPlayPassword(), "11111");
  PreGameSettings::setQuickPlayPassword("");
  EXPECT_EQ(PreGameSettings::quickPlayPassword(), "80726");
}

// The contact line at (10, 10): with no setting the default of the screen's language, a set line
// as set in either language.
TEST_F(SelectServerTest, TheContactLineSpeaksTheScreensLanguageUnlessSet) {
  RecordingBatch batch(1024, 700);
  Graphics context(&batch);
  mGraphics g(&context);
  struct Row {
    int language;
    std::string set;
    std::string shown;
    std::string row;  // the first row, in the same language
  } rows[] = {
      {0, "", "Hỗ trợ: liên hệ quản trị máy chủ", mResources::vietnamese().playNewCaption},
      {1, "", "Support: contact the server administrator", mResources::english().playNewCaption},
      {0, "Anh Ba 0901", "Anh Ba 0901", mResources::vietnamese().playNewCaption},
      {1, "Anh Ba 0901", "Anh Ba 0901", mResources::english().playNewCaption},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.language) + " " + r.set);
    mResources::setLanguage(r.language);
    PreGameSettings::setContactLine(r.set);
    auto scr = show(std::nullopt, "");
    batch.items.clear();
    batch.begin();
    scr->paint(g);
    batch.end();
    std::vector<std::string> texts;
    for (const Recorded& item : batch.items)
      if (item.kind == Recorded::Kind::text) texts.push_back(item.text);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), r.shown), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), r.row), texts.end());
  }
  PreGameSettings::setContactLine("");
  mResources::setLanguage(0);
}

TEST_F(SelectServerTest, SetPasswordTestRestoresTheStoredServerOrOneOfTheLanguage) {
  const std::string allVi = "A:h0:1:7:0,B:h1:2:8:0";
  struct Case {
    const char* what;
    std::string list;
    std::optional<int> record;  // "indServer"
    int language;               // before
    int server;                 // chosen
    int languageAfter;
    int menuItem;
  } cases[] = {
      {"missing record, Vietnamese", test::kPreGameList, std::nullopt, 0, 0, 0, 0},
      {"missing record, English", test::kPreGameList, std::nullopt, 1, 2, 1, 0},
      {"stored English server", test::kPreGameList, 3, 0, 3, 1, 1},
      {"stored Vietnamese server", test::kPreGameList, 1, 1, 1, 0, 1},
      {"index out of range", test::kPreGameList, 4, 1, 2, 1, 0},
      {"negative byte", test::kPreGameList, -1, 0, 0, 0, 0},
      {"index 200 reads back negative", test::kPreGameList, 200, 1, 2, 1, 0},
      {"no server of the language", allVi, std::nullopt, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    useList(k.list);
    if (k.record)
      RMS::saveRMS("indServer", Bytes{static_cast<int8_t>(*k.record)});
    else
      RMS::deleteRMS("indServer");
    mResources::setLanguage(k.language);
    canvas().menu->menuSelectedItem = 9;
    SelectServerScr::setPasswordTest();
    const auto& m = GameMidlet::st();
    EXPECT_EQ(SelectServerScr::st().ipSelect, k.server);
    EXPECT_EQ(m.IP, m.ipList[static_cast<size_t>(k.server)]);
    EXPECT_EQ(m.PORT, m.portList[static_cast<size_t>(k.server)]);
    EXPECT_EQ(m.serverLogin, m.serverLoginList[static_cast<size_t>(k.server)]);
    EXPECT_EQ(mResources::isEnglish(), k.languageAfter == 1);
    EXPECT_EQ(mResources::loadLanguage(), k.languageAfter);
    EXPECT_EQ(RMS::loadRMSByte("indServer"), k.server);
    EXPECT_EQ(canvas().menu->menuSelectedItem, k.menuItem);
  }
}

TEST_F(SelectServerTest, AnEmptyListChoosesNothingAndRowsStayInTheList) {
  useList("");
  RMS::saveRMS("indServer", Bytes{3});
  GameMidlet::st().IP = "kept";
  SelectServerScr::setPasswordTest();
  EXPECT_EQ(GameMidlet::st().IP, "kept");
  EXPECT_THROW(SelectServerScr::setMaxTextLenght(0), GameError);
  EXPECT_EQ(RMS::loadRMSByte("indServer"), 3);

  auto scr = show(std::nullopt, "");
  EXPECT_EQ(rows()[2], "Máy Chủ: ");  // the stored index names no server
  scr->perform(SelectServerScr::kServerMenu, {});
  EXPECT_FALSE(canvas().menu->showMenu);
}

TEST_F(SelectServerTest, ServerMenuOffersTheLanguageGroupAndChoosesAnyIndex) {
  auto scr = show(std::nullopt, "");
  auto captions = [&] {
    std::vector<std::string> names;
    std::vector<int> args;
    auto items = canvas().menu->menuItems;
    for (int i = 0; i < items->size(); ++i) {
      names.push_back(items->elementAt(i)->caption);
      args.push_back(std::any_cast<int>(items->elementAt(i)->p));
      EXPECT_EQ(items->elementAt(i)->idAction, SelectServerScr::kChooseServer);
    }
    return std::make_pair(names, args);
  };
  RMS::saveRMS("indServer", Bytes{1});
  scr->perform(SelectServerScr::kServerMenu, {});
  EXPECT_TRUE(canvas().menu->showMenu);
  EXPECT_EQ(captions().first, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(captions().second, (std::vector<int>{0, 1}));
  EXPECT_EQ(canvas().menu->menuSelectedItem, 1);

  mResources::setLanguage(1);
  RMS::saveRMS("indServer", Bytes{3});
  scr->perform(SelectServerScr::kServerMenu, {});
  EXPECT_EQ(captions().first, (std::vector<std::string>{"Gamma", "Delta"}));
  EXPECT_EQ(captions().second, (std::vector<int>{2, 3}));
  EXPECT_EQ(canvas().menu->menuSelectedItem, 1);

  // A list of 120 Vietnamese servers: every one has its entry, none collides with the reload.
  std::string big;
  for (int i = 0; i < 120; ++i)
    big += (i ? "," : "") + ("S" + std::to_string(i)) + ":h" + std::to_string(i) + ":" +
           std::to_string(1000 + i) + ":" + std::to_string(i % 100) + ":0";
  useList(big);
  mResources::setLanguage(0);
  scr->perform(SelectServerScr::kServerMenu, {});
  ASSERT_EQ(captions().first.size(), 120u);
  for (int index : {21, 100, 119}) {
    SCOPED_TRACE(index);
    canvas().menu->showMenu = true;
    canvas().menu->menuItems->elementAt(index)->performAction();
    const auto& m = GameMidlet::st();
    EXPECT_FALSE(canvas().menu->showMenu);
    EXPECT_EQ(m.IP, "h" + std::to_string(index));
    EXPECT_EQ(m.PORT, 1000 + index);
    EXPECT_EQ(m.serverLogin, index % 100);
    EXPECT_EQ(RMS::loadRMSByte("indServer"), index);
    EXPECT_FALSE(mResources::isEnglish());
  }
  EXPECT_EQ(rows()[2], "Máy Chủ: S119");
  // An argument that names no server (the list changed) chooses nothing.
  scr->perform(SelectServerScr::kChooseServer, 500);
  EXPECT_EQ(GameMidlet::st().IP, "h119");
}

TEST_F(SelectServerTest, ChoosingFromTheMenuKeepsTheLanguage) {
  auto scr = show(std::nullopt, "");
  scr->perform(SelectServerScr::kChooseServer, 2);
  EXPECT_FALSE(mResources::isEnglish());
  EXPECT_EQ(GameMidlet::st().IP, "10.0.0.3");
  SelectServerScr::setMaxTextLenght(2);
  EXPECT_TRUE(mResources::isEnglish());
}

TEST_F(SelectServerTest, ReloadFetchesTheListUnderAWaitDialog) {
  test::ListServer server("Fresh:10.9.9.9:15000:9:0");
  auto scr = show(std::nullopt, "");
  scr->perform(SelectServerScr::kReloadList, {});
  EXPECT_NE(canvas().currentDialog, nullptr);  // the wait dialog stays until the list is in
  ASSERT_TRUE(test::listFetched(slot));
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Fresh"}));
  EXPECT_EQ(GameMidlet::st().IP, "10.9.9.9");
  const auto& log = canvas().dialogLog;
  EXPECT_NE(std::find(log.begin(), log.end(), "WAIT:Xin chờ"), log.end());
  EXPECT_EQ(canvas().currentDialog, nullptr);
}

TEST_F(SelectServerTest, PointerAreaKeysAndCentreCommand) {
  auto scr = show(std::nullopt, "");
  auto& c = canvas();
  int top = scr->popupY;
  struct Case {
    const char* what;
    int x, y;
    bool click;
    int indexRow;
    bool opensServerMenu;
  } cases[] = {
      {"top edge picks row 0 (quick play is not run here: row 2 instead)", scr->popupX + 10,
       top + 45 + 70, true, 2, true},
      {"right edge of the area", scr->popupX + scr->popupW, top + 50 + 70, true, 2, true},
      {"past the right edge", scr->popupX + scr->popupW + 1, top + 50 + 70, true, -1, false},
      {"below the last row", scr->popupX + 50, top + 185, true, 4, false},
      {"bottom edge", scr->popupX + 50, top + 215, true, 4, false},
      {"past the bottom edge", scr->popupX + 50, top + 216, true, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scr->indexRow = -1;
    c.menu->showMenu = false;
    tap(k.x, k.y, k.click);
    EXPECT_EQ(scr->indexRow, k.indexRow);
    EXPECT_EQ(c.menu->showMenu, k.opensServerMenu);
    EXPECT_FALSE(c.isPointerJustRelease);
  }
  // A release after a drag performs the row already focused.
  c.menu->showMenu = false;
  scr->indexRow = 2;
  tap(scr->popupX + 50, top + 50, false);
  EXPECT_EQ(scr->indexRow, 2);
  EXPECT_TRUE(c.menu->showMenu);

  // Keys: up from none gives the last row, down wraps to 0; the centre command follows.
  c.menu->showMenu = false;
  scr->indexRow = -1;
  press(2);
  EXPECT_EQ(scr->indexRow, 3);
  frame();
  EXPECT_EQ(scr->center, SelectServerScr::st().cmdUpdLinkSv);
  press(8);
  EXPECT_EQ(scr->indexRow, 0);
  press(4);
  EXPECT_EQ(scr->indexRow, 3);
  press(6);
  EXPECT_EQ(scr->indexRow, 0);
  frame();
  EXPECT_EQ(scr->center, SelectServerScr::st().cmdChoiMoi);
  scr->indexRow = 7;  // outside the list: the centre command stays
  frame();
  EXPECT_EQ(scr->center, SelectServerScr::st().cmdChoiMoi);
}

TEST_F(SelectServerTest, SwitchToMeGeometrySoftKeysRecordsAndBackdrop) {
  auto& c = canvas();
  struct Case {
    int w, h;
    int popupW, popupH, popupX, popupY;
  } cases[] = {
      {512, 300, 170, 175, 171, 63}, {128, 300, 126, 160, 1, 70},  {240, 208, 126, 160, 57, 14},
      {320, 250, 170, 175, 75, 28},  {320, 251, 170, 175, 75, 38},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    test::setCanvasSize(k.w, k.h);
    auto scr = show(std::nullopt, "");
    EXPECT_EQ(scr->popupW, k.popupW);
    EXPECT_EQ(scr->popupH, k.popupH);
    EXPECT_EQ(scr->popupX, k.popupX);
    EXPECT_EQ(scr->popupY, k.popupY);
  }
  auto scr = screen();
  EXPECT_EQ(scr->left->caption, "Phiên bản");
  EXPECT_EQ(scr->left->idAction, 11792);
  EXPECT_EQ(scr->left->actionListener, c.instance);
  EXPECT_EQ(scr->right->caption, "Thoát");
  EXPECT_EQ(scr->right->idAction, 8885);
  EXPECT_EQ(scr->indexRow, -1);
  EXPECT_EQ(GameScr::st().instance, nullptr);
  EXPECT_EQ(GameScr::st().cmx, 100);

  // The device id: made once, twelve digits 0 to 8, never replaced.
  std::string id = RMS::loadRMSString("random", RMS::Kind::value).value_or("");
  ASSERT_EQ(id.size(), 12u);
  for (char ch : id) EXPECT_TRUE(ch >= '0' && ch <= '8') << id;
  scr->switchToMe();
  EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value), id);

  // The notice flag follows the record "isKiemduyet".
  for (auto [record, flag] : {std::pair<int, bool>{0, true}, {1, false}, {-1, false}}) {
    if (record < 0)
      RMS::deleteRMS("isKiemduyet");
    else
      RMS::saveRMS("isKiemduyet", Bytes{static_cast<int8_t>(record)});
    c.isKiemduyet = !flag;
    scr->switchToMe();
    EXPECT_EQ(c.isKiemduyet, flag);
  }
}

TEST_F(SelectServerTest, SwitchToMeTakesHostPortAndLoginOfOneServer) {
  RMS::saveRMS("indServer", Bytes{1});
  auto& m = GameMidlet::st();
  m.IP = "stale";
  m.PORT = 1;
  m.serverLogin = 99;
  show(std::nullopt, "");
  EXPECT_EQ(m.IP, "10.0.0.2");
  EXPECT_EQ(m.PORT, 14442);
  EXPECT_EQ(m.serverLogin, 2);
  RMS::deleteRMS("indServer");
  mResources::setLanguage(1);
  show(std::nullopt, "");
  EXPECT_EQ(m.IP, "10.0.0.3");
  EXPECT_EQ(m.PORT, 14443);
  EXPECT_EQ(m.serverLogin, 3);
}

TEST_F(SelectServerTest, SoftKeysAndTheWarningsNoGoToTheCanvas) {
  auto scr = show("tmpusr1", "pw");
  auto& c = canvas();
  scr->left->performAction();  // "Phiên bản"
  auto variant = std::dynamic_pointer_cast<TypeClientScr>(c.currentScreen);
  ASSERT_NE(variant, nullptr);
  variant->right->performAction();  // "Đóng"
  EXPECT_EQ(c.currentScreen, scr);
  scr->perform(SelectServerScr::kPlayNew, {});
  ASSERT_EQ(c.currentDialog, c.msgdlg);
  c.msgdlg->right->performAction();  // "Không"
  EXPECT_EQ(c.currentDialog, nullptr);
  EXPECT_TRUE(SendQueue::gI().empty());
}

TEST_F(SelectServerTest, FirstSlotWithoutAClientVariantShowsTheVariantScreen) {
  struct Case {
    std::optional<int> record;
    bool variantScreen;
  } cases[] = {{std::nullopt, true}, {-3, true}, {0, false}, {2, false}};
  for (const Case& k : cases) {
    if (k.record)
      RMS::saveRMS("typeClient", Bytes{static_cast<int8_t>(*k.record)});
    else
      RMS::deleteRMS("typeClient");
    screen()->switchToMe();
    bool shown = std::dynamic_pointer_cast<TypeClientScr>(canvas().currentScreen) != nullptr;
    EXPECT_EQ(shown, k.variantScreen) << k.record.value_or(99);
  }
}

TEST(SelectServerOtherSlot, OtherSlotsGoStraightToServerSelection) {
  test::TempHome home;
  Slot slot(3);
  SlotScope scope(slot);
  test::setCanvasSize(512, 300);
  auto& c = GameCanvas::st();
  c.instance = std::make_shared<GameCanvas>();
  c.selectsvScr = std::make_shared<SelectServerScr>();
  c.selectsvScr->switchToMe();
  EXPECT_EQ(c.currentScreen, c.selectsvScr);
}

}  // namespace
}  // namespace qel
