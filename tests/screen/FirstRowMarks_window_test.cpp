// The clip of the windows' scrolled lists, painted with the OpenGL backend in a hidden window (run
// under xvfb-run) at zoom 1 and 2. In the private chat window, the personal page, the item
// details, the quest window and its orders, the clan's unlock panel and the skill details, "Ê Ễ ễ
// Á" as the first and as the second row (the red skill name with the red face's tallest marks)
// shows the marks that its font draws where nothing clips it. The last row in view of the chat
// window keeps what its font draws below its letters at every height of the window. A row leaving
// the top of a scrolled list is drawn over none of the frame's lines above the list, and keeps its
// marks down to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixture/ItemWindowsFixture.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "ui/ChatManager.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kViewW = 256, kViewH = 256, kMaxZoom = 2;
constexpr int kRow = 12;  // the windows' row height
const std::string kMarked = "Ê Ễ ễ Á";
// The same letters without their marks, as wide as the marked ones.
const std::string kPlain = "E E e A";
// Capitals whose marks reach highest in the red bold face at zoom 2 (three rows over its text),
// and the same letters without them.
const std::string kTallest = "Ẳ Ể Ổ", kTallestPlain = "A E O";
// Dots below and descenders.
const std::string kBelow = "ạ ệ ọ g y";

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kViewW * kMaxZoom,
                                     .height = kViewH * kMaxZoom,
                                     .title = "marks",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

// A row as drawn: its font, its text's left end and top (game pixels), and what its text holds
// before and after the letters.
struct Row {
  const mFont* font = nullptr;
  int x = 0, y = 0;
  std::string before, after;
};

// The text with the letters, marked or plain, in place of the first marked ones.
std::string withLetters(std::string text, bool marked) {
  if (const size_t at = text.find(kMarked); at != std::string::npos && !marked)
    text.replace(at, kMarked.size(), kPlain);
  return text;
}

// Window pixels, as (x, y) pairs from the top-left corner.
using Pixels = std::set<std::pair<int, int>>;

// The slot's text table, a copy of it in its place while in scope.
class TableCopy {
 public:
  TableCopy() : kept_(mResources::st().table), copy_(*kept_) { mResources::st().table = &copy_; }
  ~TableCopy() { mResources::st().table = kept_; }
  TextTable* operator->() { return &copy_; }
  const TextTable& kept() const { return *kept_; }

 private:
  const TextTable* kept_;
  TextTable copy_;
};

