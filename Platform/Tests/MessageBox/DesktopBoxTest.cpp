// The desktop box on a test X server without a window manager, answered as
// a user answers it: it takes the keyboard focus when it opens, shows its
// text and buttons, and Enter, keypad Enter and Space take the highlighted
// button, Escape and the window's close the last one; Tab moves the
// highlight and a click takes the button under the pointer. A quit request
// closes it within a fraction of a second. Its layout breaks long lines.

#include "Platform/MessageBox/BoxLayout.h"
#include "Platform/PlatformMessageBox.h"
#include "Platform/PlatformSignals.h"
#include "Platform/Tests/Support/TestXClient.h"
#include "Platform/Tests/Support/TestXServer.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

const char *const dbt_astrYesNo[2] = {"Yes", "No"};
const char *const dbt_astrThree[3] = {"Yes", "No", "Cancel"};
const char *const dbt_strQuestion = "Sound device detection failed.\nDo you want to continue?";

// An environment variable set, or unset, while it lives.
class CDbtEnvironment {
public:
  CDbtEnvironment(const char *strName, const char *strValue) : dbe_strName(strName) {
    const char *strOld = getenv(strName);
    dbe_bHad = strOld != nullptr;
    if (dbe_bHad) dbe_strOld = strOld;
    if (strValue != nullptr) setenv(strName, strValue, 1);
    else unsetenv(strName);
  }
  ~CDbtEnvironment() {
    if (dbe_bHad) setenv(dbe_strName.c_str(), dbe_strOld.c_str(), 1);
    else unsetenv(dbe_strName.c_str());
  }

private:
  std::string dbe_strName, dbe_strOld;
  BOOL dbe_bHad = FALSE;
};

// One X server for the suite; each test shows boxes on it through SDL's X11
// driver, started and stopped by the box itself.
class DesktopBox : public testing::Test {
protected:
  static std::unique_ptr<CTestXServer> dbt_pxs;
  // The user's one connection: clients that come and go quickly can find
  // the server still busy with the last ones and be refused.
  static std::unique_ptr<CTestXClient> dbt_pxc;
  std::unique_ptr<CDbtEnvironment> dbt_peDisplay, dbt_peWayland, dbt_peDriver;

  static void SetUpTestSuite(void) {
    CTestXClient::FilterErrors();
    dbt_pxs = std::make_unique<CTestXServer>();
    if (dbt_pxs->IsRunning()) dbt_pxc = std::make_unique<CTestXClient>(dbt_pxs->txs_strDisplay);
  }
  static void TearDownTestSuite(void) {
    dbt_pxc.reset();
    dbt_pxs.reset();
  }
  void SetUp(void) override {
    ASSERT_TRUE(dbt_pxs->IsRunning()) << dbt_pxs->txs_strWhy;
    ASSERT_TRUE(dbt_pxc != nullptr && dbt_pxc->IsOpen());
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the box starts and stops the video layer itself here";
    dbt_peDisplay = std::make_unique<CDbtEnvironment>("DISPLAY", dbt_pxs->txs_strDisplay.c_str());
    dbt_peWayland = std::make_unique<CDbtEnvironment>("WAYLAND_DISPLAY", nullptr);
    dbt_peDriver = std::make_unique<CDbtEnvironment>("SDL_VIDEODRIVER", "x11");
    pltClearQuitRequest();
  }
  void TearDown(void) override {
    pltClearQuitRequest();
    dbt_peDriver.reset();
    dbt_peWayland.reset();
    dbt_peDisplay.reset();
  }
  // Shows the box while the user, on a thread of its own, waits for it to
  // take the focus and then acts on it; the button taken.
  INDEX Answer(const char *const *astrButtons, INDEX ctButtons, INDEX iDefault,
               const std::function<void(CTestXClient &, unsigned long)> &pfUser) {
    std::atomic<bool> bFocused{false}, bReturned{false}, bAnswered{true};
    std::thread thUser([&]() {
      CTestXClient &xc = *dbt_pxc;
      const unsigned long ulBox = xc.WaitForFocus("Message", 20.0);
      bFocused = ulBox != 0;
      if (bFocused) pfUser(xc, ulBox);
      // A box that does not answer is ended, so that the test fails, not hangs.
      for (INDEX i = 0; i < 500 && bFocused && !bReturned; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!bReturned) {
        bAnswered = false;
        pltRequestQuit();
      }
    });
    const INDEX iButton = pltShowMessageBox("Message", dbt_strQuestion, astrButtons, ctButtons, iDefault, PMI_QUESTION);
    dbt_tmReturned = std::chrono::steady_clock::now();
    bReturned = true;
    thUser.join();
    // The next box's user must not find this one, which the server may not
    // have seen go yet.
    EXPECT_TRUE(dbt_pxc->WaitForFocusToLeave("Message", 10.0));
    EXPECT_TRUE(bFocused) << "the box never took the keyboard focus";
    EXPECT_TRUE(bAnswered) << "the box did not close";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    return iButton;
  }
  std::chrono::steady_clock::time_point dbt_tmReturned;
};

