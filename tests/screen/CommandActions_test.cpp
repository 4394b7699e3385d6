// The in-game screen's own commands through the dispatcher, one table: for each id the requests
// queued, the popup menu shown, the dialog shown, the item on the details panel and what else
// the command changes, over the bag, box, shops, trade, upgrade, split and stone windows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "screen/SocialTestSupport.h"
#include "ui/ChatTextField.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"

namespace qel {
namespace {

using test::Entries;
using test::Entry;
using test::request;
using test::Sent;
using ItemPtr = std::shared_ptr<Item>;

// The slot and an item's own indexUI are kept apart on purpose: many cases put an item with
// indexUI 7 in slot 2, so a request that carries the slot instead of the item's index fails the
// comparison.
constexpr int kSlot = 2;     // the focused slot of every window
constexpr int kPotion = 16;  // an item type that is neither equipment nor a stone

// Builds a single unlocked-by-default item for a case. The template id follows the type, so type
// 16 gives id 116. The slot argument only sets indexUI; the caller still has to place the item in
// a list.
ItemPtr itemOf(int type, int slot, int typeUI = 3) {
  auto item = std::make_shared<Item>();
  item->template_ = std::make_shared<ItemTemplate>(
      static_cast<int16_t>(100 + type), static_cast<int8_t>(type), 2, "Vật", "", 0, 0, 0, false);
  item->indexUI = slot;
  item->typeUI = typeUI;
  item->quantity = 1;
  return item;
}

// An array of `size` empty slots holding the item at kSlot.
std::vector<ItemPtr> holding(const ItemPtr& item, size_t size = 12) {
  // The other entries are null pointers. The size must be above kSlot, since the next line writes
  // there without a check.
  std::vector<ItemPtr> out(size);
  out[kSlot] = item;
  return out;
}

// The dialog on show: its text and the id of its answer (the centre key, else the left one).
struct Shown {
  std::string text;
  int answer = 0;
  // Compares text and answer together. A default Shown, empty text and answer 0, is what a case
  // expects when no dialog may be open.
  bool operator==(const Shown&) const = default;
};
// Lets a failed EXPECT_EQ print the dialog's text and answer id instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << '"' << s.text << "\" " << s.answer;
}

// Reads the open dialog back into a Shown. The wrapped lines are joined with single spaces, so a
// case can state the whole sentence without knowing where it wraps. With no dialog it returns the
// empty Shown, and a dialog without a centre or left key gives answer 0.
Shown shownDialog() {
  const auto& dialog = GameCanvas::st().currentDialog;
  if (!dialog) return {};
  std::vector<std::string> lines;
  if (auto m = std::dynamic_pointer_cast<MsgDlg>(dialog)) lines = m->info;
  if (auto i = std::dynamic_pointer_cast<InputDlg>(dialog)) lines = i->info;
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : " ") + l;
  const auto& key = dialog->center ? dialog->center : dialog->left;
  return {text, key ? key->idAction : 0};
}

// Holds the reset and the helpers shared by the table's rows. The rows run in one test on the same
// global screen state, so freshScreen has to undo whatever the row before left behind.
class CommandActionsTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    me().clevel = 50;
    me().cgender = 0;
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // Every window closed, no dialog, menu or panel; a bag of 10, the focus on kSlot.
  static void freshScreen() {
    screen().resetButton();
    canvas().currentDialog.reset();
    menu().showMenu = false;
    // Ten null entries replace the old list, so bag slots 0 to 9 are free. The cases rely on this
    // when an item must return to slot 5 or 6, or when slot 2 must start empty.
    me().arrItemBag.assign(10, nullptr);
    me().arrItemBox.assign(10, nullptr);
    me().mobFocus.reset();
    scr().isPaintItemInfo = false;
    scr().isUpgradePreview = false;
    scr().currentCharViewInfo.reset();
    scr().indexSelect = kSlot;
    scr().indexMenu = 0;
    scr().indexTitle = 1;
    screen().infoItem.reset();
    screen().left.reset();
    screen().center.reset();
    // Cleared last, so that nothing queued by an earlier row or during this reset counts as a
    // request of the command under test.
    SendQueue::gI().clear();
  }
  // Writes straight into the field, without key events. The cases call show on the input dialog
  // first.
  static void typed(const std::string& text) { canvas().inputDlg->tfInput->text = text; }
  // The expected bytes come from calling the service itself. A details case therefore checks that
  // the command makes this same request, for this window type and the item's indexUI, and not how
  // the bytes are laid out.
  static std::vector<Sent> details(int typeUI, const ItemPtr& item) {
    return requestsOf([&] { Service::gI().requestItemInfo(typeUI, item->indexUI); });
  }
};

