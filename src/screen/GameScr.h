#pragma once
// The in-game screen: the class-level state of the screen (GameScrState, one per slot, made on
// the slot's first use: lists made once and emptied, never replaced), the screen object with
// its window commands (GameScr::gI, one per slot until the reset to login), the lookups over
// the map's lists and their clearing on a map change, the switch to the screen and its
// per-frame update, the camera, the quest queries, the drawing tables read from records, the
// level and skill order, the skill shortcuts and the heads-up display's pictures and layout.
//
// The reader thread (handlers), the window thread (update, paint, keys) and the auto-play
// threads all use it holding the slot lock.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/mScreen.h"
#include "platform/MyVector.h"
#include "platform/Text.h"
#include "screen/GameScrData.h"
#include "screen/Windows.h"  // the windows' flags, openers, keys, painters and command bars
#include "ui/IChatable.h"
#include "ui/Scroll.h"

namespace qel {

class Char;
class CharCountDown;
class EffectCharPaint;
struct UpgradePage;
class GameScr;
class Image;
class Item;
class ItemMap;
class ItemOptionTemplate;
class ItemStands;
class Npc;
class Mob;
class MobTemplate;
class MobSoul;
class BuNhin;
class ItemTree;
class NClass;
class Part;
class SkillPaint;
class Slot;
class Skill;
class Party;
class Member;
class Friend;
class Clan_ThanThu;
class Skill;
class DunItem;
class ListRow;
class Message;
class Arrowpaint;
class AnimationPetAttack;
class mFont;
class mGraphics;
class InfoDlg;
class Scroll;
class TField;
class ChatTab;
class SkillTableSwap;
class SkillTemplate;

// The argument of a skill shortcut menu item: the own skill (none: not learned) and the cell it
// goes to, as decimal text.
struct SkillShortcut {
  std::shared_ptr<Skill> skill;
  std::string slot;
};

// The argument of the stall purchase question's "Có": the stall shown, its item id and price.
struct StandOffer {
  std::shared_ptr<ItemStands> entry;
  int itemId = 0;
  int price = 0;
};

// A floating lantern: it rises by dy from yStart and is removed once it has finished.
struct Lanterns {
  int x = 0, y = 0, dy = 3, yStart = 0;
  bool isEnd = false;
};

// A request for an item's details: command 42 (first: the window type) or 94 (first: the other
// player's id) with the slot, or 104 (first: the stall entry's id). `window` tells the request
// for the window that shows the item from the one for its own container, so that the work
// windows' two requests for one item both go.
struct DetailsRequest {
  int command = 42, first = 0, index = 0;
  bool window = false;
  bool operator==(const DetailsRequest&) const = default;
};

// The game-data versions and tables are in GameScrData.
// The end of a trade as the server reported it.
enum class TradeOutcome { none, cancelled, completed };
// The two sorted lists of Friend rows: vFriend and vEnemies.
enum class FriendList { friends, enemies };

// The class-level state of the in-game screen, one per slot (GameScr::st()).
struct GameScrState : GameScrData {
  // Makes the touch pad and the two list scrolls and loads the shared pictures.
  GameScrState();
  // Drops the links between the map's characters and monsters (GameScr_lists.cpp).
  ~GameScrState();
  // Loads the shared pictures of the in-game screen class (GameScr_pictures.cpp).
  void loadPictures();

  std::shared_ptr<GameScr> instance;
  int indexSelect = 0;        // focused slot of the open window
  int indexRow = -1;          // selected row of the open window, -1 none
  bool isPaintTrade = false;  // the trade window is open
  bool isPaintAlert = false;  // the alert window is open
  int8_t typeVXMM = 0;        // kind of the open lucky draw, sent with its stake
  int8_t typeActive = 0;      // account protection: 0 open, 1 protected, 2 protected and unlocked

  // Camera left and top (world game pixels), its target and the game view's size.
  int cmx = 0, cmy = 0;
  int cmtoX = 0, cmtoY = 0;
  int gW = 0, gH = 0, gH2 = 0;
  int gW2 = 0, gH23 = 0, gW6 = 0;  // half width, two thirds of the height, look-ahead
  // Whether (x, y) lies in the camera's view: cmx <= x <= cmx + gW and cmy <= y <= cmy + gH + 30
  // (a character's feet, a dummy). Inline for the walks that test every object of the map.
  bool inCameraView(int x, int y) const {
    return cmx <= x && x <= cmx + gW && cmy <= y && y <= cmy + gH + 30;
  }
  // The screen shake: on while shaking is not 0, count frames shaken.
  int shaking = 0, count = 0;
  // When 1 the own character jumps at walls instead of stopping.
  int jumpOver = 0;
  // The delayed action: fired once by the slot update when now is later than its time.
  bool isDelayedAction = false;
  int64_t timeDelayedAction = 0;
  int idDelayedAction = 0;

  // Working items of the trade, upgrade, split and stone-training windows (empty: none).
  std::vector<std::shared_ptr<Item>> arrItemTradeMe, arrItemTradeOrder, arrItemUpGrade,
      arrItemSplit, arrItemUpPeal;
  std::vector<std::shared_ptr<Item>> arrItemStore;  // the shop list last sent (empty: none)
  std::shared_ptr<Item> itemUpGrade, itemSplit;
  // The success effect of the upgrade windows and its frame.
  std::shared_ptr<EffectCharPaint> effUpok;
  int indexEff = 0;

  // The HP and MP potions in the bag (countPotions).
  int hpPotion = 0, mpPotion = 0;
  // Flips left in the card-flip game.
  int numSprinLeft = 0;
  // The item details panel is open.
  bool isPaintItemInfo = false;
  // Item windows: the stores, the shops by item kind, the upgrade, box, trade, market and
  // auto-play windows (isPaintTrade above is one of them). Each window's opener, keys, painter
  // and command bar: screen/Windows.h.
  bool isPaintStore = false;        // the store window (UI types 14, 15, 32, 34 and 52) is open
  bool isPaintEliteShop = false;    // the treasure shop window (UI type 35) is open
  bool isPaintWeapon = false;       // the weapon shop window (UI type 2) is open
  bool isPaintNonNam = false;       // the men's hat shop window (UI type 20) is open
  bool isPaintNonNu = false;        // the women's hat shop window (UI type 21) is open
  bool isPaintAoNam = false;        // the men's clothes shop window (UI type 22) is open
  bool isPaintAoNu = false;         // the women's clothes shop window (UI type 23) is open
  bool isPaintGangTayNam = false;   // the men's gloves shop window (UI type 24) is open
  bool isPaintGangTayNu = false;    // the women's gloves shop window (UI type 25) is open
  bool isPaintQuanNam = false;      // the men's trousers shop window (UI type 26) is open
  bool isPaintQuanNu = false;       // the women's trousers shop window (UI type 27) is open
  bool isPaintGiayNam = false;      // the men's shoes shop window (UI type 28) is open
  bool isPaintGiayNu = false;       // the women's shoes shop window (UI type 29) is open
  bool isPaintLien = false;         // the necklace shop window (UI type 16) is open
  bool isPaintNhan = false;         // the ring shop window (UI type 17) is open
  bool isPaintNgocBoi = false;      // the jade pendant shop window (UI type 18) is open
  bool isPaintPhu = false;          // the charm shop window (UI type 19) is open
  bool isPaintStack = false;        // the medicine shop window (UI type 6) is open
  bool isPaintStackLock = false;    // the bound medicine shop window (UI type 7) is open
  bool isPaintGrocery = false;      // the food shop window (UI type 8) is open
  bool isPaintGroceryLock = false;  // the bound food shop window (UI type 9) is open
  bool isPaintUpGrade = false;      // the upgrade window (UI types 10 and 31) is open
  bool isPaintDotPha = false;       // the breakthrough window (UI type 90) is open
  bool isPaintConvert = false;      // the conversion window (UI type 33) is open
  bool isPaintUpPearl = false;      // the stone training window (UI types 11 and 12) is open
  bool isPaintLuyenThach = false;   // the essence upgrade window (UI type 43) is open
  bool isPaintSplit = false;        // the stone split window (UI type 13) is open
  bool isPaintTinhLuyen = false;    // the refine window (UI type 44) is open
  bool isPaintDichChuyen = false;   // the transfer window (UI type 45) is open
  bool isPaintLuyenNgoc = false;    // the gem levelling window (UI type 46) is open
  bool isPaintKhamNgoc = false;     // the item-making window (UI type 53) is open
  bool isPaintSocket = false;       // the socketing window (UI type 47) is open
  bool isPaintGemRoast = false;     // the gem roasting window (UI type 49) is open
  bool isPaintGemExtract = false;   // the gem extraction window (UI type 50) is open
  bool isPaintDelivery = false;     // the quest delivery window (UI type 48) is open
  bool isPaintBox = false;          // the box window (UI type 4) is open
  bool isPaintAuctionBuy = false;   // the stall list window (UI type 37) is open
  bool isPaintAuctionSale = false;  // the consignment sale window (UI type 36) is open
  bool isPaintLatHinh = false;      // the card-flip window (UI type 38) is open
  bool isPaintAuto = false;         // the auto-play settings panel (UI type 40) is open
  bool isPaintPickItem = false;     // the auto-play pick list window is open
  bool isPaintDelItem = false;      // the auto-play discard list window is open
  bool isPaintThrowItem = false;    // the auto-play throw list window is open

  // Shared pictures: the soft-key button, the focused one, and the text-field strip (six 29 x 27
  // tiles: normal left end, middle, right end, then the same focused).
  std::shared_ptr<Image> imgLbtn, imgLbtnFocus, imgTf;

  // The popup menu shows the chat-tab list (its names on the wait list blink).
  bool isChatTabMenu = false;
  // The chat message window is open (the info box is not drawn meanwhile).
  bool isPaintMessage = false;
  // The automatic fight counter (the game's `auto`): 10 at the fire key's double press, then
  // down to 1, where it stays; a pressed direction sets it to 0. At 1 a jump of the own character
  // is pushed forward 5 pixels per frame.
  int auto_ = 0;
  int dailyQuestMenuOffset = 1;  // entries the server put ahead of NPC 25's own menu rows
  bool isFirstPkSide = true;  // PK side: travel from a hub reaches map 98 when set, 104 when clear
  MyVector<std::shared_ptr<Party>> vParty, vPtMap;
  MyVector<std::shared_ptr<Member>> vClan;
  MyVector<std::shared_ptr<Friend>> vFriend, vFriendWait, vEnemies;
  // The map's other characters, non-player characters and ground items; the countdowns; the
  // market rows.
  MyVector<std::shared_ptr<Char>> vCharInMap;
  MyVector<std::shared_ptr<Npc>> vNpc;
  MyVector<std::shared_ptr<ItemMap>> vItemMap;
  MyVector<std::shared_ptr<CharCountDown>> vCountDown;
  std::vector<std::shared_ptr<ItemStands>> arrItemStands;
  // Decorations painted behind, between and in front of the characters.
  MyVector<std::shared_ptr<ItemTree>> vItemTreeBehind, vItemTreeBetwen, vItemTreeFront;
  // The character the personal information panel shows, and whether it is open.
  std::shared_ptr<Char> currentCharViewInfo;
  bool isPaintInfoMe = false;
  bool isPaintVXMM = false;  // the lucky-draw window is open
  // The visible tile window: first and end column (end exclusive), first and end row.
  int gssx = 0, gssy = 0, gssxe = 0, gssye = 0;

  // Height of the command bar: 36, 39 in touch mode, 8 with touch controls (loadCamera).
  int cmdBarHeight = 36;
  // The special mode set by the server: the camera follows at half speed, the automatic choice
  // leaves ground items and calls the quick attack; cleared with auto_.
  bool isFullView = false;

  // The steps of the fast attack begun (stepFastAttack; a probe).
  int quickAttacks = 0;
  // The fast attack's monster index last attacked (skipped by the next steps; -1 none, again at
  // every map entry) and the time of that attack (slot clock, ms).
  int lastFastMobIndex = -1;
  std::optional<int64_t> lastFastAttackTime;

  // The body-part sets by part id (an entry may be empty), read from the record "xq_part".
  std::vector<std::shared_ptr<Part>> parts;

  // World lists of the current map.
  MyVector<std::shared_ptr<Mob>> vMob;
  // The monster templates of every map entered, each once, in the order first seen.
  MyVector<std::shared_ptr<MobTemplate>> mobTemplateList;
  MyVector<std::shared_ptr<MobSoul>> vMobSoul;  // monster souls
  MyVector<std::shared_ptr<BuNhin>> vBuNhin;    // training dummies
  MyVector<std::shared_ptr<ListRow>> vList;     // rows of the list windows
  // Pet attack animations not painted on top of their master.
  MyVector<std::shared_ptr<AnimationPetAttack>> animationPetAttacks;