class FirstRowMarksWindowTest : public test::WindowWorldTest,
                                public ::testing::WithParamInterface<int> {
 protected:
  FirstRowMarksWindowTest() : WindowWorldTest(window, GetParam(), kViewW, kViewH) {}
  void SetUp() override {
    WindowWorldTest::SetUp();
    mResources::setLanguage(0);
    GameCanvas::st().isTouch = false;
  }
  int zoom() const { return GetParam(); }

  // One paint of a window.
  std::vector<uint8_t> panel(const std::function<void(mGraphics&)>& paint) {
    const int z = zoom();
    return test::glPanel(window(), kViewW * z, kViewH * z, [&](mGraphics& g) {
      g.setColor(0x000000);
      g.fillRect(0, 0, kViewW, kViewH);
      paint(g);
      GameScr::resetTranslate(g);
      g.setClip(0, 0, kViewW, kViewH);
    });
  }
  // The pixels in which two paints differ.
  Pixels differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) const {
    Pixels out;
    const int w = kViewW * zoom(), h = kViewH * zoom();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        for (size_t c = 0; c < 3; ++c)
          if (std::abs(a[i + c] - b[i + c]) > 2) {
            out.insert({x, y});
            break;
          }
      }
    return out;
  }
  // The window pixel rows from a text's top (x zoom) to the first and past the last lit by the
  // text in a font.
  struct Lit {
    int top = 0, end = 0;
  };
  Lit litRows(const mFont& font, const std::string& text) {
    const int z = zoom(), top = 20;
    const std::vector<uint8_t> p =
        panel([&](mGraphics& g) { font.drawString(g, text, 10, top, mFont::kAlignLeft); });
    const size_t rowBytes = static_cast<size_t>(kViewW) * z * 4;
    Lit lit{-1, -1};
    for (size_t i = 0; i < p.size(); ++i)
      if (i % 4 != 3 && p[i] > 8) {
        const int row = static_cast<int>(i / rowBytes) - top * z;
        if (lit.top < 0) lit.top = row;
        lit.end = row + 1;
      }
    return lit;
  }
  // Window pixel rows from a text's top (x zoom) to the top of the plain letters in a font.
  int lettersTop(const mFont& font, const std::string& plain = kPlain) {
    return std::max(0, litRows(font, plain).top);
  }
  // The marks over a row's letters, above the tops of the plain ones: the pixels in which the
  // window painted with the row's letters marked (paint(g, true)) differs from the window with
  // them plain; and the same of the row's font drawing them over the window, unclipped.
  struct Marks {
    Pixels shown, free;
  };
  Marks marks(const std::function<Row(mGraphics&, bool marked)>& paint,
              const std::string& marked = kMarked, const std::string& plain = kPlain) {
    Row row;
    const std::vector<uint8_t> withMarks = panel([&](mGraphics& g) { row = paint(g, true); });
    const std::vector<uint8_t> without = panel([&](mGraphics& g) { row = paint(g, false); });
    const int below = row.y * zoom() + lettersTop(*row.font, plain);
    auto above = [below](Pixels p) {
      std::erase_if(p, [below](const std::pair<int, int>& at) { return at.second >= below; });
      return p;
    };
    return {above(differing(withMarks, without)),
            above(differing(over(paint, row, marked), over(paint, row, plain)))};
  }
  // A row as its font draws it: the pixels in which the window painted with the row's text
  // (paint(g, true)) differs from the window without it; and the same of the row's font drawing
  // the text over the window, unclipped.
  Marks whole(const std::function<Row(mGraphics&, bool withText)>& paint, const std::string& text) {
    Row row;
    const std::vector<uint8_t> with = panel([&](mGraphics& g) { row = paint(g, true); });
    const std::vector<uint8_t> without = panel([&](mGraphics& g) { row = paint(g, false); });
    return {differing(with, without), differing(over(paint, row, text), without)};
  }
  // The window painted without the row's letters (paint(g, false)) with the row drawn over it in
  // its font, unclipped, holding text in their place.
  std::vector<uint8_t> over(const std::function<Row(mGraphics&, bool)>& paint, const Row& row,
                            const std::string& text) {
    return panel([&](mGraphics& g) {
      paint(g, false);
      GameScr::resetTranslate(g);
      g.setClip(0, 0, kViewW, kViewH);
      row.font->drawString(g, row.before + text + row.after, row.x, row.y, mFont::kAlignLeft);
    });
  }
  // The window pixels on and above a row (game pixels) in which two paints differ.
  Pixels differingDownTo(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                         int row) const {
    Pixels p = differing(a, b);
    const int last = row * zoom();
    std::erase_if(p, [last](const std::pair<int, int>& at) { return at.second > last; });
    return p;
  }
  // The window shows what the font draws unclipped.
  static void expectShown(const Marks& m) {
    EXPECT_FALSE(m.free.empty());
    EXPECT_EQ(m.shown.size(), m.free.size());
    EXPECT_EQ(m.shown, m.free);
  }
  // The first row's marks and the second's are those their font draws unclipped.
  static void expectWhole(const Marks& first, const Marks& second) {
    for (const Marks* m : {&first, &second}) {
      SCOPED_TRACE(m == &first ? "the first row" : "the second row");
      expectShown(*m);
    }
  }
  // The private chat window open on a tab of its own with An.
  static GameScr& openChat() {
    ChatManager& chat = ChatManager::gI();
    chat.addPrivateMessage("An", "An", "Chào bạn");
    chat.currentTabIndex = chat.chatTabs.size() - 1;
    GameScr& scr = GameScr::gI();
    scr.openMessage();
    return scr;
  }
};

