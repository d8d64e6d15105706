// Command names in braces shown as the keys a binding map gives them on one
// device, the bindings they are read from and the two flag queries.
#include "Game/Menus/Screens/Start/KeyNames.h"
#include "Game/Menus/Screens/Fuzz/KeyNamesFuzzing.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Fire on F, Use on Shift+E, Jump only on the pad; Crouch and Zoom unbound.
class KeyNames : public fid::CInputFixture {
protected:
  // Describes the commands: caption and flags. It is declared before the bindings that are handed
  // its address, so it outlives them.
  CInputCommandDescTable kn_icdt;
  CInputBindings kn_ib;
  // Stay -1 until SetUp has looked the devices up.
  INDEX kn_iKeyboard = -1, kn_iPad = -1;

  void SetUp(void) override {
    fid::CInputFixture::SetUp();
    kn_icdt.AddCommandDesc(IDENT("knFire"), "KeyNamesTest.Fire=Fire", ICF_NONE);
    kn_icdt.AddCommandDesc(IDENT("knUse"), "KeyNamesTest.Use=Use", ICF_READONLY_PC);
    kn_icdt.AddCommandDesc(IDENT("knJump"), "KeyNamesTest.Jump=Jump", ICF_HIDDEN);
    kn_icdt.AddCommandDesc(IDENT("knCrouch"), "KeyNamesTest.Crouch=Crouch", ICF_READONLY_PC | ICF_HIDDEN);
    kn_icdt.AddCommandDesc(IDENT("knZoom"), "KeyNamesTest.Zoom=Zoom", ICF_NONE);
    // This is where the command table reaches the bindings. The functions under test get just the
    // map, so captions and flags can be found through it only after this call; it therefore comes
    // before the first binding.
    kn_ib.RemoveInvalidBindings(&kn_icdt, kn_ib.ip_iVersion);
    kn_ib.BindControl("Keyboard+Mouse", "F", IDENT("knFire"));
    kn_ib.BindCombo("Keyboard+Mouse", "E", "Keyboard+Mouse", "Left Shift", IDENT("knUse"));
    kn_ib.BindControl("GamepadX", "ButtonA", IDENT("knJump"));
    kn_iKeyboard = inpFindDevice("Keyboard+Mouse");
    kn_iPad = inpFindDevice("GamepadX");
  }
  CString Name(INDEX iDevice, const char *strControl) const {
    // The control code is cut to its low 16 bits, the control's index within its device, as the
    // device is passed separately. A code of 0x00020021 would give index 0x21.
    return inpGetControlDisplayName(iDevice, (INDEX)(inpFindControl(iDevice, strControl) & 0xFFFF));
  }
  CInputBindingsImp &Map(void) { return *kn_ib.ip_pibi; }
};

TEST_F(KeyNames, BraceGroupsBecomeTheKeyOfTheFirstBoundCommandOnTheDevice) {
  const std::string strF = Name(kn_iKeyboard, "F").ConstData();
  const std::string strUse =
    std::string(Name(kn_iKeyboard, "Left Shift").ConstData()) + "+" + Name(kn_iKeyboard, "E").ConstData();
  const std::string strA = Name(kn_iPad, "ButtonA").ConstData();
  // An empty key name would make the expected texts match an expansion that found no key, so the
  // test stops here.
  ASSERT_FALSE(strF.empty() || strA.empty());
  const struct {
    INDEX iDevice;
    // The rules behind the cases: the first command in a group that is bound on the device gives
    // the key. If none is bound, the first one's caption is shown, so {knZoom,knCrouch} gives
    // Zoom, and a command without a description shows its own identifier. A brace with no partner
    // stays as plain text.
    std::string strIn, strOut;
  } acases[] = {
    {kn_iKeyboard, "{knFire} to shoot", strF + " to shoot"},
    {kn_iKeyboard, "{knUse}", strUse},
    // Bound only on another device: counts as unbound.
    {kn_iKeyboard, "{knJump}", "Jump"},
    {kn_iPad, "{knJump} or {knFire}", strA + " or Fire"},
    {kn_iKeyboard, "{knZoom,knFire}", strF},
    {kn_iKeyboard, "{knZoom,knCrouch}", "Zoom"},
    {kn_iKeyboard, "{knUnknown,knFire}", strF},
    {kn_iKeyboard, "{knUnknown}", "knUnknown"},
    {kn_iKeyboard, "{}", ""},
    {kn_iKeyboard, "no braces", "no braces"},
    {kn_iKeyboard, "press {knFire", "press {knFire"},
    {kn_iKeyboard, "}{knFire}{", "}" + strF + "{"},
    {kn_iKeyboard, "", ""},
    // An invalid device names no key.
    {-1, "{knFire}", "Fire"},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(menExpandCommandNames(Map(), c.iDevice, c.strIn.c_str()).ConstData(), c.strOut.c_str()) << c.strIn;
  }
}

