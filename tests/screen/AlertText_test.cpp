// The colour-tagged text painters on the recording batch: the alert window's rows, tags, title,
// marker and the rows it draws of a long text; the lines under the list scroll in their array
// and text forms; the alert's opener and its Close.
#include <gtest/gtest.h>

#include "screen/TextPaintTestSupport.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/mResources.h"

namespace qel {
namespace {

using test::TextPaintTest;

// Sets the alert's title, lines and selected row on the screen, paints through the recording batch
// and reads back the texts, fonts and positions recorded. The batch holds just the last
// paintAlert, while the direct paintMultiLine calls need a batch.clear() before them. The painters
// also write state that is checked beside the picture: indexRowMax, the window's start, the scroll
// and textY. The last test goes through openAlert and the Close command instead of setting the
// fields by hand.
class AlertTest : public TextPaintTest {
 protected:
  // Sets the fields directly, past openAlert, so the lines are not wrapped and the popup keeps the
  // place and size it had.
  void alert(const std::string& title, std::vector<std::string> lines, int row = 0) {
    screen->textsTitle = title;
    screen->texts = std::move(lines);
    s().isPaintAlert = true;
    s().indexRow = row;
  }
  // The rows drawn (the title's text left out), in order.
  std::vector<std::string> rows() const {
    std::vector<std::string> v;
    // The title is told apart by its text alone: a row that reads the same as the title would be
    // left out too.
    for (const Recorded& r : texts())
      if (r.text != screen->textsTitle) v.push_back(r.text);
    return v;
  }
};

TEST_F(AlertTest, RowsInTheFontsOfTheirTagsWithTheTitleAndTheMarker) {
  struct Row {
    std::string text;
    // The getter rather than the font, so that the font is looked up at the check and compared by
    // address.
    mFont& (*font)();
  };
  struct Case {
    const char* name;
    std::string title;
    // The lines as given, tags included. In the second case eight lines give seven rows: "c9"
    // alone changes the font and draws nothing, "cX" has no digit and "c" is too short to be a
    // tag, so both are drawn whole, and "c12 lần" gives one digit to its tag and draws "2 lần".
    std::vector<std::string> lines;
    std::vector<Row> drawn;
  } cases[] = {
      {"no lines", "Thông báo", {}, {}},
      {"a red tag stays for the rows after it",
       "Thông báo",
       {"c4Cẩn thận", "sau đó", "c9", "xanh", "cXkhông phải thẻ", "c", "c3vàng", "c12 lần"},
       {{"Cẩn thận", &mFont::tahoma_7b_red},
        {"sau đó", &mFont::tahoma_7b_red},
        {"xanh", &mFont::tahoma_7_green},
        {"cXkhông phải thẻ", &mFont::tahoma_7_green},
        {"c", &mFont::tahoma_7_green},
        {"vàng", &mFont::tahoma_7_yellow},
        {"2 lần", &mFont::tahoma_7b_yellow}}},
      {"every tag in order, untitled",
       "",
       {"c0a", "c1b", "c2c", "c3d", "c4e", "c5f", "c6g", "c7h", "c8i", "c9j", "k"},
       {{"a", &mFont::tahoma_7_white},
        {"b", &mFont::tahoma_7b_yellow},
        {"c", &mFont::tahoma_7b_white},
        {"d", &mFont::tahoma_7_yellow},
        {"e", &mFont::tahoma_7b_red},
        {"f", &mFont::tahoma_7_red},
        {"g", &mFont::tahoma_7_grey},
        {"h", &mFont::tahoma_7b_blue},
        {"i", &mFont::tahoma_7_blue},
        {"j", &mFont::tahoma_7_green},
        {"k", &mFont::tahoma_7_green}}},
  };
  for (const Case& c : cases) {
    alert(c.title, c.lines);
    paintAlert();
    const bool titled = !c.title.empty();
    // With no title the check turns round: not even an empty text may be recorded for it.
    EXPECT_EQ(hasText(c.title), titled) << c.name;
    std::vector<std::string> expected;
    for (const Row& r : c.drawn) expected.push_back(r.text);
    EXPECT_EQ(rows(), expected) << c.name;
    // Lines are counted, not drawn rows: 8 in the second case, although its "c9" draws nothing.
    EXPECT_EQ(s().indexRowMax, static_cast<int>(c.lines.size())) << c.name;
    // Rows from ystart + 12, ystart 10 lower with a title; the scroll's view 10 shorter.
    const int ystart = s().popupY + (titled ? 25 : 15);
    EXPECT_EQ(s().ystart, ystart) << c.name;
    EXPECT_EQ(s().xstart, s().popupX + 15) << c.name;
    EXPECT_EQ(s().scrMain->yPos, ystart + 12) << c.name;
    // In a window 200 high that is 148 with a title and 158 without.
    EXPECT_EQ(s().scrMain->height, s().popupH - (titled ? 52 : 42)) << c.name;
    for (const Row& r : c.drawn)
      EXPECT_EQ(pictureFont(r.text), &r.font()) << c.name << ": " << r.text;
    if (!c.drawn.empty()) {
      // Texts are found by what they say, so the rows within a case have to differ from one
      // another.
      const Recorded& first = mark(c.drawn[0].text);
      EXPECT_EQ(first.x, s().xstart + 5) << c.name;
      EXPECT_EQ(first.y, ystart + 12) << c.name;
    }
    // The marker of row 0, also with no lines.
    const auto marker = drawnIn(kMarkerRgb);
    // Fatal, because marker[0] is read next.
    ASSERT_EQ(marker.size(), 1u) << c.name;
    EXPECT_EQ(marker[0].x, s().xstart - 5) << c.name;
    EXPECT_EQ(marker[0].y, ystart + 13) << c.name;
  }
  // A closed alert draws nothing; no marker for row -1.
  alert("Thông báo", {"a"}, -1);
  paintAlert();
  EXPECT_TRUE(drawnIn(kMarkerRgb).empty());
  // The title and line stay set, so the flag alone has to stop the painting.
  s().isPaintAlert = false;
  paintAlert();
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(AlertTest, ALongAlertDrawsTheRowsInViewInTheFontOfTheTagsAbove) {
  std::vector<std::string> lines;
  // Row 100 is "c9100": one digit belongs to the tag and "100" is left as its text.
  for (int i = 0; i < 10'000; ++i) lines.push_back((i == 100 ? "c9" : "") + std::to_string(i));
  alert("Thông báo", lines);
  paintAlert();
  const int view = s().popupH - 52;
  EXPECT_EQ(s().indexRowMax, 10'000);
  // Whole rows in the view plus one cut at the top and one at the bottom: a view of 148 gives 148
  // / 12 + 2 = 14, however long the text is.
  EXPECT_LE(rows().size(), static_cast<size_t>(view / 12 + 2));
  EXPECT_EQ(rows().front(), "0");
  // Row 0 has no tag at or above it, so it has the font the painter starts with.
  EXPECT_EQ(pictureFont("0"), &mFont::tahoma_7_white());
  // Scrolled to row 5,000: its rows, in the green of the tag of row 100.
  s().scrMain->cmy = 5'000 * 12;
  paintAlert();
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_FALSE(rows().empty());
  EXPECT_EQ(rows().front(), "5000");
  EXPECT_LE(rows().size(), static_cast<size_t>(view / 12 + 2));
  EXPECT_EQ(pictureFont("5000"), &mFont::tahoma_7_green());
  // The scroll cancels the rows above: 12 * 5,001 - 60,000 leaves ystart + 12, where row 0 stood
  // before scrolling.
  EXPECT_EQ(mark("5000").y, s().ystart + 12 * 5'001 - 5'000 * 12);
  s().scrMain->cmy = 0;
}

TEST_F(AlertTest, LinesUnderTheListScrollInTheArrayAndTextForms) {
  Scroll& scr = *s().scrMain;
  scr.setStyle(50, 12, 0, 0, 175, 156, true, 1);
  // This painter knows fewer tags than the alert, with other fonts: c0 white, c1 yellow and c2
  // green, none of them bold. "c3" is plain text here and is drawn with the line.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, mFont& (*)()>> drawn;
  } cases[] = {
      {"one line", {"c1một"}, {{"một", &mFont::tahoma_7_yellow}}},
      {"three tags and no fourth",
       {"c2xanh", "vẫn xanh", "c3không phải thẻ", "c0trắng", "c1vàng"},
       {{"xanh", &mFont::tahoma_7_green},
        {"vẫn xanh", &mFont::tahoma_7_green},
        {"c3không phải thẻ", &mFont::tahoma_7_green},
        {"trắng", &mFont::tahoma_7_white},
        {"vàng", &mFont::tahoma_7_yellow}}},
  };
  for (const Case& c : cases) {
    batch.clear();
    // Starting from 100 and from 4 shows that the painter adds to both values instead of setting
    // them.
    screen->textY = 100;
    s().indexRowMax = 4;
    screen->paintMultiLine(g, mFont::tahoma_7_white(), c.lines, 10, 20);
    const int n = static_cast<int>(c.lines.size());
    // The first line adds nothing. Five lines take indexRowMax from 4 to 8 and textY from 100 to
    // 148; one line leaves both alone.
    EXPECT_EQ(s().indexRowMax, 4 + n - 1) << c.name;
    EXPECT_EQ(screen->textY, 100 + 12 * (n - 1)) << c.name;
    ASSERT_EQ(texts().size(), c.drawn.size()) << c.name;
    for (size_t i = 0; i < c.drawn.size(); ++i) {
      EXPECT_EQ(texts()[i].text, c.drawn[i].first) << c.name;
      // Lines are placed from the y passed in, 20, and not from textY, which is 100 here.
      EXPECT_EQ(texts()[i].y, 20 + 12 * static_cast<float>(i)) << c.name;
      EXPECT_EQ(pictureFont(c.drawn[i].first), &c.drawn[i].second()) << c.name;
    }
  }
  // Lines 13 and beyond lie below the view of a 200 high window (13 x 12 >= 156): counted, not
  // drawn.
  std::vector<std::string> many(20, "x");
  batch.clear();
  s().indexRowMax = 0;
  screen->textY = 0;
  screen->paintMultiLine(g, mFont::tahoma_7_white(), many, 10, 20);
  EXPECT_EQ(texts().size(), 13u);
  EXPECT_EQ(s().indexRowMax, 19);
  EXPECT_EQ(screen->textY, 12 * 19);
  // The text form wraps first and takes no tags.
  batch.clear();
  s().indexRowMax = 0;
  screen->textY = 0;
  const std::string text = "c1không phải thẻ và một câu đủ dài để xuống dòng hai lần";
  screen->paintMultiLine(g, mFont::tahoma_7_white(), text, 10, 20, 80);
  // Expected lines come from the same font and width, so the check doesn't depend on glyph sizes;
  // the next line makes sure that the text really wraps.
  const auto wrapped = mFont::tahoma_7_white().wrapText(text, 80);
  ASSERT_GE(wrapped.size(), 3u);
  EXPECT_EQ(textList(), wrapped);
  EXPECT_EQ(s().indexRowMax, static_cast<int>(wrapped.size()) - 1);
  EXPECT_EQ(screen->textY, 12 * (static_cast<int>(wrapped.size()) - 1));
  EXPECT_EQ(pictureFont(wrapped[0]), &mFont::tahoma_7_white());
}

TEST_F(AlertTest, TheOpenerWrapsTheTextAndCloseClosesEveryWindow) {
  const std::string text =
      "c4Nguy hiểm\nc9An toàn nhưng câu này đủ dài để xuống dòng trong cửa sổ thông báo";
  for (const bool compact : {false, true}) {
    // Another window's flag and the info dialog are set first, to show that opening hides the
    // dialog and that Close clears the box too.
    s().isPaintBox = true;
    InfoDlg::st().isShow = true;
    // In the second round this also checks that the first Close released the lock.
    ASSERT_FALSE(screen->windowKeyLock);
    screen->openAlert("Thông báo", text, compact);
    EXPECT_FALSE(InfoDlg::st().isShow);
    EXPECT_TRUE(screen->windowKeyLock);
    EXPECT_TRUE(s().isPaintAlert);
    EXPECT_EQ(s().indexRow, 0);
    EXPECT_EQ(s().popupW, 175);
    EXPECT_EQ(s().popupH, compact ? 140 : 200);
    EXPECT_EQ(screen->textsTitle, "Thông báo");
    // Wrapping comes before the tags are read, so the stored lines still begin with "c4" and "c9".
    EXPECT_EQ(screen->texts, mFont::tahoma_7().wrapText(text, 145));
    EXPECT_GE(screen->texts.size(), 3u);
    ASSERT_TRUE(screen->right);
    EXPECT_EQ(screen->right->caption, "Đóng");
    EXPECT_EQ(screen->right->idAction, 3);
    EXPECT_FALSE(screen->left);
    EXPECT_FALSE(screen->center);
    paintAlert();
    EXPECT_EQ(pictureFont("Nguy hiểm"), &mFont::tahoma_7b_red());
    // Drops the two characters of "c9", as the painter does, to find the row by its drawn text.
    EXPECT_EQ(pictureFont(screen->texts[1].substr(2)), &mFont::tahoma_7_green());
    screen->right->performAction();
    EXPECT_FALSE(s().isPaintAlert);
    EXPECT_FALSE(s().isPaintBox);
    EXPECT_FALSE(screen->windowKeyLock);
    EXPECT_TRUE(screen->texts.empty());
    EXPECT_TRUE(screen->textsTitle.empty());
  }
}

}  // namespace
}  // namespace qel