TEST_P(FirstRowMarksWindowTest, ThePrivateChatWindowShowsTheMarksOverItsFirstRow) {
  GameScr& scr = openChat();
  // The sender line in the tab's yellow, whose tag stays in force for the line after it.
  auto alert = [&](int r) {
    return [&scr, r](mGraphics& g, bool marked) {
      scr.texts = r == 0 ? std::vector<std::string>{"c3@" + withLetters(kMarked, marked), "c0Chào"}
                         : std::vector<std::string>{"c3@An", withLetters(kMarked, marked)};
      scr.paintAlert(g);
      const auto& s = GameScr::st();
      EXPECT_EQ(s.scrMain->cmy, 0);
      return Row{&mFont::tahoma_7_yellow(), s.xstart + 5, s.ystart + kRow * (r + 1),
                 r == 0 ? "@" : "", ""};
    };
  };
  ASSERT_EQ(mFont::tahoma_7_yellow().getWidth(kMarked), mFont::tahoma_7_yellow().getWidth(kPlain));
  expectWhole(marks(alert(0)), marks(alert(1)));
}

TEST_P(FirstRowMarksWindowTest, ThePersonalPageShowsTheMarksOverItsFirstRow) {
  auto& s = GameScr::st();
  auto viewed = std::make_shared<Char>();
  s.currentCharViewInfo = viewed;
  s.isPaintInfoMe = true;
  s.indexMenu = 3;
  s.indexTitle = 0;
  s.popupX = 20, s.popupY = 10, s.popupW = 200, s.popupH = 230;
  // The table with the page's first two labels changed.
  TableCopy table;
  // The name row (bold), then the row of a label with its number (plain).
  auto page = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      table->charStatLabels = table.kept().charStatLabels;
      table->charStatLabels.at(0) = r == 0 ? "" : "Nhân vật: ";
      table->charStatLabels.at(1) = r == 1 ? withLetters(kMarked, marked) + " " : "PK: ";
      viewed->cName = r == 0 ? withLetters(kMarked, marked) : "An";
      viewed->cPk = 0;
      GameScr::gI().paintInfoPage(g);
      return Row{r == 0 ? &mFont::tahoma_7b_white() : &mFont::tahoma_7_white(), s.xstart,
                 s.ystart + kRow * r, "", r == 0 ? "" : " 0"};
    };
  };
  expectWhole(marks(page(0)), marks(page(1)));
}

TEST_P(FirstRowMarksWindowTest, TheItemDetailsShowTheMarksOverTheNameRow) {
  auto& s = GameScr::st();
  GameScr& scr = GameScr::gI();
  s.nClasss.clear();
  Char::gI().clevel = -1;
  // An item upgraded once, named in blue, of no kind that shows stars: its name, wrapped, is the
  // panel's first rows.
  auto details = [&](bool second) {
    return [&, second](mGraphics& g, bool marked) {
      const std::string name = withLetters(kMarked, marked);
      std::shared_ptr<Item> it = test::windows::item(11, 16, 1);
      it->template_->name = second ? kPlain + "\n" + name : name;
      scr.infoItem = it;
      s.isPaintItemInfo = true;
      s.inforW = 120, s.inforH = 120;
      s.indexRow = -1;
      scr.paintItemInfo(g);
      EXPECT_EQ(s.scrInfo->cmy, 0);
      return Row{&mFont::tahoma_7b_blue(), s.inforX + 8, s.inforY + 3 + (second ? kRow : 0),
                 second ? "" : "[+1] ", ""};
    };
  };
  expectWhole(marks(details(false)), marks(details(true)));
}

TEST_P(FirstRowMarksWindowTest, TheQuestWindowShowsTheMarksOverTheQuestName) {
  auto& s = GameScr::st();
  s.isPaintTask = true;
  s.indexMenu = 0;
  s.popupX = 20, s.popupY = 10, s.popupW = 200, s.popupH = 230;
  auto task = std::make_shared<Task>(2, 0, "", "Chi tiết", std::vector<int16_t>{},
                                     std::vector<std::optional<std::string>>{}, 0);
  Char::gI().taskMaint = task;
  // The quest name, one line or wrapped over two, in bold.
  auto quest = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      const std::string name = withLetters(kMarked, marked);
      task->names =
          r == 0 ? std::vector<std::string>{name} : std::vector<std::string>{"Nhiệm vụ", name};
      GameScr::gI().paintTask(g);
      EXPECT_EQ(s.scrMain->cmy, 0);
      return Row{&mFont::tahoma_7b_white(), s.xstart, s.ystart + kRow * r, "", ""};
    };
  };
  expectWhole(marks(quest(0)), marks(quest(1)));
}

