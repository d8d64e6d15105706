// Command placeholders in messages, expanded through a controller.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Input/ProjectInputCvars.h"

using namespace fgm;

namespace {

// Knows two names.
class CNamingController : public CInputController {
public:
  const char *GetTypeName(void) const override { return "CNamingController"; }
  // An empty string means the name is unknown. Only "a" uses the value: 3 gives "A3".
  CString GetPlaceholderText(const char *strName, INDEX iValue) override {
    if (strcmp(strName, "a") == 0) return CString::PrintF("A%1", iValue);
    if (strcmp(strName, "b") == 0) return "B";
    return CString();
  }
};

// The name "x" is unknown here. In "{x,b,a}" it is passed over and "b" wins because it stands
// before "a"; an empty name, as in "{,b}", is passed over too. Groups without a known name and
// unpaired braces come back unchanged.
TEST(CommandPlaceholders, GroupsTakeTheFirstKnownNameAndAnythingElseStays) {
  CNamingController nc;
  const struct {
    const char *strIn;
    const char *strOut;
  } _aCases[] = {
    {"press {a} now", "press A3 now"},
    {"{x,b,a}", "B"},
    {"{x}{,}{}", "{x}{,}{}"},
    {"open {a", "open {a"},
    {"}{b}{", "}B{"},
    {"{a,}{,b}", "A3B"},
    {"", ""},
  };
  for (const auto &c : _aCases) {
    CString str = c.strIn;
    inpExpandCommandPlaceholders(&nc, 3, str);
    EXPECT_STREQ(str, c.strOut) << c.strIn;
  }
  CString str = "{a}";
  // Without a controller no name can be looked up, so the text must stay as it is.
  inpExpandCommandPlaceholders(nullptr, 0, str);
  EXPECT_STREQ(str, "{a}");
}

class PlayerPlaceholders : public CGameFixture {};

// The same command reads "F6" or "ButtonY" depending only on prjCurrentInputDevice. That index is
// global, so the test puts the old value back at the end.
TEST_F(PlayerPlaceholders, ThePlayerControllerNamesTheControlOfTheDeviceInUse) {
  const INDEX iSaved = prjCurrentInputDevice;
  CPlayerController pc;
  prjCurrentInputDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  CString str = "Hint: You can press {plcmdQuickSave} to quick-save, {plcmdNope} stays.";
  inpExpandCommandPlaceholders(&pc, 0, str);
  EXPECT_STREQ(str, "Hint: You can press F6 to quick-save, {plcmdNope} stays.");
  prjCurrentInputDevice = inpFindDevice(INP_GAMEPAD_ROUTER);
  str = "{plcmdQuickSave}";
  inpExpandCommandPlaceholders(&pc, 0, str);
  EXPECT_STREQ(str, "ButtonY");
  prjCurrentInputDevice = iSaved;
}

TEST_F(PlayerPlaceholders, TheOverlayPrintsTimeAndClockWithAFont) {
  CPlayerController pc;
  pc.plc_iLocalPlayer = PLAYER_INDEX_LOCAL;
  CDrawPort dp;
  dp.dp_slFullRight = 640;
  dp.dp_slFullBottom = 480;
  hud_bShowTime = TRUE;
  hud_bShowClock = TRUE;
  // The counter is a running total, so the test compares differences: none without a font, then
  // two, for the time and the clock.
  const INDEX ctBefore = gfxGetTextDrawCount();
  pc.RenderOverlay(&dp);  // no default font: nothing printed
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore);
  CFontInstance fi;
  gfxSetDefaultFont(&fi);
  pc.RenderOverlay(&dp);
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 2);
  EXPECT_EQ(gfxGetDefaultFont(), &fi);
  // The font is a local of this test, so the global pointer to it has to go before the test
  // returns.
  gfxSetDefaultFont(nullptr);
  hud_bShowTime = FALSE;
  hud_bShowClock = FALSE;
}

}  // namespace
