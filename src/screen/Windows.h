#pragma once
// The in-game screen's windows, one row each: its flag (a GameScrState field; several may be
// open at once), its opener, its keys, its painter, its command bar and the actions its keys
// carry (the ids of their rows). A short file name stands for src/screen/GameScr_<name>.cpp
// (actions_screen: GameScr_actions_screen.cpp; the rows' dispatcher is GameScr_actions.cpp).
// resetButton (GameScr.cpp) closes every window at once. Nothing here is compiled: it is the map
// to the code.
//
// --- The item windows (isPaintUI true) ---
// Opener   doOpenUI(typeUI) over kWindows (itemwindows): the server's window command
//          (handlers/trade/Upgrade.cpp titledWindow), menus, action rows and auto-play tasks.
// Keys     updateKeyBuyItemUITitle: itemTitleKeys (the tab row and the Start keys),
//          itemAreaKeys and itemGridKeys (nav_items); itemPointer (nav_pointer).
// Painter  paintWindows' isPaintUI branch (paint_windows): the store, the treasure shop and the
//          shops by kind through paintShop (paint_shops), the others through kItemWindows.
// Bar      updateCommandForUI (cmdbar): the first open window of firstPart, else of secondPart,
//          then kBagRule; the rule sets in cmdbar_windows and cmdbar_crafting.
// Slots    the crafting windows' work slots and Get out in kWorkWindows (work).
//
// The shops by kind: painter paintShop (paint_shops) through paintWindows' shop(), bar kShops
// (cmdbar_windows), Buy 11092 (actions_screen) where no other is named, the bag tab's Sell
// 11072-11073 (actions_screen) through setSellKey (cmdbar).
//   flag                typeUI  keys' actions (file)
//   isPaintNonNam       20      View and Buy 11015-11016 (actions_screen)
//   isPaintNonNu        21      View and Buy 11013-11014 (actions_screen)
//   isPaintAoNam        22      View and Buy 11011-11012 (actions_screen)
//   isPaintAoNu         23      View and Buy 11009-11010 (actions_screen)
//   isPaintGangTayNam   24      View and Buy 11007-11008 (actions_screen)
//   isPaintGangTayNu    25      View and Buy 11004-11005 (actions_screen)
//   isPaintQuanNam      26      View 11088 (actions_screen)
//   isPaintQuanNu       27      View 11089 (actions_screen)
//   isPaintGiayNam      28      View 11090 (actions_screen)
//   isPaintGiayNu       29      View 11091 (actions_screen)
//   isPaintLien         16      View 110923 (actions_items)
//   isPaintNhan         17      View 110924 (actions_items)
//   isPaintNgocBoi      18      View 110925 (actions_items)
//   isPaintPhu          19      View 110926 (actions_items)
//   isPaintWeapon       2       View 11093 (actions_screen)
// The four below paint with their own painter (paint_shops) and sort the bag by 110221
// (actions_items).
//   isPaintStack        6       View 11094 (actions_screen); painter paintStack
//   isPaintStackLock    7       View 11095 (actions_screen); painter paintStackLock
//   isPaintGrocery      8       View 11096 (actions_screen); painter paintGrocery
//   isPaintGroceryLock  9       View 11097 (actions_screen); painter paintGroceryLock
// The other item windows:
//   flag                typeUI  painter (file)                  bar (file)
//                               actions (file)
//   isPaintStore        14 15 32 34 52
//                               paintShop, paintShopOnline      kStore (cmdbar_windows)
//                               11017-11020 (actions_screen), 13001-13002, 14018-14019
//                               (actions_lists)
//   isPaintEliteShop    35      paintShop (paint_shops)         kTreasure (cmdbar_windows)
//                               14022-14023 (actions_lists)
//   isPaintBox          4       paintBox (paint_shops)          kBox (cmdbar_windows)
//                               11111-11113 (actions_screen), 111101 (actions_items)
//   isPaintUpGrade      10 31   paintUpGrade (paint_work)       kUpgrade (cmdbar_crafting)
//                               11098-11102 (actions_screen), 110981, 110991 (actions_items),
//                               334 (actions_dialogs)
//   isPaintDotPha       90      paintDotPha (paint_work)        kBreakthrough (cmdbar_crafting)
//                               11099-11102, 11117-11118 (actions_screen), 110982, 110991
//                               (actions_items)
//   isPaintConvert      33      paintConvert (paint_work)       kConvert (cmdbar_crafting)
//                               14012-14016, 140131, 140151, 140161 (actions_lists)
//   isPaintUpPearl      11 12   paintUpPearl (paint_work)       kStones (cmdbar_crafting)
//                               11062, 11107-11109 (actions_screen), 111071 (actions_items); stones
//   isPaintLuyenThach   43      paintLuyenThach (paint_work)    kEssences (cmdbar_crafting)
//                               1600-1603 (actions_dialogs), 111071 (actions_items); stones
//   isPaintSplit        13      paintSplit (paint_work)         kSplit (cmdbar_crafting)
//                               11034-11035, 11103-11106 (actions_screen); gems
//   isPaintTinhLuyen    44      paintTinhLuyen (paint_work)     kRefine (cmdbar_crafting)
//                               11103-11106 (actions_screen), 1604-1605 (actions_dialogs); gems
//   isPaintDichChuyen   45      paintDichChuyen (paint_work)    kTransfer (cmdbar_crafting)
//                               11103-11104 (actions_screen), 1604, 1606 (actions_dialogs); gems
//   isPaintLuyenNgoc    46      paintLuyenNgoc (paint_work)     kGemLevels (cmdbar_crafting)
//                               11103-11104 (actions_screen), 222, 1604-1605
//                               (actions_dialogs); gems
//   isPaintKhamNgoc     53      paintKhamNgoc (paint_work)      kItemMaking (no rows)
//   isPaintSocket       47      paintSocket (paint_work)        kSocketing (cmdbar_crafting)
//                               335-345 (actions_dialogs), 11101 (actions_screen); gems
//   isPaintDelivery     48      paintDelivery (paint_work)      kDelivery (cmdbar_crafting)
//                               400-403 (actions_dialogs), 11101 (actions_screen)
//   isPaintGemRoast     49      paintGemRoast (paint_shops)     kPolishing (cmdbar_crafting)
//                               405 (actions_dialogs), 11103-11104 (actions_screen);
//                               selectGemServiceItem (itemwindows)
//   isPaintGemExtract   50      paintGemExtract (paint_shops)   kExtraction (cmdbar_crafting)
//                               as isPaintGemRoast
//   isPaintAuctionSale  36      paintAuctionSale (paint_shops)  kConsignment (cmdbar_windows)
//                               1500-1503 (actions_dialogs), 15002 (actions_lists); sale_stands
//   isPaintAuctionBuy   37      paintAuctionBuy (paint_shops)   kStall (cmdbar_windows)
//                               1504-1505 (actions_dialogs); its picks in
//                               updateKeyListWindows (nav)
//   isPaintLatHinh      38      paintLatHinh (paint_cards)      kCardFlip (cmdbar_windows)
//                               1506-1507 (actions_dialogs); results
//   isPaintAuto         40      paintAuto (paint_auto)          kValuePicker (no rows)
//                               1510-1512 (actions_dialogs), values 12000-15179
//                               (actions_lists); its keys in itemAreaKeys,
//                               switchPanelPointer (nav_pointer) and switches
//   isPaintTrade        -       paintTrade (paint_trade)        kTrade (cmdbar_windows)
//                               11027-11037, 11110 (actions_screen); opener openTrade (itemwindows)
//                               when the trade opens (handlers/trade/Exchange.cpp)
//   isPaintPickItem     -       paint_PickItem (autolists)      kPickList (cmdbar_windows)
//                               1100077-1100079 (actions_auto); opener openPickList (autolists)
//   isPaintDelItem      -       paint_DelItem (autolists)       kDiscardList (cmdbar_windows)
//                               11000771, 11000781, 11000791 (actions_auto); opener openDelList
//   isPaintThrowItem    -       paint_ThrowItem (autolists)     kThrowList (cmdbar_windows)
//                               11000800-11000802 (actions_auto); opener openThrowList
//
// --- The other windows (painted in paintWindows' other branches and kOtherWindows, or after the
// window block in paint (paint)) ---
// isPaintInfoMe      the personal panel
//   opener   doMiniMenuInforMe (nav_menus), openViewedInfo (social); tabs doBag ... doMenhCach
//            (infome); closed by closeInfoMe (infome)
//   keys     updateKeyInfoMe, panelTabKeys, panelAreaKeys, panelPointer (nav_panel)
//   painter  paintWindows' panel branch (paint_windows): paintBag (paint_items), paintSkill,
//            paintTiemNang (paint_skills), paintInfoPage (paint_windows), kPanelTabs:
//            paintTrangbi (paint_equipment), paintThuCuoi, paintBiJuu, paintMenhCach (paint_panel)
//   bar      setLCR (nav)
//   actions  11081-11086 (actions_screen), 110854 (actions_items), 14001 (actions_lists),
//            500-508, 1515-1518, 5021-5053 (actions_dialogs); points
// isPaintItemInfo    the item details panel
//   opener   updateItemInfo and the View keys viewBagItem, viewWindowItem, viewTradeItem,
//            viewCardPrize (details)
//   keys     itemAreaKeys' details lines (nav_items), the pointer's details lines (nav_pointer)
//   painter  paintItemInfo (paint_details), in kOtherWindows
//   bar      the close key cmdCloseInfo set by updateItemInfo on narrow screens and over the
//            panel's and clan's tabs; closeItemInfo, closeInfoAndRight, closeInfoAndLeft (nav)
//            give the window under it its keys back
//   actions  11025, 11114 (actions_screen)
// isPaintZone        the zone list
//   opener   openZoneWindow (social) on the zone list (handlers/social/Quests.cpp)
//   keys     updateKeyZone (nav)        painter  paintZone (paint_lists)
//   bar      set by openZoneWindow      actions  11067 (actions_screen), chooseZone (popups)
// isPaintTask        the task window
//   opener   openTask (infome)          keys     updateKeyTask (nav)
//   painter  paintTask (paint_task)     bar      set by openTask
//   actions  110002, 110019 (actions_menu)
// isPaintClan        the clan window
//   opener   openClan (paint_clan)
//   keys     updateKeyClan, clanListKeys, clanPointer (nav_clan)
//   painter  paintClanInfo (paint_clan), its beasts tab paintThanThu_Clan (paint_pets)
//   bar      setClanCommand (nav_clan)
//   actions  14004-14010, 140101 (actions_lists), 1508-1509 (actions_dialogs); clan_menus
// The list windows: keys updateKeyListWindows over kListWindows (nav), painters in paint_lists.
//   flag               opener (file)                   painter          bar (file)
//                      actions (file)
//   isPaintParty       openParty (social_windows)      paintParty       setPartyCommand,
//                      11047, 11070-11071, 11080                        setPartyLeftCommand
//                      (actions_screen), 12009                          (nav_commands, social)
//                      (actions_lists)
//   isPaintFindParty   openFindParty (social_windows)  paintFindParty   setFindPartyCommand
//                      11045-11046 (actions_screen)                     (social_windows)
//   isPaintFriend      openFriends (social_windows)    paintFriendList  setFriendCommand
//                      11044, 11079 (actions_screen)                    (nav_commands)
//   isPaintEnemies     openEnemies (social_windows)    paintFriendList  setEnemiesCommand
//                      11078 (actions_screen),                          (nav_commands)
//                      14017 (actions_lists)
//   isPaintCharInMap   openCharInMap (nav)             paintCharInMap   setCharFocusCommand
//                      14002-14003 (actions_lists)                      (nav_commands)
//   isPaintDunList     openDunList (social)            paintDunList     setDunListCommand
//                      14021 (actions_lists)                            (nav_commands)
//   isPaintRankedList  openRankedList (social)         paintRankedList  setRankedListCommand
//                      14024-14025 (actions_lists)                      (nav_commands)
// isPaintAlert       the alert window
//   opener   openAlert, openTextPopup (GameScr.cpp); closed by closeAlert (chat)
//   keys     updateKeyAlert (nav_clan)  painter  paintAlert (paint_text), after the window block
//   bar      set by openAlert           actions  3 (actions_dialogs)
// isPaintMessage     the chat message window, drawn as the alert window (isPaintAlert set too)
//   opener   openMessage (chat); closed by closeMessage (chat)
//   keys     updateKeyMessage (nav_clan)  painter  paintAlert (paint_text)
//   bar      set by openMessage
//   actions  11066 (actions_screen), 12005, 120051 (actions_lists)
//   menus    the tab menu and a line's player menu (chat_menus)
// isPaintVXMM        the lucky-draw window
//   opener   showLuckyDraw (GameScr.cpp) on the answer (handlers/Controller_account.cpp) to
//            openLuckyDraw (popups); closed by closeLuckyDraw (popups)
//   keys     its soft keys only         painter  paintVXMM (paint_draw), after the window block
//   bar      set by showLuckyDraw       actions  1700-1702 (actions_dialogs)
//   upkeep   updateLuckyDraw (update)