TEST_P(FirstRowMarksWindowTest, TheOrdersShowTheMarksOverTheirFirstRow) {
  auto& s = GameScr::st();
  s.isPaintTask = true;
  s.indexMenu = 1;
  s.popupX = 20, s.popupY = 10, s.popupW = 200, s.popupH = 230;
  TableCopy table;
  // An order done: its name in bold, then its kind with its count in white.
  auto order = std::make_shared<TaskOrder>(2, 1, 1, "", "", 0, 0);
  Char::gI().taskOrders.addElement(order);
  auto orders = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      order->name = r == 0 ? withLetters(kMarked, marked) : "Nhiệm vụ";
      table->inviteFriendsTaskText = r == 1 ? withLetters(kMarked, marked) : "Mời bạn";
      GameScr::gI().paintTask(g);
      EXPECT_EQ(s.scrMain->cmy, 0);
      return Row{r == 0 ? &mFont::tahoma_7b_white() : &mFont::tahoma_7_white(), s.xstart + 5,
                 s.popupY + 32 + kRow * r, "", r == 0 ? "" : " 1/1"};
    };
  };
  expectWhole(marks(orders(0)), marks(orders(1)));
}

TEST_P(FirstRowMarksWindowTest, TheClanUnlockPanelShowsTheMarksOverItsFirstRow) {
  auto& s = GameScr::st();
  GameScr& scr = GameScr::gI();
  auto clan = std::make_shared<Clan>();
  clan->name = "Rồng";
  clan->itemLevel = 0;
  Char::st().clan = clan;
  s.isPaintClan = true;
  s.indexMenu = 0;
  TableCopy table;
  // The panel's two rows: the unlock terms of the clan's next level.
  auto unlock = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      table->clanUnlockTerms.at(0) = {r == 0 ? withLetters(kMarked, marked) : "Mở cấp",
                                      r == 1 ? withLetters(kMarked, marked) : "Cần 5 xu"};
      scr.infoItem = test::windows::item(11, 16, 0);
      s.isPaintItemInfo = true;
      s.inforW = 120, s.inforH = 120;
      s.indexRow = -1;
      scr.paintItemInfo(g);
      EXPECT_EQ(s.scrInfo->cmy, 0);
      return Row{&mFont::tahoma_7_white(), s.inforX + 8, s.inforY + 3 + kRow * r, "", ""};
    };
  };
  expectWhole(marks(unlock(0)), marks(unlock(1)));
}

// The skills tab showing the details of a skill not learnt: its name in red bold, then its
// description.
class UnlearntSkill {
 public:
  UnlearntSkill() {
    auto cls = std::make_shared<NClass>();
    Char::gI().nClass = cls;
    skill->description = {"Mô tả"};
    skill->maxPoint = 1;
    auto level = std::make_shared<Skill>();
    level->template_ = skill;
    level->point = 1;
    skill->skills.push_back(level);
    cls->skillTemplates.push_back(skill);
    auto& s = GameScr::st();
    s.isPaintInfoMe = true;
    s.indexMenu = 1;
    s.indexTitle = 1;
    s.indexSelect = 0;
    s.indexRow = -1;
    s.indexSize = 28;
    s.popupX = 20, s.popupY = 10, s.popupW = 200, s.popupH = 230;
  }
  // The top of the details' first row, the name.
  static int firstRow() { return GameScr::st().ystart + 18 + kRow; }

  std::shared_ptr<SkillTemplate> skill = std::make_shared<SkillTemplate>();
};

TEST_P(FirstRowMarksWindowTest, TheSkillDetailsShowTheMarksOverTheRedName) {
  UnlearntSkill details;
  auto& s = GameScr::st();
  auto rows = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      details.skill->name = r == 0 ? (marked ? kTallest : kTallestPlain) : "Kỹ năng";
      details.skill->description.at(0) = r == 1 ? withLetters(kMarked, marked) : "Mô tả";
      GameScr::gI().paintSkill(g);
      EXPECT_EQ(s.scrInfo->cmy, 0);
      return Row{r == 0 ? &mFont::tahoma_7b_red() : &mFont::tahoma_7_white(), s.xstart + 5,
                 UnlearntSkill::firstRow() + kRow * r, "", ""};
    };
  };
  expectWhole(marks(rows(0), kTallest, kTallestPlain), marks(rows(1)));
}

