// Command names in braces shown as the controls the profile binds to them.

#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Puppet/PuppetView.h"
#include <gtest/gtest.h>

namespace {

// The keyboard is the device in use; Use is on "E", secondary fire on none.
class ControlNames : public fid::CInputFixture {
protected:
  CInputBindings cn_ib;
  // The device in use is a global index, so it outlives the fixture; TearDown writes this one
  // back, or later tests would run with the keyboard chosen here.
  INDEX cn_iSavedDevice = -1;

  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    cn_iSavedDevice = prjCurrentInputDevice;
    prjCurrentInputDevice = inpFindDevice("Keyboard+Mouse");
    // The set is given the player's commands before any control is bound. plcmdAltFire gets no
    // control on purpose: the rows that fall through to a later command or to the command's text
    // depend on it.
    cn_ib.RemoveInvalidBindings(inpGetPlayerCommands(), cn_ib.ip_iVersion);
    cn_ib.BindControl("Keyboard+Mouse", "E", IDENT("plcmdUse"));
    cn_ib.BindControl("Keyboard+Mouse", "F", IDENT("plcmdFire"));
  }
  void TearDown(void) override {
    prjCurrentInputDevice = cn_iSavedDevice;
    fid::CInputFixture::TearDown();
  }
};

// In "{plcmdAltFire,plcmdUse}" the first command has no control, so the second gives "E". With
// "{plcmdAltFire}" alone nothing is bound and the command's display text comes out, while
// plcmdNothing, which is no known command, comes out as its own name. A brace that opens and never
// closes, or closes without opening, stays as it is.
TEST_F(ControlNames, EachGroupTakesTheFirstBoundControlElseTheFirstCommandsText) {
  const struct {
    const char *strIn;
    const char *strOut;
  } _aCases[] = {
    {"{plcmdUse,plcmdAltFire} to Use", "E to Use"},
    {"{plcmdAltFire,plcmdUse} to Use", "E to Use"},
    {"{plcmdAltFire}", "Use/Zoom/Orvanta"},
    {"{plcmdUse} or {plcmdFire}", "E or F"},
    {"{plcmdNothing,plcmdUse}", "E"},
    {"{plcmdNothing}", "plcmdNothing"},
    {"press {plcmdUse", "press {plcmdUse"},
    {"{plcmdUse}{", "E{"},
    {"}{plcmdUse}", "}E"},
    {"no braces", "no braces"},
    {"", ""},
  };
  for (const auto &c : _aCases) {
    EXPECT_STREQ(ReplaceControlNames(&cn_ib, c.strIn), c.strOut) << c.strIn;
  }
}

// A first start's bindings: the use prompt names E, the secondary fire's
// keys left out.
TEST_F(ControlNames, WithTheDefaultBindingsTheUsePromptNamesE) {
  // A fresh set is used, not cn_ib, so that the E comes from the default bindings and not from the
  // fixture's own bind.
  CInputBindings ib;
  ib.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpAddDefaultPlayerBindings(ib);
  EXPECT_STREQ(ReplaceControlNames(&ib, "{plcmdUse,plcmdAltFire} to Use"), "E to Use");
}

TEST_F(ControlNames, WithoutBindingsTheTextStaysAndTheGuardReportsOnce) {
  // The profile set below is a local, so the old pointer has to be back before the test returns.
  // The checks between are EXPECTs, which don't leave the function, so the last line runs even
  // when one fails.
  CPlayerProfile *pppSaved = prjGetPlayerProfile();
  CPlayerProfile pp;
  prjSetPlayerProfile(&pp);
  // A guard site reports once until it is rearmed. Without this, an earlier report from the same
  // site would leave the count at ctBefore; with it, the two calls below add exactly one.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(ReplaceControlNames("{plcmdUse} to Use"), "{plcmdUse} to Use");
  EXPECT_STREQ(ReplaceControlNames("{plcmdUse} to Use"), "{plcmdUse} to Use");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  prjSetPlayerProfile(pppSaved);
}

}  // namespace