std::unique_ptr<CTestXServer> DesktopBox::dbt_pxs;
std::unique_ptr<CTestXClient> DesktopBox::dbt_pxc;

// Pixels brighter than the box's background and buttons: text and the
// highlight's frame.
INDEX CountLight(const std::vector<ULONG> &aul, int iWidth, int iX0, int iY0, int iX1, int iY1) {
  INDEX ct = 0;
  for (int y = iY0; y < iY1; y++) {
    for (int x = iX0; x < iX1; x++) {
      if ((aul[(size_t)y * iWidth + x] & 0xFF) > 200) ct++;
    }
  }
  return ct;
}

}  // namespace

TEST_F(DesktopBox, KeysTakeTheHighlightedButtonOrTheLastOne) {
  const struct {
    std::vector<const char *> astrKeys;
    INDEX ctButtons, iDefault, iAnswer;
  } acase[] = {
    {{"Return"}, 2, 0, 0},        {{"KP_Enter"}, 2, 0, 0}, {{"space"}, 2, 0, 0},
    {{"Escape"}, 2, 0, 1},        {{"Return"}, 2, 1, 1},   {{"Tab", "Return"}, 2, 0, 1},
    {{"Right", "space"}, 3, 0, 1}, {{"Left", "Return"}, 3, 0, 2}, {{"Escape"}, 3, 1, 2},
  };
  for (const auto &c : acase) {
    const INDEX iButton = Answer(c.ctButtons == 2 ? dbt_astrYesNo : dbt_astrThree, c.ctButtons, c.iDefault,
                                 [&](CTestXClient &xc, unsigned long ulBox) {
                                   for (const char *strKey : c.astrKeys) xc.PressKey(ulBox, strKey);
                                 });
    EXPECT_EQ(iButton, c.iAnswer) << c.astrKeys.back() << " of " << c.ctButtons << ", default " << c.iDefault;
    EXPECT_FALSE(pltIsQuitRequested());
  }
}

// What the user sees: the text at the top left, two buttons below it, the
// default framed brightly; a click on the other button takes it.
TEST_F(DesktopBox, ItShowsTheTextAndTheButtonsAndAClickTakesOne) {
  int iWidth = 0, iHeight = 0;
  std::vector<ULONG> aul;
  const SPltBoxLayout bl = pltLayOutBox(dbt_strQuestion, dbt_astrYesNo, 2, 1000);
  const INDEX iButton = Answer(dbt_astrYesNo, 2, 0, [&](CTestXClient &xc, unsigned long ulBox) {
    xc.ReadPixels(ulBox, iWidth, iHeight, aul);
    const SPltBoxRect &brNo = bl.bl_abrButtons[1];
    xc.Click(ulBox, brNo.br_pixX + brNo.br_pixWidth / 2, brNo.br_pixY + brNo.br_pixHeight / 2);
  });
  EXPECT_EQ(iButton, 1);
  ASSERT_EQ(iWidth, bl.bl_pixWidth);
  ASSERT_EQ(iHeight, bl.bl_pixHeight);
  // Two lines of text: ink in each, none right of the longer one.
  const int iTextX = bl.bl_pixTextX, iTextY = bl.bl_pixTextY;
  const int iTextRight = iTextX + 30 * PLT_BOX_ADVANCE;
  EXPECT_GT(CountLight(aul, iWidth, iTextX, iTextY, iTextRight, iTextY + PLT_BOX_LINE_HEIGHT), 200);
  EXPECT_GT(CountLight(aul, iWidth, iTextX, iTextY + PLT_BOX_LINE_HEIGHT, iTextRight, iTextY + 2 * PLT_BOX_LINE_HEIGHT),
            200);
  EXPECT_EQ(CountLight(aul, iWidth, iTextRight + PLT_BOX_ADVANCE, iTextY, iWidth, iTextY + 2 * PLT_BOX_LINE_HEIGHT), 0);
  // The default's frame is bright all round; the other's is not.
  const SPltBoxRect &brYes = bl.bl_abrButtons[0], &brNo = bl.bl_abrButtons[1];
  EXPECT_EQ(CountLight(aul, iWidth, brYes.br_pixX, brYes.br_pixY, brYes.br_pixX + brYes.br_pixWidth, brYes.br_pixY + 2),
            2 * brYes.br_pixWidth);
  EXPECT_EQ(CountLight(aul, iWidth, brNo.br_pixX, brNo.br_pixY, brNo.br_pixX + brNo.br_pixWidth, brNo.br_pixY + 2), 0);
  // Both labels are drawn.
  EXPECT_GT(CountLight(aul, iWidth, brYes.br_pixX + 2, brYes.br_pixY + 2, brYes.br_pixX + brYes.br_pixWidth - 2,
                       brYes.br_pixY + brYes.br_pixHeight - 2), 40);
  EXPECT_GT(CountLight(aul, iWidth, brNo.br_pixX + 2, brNo.br_pixY + 2, brNo.br_pixX + brNo.br_pixWidth - 2,
                       brNo.br_pixY + brNo.br_pixHeight - 2), 30);
}