// The clip's bottom stays the list's own however high its top reaches: at every height over a
// row's span, the last row wholly in the view of the private chat window keeps what its font
// draws below its letters.
TEST_P(FirstRowMarksWindowTest, TheLastRowInViewOfTheChatWindowKeepsItsMarksBelow) {
  GameScr& scr = openChat();
  auto& s = GameScr::st();
  const mFont& white = mFont::tahoma_7_white();
  const Lit lit = litRows(white, kBelow);
  const int z = zoom(), opened = s.popupH;
  for (int h = opened; h < opened + kRow; ++h) {
    SCOPED_TRACE("the window " + std::to_string(h) + " high");
    s.popupH = h;
    // The rows' places, then the last whose pixels lie inside the list's own rectangle.
    scr.texts.assign(40, "");
    panel([&](mGraphics& g) { scr.paintAlert(g); });
    const Scroll& list = *s.scrMain;
    int last = -1;
    for (int r = 0; r < static_cast<int>(scr.texts.size()); ++r)
      if ((s.ystart + kRow * (r + 1)) * z + lit.end <= (list.yPos + list.height - 1) * z) last = r;
    ASSERT_GE(last, 1);
    const Marks row = whole(
        [&](mGraphics& g, bool withText) {
          scr.texts.assign(40, "");
          if (withText) scr.texts.at(static_cast<size_t>(last)) = kBelow;
          scr.paintAlert(g);
          EXPECT_EQ(list.cmy, 0);
          return Row{&white, s.xstart + 5, s.ystart + kRow * (last + 1), "", ""};
        },
        kBelow);
    expectShown(row);
  }
}

// The windows whose lists scroll under a line of their frame: the personal page and the clan's
// info tab, each unfocused and focused on its list, the skill details and the item details. Each
// paints with `first` as the text of its list's first row and `rest` as that of the rows after it
// that it takes, and gives the row of the line over its list and the first row as drawn at rest.
class FramedLists {
 public:
  FramedLists() {
    auto& s = GameScr::st();
    s.popupX = 20, s.popupY = 10, s.popupW = 200, s.popupH = 230;
  }
  struct Painted {
    int line = 0;
    Row first;
  };
  struct Window {
    const char* name;
    std::function<Painted(mGraphics&)> paint;
    Scroll* list;
  };
  std::vector<Window> windows() {
    auto& s = GameScr::st();
    return {{"the personal page's outline", page(0), s.scrMain.get()},
            {"the personal page's focus box", page(1), s.scrMain.get()},
            {"the clan info's list box", clanInfo(0), s.scrMain.get()},
            {"the clan info's focus box", clanInfo(2), s.scrMain.get()},
            {"the skill details' outline", skill(), s.scrInfo.get()},
            {"the item details' border", itemDetails(), s.scrInfo.get()}};
  }

  std::string first, rest;

 private:
  // Focused on its list with indexTitle 1, or not.
  std::function<Painted(mGraphics&)> page(int title) {
    return [this, title](mGraphics& g) {
      auto& s = GameScr::st();
      s.isPaintInfoMe = true;
      s.indexMenu = 3;
      s.indexTitle = title;
      viewed_->cName = first;
      s.currentCharViewInfo = viewed_;
      GameScr::gI().paintInfoPage(g);
      return Painted{s.popupY + 32,
                     {&mFont::tahoma_7b_white(), s.xstart, s.ystart,
                      mResources::t().charStatLabels.at(0), ""}};
    };
  }
  // Focused on its list with indexTitle 2, or not.
  std::function<Painted(mGraphics&)> clanInfo(int title) {
    return [this, title](mGraphics& g) {
      auto& s = GameScr::st();
      clan_->name = first;
      clan_->main_name = rest;
      Char::st().clan = clan_;
      s.isPaintClan = true;
      s.indexMenu = 0;
      s.indexTitle = title;
      s.indexSize = 28;
      GameScr::gI().paintClanInfo(g);
      s.isPaintClan = false;
      return Painted{s.popupY + 60,
                     {&mFont::tahoma_7b_yellow(), s.xstart, s.popupY + 62,
                      mResources::t().CLANINFO.at(0), ""}};
    };
  }
  std::function<Painted(mGraphics&)> skill() {
    return [this](mGraphics& g) {
      auto& s = GameScr::st();
      skill_.skill->name = first;
      skill_.skill->description = {rest, rest, rest};
      s.isPaintInfoMe = true;
      s.indexMenu = 1;
      s.indexTitle = 1;
      s.indexSize = 28;
      GameScr::gI().paintSkill(g);
      return Painted{s.popupY + s.indexSize + 48,
                     {&mFont::tahoma_7b_red(), s.xstart + 5, UnlearntSkill::firstRow(), "", ""}};
    };
  }
  // An item upgraded once, named in blue over three rows.
  std::function<Painted(mGraphics&)> itemDetails() {
    return [this](mGraphics& g) {
      auto& s = GameScr::st();
      std::shared_ptr<Item> it = test::windows::item(11, 16, 1);
      it->template_->name = first + "\n" + rest + "\n" + rest;
      GameScr::gI().infoItem = it;
      s.isPaintItemInfo = true;
      s.inforW = 120, s.inforH = 120;
      GameScr::gI().paintItemInfo(g);
      s.isPaintItemInfo = false;
      return Painted{s.inforY - 1,
                     {&mFont::tahoma_7b_blue(), s.inforX + 8, s.inforY + 3, "[+1] ", ""}};
    };
  }