// Builds all the rows first and runs them in one loop at the end. The setup lambdas run only when
// their row is reached, while expected requests made with requestsOf are computed during the
// building.
TEST_F(CommandActionsTest, EachCommandDoesItsOwnWork) {
  // Replaces the item in the focused bag slot and returns a pointer to that same item, so a caller
  // can still lock it or change its fields after it is in the bag.
  const auto bagItem = [](int type = kPotion) {
    return me().arrItemBag[kSlot] = itemOf(type, kSlot);
  };
  struct Case {
    int id;
    // The state before, and the command's argument.
    std::function<std::any()> before;
    // The exact requests, in order; an empty list means the command must send nothing.
    std::vector<Sent> wire;
    Entries menu;
    // Left empty, it means that no dialog may be open after the command.
    Shown dialog;
    // The item the details panel shows after (none: closed).
    std::function<ItemPtr()> panel;
    // An extra check for effects the other fields don't cover; null when there is none.
    std::function<bool()> after;
  };
  const auto none = [] { return std::any(); };
  const auto noPanel = [] { return ItemPtr(); };
  // Written by a row's setup and read by onPanel after the command, so it lives outside the table
  // and is captured by reference. The loop resets it before each row.
  ItemPtr shown;  // the item a details case expects on the panel
  const auto onPanel = [&] { return shown; };
  std::vector<Case> cases;

  // The details of one item of a window, asked for with the window type given.
  const auto detailsCase = [&](int id, int typeUI, std::function<ItemPtr()> place) {
    // A stand-alone item with indexUI 7, used only to compute the expected request before the real
    // one exists. The item that place returns must therefore have indexUI 7 as well, or the bytes
    // differ.
    const ItemPtr probe = itemOf(0, 7, typeUI);
    cases.push_back({id,
                     [&shown, place] {
                       shown = place();
                       return std::any();
                     },
                     details(typeUI, probe),
                     {},
                     {},
                     onPanel,
                     nullptr});
  };
  // A row that expects a popup menu and nothing else: no request, no dialog and no item on the
  // panel.
  const auto menuCase = [&](int id, std::function<std::any()> before, Entries menu) {
    cases.push_back({id, std::move(before), {}, std::move(menu), {}, noPanel, nullptr});
  };
  // The item at the focused slot of a window list.
  const auto windowItem = [](int typeUI) {
    // Returns a setup to be run later, because freshScreen would otherwise come between filling
    // the list and the command.
    return [typeUI] {
      const ItemPtr item = itemOf(0, 7, typeUI);
      *GameScr::itemList(typeUI) = holding(item);
      return item;
    };
  };

  // The shops' "Xem" and "Mua" keys: the item at the slot of each shop, and its Buy menu.
  struct Shop {
    int view, buy, typeUI;
  };
  // The entry ids derive from the buy command: 11005 gives 110051 for one and 110052 for many.
  for (const Shop& s : {Shop{11004, 11005, 25}, Shop{11007, 11008, 24}, Shop{11009, 11010, 23},
                        Shop{11011, 11012, 22}, Shop{11013, 11014, 21}, Shop{11015, 11016, 20},
                        Shop{11017, 11018, 15}, Shop{11019, 11020, 14}}) {
    detailsCase(s.view, s.typeUI, windowItem(s.typeUI));
    menuCase(s.buy, none, {{"Mua", s.buy * 10 + 1, ""}, {"Mua nhiều", s.buy * 10 + 2, ""}});
  }
  for (auto [id, typeUI] : {std::pair{11088, 26},
                            {11089, 27},
                            {11090, 28},
                            {11091, 29},
                            {11093, 2},
                            {11094, 6},
                            {11095, 7},
                            {11096, 8},
                            {11097, 9}})
    detailsCase(id, typeUI, windowItem(typeUI));
  const auto inBag = [] { return me().arrItemBag[kSlot] = itemOf(0, 7); };
  detailsCase(11023, 3, inBag);
  detailsCase(11108, 3, inBag);
  detailsCase(11114, 3, inBag);
  detailsCase(11030, 3, [] {
    scr().arrItemTradeMe = holding(itemOf(0, 7));
    return scr().arrItemTradeMe[kSlot];
  });
  // The equipment tab adds an offset: with indextabTrangbi at 16, focused slot 2 means body index
  // 18, which is why the list gets 32 entries and the item goes to 16 + kSlot.
  detailsCase(11083, 5, [] {
    scr().currentCharViewInfo = Char::gIPtr();
    scr().indextabTrangbi = 16;
    me().arrItemBody.assign(32, nullptr);
    return me().arrItemBody[16 + kSlot] = itemOf(0, 7, 5);
  });
  detailsCase(11101, 3, [] {
    scr().arrItemUpGrade = holding(itemOf(0, 7));
    return scr().arrItemUpGrade[kSlot];
  });
  detailsCase(11110, 30, [] {
    scr().arrItemTradeOrder = holding(itemOf(0, 7));
    return scr().arrItemTradeOrder[kSlot];
  });
  detailsCase(11111, 4, [] { return me().arrItemBox[kSlot] = itemOf(0, 7, 4); });
  {
    const ItemPtr main = itemOf(0, 7);
    // The item is made outside the setup so that the expected request and the window share it. The
    // row also checks that showing the details ends the upgrade preview.
    cases.push_back({11099,
                     [&shown, main] {
                       scr().isUpgradePreview = true;
                       scr().itemUpGrade = shown = main;
                       return std::any();
                     },
                     details(3, main),
                     {},
                     {},
                     onPanel,
                     [] { return !scr().isUpgradePreview; }});
    const ItemPtr carried = itemOf(0, 7);
    // The item is in no list here and reaches the command only as its argument.
    cases.push_back({11104,
                     [&shown, carried] { return std::any(shown = carried); },
                     details(3, carried),
                     {},
                     {},
                     onPanel,
                     nullptr});
  }

  // The menus of the bag, sale, skill, equipment, shops and work windows.
  const std::string item = "?";  // the entry carries an item
  // The comma expression places the item but returns an empty argument, so the command has to find
  // the item through the focused slot.
  menuCase(11022, [&] { return bagItem(), std::any(); },
           {{"Sử dụng", 11026, ""},
            {"Tự Dùng", 110262, ""},
            {"Bỏ ra đất", 11024, ""},
            {"Bán", 11073, ""},
            {"Sắp xếp", 110221, ""}});
  menuCase(11072, [&] { return bagItem(), std::any(); },
           {{"Bán", 110721, item}, {"Bán nhiều", 110722, item}, {"Bán hết", 110723, item}});
  menuCase(11081, none, {{"Gán phím tắt", 110811, ""}, {"Gán vào 5 ô đánh", 110812, ""}});
  menuCase(11082, none, {{"Cất vào hành trang", 110821, ""}});
  // The open shop's goods only: not on the bag tab, not on an empty slot.
  const auto weaponShop = [](int tab, bool filled) {
    // The bag slot is filled in every variant. An empty menu on tab 1 or on an empty shop slot
    // thus shows that the command doesn't fall back to the bag's item.
    return [tab, filled] {
      scr().isPaintWeapon = true;
      scr().indexMenu = tab;
      *GameScr::itemList(2) = holding(filled ? itemOf(0, kSlot, 2) : nullptr);
      me().arrItemBag[kSlot] = itemOf(0, kSlot);
      return std::any();
    };
  };
  menuCase(11085, weaponShop(0, true), {{"Mua", 110851, item}, {"Mua nhiều", 110852, item}});
  menuCase(11085, weaponShop(1, true), {});
  menuCase(11085, weaponShop(0, false), {});
  menuCase(11092, [] { return std::any(itemOf(0, kSlot, 26)); },
           {{"Mua", 110921, item}, {"Mua nhiều", 110922, item}});
  // One state serves four commands. They differ in the entry that takes something out, 11034 or
  // 111001, and in the one that starts the work, 110981 or 110982.
  const auto materials = [] {
    scr().itemUpGrade = itemOf(0, 5);
    scr().arrItemUpGrade = holding(itemOf(kPotion, 6), 18);
    return std::any();
  };
  menuCase(11098, materials, {{"Bỏ ra", 11034, ""}, {"Bắt đầu", 110981, ""}});
  menuCase(11117, materials, {{"Bỏ ra", 11034, ""}, {"Bắt đầu", 110982, ""}});
  menuCase(11100, materials, {{"Bỏ ra", 111001, ""}, {"Bắt đầu", 110981, ""}});
  menuCase(11118, materials, {{"Bỏ ra", 111001, ""}, {"Bắt đầu", 110982, ""}});
  menuCase(11103,
           [] {
             scr().isPaintTinhLuyen = true;
             scr().itemSplit = itemOf(0, 5);
             return std::any();
           },
           {{"Bỏ ra", 11035, ""}, {"Bắt đầu", 111031, ""}});
  menuCase(11107,
           [] {
             scr().arrItemUpPeal = holding(itemOf(kPotion, 6), 24);
             return std::any();
           },
           {{"Bỏ ra", 111071, ""}, {"Bắt đầu", 11062, ""}});
  menuCase(11115, none, {{"Sắp xếp", 11048, ""}, {"Rút xu", 11049, ""}});
  menuCase(11116, none, {{"Sắp xếp", 110221, ""}, {"Cất xu", 11050, ""}});

  // The requests, and the dialogs that ask or refuse.
  const auto wireCase = [&](int id, std::function<std::any()> before, std::vector<Sent> wire,
                            Shown dialog = {}, std::function<bool()> after = nullptr) {
    cases.push_back(
        {id, std::move(before), std::move(wire), {}, std::move(dialog), noPanel, std::move(after)});
  };
  const auto withBagItem = [&] { return std::any(bagItem()); };
  // Copies the text and the extra step, since the setup runs long after this call. The item must
  // be in the bag before the extra step, because some steps set that item's quantity.
  const auto typing = [&](const std::string& text, std::function<void()> more = nullptr) {
    return [&bagItem, text, more] {
      canvas().inputDlg->show("?", nullptr, 1);
      typed(text);
      const ItemPtr item = bagItem();
      if (more) more();
      return std::any(item);
    };
  };
  const auto closed = [] { return canvas().currentDialog == nullptr; };
  // A question closes; a sale's or split's own wait follows it, with its key that closes it.
  const Shown waiting{"Xin chờ", 8882};
  wireCase(11024, withBagItem, {request(-12, {kSlot})});
  // For a locked item the request is still expected, together with the personal notice.
  wireCase(
      11024,
      [&] {
        bagItem()->isLock = true;
        return std::any();
      },
      {request(-12, {kSlot})}, {},
      [] { return test::HandlerTest::lastPersonalNotice() == "Vật phẩm đã bị khóa"; });
  wireCase(11026, withBagItem, {request(11, {kSlot})});
  // An item of type 0 asks first and sends nothing, while the potion above is used at once. The
  // answer id 11051 is the next row's command, which sends the request.
  wireCase(11026, [&] { return bagItem(0), std::any(); }, {},
           {"Sau khi sử dụng vật phẩm sẽ bị khóa. Bạn có muốn sử dụng không?", 11051});
  wireCase(11051, typing(""), {request(11, {kSlot})}, {}, closed);
  // Locking the trade moves typeTrade from 0 to 1 and turns the left key into the accept key; the
  // row after it expects 2. The expected request uses a separate but equal item, so only its
  // contents matter.
  wireCase(
      11032,
      [] {
        scr().coinTrade = 300;
        scr().arrItemTradeMe = holding(itemOf(0, 4));
        scr().typeTrade = 0;
        return std::any();
      },
      requestsOf([] { Service::gI().tradeItemLock(300, holding(itemOf(0, 4))); }), {},
      [] { return scr().typeTrade == 1 && screen().left == screen().cmdTradeAccept; });
  wireCase(11033, none, requestsOf([] { Service::gI().tradeAccept(); }), {},
           [] { return scr().typeTrade == 2; });
  wireCase(11042, typing("40", [] { me().xuInBox = 100; }),
           requestsOf([] { Service::gI().boxCoinOut(40); }), {}, closed);
  wireCase(11043, typing("40", [] { me().xu = 100; }),
           requestsOf([] { Service::gI().boxCoinIn(40); }), {}, closed);
  wireCase(11055, typing("3"), requestsOf([] { Service::gI().buyItem(3, kSlot, 3); }), {}, closed);
  // Five of a stack of seven are sold: the payload is the slot, then the count as four bytes with
  // the highest first, so 5 becomes 0, 0, 0, 5. The sale by 11061 below carries the slot alone.
  wireCase(11058, typing("5", [] { me().arrItemBag[kSlot]->quantity = 7; }),
           {request(14, {kSlot, 0, 0, 0, 5})}, waiting);
  // A typed quantity that is no number, or more than the stack holds, sells nothing.
  for (const char* text : {"ab", "8"})
    wireCase(11058, typing(text, [] { me().arrItemBag[kSlot]->quantity = 7; }), {}, {}, closed);
  wireCase(11061, typing(""), {request(14, {kSlot})}, waiting);
  wireCase(11087, typing(""), {request(22, {kSlot})}, waiting);
  wireCase(11112, none, {request(-30, {0x96})});
  wireCase(11113, withBagItem, {request(17, {kSlot})});
  {
    const ItemPtr main = itemOf(0, 5);
    const std::vector<ItemPtr> stones = holding(itemOf(kPotion, 6), 18);
    // The expected request is built from the same main item and the same 18-slot list that the
    // setup puts on the screen, including the empty slots around the one stone.
    wireCase(
        11063,
        [main, stones] {
          scr().itemUpGrade = main;
          scr().arrItemUpGrade = stones;
          return std::any();
        },
        requestsOf([&] { Service::gI().upgradeItem(main, stones, false); }), waiting);
  }
  // One stone in 24 slots is below the minimum of two, so the command answers with a message and
  // sends nothing.
  wireCase(11062,
           [] {
             scr().arrItemUpPeal = holding(itemOf(kPotion, 6), 24);
             return std::any();
           },
           {}, {"Phải có từ 2 viên đá trở lên mới có thể luyện được", 1});
  // Only the question is checked here. Its answer id, 11061, has its own row above, which sends
  // the sale.
  wireCase(
      11073, withBagItem, {},
      {"Sau khi bán vật phẩm sẽ không thể phục hồi. Bạn có muốn bán vật phẩm này không?", 11061});
  // The potion type fits none of the three work windows, so this row and the next two each expect
  // a refusal and no request.
  wireCase(11102, withBagItem, {}, {"Chỉ được chọn Đá, Trang bị, và Bảo hiểm để nâng cấp", 2});
  wireCase(11106, withBagItem, {}, {"Chỉ được chọn trang bị đã nâng cấp mới có thể tách được", 2});
  wireCase(11109, withBagItem, {}, {"Chỉ được chọn Đá để luyện cấp", 2});
  // An item with upgrade 4 and an empty result list leads to the question; its answer 11087 is the
  // command that sends request 22 above.
  wireCase(11105,
           [] {
             scr().isPaintSplit = true;
             scr().itemSplit = itemOf(0, 5);
             scr().itemSplit->upgrade = 4;
             scr().arrItemSplit = std::vector<ItemPtr>(24);
             return std::any();
           },
           {}, {"Bạn có thật sự muốn tách không?", 11087});
  // What the command changes on the screen.
  const auto stateCase = [&](int id, std::function<std::any()> before, std::function<bool()> after,
                             Entries menu = {}) {
    // Requests and dialog stay empty, so a state row also fails if its command sends or asks
    // something.
    cases.push_back({id, std::move(before), {}, std::move(menu), {}, noPanel, std::move(after)});
  };
  stateCase(
      11001, [] { return me().mobFocus = std::make_shared<Mob>(), std::any(); },
      [] { return !me().mobFocus && !Char::st().isManualFocus; });
  // The check opens window 4 itself, to show that the title and action of the earlier box don't
  // carry over to the next one. It can do so because the requests and dialog were compared before
  // it runs.
  stateCase(
      11021,
      [] {
        scr().svTitle = "Rương của người bán";
        scr().svAction = "Lấy";
        scr().isPaintBox = true;
        return std::any();
      },
      [] {
        screen().doOpenUI(4);
        return scr().svTitle.empty() && scr().svAction.empty() && scr().isPaintBox;
      });
  // Only the preview goes; the right key is then the one that closes everything.
  stateCase(
      11025,
      [] {
        scr().isPaintBox = true;
        scr().isUpgradePreview = true;
        return std::any();
      },
      [] { return !scr().isUpgradePreview && screen().right == screen().cmdCloseAll; });
  // Shared by 11040 and 11041, which both end the preview but differ in the shop: the first keeps
  // it open and shows the Buy menu, the second closes it.
  const auto inWeaponShop = [] {
    scr().isPaintWeapon = true;
    *GameScr::itemList(2) = holding(itemOf(0, kSlot, 2));
    scr().isPaintItemInfo = true;
    scr().isUpgradePreview = true;
    return std::any();
  };
  // The large-screen left key of the shop: its Buy menu.
  stateCase(11040, inWeaponShop, [] { return !scr().isUpgradePreview && scr().isPaintWeapon; },
            {{"Mua", 110921, item}, {"Mua nhiều", 110922, item}});
  stateCase(11041, inWeaponShop, [] { return !scr().isUpgradePreview && !scr().isPaintWeapon; });
  // The item leaves bag slot 2 for trade slot 0, the first free one, and not for the slot of the
  // same number.
  stateCase(
      11029,
      [&] {
        scr().arrItemTradeMe.assign(12, nullptr);
        return std::any(bagItem());
      },
      [] { return !me().arrItemBag[kSlot] && scr().arrItemTradeMe[0]; });
  // The working items go back to their own bag slots.
  const auto backHome = [](ItemPtr GameScrState::*single) {
    // The pointer to member lets one setup fill either the upgrade or the split slot. The item's
    // indexUI of 6 names the bag slot it must return to.
    return [single] {
      scr().*single = itemOf(0, 6);
      return std::any();
    };
  };
  const auto atHome = [] { return me().arrItemBag[6] != nullptr; };
  stateCase(11034, backHome(&GameScrState::itemUpGrade),
            [&] { return atHome() && !scr().itemUpGrade; });
  stateCase(11035, backHome(&GameScrState::itemSplit),
            [&] { return atHome() && !scr().itemSplit; });
  // The trade is not locked, typeTrade being 0, so the item in trade slot 2 can go back to bag
  // slot 6.
  stateCase(
      11037,
      [] {
        scr().typeTrade = 0;
        scr().arrItemTradeMe = holding(itemOf(0, 6));
        return std::any();
      },
      [&] { return atHome() && !scr().arrItemTradeMe[kSlot]; });
  stateCase(
      11066,
      [&] {
        scr().isPaintAlert = scr().isPaintMessage = scr().isChatTabMenu = true;
        screen().textsTitle = "Thư";
        screen().texts = {"dòng"};
        ChatTextField::gI().to = "Bạn";
        return std::any();
      },
      [] {
        return !scr().isPaintAlert && !scr().isPaintMessage && !scr().isChatTabMenu &&
               screen().textsTitle.empty() && screen().texts.empty() &&
               ChatTextField::gI().to.empty();
      });
  wireCase(11036, none, {}, {"Nhập Xu", 110361});
  // The answer 11042 is the row above that takes coins out of the box, and the next row's 11043 is
  // the one that puts them in.
  wireCase(11049, none, {}, {"Nhập Xu", 11042});
  wireCase(11050, none, {}, {"Nhập Xu", 11043});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The reset has to come before the setup, which it would otherwise wipe out.
    freshScreen();
    shown.reset();
    const std::any arg = c.before();
    // The command runs inside menuOf, so this line must come before all the comparisons.
    const Entries menuShown = menuOf(c.id, arg);
    EXPECT_EQ(sent(), c.wire);
    EXPECT_EQ(menuShown, c.menu);
    EXPECT_EQ(shownDialog(), c.dialog);
    // The item counts only while the panel is painted; otherwise null is compared, which is what
    // noPanel returns. The pointers are compared, so an equal copy of the item would fail.
    EXPECT_EQ(scr().isPaintItemInfo ? screen().infoItem : nullptr, c.panel());
    // Run last, since a check may itself change the screen, as the one for 11021 does.
    if (c.after) {
      EXPECT_TRUE(c.after());
    }
  }
}

}  // namespace
}  // namespace qel
