// Keys on their way to the top screen: the key table and its flag
// condition, the order key, command, typed text, the screenshot key and
// the release of a key's command.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

using namespace wts;
using namespace mit;

namespace {

// Notes the commands released on it.
class CReleaseScreen : public CMenuScreen {
public:
  std::vector<std::string> rs_astrReleased;
  BOOL OnCommandReleased(INDEX iCommand) override {
    rs_astrReleased.push_back(std::to_string(iCommand));
    return TRUE;
  }
};

class MenuInputKeys : public WidgetFixture {
protected:
  CKeptMenuInput mik_kmi;
  BOOL mik_bShotWas = FALSE;
  std::vector<std::string> mik_astrHeard;
  CInputWidget *mik_pwidFocused = nullptr;

  CMenuScreen *NewScreen(void) override { return new CReleaseScreen; }
  void SetUp() override {
    WidgetFixture::SetUp();
    mik_bShotWas = gfx_bScreenShotRequested;
    gfx_bScreenShotRequested = FALSE;
    wf_pms->CreateRootWidget();
    mik_pwidFocused = NewInputWidget(wf_pms->ms_pwidRoot, Box2f(0, 0, 10, 10), "F", WS_FOCUSABLE, &mik_astrHeard);
    wf_pms->SetFocusedWidget(mik_pwidFocused, FALSE);
  }
  void TearDown() override {
    gfx_bScreenShotRequested = mik_bShotWas;
    WidgetFixture::TearDown();
  }
  std::vector<std::string> &Released(void) { return static_cast<CReleaseScreen *>(wf_pms)->rs_astrReleased; }
};

TEST_F(MenuInputKeys, TheKeyTableTranslatesTheConfirmAndBackKeysOnlyWithoutFlags) {
  struct SCase {
    ULONG ulKey;
    ULONG ulFlags;
    MenuCommand mc;
  };
  const SCase aCases[] = {
    {81, 0, MC_F1},
    {81, WMOD_SHIFT, MC_NONE},
    {81, WMOD_CTRL, MC_NONE},
    {81, MEN_KEY_REPEATED, MC_NONE},
    {82, 0, MC_F2},
    {83, 0, MC_F3},
    {84, 0, MC_F4},
    {84, WMOD_ALT, MC_NONE},
    {96, 0, MC_BACK},
    {96, MEN_KEY_REPEATED, MC_NONE},
    {98, 0, MC_BACK},
    {101, 0, MC_OK},
    {101, WMOD_SHIFT, MC_NONE},
    {102, 0, MC_SPACE},
    {112, WMOD_SHIFT, MC_MODIFIER},
    {113, WMOD_SHIFT, MC_MODIFIER},
    {128, 0, MC_UP},
    {129, WMOD_SHIFT, MC_DOWN},
    {130, WMOD_CTRL, MC_LEFT},
    {131, MEN_KEY_REPEATED, MC_RIGHT},
    {133, 0, MC_DELETE},
    {134, 0, MC_HOME},
    {135, 0, MC_END},
    {136, 0, MC_PAGEUP},
    {137, 0, MC_PAGEDOWN},
    {85, 0, MC_NONE},
    {91, 0, MC_NONE},
    {132, 0, MC_NONE},
    {165, 0, MC_NONE},
    {0xFFFFFFFFUL, 0, MC_NONE},
  };
  for (const SCase &c : aCases) {
    EXPECT_EQ(menTranslateKey(c.ulKey, c.ulFlags), c.mc) << c.ulKey << " " << c.ulFlags;
  }
}

TEST_F(MenuInputKeys, AKeyGoesToTheFocusThenAsACommandThenAsTypedText) {
  CRunningGameForMenus rgm;
  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  // Untaken all the way: the text of the key comes last.
  menOnKeyPressed(101, 0, "q");
  EXPECT_EQ(mik_astrHeard, (std::vector<std::string>{"F key 101", "F command 11 0", "F chars q"}));
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_KEYBOARD));
  // A key of no command, with text of more than three bytes: three go.
  mik_astrHeard.clear();
  menOnKeyPressed(40, WMOD_SHIFT, "QRST");
  EXPECT_EQ(mik_astrHeard, (std::vector<std::string>{"F key 40", "F chars QRS"}));
  // No text, nothing typed.
  mik_astrHeard.clear();
  menOnKeyPressed(40, 0, "");
  menOnKeyPressed(40, 0, nullptr);
  EXPECT_EQ(mik_astrHeard, (std::vector<std::string>{"F key 40", "F key 40"}));
  // A taken command types nothing; the modifier flags come with it.
  mik_astrHeard.clear();
  mik_pwidFocused->iw_bTakesCommands = TRUE;
  menOnKeyPressed(129, WMOD_SHIFT, "x");
  EXPECT_EQ(mik_astrHeard,
            (std::vector<std::string>{"F key 129", "F command 16 " + std::to_string(WMOD_SHIFT)}));
  // A taken key goes no further.
  mik_astrHeard.clear();
  mik_pwidFocused->iw_bTakesKeys = TRUE;
  menOnKeyPressed(101, 0, "x");
  EXPECT_EQ(mik_astrHeard, std::vector<std::string>{"F key 101"});
  // No open screen: nothing, and the mode stays.
  mik_astrHeard.clear();
  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  menGetScreenStack().mss_pmsTop = nullptr;
  menOnKeyPressed(101, 0, "x");
  menOnKeyReleased(101);
  MakeTop(wf_pms);
  EXPECT_TRUE(mik_astrHeard.empty());
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_MOUSE));
}

TEST_F(MenuInputKeys, TheScreenshotKeyTakesAScreenshotOnlyWithoutFlags) {
  for (ULONG ulFlags : {(ULONG)WMOD_SHIFT, (ULONG)WMOD_CTRL, (ULONG)WMOD_ALT, (ULONG)MEN_KEY_REPEATED}) {
    menOnKeyPressed(MEN_KEY_SCREENSHOT, ulFlags, nullptr);
    EXPECT_FALSE(gfx_bScreenShotRequested) << ulFlags;
  }
  // Even when the focused widget takes the key.
  mik_pwidFocused->iw_bTakesKeys = TRUE;
  menOnKeyPressed(MEN_KEY_SCREENSHOT, 0, nullptr);
  EXPECT_TRUE(gfx_bScreenShotRequested);
}

TEST_F(MenuInputKeys, AReleasedKeyReleasesItsCommandWithoutTheFlagCondition) {
  menOnKeyReleased(131);
  menOnKeyReleased(96);
  menOnKeyReleased(113);
  EXPECT_EQ(Released(), (std::vector<std::string>{"14", "12", "26"}));
  // OK's release waits for a started game: there is none here.
  menOnKeyReleased(101);
  EXPECT_EQ(Released().size(), 3u);
  // A key of no command releases nothing.
  menOnKeyReleased(40);
  EXPECT_EQ(Released().size(), 3u);
  EXPECT_TRUE(menIsInputMode(MEN_INPUT_MODE_KEYBOARD));
}

TEST_F(MenuInputKeys, TheModifierIsHeldFromItsPressToItsRelease) {
  CRunningGameForMenus rgm;
  ASSERT_FALSE(menIsModifierHeld());
  menOnKeyPressed(112, WMOD_SHIFT, nullptr);
  EXPECT_TRUE(menIsModifierHeld());
  menOnKeyReleased(112);
  EXPECT_FALSE(menIsModifierHeld());
}

}  // namespace
