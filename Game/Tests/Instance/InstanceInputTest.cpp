// The running game's input: typed keys toggle and feed the console, reach
// the chat line or the current state; mouse events are corrected for the
// letterbox bars before the state gets them.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Project/GameConstants.h"
#include "Console/GameConsole.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"

using namespace pit;

namespace {

// A window system whose modifier keys the test holds.
class CIitModifiers : public CWinSysImp_NULL {
public:
  ULONG im_ulModifiers = 0;
  ULONG GetModifierState(void) override { return im_ulModifiers; }
};

class InstanceInput : public InstanceFixture {
protected:
  CStdWndSystem ii_sws;
  CIitModifiers *ii_pwsi = nullptr;
  IWindowSystem *ii_pwsBefore = nullptr;
  void SetUp(void) override {
    InstanceFixture::SetUp();
    ii_pwsi = new CIitModifiers;
    ii_sws.sws_pwsi = ii_pwsi;
    ii_pwsBefore = wnd_pWindowSystem;
    wnd_pWindowSystem = &ii_sws;
  }
  void TearDown(void) override {
    wnd_pWindowSystem = ii_pwsBefore;
    InstanceFixture::TearDown();
  }
  // Key index, repeat, text, kind.
  void Key(ULONG ulKey, ULONG ulKind, char chText = 0) {
    const ULONG aulEvent[4] = {ulKey, 0, (ULONG)(UBYTE)chText, ulKind};
    if_ppi->OnInputEvent(aulEvent);
  }
};

TEST_F(InstanceInput, TheConsoleKeyTogglesTheConsoleWhichThenTakesTheKeys) {
  CRecordingState *prs = MakeRecordingStateCurrent();
  Key(97, WEKS_PRESSED);
  ASSERT_TRUE(if_ppi->pi_gchConsole.IsOpen());
  Key(30, WEKS_PRESSED, 'x');
  Key(31, WEKS_RELEASED);  // a key going up reaches no state while the console is open
  EXPECT_STREQ(if_ppi->pi_gchConsole.gch_pgcConsole->gc_igcConsole.igc_ilInput.GetString(), "x");
  EXPECT_TRUE(prs->rs_astrEvents.empty());
  // With the modifier bit the key is an ordinary one.
  ii_pwsi->im_ulModifiers = 0x20000000;
  Key(81, WEKS_PRESSED, 'Q');
  EXPECT_TRUE(if_ppi->pi_gchConsole.IsOpen());
  ii_pwsi->im_ulModifiers = 0;
  Key(81, WEKS_PRESSED);
  EXPECT_FALSE(if_ppi->pi_gchConsole.IsOpen());

  // Closed: the chat line takes typed keys while open, else the state.
  if_ppi->pi_ccChat.Show();
  Key(30, WEKS_PRESSED, 'h');
  Key(31, WEKS_RELEASED);
  EXPECT_STREQ(if_ppi->pi_ccChat.cc_igcConsole.igc_ilInput.GetString(), "h");
  EXPECT_TRUE(prs->rs_astrEvents.empty());
  if_ppi->pi_ccChat.Reset();
  Key(30, WEKS_PRESSED, 'h');
  Key(31, WEKS_RELEASED);
  Key(31, 5);  // another kind: dropped
  EXPECT_EQ(prs->rs_astrEvents, (std::vector<std::string>{"key 30 17", "key 31 16"}));
}

TEST_F(InstanceInput, TheOpenChatBoxGetsTheKeysTheConsoleDeclines) {
  CRecordingState *prs = MakeRecordingStateCurrent();
  CChatBox &cb = if_ppi->pi_ccChat;
  cb.Show();
  cb.cc_igcConsole.igc_ilInput.SetString("ab");
  Key(97, WEKS_PRESSED);
  ASSERT_TRUE(if_ppi->pi_gchConsole.IsOpen());
  // The console takes Backspace and the plain letters.
  Key(98, WEKS_PRESSED);
  Key(30, WEKS_PRESSED, 'x');
  EXPECT_STREQ(cb.cc_igcConsole.igc_ilInput.GetString(), "ab");
  // It types no accented letter: the chat box does.
  const ULONG aulAccent[4] = {30, 0, 0xA9C3UL, WEKS_PRESSED};
  if_ppi->OnInputEvent(aulAccent);
  EXPECT_STREQ(cb.cc_igcConsole.igc_ilInput.GetString(), "ab\xC3\xA9");
  // Closed, the console leaves every key to the box.
  Key(97, WEKS_PRESSED);
  Key(98, WEKS_PRESSED);
  Key(98, WEKS_PRESSED);
  EXPECT_STREQ(cb.cc_igcConsole.igc_ilInput.GetString(), "a");
  // Enter on the empty line closes the box; the next key reaches the state.
  Key(98, WEKS_PRESSED);
  Key(101, WEKS_PRESSED);
  EXPECT_FALSE(cb.IsOpen());
  Key(30, WEKS_PRESSED, 'h');
  EXPECT_EQ(prs->rs_astrEvents, (std::vector<std::string>{"key 30 17"}));
  cb.Reset();
}

TEST_F(InstanceInput, MouseEventsAreCorrectedForTheBars) {
  CRecordingState *prs = MakeRecordingStateCurrent();
  const FLOAT fRatioBefore = gfx_fAspectRatio;
  if_ppi->OnWindowMoved(5, 5, WMC_ENTER, 800, 600);
  EXPECT_TRUE(if_ppi->pi_bMouseInside);
  if_ppi->OnWindowMoved(5, 5, WMC_LEAVE, 800, 600);
  EXPECT_FALSE(if_ppi->pi_bMouseInside);
  EXPECT_TRUE(prs->rs_astrEvents.empty());

  gfx_fAspectRatio = 1.7778f;  // wider than the window: bars above and below
  if_ppi->OnWindowMoved(10, 100, WMC_MOVE, 800, 600);
  gfx_fAspectRatio = 1.0f;  // narrower: bars left and right
  if_ppi->OnWindowMoved(300, 100, WMC_LEFT_DOWN, 800, 600);
  gfx_fAspectRatio = -2.0f;  // taken as none
  if_ppi->OnWindowMoved(10, 100, WMC_MOVE, 800, 600);
  gfx_fAspectRatio = fRatioBefore;
  EXPECT_EQ(prs->rs_astrEvents, (std::vector<std::string>{"mouse 1 10,25 raw 10,100", "mouse 4 200,100 raw 300,100",
                                                          "mouse 1 10,100 raw 10,100"}));
  EXPECT_EQ(if_ppi->pi_pixRawMouseX, 10);
}

}  // namespace