TEST_F(KeyNames, BindingsAreCollectedPlainFirstEachTableFromItsLastEntry) {
  // Together with Shift+E from SetUp, Use now has two plain bindings and two combinations.
  kn_ib.BindControl("GamepadX", "ButtonB", IDENT("knUse"));
  kn_ib.BindControl("Keyboard+Mouse", "U", IDENT("knUse"));
  kn_ib.BindCombo("GamepadX", "ButtonX", "GamepadX", "ButtonY", IDENT("knUse"));
  CStaticStackArray<SCommandBinding> acb;
  menCollectCommandBindings(Map(), IDENT("knUse"), acb);
  // Plain bindings were added as ButtonB, then U, and combinations as Shift+E, then ButtonX with
  // ButtonY. Read from the last entry, that gives U, ButtonB, ButtonX, E. The checks below use
  // fixed indices, so a wrong count must stop the test.
  ASSERT_EQ(acb.Count(), 4);
  EXPECT_EQ(acb[0].cb_ulControl, inpFindControl(kn_iKeyboard, "U"));
  // A zero modifier marks a plain binding.
  EXPECT_EQ(acb[0].cb_ulModifier, 0u);
  EXPECT_EQ(acb[1].cb_ulControl, inpFindControl(kn_iPad, "ButtonB"));
  EXPECT_EQ(acb[2].cb_ulControl, inpFindControl(kn_iPad, "ButtonX"));
  EXPECT_EQ(acb[2].cb_ulModifier, inpFindControl(kn_iPad, "ButtonY"));
  EXPECT_EQ(acb[3].cb_ulControl, inpFindControl(kn_iKeyboard, "E"));
  EXPECT_EQ(acb[3].cb_ulModifier, inpFindControl(kn_iKeyboard, "Left Shift"));
  // The plain binding wins over the combination on the same device.
  EXPECT_STREQ(menGetCommandKeyName(Map(), kn_iKeyboard, "knUse").ConstData(), Name(kn_iKeyboard, "U").ConstData());
  // An unbound command gives an empty name here; falling back to the caption is left to
  // menExpandCommandNames.
  EXPECT_STREQ(menGetCommandKeyName(Map(), kn_iKeyboard, "knCrouch").ConstData(), "");
}

TEST_F(KeyNames, FlagQueriesReadLockedAndHiddenAndGuardMissingPieces) {
  const struct {
    const char *strCommand;
    BOOL bLocked, bHidden;
  } acases[] = {
    {"knFire", FALSE, FALSE}, {"knUse", TRUE, FALSE}, {"knJump", FALSE, TRUE}, {"knCrouch", TRUE, TRUE},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(inpIsCommandLocked(Map(), IDENT(c.strCommand)), c.bLocked) << c.strCommand;
    EXPECT_EQ(inpIsCommandHidden(Map(), IDENT(c.strCommand)), c.bHidden) << c.strCommand;
  }
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_FALSE(inpIsCommandLocked(Map(), IDENT("knUnknown")));
    EXPECT_FALSE(inpIsCommandHidden(Map(), IDENT("knUnknown")));
  }
  // Four calls with an unknown command add a single report in all.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  CInputBindingsImp ibiNoTable;
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_FALSE(inpIsCommandHidden(ibiNoTable, IDENT("knFire")));
    // Without a command table the text comes back untouched, braces included.
    EXPECT_STREQ(menExpandCommandNames(ibiNoTable, kn_iKeyboard, "{knFire}!").ConstData(), "{knFire}!");
  }
  // Counted from the same start: one report from the unknown command and two more from the map
  // without a table, although that loop made four calls.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 3);
}

// The fuzz entry's runs: written inputs (its seeds) and random bytes.
TEST_F(KeyNames, AnyTextWithAnyBindingMapExpandsWithinItsGroups) {
  // The shift binds tighter than the or, so the bytes are 35 and 36.
  const uint8_t ubF = (uint8_t)(1 << 5 | 3), ubShift = (uint8_t)(1 << 5 | 4);
  const struct {
    std::vector<uint8_t> aubHead;
    std::string strText;
    // The second head byte asks for a number of bindings and each takes four bytes. The fourth
    // case asks for 15, but 4 head bytes and 12 text bytes are left, 16 in all, which makes 4. The
    // last case has nothing left and makes 0.
    INDEX ctBindings;
  } acases[] = {
    {{2, 0}, "no groups at all", 0},
    {{2, 2, 0, 0, ubF, 0, 1, 1, ubF, ubShift}, "{fzFire} and {fzUse,fzJump}", 2},
    {{0, 1, 4, 0, 0xFF, 0xFF}, "{fzUnknown}{fzZoom}{", 1},
    // More bindings asked for than bytes follow: the text feeds them.
    {{5, 15, 3, 1, 0xE0, 0x1F}, "{{{,,}}} {\xff\xfe", 4},
    {{1, 3}, "", 0},
  };
  for (const auto &c : acases) {
    std::vector<uint8_t> aub = c.aubHead;
    // Appended without a terminating zero; the entry has to go by the size it is given.
    aub.insert(aub.end(), c.strText.begin(), c.strText.end());
    EXPECT_EQ(knFuzzKeyNames(aub.data(), aub.size()).kn_ctBindings, c.ctBindings) << c.strText;
  }
  // A fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 rng(169102);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(rng() % 120);
    // About a quarter of the bytes are braces or commas, so groups turn up often enough to be
    // expanded.
    for (uint8_t &ub : aub) ub = (uint8_t)(rng() % 4 == 0 ? "{},"[rng() % 3] : rng());
    knFuzzKeyNames(aub.data(), aub.size());
  }
}

}  // namespace