TEST_F(DesktopBox, ClosingTheWindowTakesTheLastButton) {
  const INDEX iButton =
    Answer(dbt_astrYesNo, 2, 0, [](CTestXClient &xc, unsigned long ulBox) { xc.AskToClose(ulBox); });
  EXPECT_EQ(iButton, 1);
}

// A key that went down before the box opened answers nothing when let go.
TEST_F(DesktopBox, AKeyLetGoWithoutItsPressDoesNotAnswer) {
  const INDEX iButton = Answer(dbt_astrYesNo, 2, 0, [](CTestXClient &xc, unsigned long ulBox) {
    xc.SendKey(ulBox, "Return", FALSE);
    xc.PressKey(ulBox, "Escape");
  });
  EXPECT_EQ(iButton, 1);
}

// SIGINT and SIGTERM set the quit request; the box closes with the last
// button at once, and the request stays for the program to end on.
TEST_F(DesktopBox, AQuitRequestClosesTheBoxWithTheLastButton) {
  std::chrono::steady_clock::time_point tmAsked;
  const INDEX iButton = Answer(dbt_astrYesNo, 2, 0, [&](CTestXClient &, unsigned long) {
    tmAsked = std::chrono::steady_clock::now();
    pltRequestQuit();
  });
  const DOUBLE dSeconds = std::chrono::duration<DOUBLE>(dbt_tmReturned - tmAsked).count();
  EXPECT_EQ(iButton, 1);
  EXPECT_LT(dSeconds, 1.0);
  EXPECT_TRUE(pltIsQuitRequested());
}

TEST(DesktopBoxLayout, LinesBreakAtSpacesToFitAndTheButtonsAreCentredBelow) {
  const char *const astrOK[1] = {"OK"};
  // 20 columns at the least: "aaaa bbbb cccc dddd eeee" breaks after "dddd".
  const SPltBoxLayout bl = pltLayOutBox("aaaa bbbb cccc dddd eeee\n\nwwwwwwwwwwwwwwwwwwwwwwwww\n", astrOK, 1, 100);
  ASSERT_EQ(bl.bl_astrLines.size(), 5u);
  EXPECT_EQ(bl.bl_astrLines[0], U"aaaa bbbb cccc dddd");
  EXPECT_EQ(bl.bl_astrLines[1], U"eeee");
  EXPECT_EQ(bl.bl_astrLines[2], U"");
  // A word longer than a line is cut.
  EXPECT_EQ(bl.bl_astrLines[3], std::u32string(20, U'w'));
  EXPECT_EQ(bl.bl_astrLines[4], U"wwwww");
  ASSERT_EQ(bl.bl_abrButtons.size(), 1u);
  const SPltBoxRect &br = bl.bl_abrButtons[0];
  EXPECT_EQ(br.br_pixX * 2 + br.br_pixWidth, bl.bl_pixWidth);
  EXPECT_GE(br.br_pixY, bl.bl_pixTextY + 5 * PLT_BOX_LINE_HEIGHT);
  EXPECT_EQ(bl.bl_pixHeight, br.br_pixY + br.br_pixHeight + PLT_BOX_MARGIN);
  EXPECT_EQ(bl.bl_pixWidth, 20 * PLT_BOX_ADVANCE + 2 * PLT_BOX_MARGIN);
}

TEST(DesktopBoxLayout, TextIsReadAsUTF8AndBrokenBytesStandForThemselves) {
  EXPECT_EQ(pltDecodeBoxText("a\xC3\xA9\r\nb"), U"a\u00E9\nb");
  EXPECT_EQ(pltDecodeBoxText("\xE2\x82\xAC"), U"\u20AC");
  EXPECT_EQ(pltDecodeBoxText("\xF0\x9F\x99\x82"), U"\U0001F642");
  // A lead byte without its continuation, and a stray continuation.
  EXPECT_EQ(pltDecodeBoxText("\xC3x\x80"), std::u32string({0xC3, U'x', 0x80}));
  EXPECT_EQ(pltDecodeBoxText(nullptr), U"");
}
