// Chat, notices and server alerts: the five chat channels, the server announcement, the server
// information text with the auto-play layer's reactions, and the server alert.
#include "autoplay/Auto.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "handlers/Cases.h"
#include "handlers/Guards.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace qel::cases {

namespace {

// The chat window is open on a tab for which pred holds.
template <class P>
bool chatWindowShows(P pred) {
  // A closed chat window counts as showing nothing, whatever tab it was left on, so pred is asked
  // only about a tab that is being painted.
  if (!GameScr::st().isPaintMessage) return false;
  std::shared_ptr<ChatTab> tab = ChatManager::gI().currentTab();
  return tab && pred(*tab);
}

// The number of seconds of a re-entry refusal; 0 when it cannot be read, and never below 0.
int reEntrySeconds(const std::string& text, const std::string& prefix) {
  int n = 0;
  ordinary("re-entry wait", [&] {
    // The number is the slice between the prefix and these words: after the prefix, "30 giây nữa"
    // gives "30" and so 30 seconds.
    size_t end = text.find(" giây nữa");
    // The second test keeps the unsigned subtraction below from wrapping round. If the text has no
    // number, the match can begin on the prefix's own last space, which makes end one less than
    // prefix.size().
    if (end == std::string::npos || end < prefix.size())
      throw GameError("re-entry wait without its seconds: " + text);
    n = parseInt(trim(text.substr(prefix.size(), end - prefix.size())));
  });
  return n < 0 ? 0 : n;
}

// A party or clan line: into its tab; its news flag is raised unless the chat window shows a
// tab of that kind.
std::pair<std::string, std::string> groupLine(Message& m, int type, bool& news) {
  // The sender is read before the text, in the order of the message. The caller's flag is only
  // ever raised here, never lowered, and the pair is returned for a caller that has more to do
  // with the line.
  ByteReader& r = m.reader();
  std::string sender = r.readUTF();
  std::string text = r.readUTF();
  ChatManager::gI().addChannelMessage(type, sender, text);
  if (!chatWindowShows([type](const ChatTab& t) { return t.type == type; })) news = true;
  return {sender, text};
}

// What a server alert says about a refused map change. In serverAlert, doorClosed and doorFull can
// also move the running task to another cave level, the other refusals just end the wait, and none
// lets the wait go on.
enum class Refusal { none, taskFirst, doorClosed, doorFull, areaFull, groups };

Refusal refusalOf(const std::string& text) {
  // These texts must match the alert to the letter; only the group refusal below is matched by its
  // beginning, so what follows it may vary. An alert with any other wording gives none, and
  // serverAlert then leaves the map change waiting.
  if (text == "Bạn chưa thể đi đến khu vực này.Hãy hoàn thành nhiệm vụ trước.")
    return Refusal::taskFirst;
  if (text == "Cửa này vẫn chưa được mở.") return Refusal::doorClosed;
  if (text == "Cửa này chỉ chứa được tối đa 2 người.") return Refusal::doorFull;
  if (text == "Khu vực này đã đầy.") return Refusal::areaFull;
  if (startsWith(text, "Số nhóm của khu vực này")) return Refusal::groups;
  return Refusal::none;
}

}  // namespace

void privateChat(Message& m) {
  ByteReader& r = m.reader();
  std::string sender = r.readUTF();
  std::string text = r.readUTF();
  ChatManager& chat = ChatManager::gI();
  chat.addPrivateMessage(sender, sender, text);
  bool shown = chatWindowShows([&](const ChatTab& t) { return t.ownerName == sender; });
  // The block on private chat only keeps the sender off the waiting list. The line has been stored
  // by now, and the auto-play layer gets it below in either case.
  if (!shown && !ChatManager::st().blockPrivateChat) chat.addToWaitList(sender);
  Code::handlePrivateChat(sender, text);
}

void partyChat(Message& m) {
  // The flag is passed by reference, so groupLine raises the shared one itself.
  auto [sender, text] = groupLine(m, ChatTab::kParty, ChatManager::st().isMessagePt);
  Code::handlePartyChat(sender, text);
}

void clanChat(Message& m) {
  // The returned pair is dropped: a clan line, unlike a party line, is not handed on to the
  // auto-play layer.
  groupLine(m, ChatTab::kClan, ChatManager::st().isMessageClan);
}

void worldChat(Message& m) {
  ByteReader& r = m.reader();
  std::string sender = r.readUTF();
  std::string text = r.readUTF();
  // A blocked world line is dropped whole: it reaches neither the world tab nor the notice line.
  if (ChatManager::st().blockGlobalChat) return;
  ChatManager::gI().addChannelMessage(ChatTab::kWorld, sender, text);
  Info::addInfo(sender + ": " + text, 80, mFont::tahoma_7b_yellow());
}

void publicChat(Message& m) {
  ByteReader& r = m.reader();
  int id = r.readInt();
  std::string text = r.readUTF();
  std::shared_ptr<Char> me = Char::gIPtr();
  // The own id is compared first and needs no search. A speaker who is not found gets neither a
  // popup nor a line in the public tab, since both need the character.
  std::shared_ptr<Char> speaker = id == me->charID ? me : GameScr::findCharById(id);
  if (!speaker) return;
  ChatPopup::addChatPopup(text, 100, speaker);
  ChatManager::gI().addChannelMessage(ChatTab::kPublic, speaker->cName, text);
}

