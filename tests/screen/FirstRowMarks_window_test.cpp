// The marks over the letters of a scrolled window's first row, painted with the OpenGL backend in
// a hidden window (run under xvfb-run) at zoom 1 and 2: in the private chat window, the personal
// page, the item details and the quest window, "Ê Ễ ễ Á" as the first and as the second row
// shows the marks that its font draws where nothing clips it.
#include <gtest/gtest.h>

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
#include "world/Item.h"
#include "world/Task.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kViewW = 256, kViewH = 256, kMaxZoom = 2;
constexpr int kRow = 12;  // the windows' row height
const std::string kMarked = "Ê Ễ ễ Á";
// The same letters without their marks, as wide as the marked ones.
const std::string kPlain = "E E e A";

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
  // Window pixel rows from a text's top (x zoom) to the top of the plain letters in a font.
  int lettersTop(const mFont& font) {
    const int z = zoom(), top = 20;
    const std::vector<uint8_t> p =
        panel([&](mGraphics& g) { font.drawString(g, kPlain, 10, top, mFont::kAlignLeft); });
    const size_t rowBytes = static_cast<size_t>(kViewW) * z * 4;
    for (size_t i = 0; i < p.size(); ++i)
      if (i % 4 != 3 && p[i] > 8) return static_cast<int>(i / rowBytes) - top * z;
    return 0;
  }
  // The marks over a row's letters, above the tops of the plain ones: the pixels in which the
  // window painted with the row's letters marked (paint(g, true)) differs from the window with
  // them plain; and the same of the row's font drawing them over the window, unclipped.
  struct Marks {
    Pixels shown, free;
  };
  Marks marks(const std::function<Row(mGraphics&, bool marked)>& paint) {
    Row row;
    const std::vector<uint8_t> marked = panel([&](mGraphics& g) { row = paint(g, true); });
    const std::vector<uint8_t> plain = panel([&](mGraphics& g) { row = paint(g, false); });
    auto over = [&](const std::string& text) {
      return panel([&](mGraphics& g) {
        paint(g, false);
        GameScr::resetTranslate(g);
        g.setClip(0, 0, kViewW, kViewH);
        row.font->drawString(g, row.before + text + row.after, row.x, row.y, mFont::kAlignLeft);
      });
    };
    const int below = row.y * zoom() + lettersTop(*row.font);
    auto above = [below](Pixels p) {
      std::erase_if(p, [below](const std::pair<int, int>& at) { return at.second >= below; });
      return p;
    };
    return {above(differing(marked, plain)), above(differing(over(kMarked), over(kPlain)))};
  }
  // The first row's marks and the second's are those their font draws unclipped.
  void expectWhole(const Marks& first, const Marks& second) {
    for (const Marks* m : {&first, &second}) {
      SCOPED_TRACE(m == &first ? "the first row" : "the second row");
      EXPECT_FALSE(m->free.empty());
      EXPECT_EQ(m->shown.size(), m->free.size());
      EXPECT_EQ(m->shown, m->free);
    }
  }
};

TEST_P(FirstRowMarksWindowTest, ThePrivateChatWindowShowsTheMarksOverItsFirstRow) {
  ChatManager& chat = ChatManager::gI();
  chat.addPrivateMessage("An", "An", "Chào bạn");
  chat.currentTabIndex = chat.chatTabs.size() - 1;
  GameScr& scr = GameScr::gI();
  scr.openMessage();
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
  const TextTable* kept = mResources::st().table;
  TextTable table = *kept;
  mResources::st().table = &table;
  // The name row (bold), then the row of a label with its number (plain).
  auto page = [&](int r) {
    return [&, r](mGraphics& g, bool marked) {
      table.charStatLabels = kept->charStatLabels;
      table.charStatLabels.at(0) = r == 0 ? "" : "Nhân vật: ";
      table.charStatLabels.at(1) = r == 1 ? withLetters(kMarked, marked) + " " : "PK: ";
      viewed->cName = r == 0 ? withLetters(kMarked, marked) : "An";
      viewed->cPk = 0;
      GameScr::gI().paintInfoPage(g);
      return Row{r == 0 ? &mFont::tahoma_7b_white() : &mFont::tahoma_7_white(), s.xstart,
                 s.ystart + kRow * r, "", r == 0 ? "" : " 0"};
    };
  };
  expectWhole(marks(page(0)), marks(page(1)));
  mResources::st().table = kept;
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

INSTANTIATE_TEST_SUITE_P(Zooms, FirstRowMarksWindowTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "zoom" + std::to_string(info.param); });

}  // namespace
}  // namespace qel
