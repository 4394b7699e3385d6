// Server texts of 60,000 characters are laid out once, when they arrive, and painted as the
// short text of what shows: the message dialog draws exactly what the text of its first lines
// that fit on the screen draws, and the announcement ticker and the personal notice strip draw
// what the text's first 500 characters draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// 60,000 characters of numbered words, Vietnamese letters among them.
std::string longText() {
  std::string s;
  int units = 0;
  for (int i = 0; units < 60'000; ++i) {
    const std::string word = "Chữ" + std::to_string(i) + " ";
    s += word;
    units += u16len(word);
  }
  return u16substr(s, 0, 60'000);
}

std::string firstCharacters(const std::string& s, int n) {
  return u16substr(s, 0, n);
}

class LongTextsTest : public test::WidgetTest {
 protected:
  // What f paints, one line per mark: its kind, place, size, texture and text.
  std::vector<std::string> painted(const std::function<void()>& f) {
    batch.clear();
    f();
    std::vector<std::string> out;
    for (const Recorded& r : batch.items) {
      if (r.kind == Recorded::Kind::text) {
        out.push_back("text " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + r.text);
        continue;
      }
      const RectF b = r.bounds();
      out.push_back("quad " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                    std::to_string(b.w) + "x" + std::to_string(b.h) + " " +
                    std::to_string(reinterpret_cast<uintptr_t>(r.texture.get())));
    }
    return out;
  }
};

TEST_F(LongTextsTest, AnAlertShowsTheLinesThatFitAndPaintsAsTheirTextDoes) {
  const std::string text = longText();
  const int lineH = mFont::tahoma_8b().fontHeight;
  // 320 high: the frame's bottom 38 above the screen's bottom, 20 more than its lines.
  const size_t fit = static_cast<size_t>((320 - 38 - 20) / lineH);
  const std::vector<std::string> lines = mFont::tahoma_7b_white().wrapText(text, 240 - 60 - 40);
  ASSERT_GT(lines.size(), fit * 10);
  std::string top;
  for (size_t i = 0; i < fit; ++i) top += (i ? "\n" : "") + lines[i];

  for (bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "the wait box" : "the OK box");
    auto show = [&](const std::string& t) {
      if (wait)
        GameCanvas::startWaitDlg(t);
      else
        GameCanvas::startOKDlg(t);
    };
    show(text);
    MsgDlg& dlg = *canvas().msgdlg;
    EXPECT_EQ(dlg.info, std::vector<std::string>(lines.begin(), lines.begin() + fit));
    EXPECT_GE(320 - dlg.h - 38, 0) << "the frame stays on the screen";
    const std::vector<std::string> whole = painted([&] { dlg.paint(g); });
    show(top);
    EXPECT_EQ(painted([&] { dlg.paint(g); }), whole);
  }
}

TEST_F(LongTextsTest, TheTickerAndTheNoticeStripPaintTheFirst500Characters) {
  const std::string text = longText(), start = firstCharacters(text, 500);
  struct Line {
    const char* what;
    std::function<void(const std::string&)> post;
    std::function<void()> update;
    std::function<void(mGraphics&)> paint;
    std::function<NoticeLine&()> state;
  };
  const Line lines[] = {
      {"ticker", [](const std::string& t) { Info::addInfo(t, 150, mFont::tahoma_7b_yellow()); },
       [] { Info::tick(); }, [](mGraphics& gr) { Info::paint(gr); },
       []() -> NoticeLine& { return Info::st(); }},
      {"notice strip",
       [](const std::string& t) { InfoMe::addInfo(t, 50, mFont::tahoma_7_yellow()); },
       [] { InfoMe::tick(); }, [](mGraphics& gr) { InfoMe::paint(gr); },
       []() -> NoticeLine& { return InfoMe::st(); }},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.what);
    std::vector<std::vector<std::string>> frames[2];
    for (int k = 0; k < 2; ++k) {
      NoticeLine& s = l.state();
      s.info.reset();
      s.infoWaitToShow.removeAllElements();
      s.p1 = 5;
      l.post(k == 0 ? text : start);
      // Sliding in, holding and a few steps of scrolling out.
      for (int i = 0; i < 200; ++i) {
        l.update();
        if (i % 20 == 0) frames[k].push_back(painted([&] { l.paint(g); }));
      }
      ASSERT_TRUE(s.info);
      EXPECT_EQ(s.info->s, start);
    }
    EXPECT_EQ(frames[0], frames[1]);
  }
}

}  // namespace
}  // namespace qel