  // Dart head (three 31 x 23 frames), dart trails, the smoke trail, character trails.
  std::shared_ptr<Image> imgEffMob, imgEffMob1, imgEffMob2, imgEffMob3, imgsmokeFollow, imgMatcho,
      imgFiremoto;
  // The mini-map frame.
  std::shared_ptr<Image> imgMapBorder;
  // The egg picture: a column of 32 x 32 frames.
  std::shared_ptr<Image> imgEggMonters;
  // The shared popup rectangle of the windows (game pixels), set by setPopupSize.
  int popupX = 0, popupY = 0, popupW = 140, popupH = 160;

  // --- The rest of the class-level state of the in-game screen ---

  // Floating lanterns of the map (not cleared on a map change).
  MyVector<std::shared_ptr<Lanterns>> vLanterns;
  // A list kept by the auto-play layer (its mob-list hook and menu actions).
  MyVector<std::any> autoPlayList;

  // Item arrays of the shop windows by UI type (empty: not sent yet).
  std::vector<std::shared_ptr<Item>> arrItemNonNam, arrItemNonNu, arrItemAoNam, arrItemAoNu,
      arrItemGangTayNam, arrItemGangTayNu, arrItemQuanNam, arrItemQuanNu, arrItemGiayNam,
      arrItemGiayNu, arrItemLien, arrItemNhan, arrItemNgocBoi, arrItemPhu, arrItemWeapon,
      arrItemStack, arrItemStackLock, arrItemGrocery, arrItemGroceryLock, arrItemBook,
      arrItemFashion, arrItemClanShop, arrItemElites, arrItemConvert;
  // The item placed in the consignment-sale window.
  std::shared_ptr<Item> itemSell;

  // The zone list: per zone its population and parties.
  std::vector<int8_t> zones, zoneParties;

  // Window-open flags of the other windows.
  bool isPaintZone = false;        // zone list
  bool isPaintClan = false;        // clan window
  bool isPaintFriend = false;      // friends list
  bool isPaintRankedList = false;  // challenge ranking
  bool isPaintTask = false;        // task window
  bool isPaintParty = false;       // party window
  bool isPaintFindParty = false;   // find-party window
  bool isPaintDunList = false;     // versus list
  bool isPaintCharInMap = false;   // players in the zone
  bool isPaintEnemies = false;     // enemies list
  bool isGoldUpgrade = false;      // upgrade window, second mode
  bool isCoinUpPearl = false;      // pearl upgrade, first mode
  // Clan window options (invitations shown, stored per character in the record "<name>vci");
  // the reputation-task line of the heads-up display.
  bool isViewClanInvite = true, isViewClanMemOnline = false, isViewClanWeekFirst = false;
  bool isPaintTaskDanhVong = true;
  bool isSkillBarCursor = false;  // the skill-bar cursor is active
  // Working flags of the item windows and their keys.
  bool isUpgradePreview = false, isStarBlink = false, needsClanMembers = false;

  // Window geometry and focus.
  int xstart = 0, ystart = 0;
  int indexSize = 28;  // side of a grid cell; 20 on small screens
  int columns = 6, rows = 0;
  int indexTitle = 0;   // focus level: 0 the title or tab row, 1 the grid or list, ...
  int indexRowMax = 0;  // rows of the open list window
  int indexCard = -1;   // chosen card of the card-flip window, -1 none
  int indexMenu = 0;    // tab of the open window
  int indextabTrangbi = 0;
  int inforW = 0;     // width of the item details panel
  int biJuuPage = 0;  // tab of the pet panel

  // Camera: tiles across and down the view with a margin, the sub-pixel remainders of the
  // follow, the largest camera x and y of the map.
  int viewTilesW = 0, viewTilesH = 0, cmRemX = 0, cmRemY = 0, cmxMax = 0, cmyMax = 0;

  // Heads-up display and touch layout.
  int hpBarX = 0, hpBarY = 0, hpBarW = 0, mpBarW = 0, expBarW = 0, hpBarH = 0;
  int cmdBarY = 0;
  int cmdBarRightX = 0;   // x of the command bar's right picture
  int cmdBarLeftW = 0;    // width of the command bar's left picture; the middle stripes start there
  int cmdBarMiddleW = 0;  // width of the command bar's middle stripes
  // Touch controls: the left arrow button's top-left corner.
  int yHP = 0, leftBtnX = 0, leftBtnY = 0, xC = 0, yC = 0;
  int rightBtnX = 0;  // touch controls: the right arrow button's top-left corner
  int rightBtnY = 0;
  int fireBtnX = 0;  // touch controls: the fire button (key 5)
  int fireBtnY = 0;
  int upBtnX = 0;  // touch controls: the jump (up) button
  int upBtnY = 0;
  int hpBtnX = 0;  // touch controls: the HP potion button (key 10)
  int hpBtnY = 0;
  int mpBtnX = 0;  // touch controls: the MP potion button (key 11)
  int mpBtnY = 0;
  int focusBtnX = 0;  // touch controls: the focus button (key 13)
  int focusBtnY = 0;
  int skillBarX = 0;                         // left of the on-screen skill slots
  int skillBarY = 0;                         // top of the on-screen skill slots
  std::vector<int> skillSlotDx, skillSlotY;  // x offset and y of each on-screen skill slot
  int countDownTop = 0;                      // count-down layout: canvas height / 5, at most 100

  // Pictures of the scene, the heads-up display and the touch controls.
  std::shared_ptr<Image> imgTopBar, imgTransparent, imgArrow, imgArrow2, imgChat, imgMenu, imgFocus,
      imgButton, imgButton2, imgHpp, imgMpp, imgRight, imgRight2, imgSkill, imgSelect, imgAnalog1,
      imgAnalog2;
  // The two command-bar pictures and the three water-splash frames (empty: not loaded yet).
  std::vector<std::shared_ptr<Image>> imgCmdBar, imgSplash;

  // Water splashes: two slots (state -1 free), made by the in-game loader.
  std::vector<int> splashX, splashY, splashState, splashF, splashDir;
  // Flying texts: five slots of text, position, step per frame and age (-1 free); the style.
  static constexpr int kFlySlots = 5;
  std::array<std::string, kFlySlots> flyText{};
  std::array<int, kFlySlots> flyTextX{}, flyTextY{}, flyTextDx{}, flyTextDy{};
  std::array<int, kFlySlots> flyTextAge{-1, -1, -1, -1, -1};
  // Per slot: 0 damage, 4 another character's miss, 7 the own character's miss.
  std::array<int, 8> flyTextStyle{};

  // The analog pad of the touch controls.
  std::shared_ptr<InfoDlg> pad;
  std::string Name_store = "Shop Online";  // title of the online shop window
  // The server's title and action text of the window it opened last (command 30); empty: the
  // window's own. The title bar paints svTitle; the box window takes svAction for its key.
  std::string svTitle, svAction;
  // The auto-play centre point and search range.
  int pointCenterX = 0, pointCenterY = 0, rangeSearch = 0;
  bool isAllmap = false;            // the fast mob attack covers the whole map
  bool isInfoActivityPage = false;  // Info tab page: false statistics, true activity (110854)
  // Working values of the auto-play layer's fast mob attack.
  int fastAttackWorkX = 0, fastAttackWorkY = 0, fastAttackWorkRange = 0;
  // The item details panel's x, y and height (inforW its width), game pixels.
  int inforX = 0, inforY = 0, inforH = 0;
  // The windows' two list scrolls.
  std::shared_ptr<Scroll> scrInfo, scrMain;
  // Frames of hold after the own chat line is sent: 5 at the send, run down to -1 by the update;
  // the screen's menu opens only while it is below 1.
  int8_t timeChatHold = 0;

  // --- Trade and the server's item windows ---
  // Whether a list of that UI type (the index) has arrived: the window opener asks for a list
  // only while none has, an empty one included.
  std::array<bool, 64> itemListHeld{};
  // The trade: own side and partner's side (0 open, 1 locked, 2 accepted), both coin offers,
  // and the second of the wall clock at which the wait before accepting ends.
  int typeTrade = 0, typeTradeOrder = 0, coinTrade = 0, coinTradeOrder = 0, timeTrade = 0;
  // How the last trade ended (57 cancelled, 58 completed) and how many have ended: a task that
  // saw the window close tells a completed trade from a cancelled one by a new count.
  TradeOutcome tradeOutcome = TradeOutcome::none;
  int tradesEnded = 0;
  // The partner's lock came in the trade under way: a partner seen accepted had locked first.
  bool partnerLocked = false;
  // The stall list's sort keys: 0 off, 1 or 2 the direction; at most one is on.
  int priceSortMode = 0, nameSortMode = 0, levelSortMode = 0;

  // The card flip: the item template ids behind the nine cards (empty: none), the amount text
  // of each card, the texts the amounts are drawn from, and when the last flip came.
  std::vector<int16_t> arrItemSprin;
  std::vector<std::string> textSprin;
  std::vector<std::string> textSprinPool{"10000",  "20000",  "30000",   "50000",  "100000",
                                         "200000", "500000", "1000000", "5000000"};
  int64_t timeSprin = 0;
  // The value won on the flipped card: the last yen change (-8), 0 from each card choice on.
  // From 1 on, showCardValue writes it into the flipped card's text.
  int cardValue = 0;
  // When the wait after a card choice closes itself, unless the answer closed it first.
  std::optional<int64_t> cardWaitUntil;

  // The clan beasts of the clan window.
  MyVector<std::shared_ptr<Clan_ThanThu>> vClanThanThu;

  // --- Scene paint and HUD ---

  // The window painters that drew in the last frame's window block, in call order (the shop
  // grids and the bag tab with their first title).
  std::vector<std::string> windowsPainted;
  // The scene and the display under the first window's opaque panel, and the window's panel
  // under the details panel's frame, are not drawn (off: drawn and painted over; the same
  // pixels).
  bool occludeUnderWindows = true;
  // A stand list has arrived for the auction window's open category (it may be empty).
  bool arrItemStandsHeld = false;
  // The item details asked for while missing: the item, the request, and when it last went
  // out (slot clock, ms).
  struct DetailsAsked {
    std::weak_ptr<Item> item;
    DetailsRequest request;
    int64_t at = 0;
  };
  std::vector<DetailsAsked> detailsAsked;

  // --- World input ---
  // When the quick HP and MP potion keys last sent a use request (none: never).
  std::optional<int64_t> lastHpPotionTime, lastMpPotionTime;
  // When the revive operation last sent its request (none: never), for the life of the slot.
  std::optional<int64_t> lastReviveTime;

  // --- Window navigation ---

  // --- The action table ---
  // Called with the id of the row about to run (0: the id has none) before it runs; a false
  // answer skips it (a probe for tests). Empty: every row runs.
  std::function<bool(int)> actionProbe;
};

// The in-game screen.
class GameScr : public mScreen, public IChatable {
 public:
  // Builds the window commands with the captions of the text table, the soft keys (menu left,
  // focus right) and the layout values of the canvas size; prints "MenuPos: x - y".
  GameScr();

  static GameScrState& st();
  // The slot's in-game screen, made on first use.
  static GameScr& gI();
  // The in-game screen is the slot's current screen.
  static bool isCurrent();
  // Uses the bag item at bagIndex (the request). An item of type 24 also closes every window
  // (the screen is made when missing) and puts up the locked busy box for 5000 ms.
  static void useBagItem(int bagIndex);

  // Closes every window at once, in this order: the items of the open windows' working slots
  // handed back to the bag (the stone split preview dropped), the trade's coins refunded and its
  // cancel sent, the popup menu and the chat line closed, every window flag and the key lock
  // cleared, tab, focus and rows back to their start, the soft keys the screen's own (Menu,
  // Focus, the exhausted key in the centre while the own character is down) and the main list
  // scroll back to its start (its origin kept). Each step tests the flags as they were on entry.
  void resetButton();
  // Whether an item window is open; whether any window of the screen is open (the item windows
  // and the other windows known so far).
  static bool isPaintUI();
  static bool isPaintPopup();
  // Whether every slot of the own character's bag holds an item (false before the bag exists).
  static bool isBagFull();
  // The potion counts follow `amount` units of an item of template type `type` entering the bag
  // (amount > 0) or leaving it (amount < 0); other types count nothing.
  static void countPotions(int type, int amount);