  std::shared_ptr<Char> viewed_ = std::make_shared<Char>();
  std::shared_ptr<Clan> clan_ = std::make_shared<Clan>();
  UnlearntSkill skill_;
};

// While a list is scrolled, its rows leaving the top cross none of the lines of the window's frame
// over the list (its inner outline, its list box, the box that takes the focus), the first rows
// holding the letters with the highest marks: on and above the line the window shows what it
// shows with the rows pushed out of view.
TEST_P(FirstRowMarksWindowTest, ARowLeavingTheTopCrossesNoneOfTheFramesLines) {
  FramedLists lists;
  lists.first = lists.rest = kTallest + " " + kMarked;
  for (const FramedLists::Window& w : lists.windows()) {
    GameScr::st().indexRow = -1;
    int line = 0;
    auto scrolled = [&](int cmy) {
      return panel([&](mGraphics& g) {
        w.list->cmy = cmy;
        line = w.paint(g).line;
        EXPECT_EQ(w.list->cmy, cmy);
      });
    };
    const std::vector<uint8_t> away = scrolled(-kViewH);
    for (int cmy = 1; cmy <= kRow; ++cmy) {
      SCOPED_TRACE(std::string(w.name) + " scrolled by " + std::to_string(cmy));
      EXPECT_EQ(differingDownTo(scrolled(cmy), away, line).size(), 0u);
    }
  }
}

// Scrolled by one to three pixels, the first row of each of these windows keeps the marks its
// font draws over its letters down to the line over the list: those on and above it are cut,
// those under it are drawn as at rest.
TEST_P(FirstRowMarksWindowTest, AFirstRowScrolledUpKeepsItsMarksDownToTheFramesLine) {
  const std::string name = "Nguyễn Ẫn Quỷ", plain = "Nguyen An Quy";
  FramedLists lists;
  lists.rest = "An";
  const int z = zoom();
  for (const FramedLists::Window& w : lists.windows()) {
    GameScr::st().indexRow = -1;
    for (int cmy = 1; cmy <= 3; ++cmy) {
      SCOPED_TRACE(std::string(w.name) + " scrolled by " + std::to_string(cmy));
      int line = 0;
      Marks m = marks(
          [&](mGraphics& g, bool marked) {
            lists.first = marked ? name : plain;
            w.list->cmy = cmy;
            const FramedLists::Painted p = w.paint(g);
            EXPECT_EQ(w.list->cmy, cmy);
            line = p.line;
            Row row = p.first;
            row.y -= cmy;
            return row;
          },
          name, plain);
      std::erase_if(m.free,
                    [&](const std::pair<int, int>& at) { return at.second < (line + 1) * z; });
      // A pixel's scroll leaves every window room under its line for some of the marks.
      if (cmy == 1) {
        EXPECT_FALSE(m.free.empty());
      }
      EXPECT_EQ(m.shown.size(), m.free.size());
      EXPECT_EQ(m.shown, m.free);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, FirstRowMarksWindowTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "zoom" + std::to_string(info.param); });

}  // namespace
}  // namespace qel