void serverAnnouncement(Message& m) {
  std::string text = m.reader().readUTF();
  // The boss-waiting task reads every notice itself (the keyword list is empty).
  if (auto waiting = std::dynamic_pointer_cast<Auto_Cho_Boss>(Code::st().auto_))
    waiting->parseNotice(text);
  // This filter must stay below the waiting task: a notice with a keyword is hidden from the
  // player and the world tab, but the task has already read it. The text is lower-cased for the
  // comparison only and is shown as it came.
  if (VelkScr::hasAnnouncementKeyword(toLower(text))) return;
  Info::addInfo(text, 150, mFont::tahoma_7b_yellow());
  ChatManager::gI().addChannelMessage(ChatTab::kWorld, mResources::t().serverAnnouncerName, text);
}

void serverInfo(Message& m) {
  std::string text = m.reader().readUTF();
  CodeState& code = Code::st();
  Char& me = Char::gI();
  const bool noMP = Char::st().isANoMP;
  if (std::dynamic_pointer_cast<Auto_NTGT>(code.auto_)) Auto_NTGT::gI().parseClanNotice(text);

  // The reactions sit in a lambda so that each return ends only this chain. The cave check and the
  // message to the player below it run for every text.
  [&] {
    size_t watched = text.find("đang đứng nhìn bạn");
    // What stands before the phrase is handed on as the lookers. A text that begins with the
    // phrase has nothing to hand on and goes through the checks below.
    if (watched != std::string::npos && watched >= 1) {
      Code::sendLookerLines(trim(text.substr(0, watched)));
      return;
    }
    if (noMP && code.auto_ && text == "Không đủ MP để sử dụng") {
      Auto::st().isCheckMP = true;
      return;
    }
    if (contains(text, "Vật phẩm của người khác") || contains(text, "Khoảng cách quá xa")) {
      // The mark is set on the item focused at this moment, as the text does not say which item it
      // is about.
      if (me.itemFocus) me.itemFocus->cantPickUp = true;
      return;
    }
    // The party is left only when a leader is named and it is somebody else, so a character that
    // is itself the leader does not leave its own party over this text.
    if (code.cNameLeader && *code.cNameLeader != me.cName &&
        text == "Đối phương đang ở trong nhóm khác.") {
      Service::gI().outParty();
      return;
    }
    if (text == "Bạn cần phải có MP để sử dụng chiêu." && noMP) Code::askZoneList();
  }();

  const FormHDState& cave = FormHD::st();
  // This is a reference into the shared state, so the assignment below changes Auto_HD itself. The
  // flag is only set here, and only when both cave options are on.
  bool& tokenEntry = Auto_HD::st().isTokenEntry;
  if (cave.isAAutoHangDong && cave.isAAutoLenhBai && !tokenEntry &&
      text == "Số lần vào hang động còn 1 lần")
    tokenEntry = true;
  InfoMe::addInfo(text, 50, mFont::tahoma_7_yellow());
}

void serverAlert(Message& m) {
  std::string text = m.reader().readUTF();
  // The dialog goes up before the text is examined. It stays in every case except a refused map
  // change outside a route, which closes it at the end.
  GameCanvas::startOKDlg(text);

  static const std::string kReEntry = "Bạn chỉ có thể vào lại game sau ";
  if (startsWith(text, kReEntry)) {
    int seconds = reEntrySeconds(text, kReEntry);
    Session_ME& session = Session_ME::gI();
    // The session is closed and its re-login ended before the countdown is set, so the wait starts
    // with no connection attempt of the old session under way.
    session.close();
    session.endReLogin();
    GameCanvasState& canvas = GameCanvas::st();
    canvas.waitCountDown = seconds;
    // Both countdown clocks start from one reading of the time, so they cannot begin apart.
    canvas.countDownStepTime = canvas.countDownTickTime = Clock::now();
    return;
  }
  if (text == "Thao tác quá nhanh.") {
    LockGame::releaseItemUse();
    return;
  }
  TileMapState& map = TileMap::st();
  // A refusal matters only while a map change is being waited for; otherwise the same text is just
  // a dialog.
  if (!map.isWaitingMapChange) return;
  Refusal refusal = refusalOf(text);
  if (refusal == Refusal::none) return;
  std::shared_ptr<Auto> task = Code::st().auto_;
  if (task && TileMap::isHang(map.mapID) &&
      (refusal == Refusal::doorClosed || refusal == Refusal::doorFull)) {
    // A closed door sends the task one level back and a full one sends it one level on, both
    // counted from the task's own target map and not from the map the character stands on.
    int next = refusal == Refusal::doorClosed ? TileMap::previousLevelMap(task->mapID)
                                              : TileMap::nextLevelMap(task->mapID);
    // A result below 1 is no map to go to, so the task then keeps its target and its zone.
    if (next >= 1) {
      task->mapID = next;
      task->zoneID = -1;
    }
  }
  if (map.isGoMap)
    map.isGoMap = false;  // the route stops when its waiter wakes; the alert stays
  else
    GameCanvas::endDlg();
  // The signal comes last, so that the woken waiter finds the task's new target and the cleared
  // route flag already in place.
  TileMap::signalMapChange();
}

}  // namespace qel::cases