  // The quick HP and MP potion keys: the first HP (MP) potion of the bag that the own level
  // allows is used, at most one request of a kind every 500 ms; nothing is drunk while an
  // effect 21 has 2 s or more left (HP only). A bag without a usable one tells why.
  static void useHpPotion();
  static void useMpPotion();
  // Uses a skill: a revive skill on a dead or dying focused player asks the server to revive him;
  // the skill is selected (told to the server when send), becomes the own current skill (and the
  // auto tasks' attack skill for an attack skill while a task runs), and the focus is acted on
  // with act unless a non-player character is focused or the skill revives. None does nothing.
  static void useSkill(const std::shared_ptr<Skill>& skill, bool act, bool send);
  // The revive request for that player (at most one every 500 ms) and the revive animation.
  static void reviveChar(int charId);
  // One step of the fast monster attack (the server's grant with the auto-fight mode on): the
  // first monster in the granted square (whole map: 700 around the own character) that is not
  // the one last attacked, alive, no beast, while the own character focuses nothing, stands and
  // lives, is jumped onto, focused and attacked with command 119; at most one each 2,000 ms.
  static void stepFastAttack();

  // The fire key's stand-and-fight toggle: while it is on, the automatic fight holds its place
  // (the "Stand" caption over the own character) and the automatic choice never calls the quick
  // attack.
  bool standFireToggle = false;

  // --- Item windows and trade (GameScr_itemwindows.cpp) ---
  // The list field of a window list UI type (the 24 of the shops and stores), or none.
  static std::vector<std::shared_ptr<Item>>* itemList(int typeUI);
  // Opens the window of a UI type: prints "OpenUI: " and the type; title row focused and
  // cmdCloseAll on the right key; the window's flag (and mode flag), its tab, and its items
  // prepared: a shop or store list asked for while none of its type has arrived, the box while
  // the own box is absent, the store's list mode every time, a working array made anew and
  // empty; then the 175 x 200 rectangle and the item-making window's nine slot positions. A type
  // without a window (3, 5, 30, any byte outside 2 to 90...) does only the common steps. The left
  // and centre keys change only through the command bar of types 37, 38 and 40. Other windows
  // stay open.
  void doOpenUI(int typeUI);
  // Opens the trade window: every window closed first (a trade still open is cancelled), the
  // received goods and both sides' states and coins at 0, two empty offers of 12 slots, tab 0,
  // the rectangle and cmdCloseAll. A failure inside is printed and ends it there.
  void openTrade();
  // Puts a working item back into the own bag and says whether it is there now. It goes to its
  // bag slot indexUI when that slot is empty or holds this very item; when another item holds
  // the slot, to the first empty slot, whose number becomes its indexUI (printed); with no empty
  // slot it is left out of the client's bag (printed; the server still has it). An indexUI
  // outside the bag, a missing bag or no item puts nothing anywhere. Emptying the working slot
  // is the caller's.
  static bool handBack(const std::shared_ptr<Item>& item);
  // The trade's part of closing, while the bag exists: the info box hidden, the coins offered
  // (1 or more) back to the own coins, the own offer handed back and the partner's emptied.
  static void handBackTrade();
  // The slot handed to the server with a zone change asked for by a travel item (-1 none).
  int zoneItemIndex = -1;
  // The trade partner's name and the names of the goods received while the trade window is
  // open, joined with ", ".
  std::string tradeName, tradeItemName;

  // The effect template of that id, or none; the skill animation of that id, or none.
  static std::shared_ptr<EffectCharPaint> efsAt(int id);
  static std::shared_ptr<SkillPaint> sksAt(int id);
  // Starts a flying text at (x, y) (map pixels) rising 2 pixels a frame, in the lowest free of
  // the five slots; dropped when all are busy. Style 0 damage, 4 another character's miss, 7 the
  // own character's miss. The six-argument form gives the step per frame.
  static void startFlyText(const std::string& text, int x, int y, int style);
  static void startFlyText(const std::string& text, int x, int y, int dx, int dy, int style);
  // Adds a lantern at (x, y) to vLanterns.
  static void addLantern(int x, int y);
  // Per frame: the update of every character of the map list, then of the own character.
  static void updateChars();
  // The first character of the map list with that id (the own character is not in it), or none.
  static std::shared_ptr<Char> findCharById(int charId);
  // The first character of the map list with exactly that name (the own character never), or
  // none.
  static std::shared_ptr<Char> findCharByName(const std::string& name);
  // Starts a water splash at (x, y) facing dir in slot 0 when free, else slot 1; false when both
  // are busy (or before the in-game loader made the slots).
  static bool startSplash(int x, int y, int dir);
  // The dummy at that index of vBuNhin; none when the list is empty, GameError for an index
  // outside a list that is not.
  static std::shared_ptr<BuNhin> buNhinAt(int index);
  // The non-player character template the own character's current quest step leads to: -3 when
  // every quest is done, the class's teacher (or -2) when the step names none, -1 when nothing
  // applies or the tables are missing.
  static int questStepNpc();
  // The own character for its own id, else the map's character of the id, or none.
  static std::shared_ptr<Char> findCharInMap(int charId);
  // Places a new monster of the map entry (index: its place in the message): a monster of a
  // moving template turns and shifts by its index, the auto-play layer gets it, its template
  // joins mobTemplateList once (not by a boss, nor by templates 202, 175 and 179 in state 8),
  // and it joins vMob.
  static void addMapMob(const std::shared_ptr<Mob>& mob, int index);

  // --- The own character's level and skills (GameScr_skills.cpp) ---

  // Walks exps from level 0, subtracting each level's need while the rest covers it: the count
  // is the level (stored into the own clevel when setLevel), the rest the own cExpR.
  static void setLevel_Exp(int64_t exp, bool setLevel);
  // Sorts the own vSkillFight by skill template id, ascending.
  static void sortFightSkills();
  // Ask the server for the shortcut records "KSkill", "OSkill", "CSkill" (a regular character,
  // a clone).
  static void loadSkillShortcut();
  static void loadSkillShortcutNhanban();
  // A shortcut record arrived (empty: the server has none). "KSkill" and "OSkill" hold one
  // template id per slot (-1 empty), matched against the own fight skills; without data the
  // first fight skills fill the slots and the layout is stored. "OSkill" then puts the costume
  // skill into slot 5. "CSkill" selects its first byte's skill (or the first fight skill) and
  // tells the server the selected skill.
  static void onKSkill(const Bytes& data);
  static void onOSkill(const Bytes& data);
  static void onCSkill(const Bytes& data);
  // A newly learnt skill: an active one fills the first empty on-screen and key slots and is
  // selected when none is; both layouts are stored (not for a passive skill).
  static void addSkillShortcut(const std::shared_ptr<Skill>& skill);
  // The key and on-screen slots taken over by a new skill table: each the skill of its template
  // and level there, or empty.
  static void takeOverSkillShortcuts(const SkillTableSwap& swap);
  // Store the key and on-screen layouts on the server.
  static void saveKeySkillToRMS();
  static void saveOnScreenSkillToRMS();
  // Per frame: each countdown's update, the finished ones dropped.
  static void updateCountDowns();
  // The visible tile range from the camera and the view's tile counts.
  static void updateTileWindow();
  // Per frame: the update of every monster, then of every non-player character; of every
  // monster soul (the eggs' step is EggMonters::updateAll).
  static void updateMonsters();
  static void updateMobSouls();
  // The scene paint's layers of the world: monsters, the eggs in view, dummies, non-player
  // characters; and, later in the scene, the monster souls.
  static void paintMonsters(mGraphics& g);
  static void paintMobSouls(mGraphics& g);
  // Per frame: the ground items fall, fly to their end point and are dropped once taken away; a
  // pick-up refusal ends 5,000 ms after the try.
  static void updateItemMaps();
  // The per-frame update while current: the countdowns, the characters, then a dead own
  // character releases a map-change waiter (unless the revive routine waits for its own map
  // change), the monsters and non-player characters, the ground items, the monster souls, the
  // effect passes, the eggs, the effect and part caches, the flash count-down.
  void update() override;

  // The action dispatcher of the commands without a listener and of those whose listener is this
  // screen (GameScr_actions.cpp): the auto-play settings menu sees the id first; then the row of
  // the id in the action table runs, or, for an id without a row, the bubble
  // "Chức năng đang hoàn thiện!" over the own character. A failure of the row propagates.
  void actionPerform(int idAction, const std::any& p);
  // The screen's own ids, from the canvas's delayed action: 9999 ends the loading and returns the
  // slot to server selection on the next frame, 1100035 flips the analog-stick controls; any other
  // id does nothing.
  void perform(int idAction, std::any p) override;

  // Title and lines of the alert, message and lucky-draw windows (empty: none).
  std::string textsTitle;
  std::vector<std::string> texts;
  // The lucky draw: seconds left as sent, pot, win rate, players, closing text, own stake, the
  // arrival stamp (slot clock, ms), its time-left text (the painter paintUpPearl has the name) and
  // whether a refresh is awaited.
  int timeVXMM = 0, percentWin = 0, numPlayer = 0;
  // Decimals of the win rate, drawn after percentWin and a point.
  std::string totalXu, percentWinDecimals, winnerInfo, xuJoin, timeLeftVXMM;
  int64_t timeReceiveVXMM = 0;
  bool isWaitVXMM = false;
  // The count-down's own memory: the seconds left of the last periodic refresh (-1: none), the
  // time of the last refresh for an ended count-down and the font of the time-left text (made
  // tahoma_7b_yellow).
  int64_t refreshedAtVXMM = -1;
  std::optional<int64_t> endRefreshVXMM;
  mFont& (*timeLeftFont)() = nullptr;

  // Start and length of a timed stay on the map (0: none).
  int timeStartMap = 0, timeLengthMap = 0;
  // The hidden quest shown in the task window (1 or more: one is shown).
  int hiddenQuest = 0;

  // Makes the in-game screen current: the re-login is woken and its flag cleared, a travel
  // under way ends, the slot's auto-play worker starts (once), and the screen is made current
  // (posted to the window thread when asked on another one).
  void switchToMe() override;

  // --- The screen object's commands and values ---

