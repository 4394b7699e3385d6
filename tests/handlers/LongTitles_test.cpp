// The titles a server sends for the screen (the titled window, command 30) and for the busy box
// (-30 / -74) are cut once, when they arrive, to one line no wider than the screen: a title of
// 60,000 characters is kept and painted as its start that fits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "peer/ItemPayloads.h"
#include "platform/Text.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"

namespace qel::test {
namespace {

std::string longTitle() {
  std::string s;
  // ASCII, so that the title fits the wire's 65,535 bytes of a text.
  for (int i = 0; s.size() < 60'000; ++i) s += "Ten" + std::to_string(i) + " ";
  s.resize(60'000);
  return s;
}

// The longest start of the text, character by character, no wider than the screen.
std::string startThatFits(const std::string& text) {
  const int w = GameCanvas::st().w;
  std::string fits;
  for (size_t pos = 0; pos < text.size();) {
    std::string next = fits;
    appendCodePoint(next, nextCodePoint(text, pos));
    if (mFont::tahoma_8b().getWidth(next) > w) break;
    fits = std::move(next);
  }
  return fits;
}

class LongTitlesTest : public HandlerTest {};

TEST_F(LongTitlesTest, TheScreenTitleAndTheBusyBoxKeepTheStartThatFits) {
  const std::string title = longTitle(), fits = startThatFits(title);
  ASSERT_GT(u16len(fits), 20);
  ASSERT_LT(u16len(fits), 1000);

  RecordingBatch batch(1024, 600);
  Graphics context(&batch);
  mGraphics g(&context);
  batch.begin();
  auto paintedTitle = [&] {
    batch.clear();
    GameScr::paintTitle(g, "Cửa hàng", false);
    std::vector<std::string> out;
    for (const Recorded& r : batch.items)
      out.push_back(r.kind == Recorded::Kind::text ? r.text : std::to_string(r.bounds().w));
    return out;
  };
  dispatch(30, peer::kit::titledWindow(14, title, "Mua"));
  EXPECT_EQ(scr().svTitle, fits);
  const std::vector<std::string> whole = paintedTitle();
  dispatch(30, peer::kit::titledWindow(14, fits, "Mua"));
  EXPECT_EQ(paintedTitle(), whole);
  batch.end();

  dispatch(-30, family(-74, peer::PeerWriter().utf(title)));
  EXPECT_EQ(InfoDlg::st().title, fits);
  EXPECT_TRUE(InfoDlg::st().isLock);
}

}  // namespace
}  // namespace qel::test