  // cmdAddFriend: "Đồng ý" (11002) of the add-friend name input; cmdAddSkill: "Cộng" (11003) of the
  // skill point amount input; cmdGangTayNuView: view key (11004) of the women's gloves shop;
  // cmdGangTayNuBuy: "Mua" (11005) of the women's gloves shop; cmdAddPotential: "Cộng" (11006) of
  // the potential point amount input; cmdGangTayNamView: view key (11007) of the men's gloves shop;
  // cmdGangTayNamBuy: "Mua" (11008) of the men's gloves shop; cmdAoNuView: view key (11009) of the
  // women's clothes shop; cmdAoNuBuy: "Mua" (11010) of the women's clothes shop; cmdAoNamView: view
  // key (11011) of the men's clothes shop; cmdAoNamBuy: "Mua" (11012) of the men's clothes shop;
  // cmdNonNuView: view key (11013) of the women's hat shop; cmdNonNuBuy: "Mua" (11014) of the
  // women's hat shop; cmdNonNamView: view key (11015) of the men's hat shop; cmdNonNamBuy: "Mua"
  // (11016) of the men's hat shop; cmdBookView: view key (11017) of the store's book tab;
  // cmdBookBuy: "Mua" (11018) of the store's book tab; cmdStoreView: view key (11019) of the
  // store's first tab; cmdStoreBuy: "Mua" (11020) of the store's first tab; cmdBagView: view key
  // (11023) of the focused bag slot; cmdThrow: "Bỏ ra đất" (11024): throws the focused bag item
  // away; cmdCloseInfo: "Đóng" (11025): closes the item details panel; cmdUse: "Sử dụng" (11026) of
  // the focused bag item; cmdTradeOfferSelect: "Chọn" (11027) on the own trade offer: its menu;
  // cmdTradeBagSelect: "Chọn" (11028) on a bag item in the trade window: its menu; cmdTradePutItem:
  // "Chọn" (11029) of that menu: the bag item into the own offer; cmdTradeOfferView: view key
  // (11030) of the own trade offer; cmdGetOutMain: "Bỏ ra" (11034): the upgrade windows' main item
  // back to the bag; cmdGetOutWork: "Bỏ ra" (11035): the work item back to the bag; cmdTradeGetOut:
  // "Bỏ ra" (11037): the offered item back to the bag; cmdFashionView: view key (13001) of the
  // store's fashion tab; cmdFashionBuy: "Mua" (13002) of the store's fashion tab; cmdGetOutConvert:
  // "Bỏ ra" (14014): the focused conversion slot back to the bag; cmdClanShopView: view key (14018)
  // of the clan shop tab; cmdClanShopBuy: "Mua" (14019) of the clan shop tab; cmdBagSort: "Sắp xếp"
  // (110221): sorts the bag; cmdSplit: "Tách" (110244): the split amount input; cmdSocketGemOut:
  // "Bỏ ra" (339): the socketing gem back to the bag; cmdSocketMainOut: "Bỏ ra" (340): the
  // socketing equipment back to the bag; cmdSocketStoneOut: "Bỏ ra" (343): the focused socketing
  // stone back to the bag; cmdDeliveryOut: "Bỏ ra" (402): the focused delivery slot back to the
  // bag; cmdAddBiJuuPoint: "Cộng" (5043) of the tailed-beast point amount input; cmdAddBiJuuSkill:
  // "Cộng" (5053) of the tailed-beast skill amount input.
  std::shared_ptr<Command> menu, cmdFocus, cmdAddFriend, cmdAddSkill, cmdGangTayNuView,
      cmdGangTayNuBuy, cmdAddPotential, cmdGangTayNamView, cmdGangTayNamBuy, cmdAoNuView,
      cmdAoNuBuy, cmdAoNamView, cmdAoNamBuy, cmdNonNuView, cmdNonNuBuy, cmdNonNamView, cmdNonNamBuy,
      cmdBookView, cmdBookBuy, cmdStoreView, cmdStoreBuy, cmdCloseAll, cmdSelect, cmdBagView,
      cmdThrow, cmdCloseInfo, cmdUse, cmdTradeOfferSelect, cmdTradeBagSelect, cmdTradePutItem,
      cmdTradeOfferView, cmdTradeLock, cmdTradeAccept, cmdGetOutMain, cmdGetOutWork,
      cmdTradeSendMoney, cmdTradeGetOut, cmdDead, cmdFashionView, cmdFashionBuy, cmdGetOutConvert,
      cmdClanShopView, cmdClanShopBuy, cmdEliteShopBuy, cmdEliteShopView, cmdBagSort, cmdSplit,
      cmdSocketGemOut, cmdSocketMainOut, cmdSocketStoneOut, cmdDeliveryOut, cmdAddBiJuuPoint,
      cmdAddBiJuuSkill, cmdTrangbi2;
  // The clan info lines and contribution list of the clan window (empty: none).
  std::vector<std::string> arrClanInfo, arrClanDongGop;
  // The two message notices' positions, -1 while not shown.
  std::array<int, 2> noticeX{-1, -1}, noticeY{-1, -1};
  // Cell background colours, five colour ramps of six shades, and a table of the item painter.
  std::array<int, 18> cellLevelColors{0x000000, 0x000000, 0x000000, 0x000000, 0x092B09, 0x092B09,
                                      0x0A300A, 0x0A300A, 0x331200, 0x331100, 0x401500, 0x4D1A00,
                                      0x320033, 0x3C0033, 0x460033, 0x4D0008, 0x66000A, 0x334400};
  // The comets' colour ramps: five rows of six shades, head first.
  std::array<std::array<int, 6>, 5> cometColors{{
      {0x0048FF, 0x0041E5, 0x003ACC, 0x0033B3, 0x002B99, 0x002480},
      {0x00B300, 0x009900, 0x008000, 0x006600, 0x004D00, 0x003300},
      {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
      {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
      {0xFF0019, 0xE50017, 0xCC0014, 0xB30012, 0x99000F, 0x80000D},
  }};
  // Side in pixels of each of a comet's six dots.
  std::array<int, 6> cometSizes{2, 1, 1, 1, 1, 1};
  // The arrow-key answers of the server's key-entry check, newest last (-1 empty).
  std::array<int8_t, 6> captchaKeys{-1, -1, -1, -1, -1, -1};
  // The gem refine window's pairs.
  std::array<std::array<int, 2>, 11> gemRefineTable{{{0, 0},
                                                     {200, 10},
                                                     {500, 20},
                                                     {1000, 50},
                                                     {2000, 100},
                                                     {5000, 200},
                                                     {10000, 500},
                                                     {20000, 1000},
                                                     {50000, 2000},
                                                     {100000, 5000},
                                                     {100000, 10000}}};
  // White, green, red and grey (191) of the item painter and details panel, ARGB.
  std::array<uint32_t, 4> itemTextColors{0xFFFFFFFF, 0xFF00FF00, 0xFFFF0000, 0xFFBFBFBF};
  int titleStripHeight = 30;  // the title strip of the tabbed windows
  int zoneColumns = 6;        // entries per row of the zone list
  int itemPaintGap = 2;       // read by the item painter
  // The player picked in the players-in-zone window (or the duel's other side), focused once
  // visible (-1 none), and the one picked before a duel.
  int cLastFocusID = -1, cPreFocusID = -1;
  int64_t timeInfoRequest = 0;  // the last batched player-information request (ms)
  int tickBob = 0;              // 0, 1, 2, 3, 0, ... per frame

  // Per frame: the shake or the follow of the camera with its clamps, then the tile range.
  static void updateCamera();
  // Per frame: the flying texts rise and age (free after 31); the lanterns rise and go after
  // 151 pixels; the splashes move and go after 6 frames.
  static void updateFlyTexts();
  static void updateLanterns();
  static void updateSplashes();
  // Per frame: the character chosen in the players-in-zone window becomes the focus while it is
  // in view; the pending choice ends when it leaves the map list.
  void updatePendingFocus();
  // Both splash slots made anew and free.
  static void resetSplashes();
  // The command-bar pictures (once per slot) and their widths, then the info bar.
  static void loadCmdBar();
  // The HP, MP and experience bars, the chat button, the menu key's y and the mini-map box, by
  // the notice ticker's height and the review mode.
  static void loadInforBar();
  // Opens the text alert window: the info box hidden, 175 x 200 (60 less high when compact), the
  // title (may be empty) and the text wrapped with tahoma_7 at popupW - 30 into texts, row 0
  // chosen, "Đóng" (kCloseAlert, which closes it and every window) the right key and no other.
  void openAlert(const std::string& title, const std::string& text, bool compact);
  static constexpr int kCloseAlert = 3;
  // The alert and lucky-draw opening: the info box hidden, the window's flag and windowKeyLock
  // set, row 0, 175 x 200.
  void openTextPopup(bool GameScrState::*flag);
  // Opens the lucky-draw window (reader thread, slot lock held): the info box hidden, 175 x 200,
  // "Tham gia" (1701) centre and "Đóng" (1702) right, the values kept, the body wrapped into
  // texts, the arrival stamped and its time-left text, no refresh waited for.
  void showLuckyDraw(const std::string& title, int seconds, const std::string& pot, int percent,
                     const std::string& decimals, int players, const std::string& closing,
                     const std::string& stake, int8_t type);
  // The lucky draw's time-left text for data that arrived at `arrival` (slot clock, ms) with
  // `seconds` left: "" under a second, "09s" under a minute, else "03:05".
  static std::string timeLeftText(int64_t arrival, int seconds);
  // The splash frames (once per slot) and both splash slots free, the command bar, the shared
  // tables.
  void loadGameScr();
  // The upgrade's bound-item step: a bound main item sends the upgrade at once, any other gets
  // the lock question (Yes 11063). The destiny-item upgrade request.
  void upgradeOrAskLock();
  void sendUpgradeMenhCach();

  // Goes to the nearest non-player character of a template on the map and sends the menu choice;
  // nothing when there is none.
  static void doMenuNpc(int npcTemplateId, int menuIndex, int optionIndex);
  // The non-player character of a template nearest to the own character, or none.
  static std::shared_ptr<Npc> npcNear(int npcTemplateId);
  // Whether a non-player character of the template stands within 20 pixels on both axes.
  static bool isNearNpc(int npcTemplateId);
  // Teleports to the nearest non-player character of the template and focuses it; nothing
  // when there is none.
  static void moveToNPC(int npcTemplateId);
  // Starts the zone-change runner for the zone on a thread of its own; returns at once.
  static void changeZone(int zone);
  // The map of the own character's current quest step; -1 when none.
  static int questStepMap();

  // Empties the world lists of the map, in order: characters, ground items, monster souls, the
  // effect lists, monsters, non-player characters, dummies, the own character's move points.
  static void resetAllvector();

  // The chosen row of the match list asked about (requestMatchInfo with its id); nothing for an
  // index outside the list.
  static void viewMatchInfo();

  // The scene with the effects in their layers.
  void paint(mGraphics& g) override;
  // The auto-play layer's short feedback: the text in a bubble over the own character for 1000
  // frames (the bubble of ChatPopup::addChatPopup).
  static void showOwnBubble(const std::string& text);

  // The view geometry of the canvas size (the whole height with fullScreen), the camera on the
  // own character inside the map, the tile range, the mini-map box, the touch anchors and the
  // on-screen skill slots.
  static void loadCamera(bool fullScreen);
  // Back to the screen origin with the clip over the screen and 200 pixels above it.
  static void resetTranslate(mGraphics& g);

  // Replaces `parts` by the sets of the record "xq_part": a 16-bit count, then per part its type
  // byte and, per image of that type, a 16-bit id and two offset bytes. A missing record, a
  // negative count or data ending early is printed and leaves parts as it was.
  static void readPart();
  // The drawing tables of the records "xq_effect" (efs), "xq_arrow" (arrowPaints) and
  // "xq_skill" (sks, as long as the skill templates of every class). Each makes its new table
  // once the count is read and fills it in record order; any failure is printed and ends the
  // reading there (a missing record or a negative count leaves the old table).
  static void readEfect();
  static void readArrow();
  static void readSkill();
  // --- Scene paint and HUD (GameScr_paint*.cpp) ---

  // The slot the skill cursor or the last tap on the skill bar chose (-1 none).
  int skillBarSlot = -1;
  // Whether any item window, the personal panel or the item details panel is open; whether the
  // open window uses the small layout.
  static bool isOpenUI();
  static bool isSmallUI();
  // A window's title bar: the server's title in place of `title` when it sent one, with the tab
  // arrows when asked and the title row has the focus (or in touch mode).
  static void paintTitle(mGraphics& g, const std::string& title, bool arrows);
  // The experience percentage of the bars: hundredths of the level's need, "-" for a debt;
  // "0.00%" without a positive need for the level.
  static std::string expPercentText();
  // A bar's filled width: value x width / maximum in 64 bits, 0 without a positive maximum, for
  // a negative value, and (when capped) for a width beyond the bar's.
  static int barWidth(int64_t value, int width, int64_t maximum, bool capped);
  // The rank title of a three-side point total: rank 4 from 4,000, 3 from 1,500, 2 from 600, 1
  // from 200, else 0. English has no rank 0 title: the Vietnamese one stands.
  static std::string rankTitle(int points);
  // The shortest text of a float that reads back as it, with a decimal; scientific from 10^7
  // and below 10^-3.
  static std::string floatText(float v);
  // The scene's pieces in world coordinates: the exit arrows, the flying texts, the key-entry
  // row; in screen coordinates: the task pointer, the information bar and the small-screen
  // command bar.
  void paintExitArrows(mGraphics& g) const;
  static void paintFlyTexts(mGraphics& g);
  void paintCaptchaRow(mGraphics& g) const;
  static void paintTaskPointer(mGraphics& g);
  static void paintInfoBar(mGraphics& g);
  static void paintCmdBarSmall(mGraphics& g);
  // The character information lines; the auto-play status lines (painted in the scene before
  // the other characters, so that their names and every speech bubble read over them); the skill
  // bar; the touch controls; the count-downs; the status column down the right edge.
  void paintCharInfo(mGraphics& g);
  void paintAutoStatus(mGraphics& g);
  void paintSkillBar(mGraphics& g);
  void paintTouchControls(mGraphics& g);
  void paintCountDowns(mGraphics& g);
  void paintStatusColumn(mGraphics& g);
  // Whether the touch controls are hidden this frame (neither drawn nor tapped).
  bool isNotPaintTouchControl();
  // The window block of the frame: the personal panel, the item windows or the zone list, then
  // the other windows in their fixed order.
  void paintWindows(mGraphics& g);
  // The screen rectangle (x, y, w, h, game pixels) that the window block's first painter covers
  // with an opaque fill before it draws anything else: the popup of a shop grid, the bag tab or
  // a list window. None when that painter is another or draws no such fill.
  static std::optional<std::array<int, 4>> windowCover();
  // How many windows of the block are open, not counting the details panel.
  static int windowsOpen();
  // The personal panel's Info tab: the statistics or the activity page of currentCharViewInfo.
  void paintInfoPage(mGraphics& g);
  // --- Item windows (GameScr_paint_items.cpp, GameScr_paint_shops.cpp) ---
  // Every window painter tests its own flag and tab first; it writes only layout values (rows,
  // xstart, ystart, indexRowMax, the scroll's style, the price field's place) and the items'
  // frame fields, never what the game logic reads. Each painter that draws notes its name in
  // windowsPainted.

  // One item in a cell whose top-left corner is (x, y): the background of its level (raised by
  // levelBonus; shrunk by inset on each side), the comets of levels 1 to 16 or the animation of
  // levels 17 and above (the level-20 one above 20), the new-item backdrop and the icon. A
  // failure is printed and ends the cell.
  void paintItem(mGraphics& g, Item& item, int x, int y, int levelBonus, int inset);
  // The item window's frame, the money lines (mode 1) or the auto-play list counts, the title of
  // tab indexMenu (the first title for a tab beyond the list; arrows with two titles or more),
  // the grid origin and its backdrop.
  void paintItemFrame(mGraphics& g, const std::vector<std::string>& titles, int mode);
  // The scrolled grid of an item array, one cell per slot (rows: the length / 6 rounded up),
  // with the quantities and the selection; only the rows in view are drawn.
  void paintBagItem(mGraphics& g, const std::vector<std::shared_ptr<Item>>& items);
  // The bag tab of an item window: the frame with the money lines over the own bag's grid.
  void paintBag(mGraphics& g, const std::vector<std::string>& titles);
  // A shop's goods, each at the cell of its indexUI, or the wait sign while items is none.
  void paintShop(mGraphics& g, const std::vector<std::string>& titles,
                 const std::vector<std::shared_ptr<Item>>* items);
  // The online shop's page: "Shop Online", the money and the goods at their indexUI cells.
  void paintShopOnline(mGraphics& g, const std::vector<std::shared_ptr<Item>>* items);
  using mScreen::onLeave;
  // The gem service body: mode 0 roasting, 1 extraction; the cell, its price and the
  // explanation.
  void paintGemService(mGraphics& g, const std::vector<std::string>& titles, int mode);
  // The list counter under a list window: the selection + 1 (at most the count) over
  // indexRowMax; the auction's selection is indexSelect.
  void paintNumCount(mGraphics& g);
  // The goods list of a shop UI type once one has arrived (the empty list included), else none.
  static const std::vector<std::shared_ptr<Item>>* goodsOf(int typeUI);

  // --- The item details panel and the text painters (GameScr_paint_details.cpp,
  // GameScr_paint_text.cpp) ---

  // The part of a scrolled list that can be seen: the view's top on the screen and its height,
  // and the scroll's offset. A row of 12 pixels whose top is at y in the list is drawn when it
  // lies in the view or within one row of it.
  struct TextView {
    int top = 0, height = 0, cmy = 0;
    bool shows(int64_t y) const;
  };
  // The wrapped text: the text wrapped at the details panel's width (inforW less 20 in touch
  // mode on a canvas 320 or more wide, else less 10) and drawn line under line 12 apart, the
  // first at (x, y). Every line after the first adds a row to indexRowMax and 12 to textY; a line
  // is drawn only while the view shows it.
  void paintWrappedText(mGraphics& g, const mFont& font, std::string_view text, int x, int y,
                        int align, const TextView& view);
  // The same with the lines already wrapped.
  void paintWrapped(mGraphics& g, const mFont& font, const std::vector<std::string>& lines, int x,
                    int y, int align, const TextView& view);
  // The wrap width of the wrapped text.
  static int wrapWidth();
  // Lines under the list scroll, 12 apart from (x, y), every line after the first adding a row
  // and 12 to textY, those out of the list's view not drawn. The array form takes the tags "c0"
  // to "c2" at the start of a line (the line drawn without it, its font kept for the lines after
  // it); the text form wraps the text at `width` first and knows no tags.
  void paintMultiLine(mGraphics& g, const mFont& font, const std::vector<std::string>& lines, int x,
                      int y);
  void paintMultiLine(mGraphics& g, const mFont& font, std::string_view text, int x, int y,
                      int width);
  // The item details panel (paintItemInfo, declared with the window painters): the placeholder box
  // on a large touch screen while a window is open (not under a details frame that covers it), then
  // while it is open the item in infoItem (or its preview one level higher, or after the
  // conversion) in a frame centred in the game view or beside the open window: its name by level,
  // picture, stars and detail lines; on the clan window's first tab the opening rows of the clan's
  // next item level instead. Its frame around the panel's rectangle; the rectangle beside the open
  // window on a large touch screen.
  void paintInfoFrame(mGraphics& g);
  static void placeInfoPanel();
  // The rectangle (x, y, w, h) that the details panel's frame, its ring and its box, fills with
  // opaque colours later in the window block: beside the one window open on a large touch
  // screen, where it is painted open or not. None elsewhere.
  static std::optional<std::array<int, 4>> detailsCover();
  // The item the details panel shows (none: no panel), and the running y of the text rows (of
  // the skill details too).
  std::shared_ptr<Item> infoItem;
  int textY = 0;
  // The wraps of the shown item's texts, kept between frames.
  struct DetailsWraps;
  std::shared_ptr<DetailsWraps> detailsWraps;

 private:
  void paintDetailsHeader(mGraphics& g, Item& item, int x, int y, int w, int h,
                          const TextView& view);
  void paintDetailLines(mGraphics& g, Item& item, int x, const TextView& view);
  void paintOptionLines(mGraphics& g, Item& item, int x, const TextView& view);
  void paintClanUnlock(mGraphics& g, int x, int y, const TextView& view);
  // A wrapped line of the panel from its kept wrap (slot: which text of the panel).
  void wrappedLine(mGraphics& g, int slot, const mFont& font, std::string_view text, int x,
                   const TextView& view);

 public:
  // The window upkeep of the frame, run by update in every started slot, shown or not: what the
  // open windows need of the game logic (the gem service windows ask for their item's details,
  // the lucky draw counts down).
  void updateOpenWindows();
  // The lucky draw's count-down, every frame while its window is open and no refresh is awaited:
  // the time-left text, the refreshes, the join key gone under 11 seconds, the text's colour.
  void updateLuckyDraw();
  // Whole seconds left of a count-down of `seconds` from `arrival` (slot clock, ms).
  static int64_t secondsLeft(int64_t arrival, int seconds);
  // "Select" in the gem roasting or extraction window: the focused bag item (a gem, or
  // equipment) becomes the work item, the one before it going back to its bag slot.
  void selectGemServiceItem();
  // The success effect of the working windows: its frame steps on at every even tick, and it
  // ends after its last frame (at once without frames), whichever window is open.
  void updateUpEffect();
  // Its current frame, the icon centred on (cx, cy) moved by the frame's offset.
  static void paintUpEffect(mGraphics& g, int cx, int cy);

 private:
  // The comets' path round a cell: the x and the y offset from its corner at time t.
  static int cometX(int64_t t);
  static int cometY(int64_t t);
  // The upgrade page shared by the upgrade and breakthrough windows: both slots, the arrow, the
  // hints or the page's own lines, the stone grid and the success effect.
  void upgradeBody(mGraphics& g, const UpgradePage& page);
  static const std::vector<std::string> kDotPhaTitles;
  // A working window's page: its body (tab 0) or the bag page (tab 1).
  using WorkBody = void (GameScr::*)(mGraphics&, const std::vector<std::string>&);
  void workWindow(mGraphics& g, bool open, const char* name, const std::vector<std::string>& titles,
                  WorkBody body);
  // The one-slot working page shared by the split, transfer and refine windows: the slot, the
  // 4 x 6 grid, the focus, the success effect and the refine lines of the refine window.
  void workSlotPage(mGraphics& g, const std::vector<std::string>& titles);
  // The stone grid page of the stone training and essence windows: the training's result, price
  // and chance (or its hints), the essence hints, the 4 x 6 grid and the success effect.
  void stoneTrainPage(mGraphics& g, const std::vector<std::string>& titles);
  // The conversion page: the source, the result as converted, the third item and the rules.
  void convertPage(mGraphics& g, const std::vector<std::string>& titles);
  // The gem leveling page: the gem with its experience bar and the 4 x 6 grid of feed gems.
  void gemLevelPage(mGraphics& g, const std::vector<std::string>& titles);
  // The socketing page: gem and equipment slots, the stone grid, the price and chance (or the
  // hints) and the success effect over the equipment.
  void socketPage(mGraphics& g, const std::vector<std::string>& titles);
  // The crafting page: the nine slots of gemSlotX/gemSlotY and the chosen items over them.
  void craftPage(mGraphics& g, const std::vector<std::string>& titles);
  // The hand-in page: the item frame and its scrolled grid of the items to hand in.
  void handInPage(mGraphics& g, const std::vector<std::string>& titles);

 public:
  // The item windows' painters (each window's row: screen/Windows.h).
  void paintLatHinh(mGraphics& g);      // the card-flip window
  void paintDotPha(mGraphics& g);       // the breakthrough window
  void paintStack(mGraphics& g);        // the medicine shop
  void paintStackLock(mGraphics& g);    // the bound medicine shop
  void paintGrocery(mGraphics& g);      // the food shop
  void paintGroceryLock(mGraphics& g);  // the bound food shop
  void paintUpGrade(mGraphics& g);      // the upgrade window
  void paintAuctionSale(mGraphics& g);  // the consignment sale window
  void paintAuctionBuy(mGraphics& g);   // the stall list window
  void paintConvert(mGraphics& g);      // the conversion window
  void paintSplit(mGraphics& g);        // the stone split window
  void paintDichChuyen(mGraphics& g);   // the transfer window
  void paintTinhLuyen(mGraphics& g);    // the refine window
  void paintUpPearl(mGraphics& g);      // the stone training window
  void paintLuyenThach(mGraphics& g);   // the essence upgrade window
  void paintBox(mGraphics& g);          // the box window
  void paintTrade(mGraphics& g);        // the trade window
  void paintLuyenNgoc(mGraphics& g);    // the gem levelling window
  void paintKhamNgoc(mGraphics& g);     // the item-making window
  void paintSocket(mGraphics& g);       // the socketing window
  void paintDelivery(mGraphics& g);     // the quest delivery window
  void paintGemRoast(mGraphics& g);     // the gem roasting window
  void paintGemExtract(mGraphics& g);   // the gem extraction window
  // The auto-play item-list windows, each only while open: the bag on tab 1; on tab 0 the item
  // frame and the list as an icon grid.
  void paint_PickItem(mGraphics& g);
  void paint_DelItem(mGraphics& g);
  void paint_ThrowItem(mGraphics& g);
  void paintListWindow(mGraphics& g, const char* painter, const std::vector<std::string>& titles,
                       const std::vector<int16_t>& list);
  // The list's grid in the current frame: a row per six entries (the last one may be partial),
  // the empty cells, the icon of every entry of 1 or more and the focused cell.
  void paintItemList(mGraphics& g, const std::vector<int16_t>& list);
  void paintZone(mGraphics& g);  // the zone list
  void paintAuto(mGraphics& g);  // the auto-play settings panel
  // One row of the auto-play settings panel: the check box at (x, y), crossed when on, the
  // label in white (on) or grey (off), and the value in its box unless the value is empty.
  static void paintAutoRow(mGraphics& g, const std::string& label, bool on,
                           const std::string& value, int x, int y);
  void paintTask(mGraphics& g);        // the task window
  void paintCharInMap(mGraphics& g);   // the players of the zone
  void paintParty(mGraphics& g);       // the party window
  void paintFindParty(mGraphics& g);   // the find-party window
  void paintFriendList(mGraphics& g);  // the friends or the enemies list
  void paintDunList(mGraphics& g);     // the versus list
  void paintClanInfo(mGraphics& g);    // the clan window
  void paintItemInfo(mGraphics& g);    // the item details panel
  void paintRankedList(mGraphics& g);  // the challenge ranking
  // --- The clan and task windows (GameScr_paint_clan, _pets, _task.cpp) ---
  // The clan beasts tab: the chosen beast (indexThanThu) in its box over the row of every beast,
  // the row's layout left in xThanThu, yThanThu and sizeThanThu for the pointer. A failure prints
  // "e:" and its description once and ends the tab for the frame.
  void paintThanThu_Clan(mGraphics& g);
  // The window upkeep's part of the beasts tab: while it is shown with an egg chosen whose time
  // is up, the clan's items are asked for at once and then every 100 updates.
  void askDueEgg();
  int8_t indexThanThu = 0;
  int timeRequestThanThu = 0;
  int xThanThu = 0, yThanThu = 0, sizeThanThu = 18;
  // The texts the kept clan notice and statistic lines were wrapped from.
  std::string arrClanInfoFrom, arrClanDongGopFrom;

 private:
  void paintClanAbout(mGraphics& g);
  void paintClanMembers(mGraphics& g);
  void paintClanMember(mGraphics& g, const Member& m, int row);
  void paintClanStore(mGraphics& g);
  void paintClanLog(mGraphics& g);
  void paintBeasts(mGraphics& g);
  // The last failure of the beasts tab printed ("" after a frame without one).
  std::string petFailure;
  // The task window's tabs; the main quest returns whether its marker and final style follow.
  bool paintMainQuest(mGraphics& g);
  void paintOrders(mGraphics& g);
  void taskWindowEnd(mGraphics& g);

 public:
  // The row-th entry the open friends or enemies window shows (the online-only view shows type
  // 3 only), none past the end or while neither window is open. The row actions take their
  // entry here.
  static std::shared_ptr<Friend> friendAtRow(int row);
  // The row-th entry of that list the windows show.
  static std::shared_ptr<Friend> friendAtRow(const MyVector<std::shared_ptr<Friend>>& list,
                                             int row);
  // --- The personal panel's tabs (GameScr_paint_equipment, _panel, _skills.cpp) ---
  // Each paints its tab of the open panel: the skills, the potential, the equipment with the
  // preview of the viewed character, the mount, the tailed beast and Menh Cach. A missing viewed
  // character, short item arrays and missing slot corners draw the frame and empty slots.
  void paintSkill(mGraphics& g);
  void paintTiemNang(mGraphics& g);
  void paintTrangbi(mGraphics& g);
  void paintThuCuoi(mGraphics& g);
  void paintBiJuu(mGraphics& g);
  void paintMenhCach(mGraphics& g);
  // The backdrop of the panel's slot tabs, below the title.
  static void paintPanelBackdrop(mGraphics& g);
  // The skills tab's lines of one skill level: its requirement with the combat values of an
  // active skill, then its options wrapped at 145 pixels; each line counts in indexRowMax.
  void paintSkillLevel(mGraphics& g, const Skill& skill);
  void paintSkillOptions(mGraphics& g, const Skill& skill);
  // A cool-down in seconds: 2000 "2", 1500 "1.5", 1250 "1.25".
  static std::string coolDownSeconds(int64_t ms);
  void paintVXMM(mGraphics& g);  // the lucky-draw window

  // --- World input (GameScr_input*.cpp) ---

  // The key update of a frame: the pointer pass, the fire double press and the automatic attack
  // tick, the speech pages, the chat line, the soft keys, the windows, typing and last the world
  // keys (movement, potions, skill and letter keys); the first stage that owns the input ends
  // or skips the rest. It clears the flags it acts on.
  void updateKey() override;
  // A raw key press goes to the screen's text field while it has the focus.
  void keyPress(int keyCode) override;
  // The key-entry check: left, else up, else right held answers 0, 1 or 2; then every hold is
  // cleared.
  void readCaptchaKeys();
  // One key-entry answer: kept as the newest of captchaKeys and sent (-28/122 with 4 and k).
  void captchaAnswer(int k);
  // The own character jumps with the horizontal speed vx.
  static void startJump(int vx);
  // Acts on the own character's focus: strikes a monster or player in reach (starting the skill
  // animation; the character update attacks) or walks towards it, talks to a non-player
  // character, picks up a ground item, shows the player menu. act is true for the automatic
  // attack, skill keys and the character's own skill choice.
  void actOnFocus(bool act);
  // Whether the own character may attack with its current skill (mana, a learnt skill, a
  // weapon); the first failure is told to the player.
  static bool canAttack();
  // Whether the focused monster is the own side's candy store.
  static bool isFocusCandyStore();

  // Wall-clock ms of the last fire press that did not start the automatic attack.
  int64_t lastFireTime = 0;
  // A skill shortcut or the skill bar was used: the next player menu that would open is not
  // shown, and the flag is cleared there.
  bool skillKeyUsed = false;

 private:
  // The key update's last stage and its parts: potions, the key-entry check, movement by state,
  // the skill and letter keys (downKeyToo: the down key is read too).
  void worldKeys();
  void movementKeys();
  void skillAndLetterKeys(bool downKeyToo);

 public:
  // --- Window navigation (GameScr_nav*.cpp) ---

  // The personal panel's soft keys for its tab (indexMenu), focus row (indexTitle) and slot
  // (indexSelect): centre cleared; on the title row of the skills, information and equipment
  // tabs only the left key cleared; else the tab's keys (bag Select / View / Sort, skill Plus and
  // Assign, potential Plus, information Change, equipment Select / View, Get out and View of the
  // mount, pet and destiny slots, the pet's Plus keys), another character's items offering no
  // Get out; the right key last: cmdCloseAll on the pet tab and for another character, else a
  // new Close (11086). On the large-screen touch layout a focused equipment item's details are
  // asked for at once.
  void setLCR();
  // The details panel closed (on a wide screen only over the panel's tabs 1 and more or the
  // clan window's tab 0), its next-level preview off, then the soft keys refreshed: the item
  // window's command bar with cmdCloseAll, or the panel's keys. closeInfoAndRight then performs
  // the right key, closeInfoAndLeft the left one.
  void closeItemInfo();
  void closeInfoAndRight();
  void closeInfoAndLeft();
  // Closes the personal panel: tab 0, the panel flag off, every window closed, then the Myself
  // menu when the own character was viewed.
  void closeInfoMe();
  // The item windows' keys and pointer: focus, tabs, grids and the auto-play switch panel.
  void updateKeyBuyItemUITitle();
  // The key update's window step, in its order: the zone list (no dialog open), the first open
  // list window, the item windows and the personal panel, the clan window, the task window.
  void updateKeyWindows();
  void updateKeyZone();
  void updateKeyListWindows();
  void updateKeyClan();
  void updateKeyTask();
  // The personal information panel's keys and pointer; the clan window's soft keys; the alert
  // window's line focus and soft key; the chat message window's tab keys.
  void updateKeyInfoMe();
  void setClanCommand();
  void updateKeyAlert();
  void updateKeyMessage();
  // Opens the players-in-zone window; steps the skill-bar cursor; stops the automatic fight and
  // the stand-and-fight mode.
  void openCharInMap();
  void stepSkillBarCursor();
  void stopAutoFight();
  // The number of grid cells of the open item window.
  int gridCellCount();
  // The soft keys of the list windows for the focused row: players in the zone, versus list,
  // enemies, friends, party, ranking.
  void setCharFocusCommand();
  void setDunListCommand();
  void setEnemiesCommand();
  void setFriendCommand();
  void setPartyCommand();
  void setRankedListCommand();

  // The players-in-zone window's give-up (14002: no player picked, the own character's player
  // focus and manual focus dropped, every window closed; nothing sent) and choose (14003).
  void unselectCharInMap();
  // "Chọn" (14003) of the players-in-zone window.
  void selectCharInMap();
  // Uses the on-screen skill under the skill-bar cursor (a cursor off the slots: nothing).
  void useSkillBarSkill();
  // The personal information panel on tab indexMenu: open, sized, its soft keys and the slot
  // boxes of tabs 5, 6 and 7; the right key then a new Close (11060), whatever the keys gave.
  void doMiniMenuInforMe();
  // The clan member of the focused row of the member tab, or none.
  std::shared_ptr<Member> selectedClanMember();
  // The point menu of the pet's points page.
  void biJuuPointMenu();
  // The pointer in a working-slot grid of one of the fifteen working-slot windows: the main
  // scroll reset; a pointer inside the grid of columns x rows cells of indexSize at (x, y) takes
  // the focus region; a click there takes the cell of the last press while it lies within the
  // screen's grid (its columns and rows), clears left and centre, keeps the trade within its 12
  // cells and recomputes the command bar.
  void workGridPointer(int x, int y, int region, int columns, int rows);
  // The store's tab items asked for (tabs 0 to 3 and 52).
  void getCurrentStoreData();
  // The player name of an alert line: after the first "@" of the line from its third
  // character, up to the next blank; empty when there is none.
  static std::string alertLineName(const std::string& line);
  // Whether the stone-levelling slots allow a start.
  static bool stoneRuleHolds(const std::vector<std::shared_ptr<Item>>& slots);
  // Whether the panel shows the own character.
  static bool viewsOwnChar();

  // Set by the operations that open a window or popup from this screen (list windows, the alert,
  // lucky-draw, task and message windows, the players in the zone), cleared by resetButton; while
  // set the key update swallows the world keys.
  bool windowKeyLock = false;
  // The screen's text field: the sale window's price field once that window was opened.
  std::shared_ptr<TField> textField;
  // Member rows the clan window's painter drew in its last frame.
  int clanRowsPainted = 0;
  // The potential (or pet point) row last tapped, 1 based; 0 none.
  int lastPointRow = 0;
  // The slot boxes of the panel's mount, pet and destiny tabs (screen game pixels).
  std::vector<int> infoSlotX, infoSlotY;
  // The link and the player name of the alert line last chosen.
  std::optional<std::string> alertLink, alertName;
  // The item-making window's nine working slots, rebuilt by every doOpenUI, and the chosen one
  // (-1 none).
  std::array<int, 9> gemSlotX{}, gemSlotY{};
  int gemSlot = -1;

 private:
  // The centre key "Chọn" with that id on a valid row; none on an empty list or another row.
  void setRowSelect(bool empty, int id);
  void panelTabKeys();
  void panelAreaKeys();
  void panelPointer();
  void panelSlotTap();
  void clanTabFetch();
  void clanListKeys();
  void clanPointer();
  void itemAreaKeys();
  void itemGridKeys();
  void itemTitleKeys();
  int itemTabWrap(int tab);
  void itemTabLoad();
  void itemTabStep(int step);
  void itemPointer();
  void itemBandPointer();
  void switchPanelPointer();
  void itemWindowPointer();
  void itemListPick(bool emptyKeys);

 public:
  // --- Command bar and item details (GameScr_cmdbar*.cpp, GameScr_details.cpp) ---

  // The soft keys of the open item window for its focus: left and centre none, and nothing
  // more while indexSelect is below 0; else the rules of the first open window in the bar's
  // order (before them the right key "Đóng" 11066 unless a window of the bar's first part is
  // open), some windows' rules ending there, then the bag's View key (on the large-screen touch
  // layout its details at once). The rules are data (GameScr_cmdbar.h).
  void updateCommandForUI();
  // The focused item of the window of a UI type, read from the type's array at indexSelect (5:
  // the viewed character's body from indextabTrangbi), or none: a type without an array, a
  // missing array or character, a slot outside it and any failure give none.
  static std::shared_ptr<Item> getItemFocus(int typeUI);
  // Shows an item in the details panel: its item, the size 120 x 120 (138 high unless on a
  // small touch screen), open, scrolled to its top on row 0; while the details have not arrived
  // they are asked for (in the work windows first by the item's own type, then for the stall,
  // the own character or the viewed player); type 5 recomputes the own attributes; the close key
  // alone where the panel takes the keys; the key or tap that led here is spent. The item the
  // open panel already shows keeps its size, scroll and row and spends no key. None does
  // nothing.
  void updateItemInfo(int typeUI, const std::shared_ptr<Item>& item);
  // The details of the focused bag slot (only inside the window's grid; on the large-screen
  // touch layout the left key becomes "Use" 11040 whether a slot held an item or not); of the
  // focused slot of the window of a UI type (handed on with the item's own type); of the own
  // trade offer's slot (asked for as a bag slot); of the card flip's prize (a bare item of its
  // template, type 38). Nothing for a missing item.
  void viewBagItem();
  void viewWindowItem(int typeUI);
  void viewTradeItem();
  void viewCardPrize();
  // The sell key of the focused bag item on the left: "Bán" 11072 for a stack of 2 or more,
  // else 11073.
  void setSellKey();
  // The item-bound Buy menu: "Mua" 110921 and "Mua nhiều" 110922, each with the item.
  void itemBuyMenu(const std::shared_ptr<Item>& item);
  // Sends a request for an item's details while they are missing: at once for a request not
  // sent yet, again only 2,000 ms (slot clock) after it last went, however often it is called.
  // Missing false (the details came) forgets the request, as does the item's end. The second
  // form asks by command 42 for the item's own container.
  void askItemDetails(const std::shared_ptr<Item>& item, const DetailsRequest& request,
                      bool missing);
  void askItemDetails(const std::shared_ptr<Item>& item, int typeUI, int index, bool missing);

 public:
  // --- Social windows and lists (GameScr_social.cpp) ---

  // The party window's soft keys (only while it is open): left "Menu" with an empty party, the
  // leader's keys when the own character leads it, else "Leave team"; the row cursor to 0.
  void setPartyLeftCommand();
  // Removes the first row of that name and type 4 from vFriend and the first row of that name
  // from vFriendWait.
  static void setText(const std::string& name);
  // Sorts vFriend or vEnemies: the highest type first, then by name; rows of equal type and name
  // keep their order.
  static void sortList(FriendList which);
  // Shows the menu of a non-player character: one command per caption (action 11057, the
  // character as argument, no listener).
  static void createMenu(const std::vector<std::string>& captions, const std::shared_ptr<Npc>& npc);
  // The zone window's opener: reads the zone count and two signed bytes per zone; below 1 opens
  // nothing.
  void openZoneWindow(Message& msg);
  // Open the challenge ranking and the versus list windows: every window closed, the flag and
  // the key lock set, the rectangle, cmdCloseAll right and no left or centre key, row 0.
  void openRankedList();
  void openDunList();
  // Opens the personal panel on currentCharViewInfo's information tab: the panel's keys of the
  // moment, tab 3, the flag, the rectangle and cmdCloseAll; no other window closes.
  void openViewedInfo();

 private:
  void openListWindow(bool GameScrState::*open);

 public:
  // Sizes the popup (126 x 160 on a canvas 128 wide or under 209 high, else w x h) and centres
  // it on the canvas, 10 higher under 251, its top kept on screen.
  static void setPopupSize(int w, int h);

  // --- Chat (GameScr_chat.cpp) ---

  // The chat line's send: hides the line, holds the function menu 5 frames and sends the text to
  // its channel: a private tab's line (the line was started for kind 2) and any addressee that is
  // no standard title to that partner, echoed first into his tab; the public title to the
  // console, else as map chat; party and clan lines only with a party or a clan (else a hint in
  // the current tab); world lines as they are. An empty text sends nothing.
  void onChatFromMe(const std::string& text, const std::string& to) override;
  // The chat line was closed: closes the chat window when it is open.
  void onCancelChat() override;
  // Points the text window at its last line: selected, and scrolled so that it is in view.
  void scrollTextsToEnd();
  // Opens the message window on the current chat tab, scrolled to its last line.
  void openMessage();
  // Starts the chat line for the current tab: its channel's title (a private tab: the partner's
  // name) and its kind.
  void startTabChat();
  // The alert window's painter (the chat message window's too): frame, title, the rows that can
  // be in view in the fonts of their colour tags ("c0" to "c9") and the marker of the selected
  // row.
  void paintAlert(mGraphics& g);
  // Closes the message window: the alert's texts and centre key, every window, the chat-tab
  // menu mark and the private-chat target.
  void closeMessage();
  // Removes a private tab; the message window shows the current tab after it, or every window
  // closes when none is left.
  void hideChatTab(const std::shared_ptr<ChatTab>& tab);

  // --- Social lists (GameScr_social.cpp) and results (GameScr_results.cpp) ---

  // The find-party window's soft keys, while that window is open: "Menu", and "Chọn" on a row
  // that is not the own name.
  static void setFindPartyCommand();
  // The list scroll back at the top: positions, targets and limits 0.
  static void resetScrMain();
  // The card choice: clears a shown card board, or else picks the focused card and waits for
  // the server.
  void luckyCardChoice();
  // The value won written into the flipped card's text, when there is one and the cards are dealt.
  static void showCardValue();
  // Closes the wait after a card choice 10,000 ms on, when no answer closed it before.
  void closeCardWait();
  // Orders vClan in place by the clan window's two list options (online first, weekly
  // contribution first); members alike in every key keep their order. A copy is sorted and
  // written back under the list's lock.
  static void sortClan();

  // --- Menus, inline requests and the rows of the action table (GameScr_menus.cpp,
  // GameScr_requests.cpp, GameScr_actions*.cpp) ---

  // The main menu ("Menu"): nothing while the chat line's hold runs; "Xác thực tài khoản" first
  // for a quick-play account from level 3; then its ten items, captions of the current language.
  void doMainMenu();
  // The sub-menus: Myself (eight tabs of the personal panel; scrolls back to the top and closes
  // the details first), map/quest/clan/lucky draw/config, the feature menu, the PK modes, the
  // clan tabs, the account protection by its state (typeActive); the exit question.
  void myselfMenu();
  void generalMenu();
  void featureMenu();
  void pkMenu();
  void clanMenu();
  void protectMenu();
  // The exit question: "Có" logs out (1100041).
  void askExit();
  // The Myself menu's items but the mounts one, replaced at each opening.
  std::array<std::shared_ptr<Command>, 7> myselfCommands;
  // The screen's own requests: box sort, bag sort, party creation, the find-party list, and the
  // zone list asked for an item (its bag slot kept after every window closed).
  void sortBox();
  void sortBag();
  void createParty();
  void refreshFindParty();
  void openItemZoneList();
  // Logs the slot out: the wait dialog, the chat dropped, the session closed, the pet attacks
  // dropped, and server selection one second later (the delayed action 9999).
  void logout();
  // The task window's tab, kept by its "Đổi" key.
  int taskTab = 0;
  // The window close key "Đóng" (11021): the server's window titles emptied, every window closed.
  void closeAll();
  // A bubble over the own character: ten blanks and the text, for 1000.
  static void chatMod(const std::string& text);
  // The per-character record of the clan join switch: the name ("null" for none) and "vci".
  static std::string clanInviteRecord(const std::string& name);

  // --- Operations the action table calls, by the window or menu they serve (the personal
  // panel, the popups, the task window, the map screen, the ranking list, the lucky draw and the
  // text-message action first) ---
  void doBag();
  void doSkill();
  void doTiemNangMe();
  void doInfo();
  void doTrangBi();
  void doThuCuoi();
  void doBiJuu();
  void doMenhCach();
  void doBiJuu_Point();
  void doBiJuu_Skill();
  // The task window (1100032), on the tab last chosen.
  void openTask();
  // "Đóng" (11086) of the personal panel: closed, Menu and Focus keys back, the Myself menu.
  void closeInfoMeToMyself();
  // The alert's download key (11068): only closes the alert.
  void closeDownload(const std::string& link);
  // "Bản đồ" (110002): the map screen.
  void openMap();
  // The ranking list's keys (14024 ranked match, 14025 player info) on the selected row.
  void requestRankedRow(int type);
  // "Cộng" (14001) on a skill: "Cộng" 140011 and "Cộng nhiều" 140012.
  void skillPointMenu();
  // "Vòng xoay may mắn" (1100034): asks the server for the lucky-draw window.
  void openLuckyDraw();
  // Asks the server for fresh lucky-draw values (1700; the count-down's refreshes).
  void refreshLuckyDraw();
  // "Tham gia" (1701): the stake input, confirmed by the canvas with 1700.
  void luckyDrawStakePrompt();
  // The text-message action (11074): only closes the alert.
  void closeTextMessage(int number, const std::string& text);
  void closeAlert();
  void chooseZone();
  void closeLuckyDraw();

  // Point spending and the point and name inputs (each opens only where it may), the skill
  // shortcut menus, and the revive, travel, trade, pet and clan-role menus.
  void potentialAmountPrompt();
  // "Cộng nhiều" (140012): the skill amount input.
  void skillAmountPrompt();
  // "Thêm" (110441) of the friend list menu: the name input.
  void addFriendPrompt();
  // The tailed-beast skill page's menu (505): "Cộng" 5051 and "Cộng nhiều" 5052.
  void biJuuSkillMenu();
  // "Cộng nhiều" (5042): the tailed-beast point amount input.
  void biJuuPointAmountPrompt();
  // "Cộng nhiều" (5052): the tailed-beast skill amount input.
  void biJuuSkillAmountPrompt();
  // The typed potential amount spent (11006).
  void addTypedPotential();
  // The typed tailed-beast point amount spent (5043).
  void addTypedBiJuuPoint();
  // The typed skill amount spent (11003).
  void addTypedSkill();
  // The typed tailed-beast skill amount spent (5053).
  void addTypedBiJuuSkill();
  // One potential point on the focused row (1 to 4; another row sends nothing), or one skill
  // point on the own class's skill template at the focused slot; then the soft keys again.
  void upOnePotential();
  void upOneSkill();
  void doSetKeySkill(const std::shared_ptr<SkillTemplate>& skill);
  void doSetOnScreenSkill(const std::shared_ptr<SkillTemplate>& skill);
  void setSkillShortcut(bool onScreen, const std::any& p);
  // The exhausted key (11038): stand and watch, go back, revive here.
  void reviveMenu();
  // The travel item's village menu (11053).
  void villageMenu(const std::shared_ptr<Item>& item);
  // "Cộng" (11084) on a potential row: "Cộng" 110841 and "Cộng nhiều" 110842.
  void potentialMenu();
  // The focused bag item's trade menu: "Chọn" 11029 and "Chuyển xu" 11036.
  void tradeBagMenu();
  void tradeOfferMenu();
  // The tailed-beast tab's page menu (500).
  void biJuuMenu();
  // The clan role key (14004): notice, upgrade, withdrawal, unlock and the join switch.
  void clanManageMenu();

  // The friend, enemy and party windows, the actions on another player, the social menus
  // (GameScr_social_windows.cpp) and the chat menus (GameScr_chat_menus.cpp).
  void openFriends();
  // "Thù Địch" (1100064): the enemy window.
  void openEnemies();
  // "Nhóm" (1100062): the party window.
  void openParty();
  // "Tìm nhóm" (1100061): the find-party window.
  void openFindParty();
  // "Xin gia nhập" (110451) on the selected found party.
  void askToJoinParty();
  // "Nhóm trưởng" (11070): leave, lock or unlock the party.
  void partyLeaderMenu(const std::shared_ptr<Party>& row);
  // "Đồng ý" (11002) of the add-friend input: the typed name asked to be a friend.
  void addTypedFriend();
  // "Chọn" (11046) on a found party: its leader's menu.
  void foundPartyMenu();
  // The player menu's rows (110391 to 110399, 1103991) on the focused player.
  void actOnFocusedChar(int action);
  // The PK mode rows (11000651 to 11000653).
  void changePkMode(int mode);
  // "Menu" (11045) of the find-party window: refresh, ask to join.
  void findPartyMenu();
  // "Menu" (11047) of an empty party window: create, find.
  void partyMenu();
  // "Chọn" (11078) on an enemy row.
  void enemyMenu();
  // "Chọn" (11079) on a friend row.
  void friendMenu();
  // "Chọn" (14006) on a clan member row.
  void clanMemberMenu(const std::string& name);
  // "Chọn" (11080) on a party member row, for the leader.
  void partyMemberMenu(const std::string& name);
  // "Xóa" (11077) on an enemy row.
  void askDeleteEnemy(const std::string& name);
  // "Xóa" (110792) on a friend row.
  void askDeleteFriend(const std::string& name);
  void viewPartyMemberInfo();
  // "Bỏ ra" (15001): the consignment item back to the bag.
  void takeOutSaleItem();
  void moveToPlayer(const std::any& name);
  // "Tin nhắn" (110018): the chat tabs, block and report.
  void messageMenu();
  // "Chặn tin nhắn" (12006): the global and private chat blocks.
  void blockChatMenu();
  // "Báo lỗi với Admin" (12008): chest code or scratch card.
  void reportBugMenu();
  // The scratch-card report's two-field input for its step.
  void cardReportDialog();
  void chooseChatTab(int index);
  void openPrivateChat(const std::string& name);
  void chatLineMenu(const std::string& name);
  void flipBlockGlobalChat();
  void flipBlockPrivateChat();
  void startCardReport();
  void cardReportNext();
  void cardReportSend();
  void askReportPhone();
  void sendReportPhone();
  // The yes/no question before a name leaves the friend or enemy list.
  void askDeleteListed(int yesAction, const std::string& name);
  // The party row a member item means: where the name it carries stands in vParty now (-1 when
  // it left), or indexRow for an item without a name.
  static int partyRowOf(const std::any& p);
  // Asks about the party member at that row and closes the party window.
  void viewPartyMemberInfo(int row);
  // Whether the bag holds a move-to item the own level allows.
  bool hasMoveToItem();
  // The scratch-card report being typed: its text so far and its step (1 or 2).
  std::string cardReportText;
  int cardReportStep = 1;

  // The clan window opens on the caller's tab: the kept notice and log lines dropped, the window
  // sized, its soft keys with Close on the right, and the clan's information asked for.
  void openClan();
  // The member menu of the selected row by the own clan role and the member's; the appoint
  // menu; the list-settings menus of the clan, friend and enemy windows; the selected member's
  // information (nothing off the list or for an empty name).
  void clanRoleMenu();
  // "Bổ nhiệm" (14009): the roles the member may get.
  void appointMenu(const std::any& member);
  // "Cấu hình" (14007) of the clan member menu: the list options.
  void clanListMenu();
  // The friend window's left key (11044): add, online only.
  void friendListMenu();
  // The enemy window's left key (14017): online only.
  void enemyListMenu();
  // "Xem thông tin" (110805) on a clan member row.
  void viewClanMemberInfo();
  // The clan's question, inputs and list options.
  void askLeaveClan();
  void clanCoinInput();
  void clanNoticeInput();
  void clanWithdrawInput();
  void flipClanOnlineOnly();
  void flipClanWeekSort();
  // The member actions. Each acts on the member whose name the command carries (a command
  // without one: the selected row), and does nothing once that name has left vClan.
  void changeMemberRole(const std::any& member, int rank);
  void inviteToTerritory(const std::any& member);
  void askDismissMember(const std::any& member);
  void askExpelMember(const std::any& member);
  void clanWarMenu(const std::any& member);
  void dismissMember(const std::any& member);
  void expelMember(const std::any& member);
  void inviteToClanWar(const std::any& member);
  // The details of the clan card: a new item of template 0 without expiry.
  void clanCardDetails();
  void clanItemSendInput();
  void askConvert();
  // The sale price question (the typed price: no number or below 1 is refused) and the sale.
  void askSaleItem();
  void putOnSale();
  // The stall purchase question for the focused stall; "Có" carries the stall shown, which is
  // bought only while that stall, its item and price unchanged, is still listed.
  void askBuyStand();
  void buyStand(const std::any& offer);
  // The stall list's sort choice (0 price, 1 name, 2 level): the other keys off, the chosen
  // one 0 and 2 to 1, 1 to 2; then the sort.
  void sortStands(int key);
  // Sorts arrItemStands in place by the key that is on (price, then name, then level where
  // more than one is); entries of equal keys keep their order; nothing while all are off.
  void applyStandSort();
  void npcTaskAnswer(bool ask, const std::any& npc);

  // The item windows, their command bar and the item operations.
  void buyFocused(int typeUI);
  // "Mua nhiều" of a shop window (parent id x 10 + 2): the quantity input.
  void buyMoreFocused(int typeUI);
  // "Có" (11061) of the sale question for a single item.
  void confirmSaleOne(const std::shared_ptr<Item>& item);
  // "Đồng ý" (110562) of the sale amount input: the sale question.
  void acceptSaleAmount(const std::shared_ptr<Item>& item);
  // "Đồng ý" (11055) of the buy quantity input.
  void acceptBuyAmount(const std::shared_ptr<Item>& item);
  // The focused bag item into conversion slot 0, 1 or 2, an item there handed back.
  void putInConvertSlot(int slot);
  // The socketing slot menus (338 gem, 344 equipment, 345 stone).
  void socketSlotMenu(int slot);
  // The socketing Get out rows (339 gem, 340 equipment, 343 stone).
  void takeOutSocket(int slot);
  // "Bắt đầu" (11062) of the stone training window.
  void startStoneTraining();
  // Start (1600) of the essence window.
  void startLuyenThach();
  // Start (110981) of the upgrade window.
  void startUpgrade();
  // Start (11105) of the split, refine, transfer and gem levelling windows.
  void startWorkItem();
  // "Chọn" (1606): the focused bag item into the transfer window.
  void placeTransferItem();
  // "Bỏ ra" (1605): the focused grid slot of the split, refine or transfer window back to the bag.
  void takeOutGridItem();
  // "Chọn" (1510) in the auto-play panel: flips the focused switch.
  void flipAutoSwitch();
  // "Sắp xếp" (15041) of the stall menu: by price, name or level.
  void standSortMenu();
  // "Chọn" (1504) on a stall: sort or buy.
  void standMenu();
  // "Chọn" (1503): the focused bag item into the consignment window.
  void placeSaleItem();
  // "Có" (140132) of the conversion question: the request.
  void startConvert();
  // "Menu" (11116) of the box window's bag tab: sort, store coins.
  void boxBagMenu();
  // "Menu" (11115) of the box tab: sort, withdraw coins.
  void boxMenu();
  // "Chọn" (1603): the focused bag item into the essence window.
  void placeEssence();
  // "Chọn" (11109): the focused bag stone into the stone training window.
  void placeTrainingStone();
  // "Bỏ ra" (111071): the focused stone back to the bag.
  void takeOutStone();
  // The essence window's slot menu (1601).
  void essenceSlotMenu();
  // The stone training window's slot menu (11107).
  void stoneSlotMenu();
  // "Chọn" (11106): the focused bag item into the split or refine window.
  void placeSplitItem();
  // The work slot's menu (11103).
  void workSlotMenu();
  // "Chọn" (334, 11102): the focused bag item into the upgrade or breakthrough window.
  void placeUpgradeItem();
  // "Chọn" (14012): the focused bag item into its conversion slot.
  void placeConvertItem();
  // "Bỏ ra" (140151): the conversion's third item back to the bag.
  void takeOutConverter();
  // Action 14015: no menu offers it and nothing defines the container it would sort, so it does
  // nothing.
  void idleConvertAction() {}
  // "Bỏ ra" (111001): the focused material back to the bag.
  void takeOutMaterial();
  // The upgrade window's material slot menu (11100).
  void upgradeStoneMenu();
  // The destiny window's material slot menu (11118).
  void menhCachStoneMenu();
  // The conversion slot menu (14013).
  void convertSlotMenu();
  // The upgrade window's main slot menu (11098).
  void upgradeMainMenu();
  // The destiny window's main slot menu (11117).
  void menhCachMainMenu();
  // The Buy menu of the open shop's focused goods: "Mua" 110851 and "Mua nhiều" 110852, each
  // with the item; nothing on the bag tab or an empty slot.
  void shopBuyMenu();
  // "Chọn" (11082) on the own equipment: "Cất vào hành trang" 110821.
  void putInBagMenu();
  // "Gán" (11081) on a skill: the key and on-screen slot choices.
  void assignKeyMenu();
  // "Bán" (11072) of a stack: one, several or all.
  void sellMenu();
  // "Có" (11063) of the lock question: the upgrade request.
  void sendUpgrade();
  // "Có" of the lock question: uses the item asked about while its slot still holds it, else
  // only closes the question.
  void confirmUseItem(const std::shared_ptr<Item>& item);
  // The typed coins into the box (11043).
  void storeBoxCoins();
  // The typed coins into the own trade offer (110361).
  void addTradeCoins();
  // The typed coins out of the box (11042).
  void withdrawBoxCoins();
  // "Bỏ ra" (11037): the focused offer slot back to the bag while the offer is open.
  void takeOutTradeItem();
  // "Bỏ ra" (11035): the work item back to the bag, the grid emptied unless the window keeps it.
  void takeOutWork();
  // "Bỏ ra" (11034): the main item back to the bag.
  void takeOutMain();
  // "Bỏ ra" (14014): the focused conversion slot back to the bag.
  void takeOutConvert();
  // "Đồng ý" (11033) of the trade.
  void acceptTrade();
  // "Khóa G.Dịch" (11032): the own offer locked.
  void lockTrade();
  // "Chọn" (11029): the focused bag item into the first free offer slot.
  void putTradeItem();
  // The "Sử dụng" key on the focused bag item (infoItem names the details panel's item): the
  // gender and level checks, the lock question, the travel menu, the greeting card, or the use.
  void useFocusedItem();
  // "Tách" (110244): the split amount input, confirmed by the canvas with 88835.
  void splitAmountPrompt();
  // "Bỏ ra đất" (11024): the focused bag item thrown away.
  void throwBagItem();
  // "Chọn" (222): the focused bag gem into the gem levelling window.
  void placeGemToLevel();
  // "Chọn" (337): the focused bag item into the socketing window.
  void placeSocketItem();
  // Start (341) of the socketing window.
  void startSocketing();
  // "Có" of the socketing questions; after the waste question an unbound item is asked about.
  void confirmSocketing(bool afterWaste = false);
  // "Chọn" (400): the focused bag item into the delivery window.
  void placeDeliveryItem();
  // The delivery window's slot menu (401).
  void deliverySlotMenu();
  // "Bỏ ra" (402): the focused delivery slot back to the bag.
  void takeOutDelivery();
  // "Giao đồ" (403): hands the delivery items in.
  void sendDelivery();
  void actionBuy(const std::shared_ptr<Item>& item);
  void actionCoinTrade();
  void actionCoinOut();
  void actionCoinIn();
  void actionSale(const std::shared_ptr<Item>& item);
  void checkUpgradeItemMenhCach();
  // "Mở all" of the focused bag item: a thread opening its stack, none while one opens it.
  void openAllFocused();
  // The typed-count opener of the focused stack: the prompt for the count, and its OK, which
  // opens the item that many times on a thread (none while a run opens it); an empty, non-number
  // or below-1 count is refused.
  void openCountPrompt();
  void openCountTyped(const std::shared_ptr<Item>& item);
  // Stops the slot's opening runs, of both kinds, and joins them (no slot lock held).
  static void joinOpenAll(Slot& slot);
  // The sales of the sell menu and of the amount confirmation, each only while the item's bag
  // slot still holds it: one unit, the typed amount (still 1 to the stack), the whole stack.
  void saleTyped(const std::shared_ptr<Item>& item);
  void saleOne(const std::shared_ptr<Item>& item);
  void saleAll(const std::shared_ptr<Item>& item);
  // A window's message closed and its soft keys made again.
  void closeWindowDialog();
  void equipmentPage();
  // The typed HP (or MP) threshold: 10 to 90 is stored, anything else refused.
  void thresholdInput(bool mp);
  // "Bỏ ra", and "Bán" from 5,000 coins.
  void consignmentMenu();
  // The focused clan item's menu ("Sử dụng" for template 281, else "Phát cho Thành viên") and
  // its details (off without a slot or a clan).
  void clanItemMenu();
  void clanItemDetails();
  void splitMenu();
  // The first open of the refine, transfer, levelling, polishing and extraction windows sends
  // its request.
  void startGemWindow();
  // The info panel's other character page, its list at the top.
  void infoPageSwitch();

  // The auto-play menus, windows, forms and switches.
  void doMenuAuto();
  void setupMenuAutoPro();
  // "Chọn" (11022) on a bag item: use, the auto-play switches, split, throw, sell, sort.
  void bagItemMenu();
  void slaughterMenu();
  void npcMenuAuto();
  void visitNpc(const std::shared_ptr<Npc>& npc);
  // The item-list windows: the close key on the right, the list tab, the flag, 175 x 200; the
  // other windows stay as they are.
  void openItemList(bool GameScrState::*flag);
  void openPickList();
  void openDelList();
  void openThrowList();
  void pickRangePrompt();
  void setPickRange();
  void frameDelayPrompt();
  void setFrameDelay();
  // The input dialog for a number: the title, "Đặt" with that id (no listener) and the field's
  // text; and the number typed in it (none for a text that is no number).
  static void numberPrompt(const std::string& title, int ok, const std::string& text);
  static std::optional<int32_t> typedNumber();
  // The alert window as a titled list of lines (opened as the server's alert opens it) with
  // those soft keys; the buy, sale and rented-bot lists.
  void openTextList(const std::string& title, std::vector<std::string> lines,
                    std::shared_ptr<Command> leftKey, std::shared_ptr<Command> rightKey);
  void buyListWindow();
  void sellListWindow();
  void botListWindow();
  // The rented-bot list's lines: "<index>. <account>" in list order.
  static MyVector<std::string> dsVXMM();
  // The account of a rented-bot line: after its first ". " (without one, from the second
  // character), trimmed.
  static std::string rentedAccountOf(const std::string& line);
  // "Xoá" on the rented-bot list: the selected line's account and its seconds removed, the
  // window closed, both records saved and the bubble shown; a line whose account is not listed
  // (or no line) changes nothing.
  void removeRentedBot();
  void flipGlobalNotice();
  void flipItemFilter();
  void flipGoldRevive();
  void autoUseFocused(bool on);
  void autoRefineFocused(bool on);
  void autoTransferFocused();
  void openReputationForm();
  void openUpgradeForm();
  void openCardFlipForm();
  void clearSalePrices();

  // --- The gem-refining menu (GameScr_gemmenu.cpp): the switch, the mode menu (0 the gem in
  // bag slot 1, 1 the highest gem), the target level menu (2 to 10) and their setters.
  void gemRefineMenu();
  void gemModeMenu();
  void gemLevelMenu();
  void flipGemRefine();
  void setGemMode(int mode);
  void setGemLevel(int level);
};

}  // namespace qel
