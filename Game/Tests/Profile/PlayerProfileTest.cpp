// Player profiles: new ones take the defaults of their hinted variables, and
// loaded binding maps are checked against the current version.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Guarded by a static flag because the declarations and the default copies belong to the process,
// while nearly every test here calls this first. It has to run before a test changes a variable,
// or the copies would hold the changed value.
void DeclareOnce(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  rgr::DeclareTypes({"Input", "BrovikVimo_Project"});
  cvarTakeDefaultCopies();
}

TEST(PlayerProfile, ANewProfileHoldsTheDefaultsOfItsHintedVariables) {
  DeclareOnce();
  // Present values differ from the defaults; the profile takes the defaults.
  prj_iGamepadStickLayout = 16;
  men_iOrvantaInvoke = 0;
  prj_fGamepadLookSensitivity = 0.9f;
  CPlayerProfile pp;
  // Put back before the checks, since other tests read the same globals. The profile keeps what it
  // took at construction: built while the sensitivity was 0.9, it must still show 0.5.
  prj_iGamepadStickLayout = 14;
  men_iOrvantaInvoke = 1;
  prj_fGamepadLookSensitivity = 0.5f;

  // 33 is 32 + 1, so two flags are set by default.
  EXPECT_EQ(pp.po_poOptions.po_ulFlags, 33u);
  EXPECT_EQ(pp.po_poOptions.pop_fMouseSensitivity, 0.3f);
  EXPECT_EQ(pp.pp_iLastLevel, -1);
  EXPECT_EQ(pp.po_poOptions.po_pibBindings, nullptr);
  const CProfileOptions2 &po = pp.pp_poOptions2;
  EXPECT_EQ(po.po_iGamepadStickLayout, 14);
  EXPECT_EQ(po.po_iGamepadButtonLayout, 3);
  EXPECT_EQ(po.po_iOrvantaInvoke, 1);
  EXPECT_EQ(po.po_fGamepadLookSensitivity, 0.5f);
  EXPECT_EQ(po.po_bFreeLook, TRUE);
  EXPECT_EQ(po.po_bMustConfirmQuickLoad, TRUE);
  EXPECT_EQ(po.po_bMouseAcceleration, TRUE);
  // The expected name is worked out by the same rule as the default, so the test holds on a
  // machine with a user name and on one without.
  const char *strUser = getenv("USERNAME");
  EXPECT_STREQ(po.po_strGameOptionPlayerName, strUser != nullptr && strUser[0] != 0 ? strUser : "Player");
  // The project's module also declares the vote functions for scripts.
  EXPECT_NE(mdFindGlobal("jorrVoteYes"), nullptr);
  EXPECT_NE(mdFindGlobal("jorrVoteNo"), nullptr);
  EXPECT_NE(mdFindDataTypeByName("CPlayerProfile"), nullptr);
  EXPECT_NE(mdFindDataTypeByName("ProfileOptionFlags"), nullptr);
}

// The older block's sensitivity and the one mirrored by inp_fMouseSensitivity
// are two members.
TEST(PlayerProfile, TheTwoMouseSensitivitiesAreSeparate) {
  DeclareOnce();
  CPlayerProfile pp;
  EXPECT_EQ(pp.po_poOptions.pop_fMouseSensitivity, 0.3f);
  EXPECT_EQ(pp.pp_poOptions2.po_fMouseSensitivity, 1.0f);
  // Writing 2.0 to the newer member must leave the older one at 0.3; were the two one storage, the
  // last check would read 2.0.
  pp.pp_poOptions2.po_fMouseSensitivity = 2.0f;
  EXPECT_EQ(pp.po_poOptions.pop_fMouseSensitivity, 0.3f);
}

// What the file knows each member by.
TEST(PlayerProfile, MembersAreStoredByTheirPropertyIDs) {
  // Looks each member up by its name in the reflected struct and compares its alias, which holds
  // the ID as text. The C++ name may change along with this table, but a changed ID would no
  // longer match what saved profiles carry.
  DeclareOnce();
  const struct {
    const char *strType;
    const char *strMember;
    const char *strID;
  } aCases[] = {
    {"CPlayerProfile", "pp_iLastLevel", "1"}, {"CPlayerProfile", "pp_gdDifficulty", "2"},
    {"CPlayerProfile", "po_poOptions", "3"}, {"CPlayerProfile", "pp_poOptions2", "5"},
    {"CPlayerProfile", "pp_psoSystemOptions", "6"}, {"CPlayerProfile", "pp_aplsLevelsStats", "4"},
    {"CPlayerProfile", "pp_ulFlags", "7"},
    {"CProfileOptions", "pop_fMouseSensitivity", "1"}, {"CProfileOptions", "po_ulFlags", "2"},
    {"CProfileOptions", "po_pibBindings", "6"},
    {"CProfileOptions2", "po_iBloodAndGoreSkin", "1"}, {"CProfileOptions2", "po_bAllowGibs", "5"},
    {"CProfileOptions2", "po_iGameOptionCrosshair", "37"}, {"CProfileOptions2", "po_strGameOptionPlayerName", "17"},
    {"CProfileOptions2", "po_fGamepadLookSensitivity", "38"}, {"CProfileOptions2", "po_bLookAcceleration", "41"},
    {"CProfileOptions2", "po_fMouseSensitivity", "53"}, {"CProfileOptions2", "po_fCustomScale", "63"},
    {"CProfileSystemOptions2", "pso_fSaturation", "5"}, {"CProfileSystemOptions2", "pso_fGammaCorrection", "4"},
    {"CProfileSystemOptions2", "pso_fSafeAreaY", "9"}, {"CProfileSystemOptions2", "pso_fMusicVolume", "32"},
    {"CProfileLevelStats", "pls_strLevelPath", "1"}, {"CProfileLevelStats", "pls_gtlsSingle", "13"},
    {"CProfileLevelStats", "pls_gtlsCoop", "14"}, {"CProfileLevelStats", "pls_ulDifficultyFlags", "10"},
    {"CProfileLevelStats", "pls_ulLevelStatsFlags", "11"},
  };
  // Each case names its type and member in the failure message, as the loop alone would not tell
  // which row failed.
  for (const auto &c : aCases) {
    CDataType_Struct *pdts = cvarGetStructType(mdFindDataTypeByName(c.strType));
    ASSERT_NE(pdts, nullptr) << c.strType;
    const CDataType_StructMember *pstm = nullptr;
    // The members are searched by name and not by position, so their order in the struct does not
    // matter here.
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      if (pdts->dtst_astmMembers[i].stm_idName == IDENT(c.strMember)) pstm = &pdts->dtst_astmMembers[i];
    }
    // The next line reads through pstm, so a member that was not found has to end the test here.
    ASSERT_NE(pstm, nullptr) << c.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), c.strID) << c.strMember;
  }
  // The table covers only some of the members. The totals catch one added or dropped without a row
  // above.
  EXPECT_EQ(cvarGetStructType(mdFindDataTypeByName("CProfileOptions2"))->dtst_ctMembers, 33);
  EXPECT_EQ(cvarGetStructType(mdFindDataTypeByName("CProfileSystemOptions2"))->dtst_ctMembers, 9);
  // The difficulty flags name every difficulty's bit, and none.
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EGameDifficultyFlags"), 32), "Brovik");
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EGameDifficultyFlags"), 0), "");
}

// The mirrored variables that the console shows by a display name.
TEST(PlayerProfile, OptionVariablesCarryTheirDisplayNames) {
  // Checks both directions: from the variable's name to its display name, and from the display
  // name back to the variable.
  DeclareOnce();
  const struct {
    const char *strVariable;
    const char *strDisplay;
  } aCases[] = {
    {"prj_iBloodAndGoreSkin", "Blood and gore skin"}, {"prj_bAllowGibs", "allow gibs"},
    {"men_iOrvantaInvoke", "Orvanta invocation"},    {"prj_ctMaxQuickSaves", "Max count of quicksaves"},
    {"inp_bInvertMouseY", "Invert mouse Y"},         {"inp_bMouseSmoothing", "Mouse smoothing"},
    {"inp_fMouseSensitivity", "Mouse sensitivity"},  {"inp_bMouseAcceleration", "Mouse acceleration"},
    {"men_bFreeLook", "Free look"},                  {"hud_bShowInfo", "Show info"},
    {"hud_bShowWeapon", "Show weapon"},              {"hud_bShowTime", "Show time"},
  };
  for (const auto &c : aCases) {
    const CDeclaredGlobal *pdg = mdFindGlobal(c.strVariable);
    ASSERT_NE(pdg, nullptr) << c.strVariable;
    EXPECT_STREQ(pdg->dg_idAlias.GetName(), c.strDisplay) << c.strVariable;
    // For example "Free look" has to lead to the same global as men_bFreeLook. The names are
    // compared, so a display name shared with another variable would show up if that one were
    // found first.
    const CDeclaredGlobal *pdgByDisplay = cvarFindGlobal(c.strDisplay);
    ASSERT_NE(pdgByDisplay, nullptr) << c.strDisplay;
    EXPECT_EQ(pdgByDisplay->dg_idName, pdg->dg_idName) << c.strDisplay;
  }
}

// The reflection makes each record on its own with its defaults and deletes
// it again (the owned binding map with the options).
TEST(PlayerProfile, TheReflectionMakesAndDeletesEachRecord) {
  // Objects are made from the type's name alone, the way a reader of saved data needs them, with
  // no C++ constructor named in the test.
  DeclareOnce();
  for (const char *strType :
       {"CPlayerProfile", "CProfileOptions", "CProfileOptions2", "CProfileSystemOptions2", "CProfileLevelStats"}) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdFindDataTypeByName(strType));
    // Creation has to have worked before the delete below uses the pointer and its type.
    ASSERT_TRUE(mp.IsValid()) << strType;
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  }
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdFindDataTypeByName("CProfileSystemOptions2"));
  // A volume of 0.9 shows that the record got its defaults and not just zeroed memory.
  EXPECT_EQ(((CProfileSystemOptions2 *)mp.mp_pvObject)->pso_fMasterVolume, 0.9f);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  mdCreateObjectOfType(mp, mdFindDataTypeByName("CProfileOptions"));
  // The cast is good only because the object was just made as this very type; the meta pointer
  // itself carries an untyped address.
  CProfileOptions *ppo = (CProfileOptions *)mp.mp_pvObject;
  EXPECT_EQ(ppo->po_ulFlags, 33u);
  // From here the options own the map and it goes with them in the delete below. The test must not
  // delete it too.
  ppo->po_pibBindings = new CInputBindings;
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

// The default player name comes from the environment when the program
// starts, so each case runs in a process of its own. Without a user name
// (unset or empty) a fresh profile's player is "Player", so that player
// lists and join notices name everyone.
TEST(PlayerProfile, TheDefaultPlayerNameIsTheUsersNameOrPlayer) {
  // Runs each case in a child process and judges it by the exit code. The environment and the
  // death test style are changed on the way and put back at the end.
  DeclareOnce();
  const char *strBefore = getenv("USERNAME");
  // Copied into a string because the pointer from getenv may no longer be good once setenv or
  // unsetenv has run. After that strBefore serves only to tell whether the variable was set.
  const std::string strSaved = strBefore != nullptr ? strBefore : "";
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  // In this style the child starts the test program afresh, so its globals are initialised under
  // the changed environment. A merely forked child would inherit prj_strGameOptionPlayerName as
  // the parent had already set it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char *strUser;
    const char *strExpected;
  } aCases[] = {{"Tester", "Tester"}, {nullptr, "Player"}, {"", "Player"}};
  for (const auto &c : aCases) {
    const char *strUser = c.strUser, *strExpected = c.strExpected;
    // Set in the parent before the child starts, which inherits it.
    if (strUser != nullptr) setenv("USERNAME", strUser, 1);
    else unsetenv("USERNAME");
    // The child exits with 0 when both a new options record and the variable hold the expected
    // name, otherwise with 3. With USERNAME unset, both have to be "Player".
    EXPECT_EXIT(
      {
        CProfileOptions2 po;
        exit(strcmp(po.po_strGameOptionPlayerName, strExpected) == 0 && strcmp(prj_strGameOptionPlayerName, strExpected) == 0 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "")
      << (strUser != nullptr ? "\"" + std::string(strUser) + "\"" : std::string("(not set)"));
  }
  // Unset is restored as unset, not as an empty value, so later code finds the environment as it
  // was.
  if (strBefore != nullptr) setenv("USERNAME", strSaved.c_str(), 1);
  else unsetenv("USERNAME");
  // The style is a global flag of the test library and would otherwise stay in force for the tests
  // that follow.
  GTEST_FLAG_SET(death_test_style, strStyle);
}

class ProfileBindings : public fid::CInputFixture {};

// A profile whose map holds one binding of a command to a keyboard control.
void BindOnSaved(CPlayerProfile &pp, const char *strCommand, const char *strControl) {
  // The map is made on the first call only, so further calls add to it: two calls leave two
  // bindings.
  if (pp.po_poOptions.po_pibBindings == nullptr) pp.po_poOptions.po_pibBindings = new CInputBindings;
  // Push gives back the new entry inside the list, which is filled in place. The control's GID is
  // not filled in, as the check after loading is what has to resolve it from the device and
  // control names.
  CInputCommandBinding &icb = pp.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Push();
  icb.icb_idCommand = IDENT(strCommand);
  icb.icb_strBindingDevice = INP_KEYBOARD_MOUSE;
  icb.icb_strBindingControl = strControl;
}

// The defaults to compare with are read straight from ppNew's map, so ppNew must live, unchanged,
// to the end of the test.
TEST_F(ProfileBindings, AnOlderMapIsResetToTheDefaults) {
  DeclareOnce();
  CPlayerProfile ppNew;
  prjSetupNewProfileBindings(ppNew);
  const CStaticStackArray<CInputCommandBinding> &aicbDefaults =
    ppNew.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings;
  EXPECT_EQ(ppNew.po_poOptions.po_pibBindings->ip_iVersion, 6);

  // Saved with version 5 and read back through the metadata writer and reader.
  CPlayerProfile ppSaved;
  BindOnSaved(ppSaved, "plcmdFire", "K");
  ppSaved.po_poOptions.po_pibBindings->ip_iVersion = 5;
  CPlayerProfile pp;
  rgr::RoundTrip("CPlayerProfile", ppSaved, pp);
  ASSERT_NE(pp.po_poOptions.po_pibBindings, nullptr);
  // Reading alone keeps the old version; the reset belongs to prjCheckLoadedProfileBindings, which
  // therefore has to follow each load.
  EXPECT_EQ(pp.po_poOptions.po_pibBindings->ip_iVersion, 5);
  // Differs from the default 14, so the check below proves that the reset reaches the variable as
  // well as the map.
  prj_iGamepadStickLayout = 17;
  CLogLines ll;
  prjCheckLoadedProfileBindings(pp);
  EXPECT_EQ(ll.Count(LL_WARNING, "Resetting player input bindings to defaults due to the version mismatch '5->6'.\n"),
            1);
  EXPECT_EQ(prj_iGamepadStickLayout, 14);
  const CInputBindings &ib = *pp.po_poOptions.po_pibBindings;
  EXPECT_EQ(ib.ip_iVersion, 6);
  // The new map must also be tied to the player's command table, not merely list the right
  // commands.
  EXPECT_EQ(ib.GetTable(), inpGetPlayerCommands());
  const CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
  // Guards the loop, which uses one index for both lists.
  ASSERT_EQ(aicb.Count(), aicbDefaults.Count());
  for (INDEX i = 0; i < aicb.Count(); i++) {
    EXPECT_EQ(aicb[i].icb_idCommand, aicbDefaults[i].icb_idCommand);
    EXPECT_STREQ(aicb[i].icb_strBindingControl, aicbDefaults[i].icb_strBindingControl);
    // Equal GIDs show that the bindings were resolved to controls, beyond carrying the right
    // control names.
    EXPECT_EQ(aicb[i].icb_ulBindingGID, aicbDefaults[i].icb_ulBindingGID);
  }
}

// Of two saved bindings, "K" names a control that exists and "Mouse Button 9" one that does not.
// The check reports and removes the second and keeps the first, so the count goes from two to one
// without a reset.
TEST_F(ProfileBindings, ACurrentMapKeepsItsBindingsAndLosesThoseOfGoneControls) {
  DeclareOnce();
  CPlayerProfile ppSaved;
  BindOnSaved(ppSaved, "plcmdFire", "K");
  BindOnSaved(ppSaved, "plcmdUse", "Mouse Button 9");
  ppSaved.po_poOptions.po_pibBindings->ip_iVersion = 6;
  CPlayerProfile pp;
  rgr::RoundTrip("CPlayerProfile", ppSaved, pp);
  CLogLines ll;
  prjCheckLoadedProfileBindings(pp);
  EXPECT_EQ(ll.Count(LL_WARNING, ""), 0);
  EXPECT_EQ(ll.Count(LL_ERROR, "Failed to resolve Keyboard+Mouse::Mouse Button 9 input bindings.\n"), 1);
  EXPECT_EQ(ll.Count(LL_INFO, "Removing invalid binding 'Keyboard+Mouse::Mouse Button 9' to command plcmdUse.\n"), 1);
  const CStaticStackArray<CInputCommandBinding> &aicb = pp.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings;
  ASSERT_EQ(aicb.Count(), 1);
  // BindOnSaved left the GID alone, so this value comes from resolving the binding after the load.
  EXPECT_EQ(aicb[0].icb_ulBindingGID, inpFindControl(inpFindDevice(INP_KEYBOARD_MOUSE), "K"));

  // A profile saved without a map, or with a map that lost its lists, gets
  // the defaults.
  CPlayerProfile ppEmpty, ppNoMap;
  rgr::RoundTrip("CPlayerProfile", ppEmpty, ppNoMap);
  prjCheckLoadedProfileBindings(ppNoMap);
  ASSERT_NE(ppNoMap.po_poOptions.po_pibBindings, nullptr);
  // Only a lower bound, enough to tell the full default map from an empty or one-entry one while
  // leaving its exact size open.
  EXPECT_GT(ppNoMap.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Count(), 40);

  CPlayerProfile ppDamaged, ppNoLists;
  ppDamaged.po_poOptions.po_pibBindings = new CInputBindings;
  delete ppDamaged.po_poOptions.po_pibBindings->ip_pibi;
  // Set to null after the delete, so that neither the writer nor the map's destructor meets a
  // dangling pointer.
  ppDamaged.po_poOptions.po_pibBindings->ip_pibi = nullptr;
  // The version is the current one, so a reset below can only be due to the absent lists, and the
  // warning is a different one from that for an old version.
  ppDamaged.po_poOptions.po_pibBindings->ip_iVersion = 6;
  rgr::RoundTrip("CPlayerProfile", ppDamaged, ppNoLists);
  ASSERT_NE(ppNoLists.po_poOptions.po_pibBindings, nullptr);
  // The null survives writing and reading; this makes sure the check below really meets a map
  // without lists.
  EXPECT_EQ(ppNoLists.po_poOptions.po_pibBindings->ip_pibi, nullptr);
  CLogLines llDamaged;
  prjCheckLoadedProfileBindings(ppNoLists);
  EXPECT_EQ(llDamaged.Count(LL_WARNING, "Resetting damaged player input bindings to defaults.\n"), 1);
  ASSERT_NE(ppNoLists.po_poOptions.po_pibBindings->ip_pibi, nullptr);
  EXPECT_GT(ppNoLists.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Count(), 40);
}

// A profile made by prjNewPlayerProfile must match one that is constructed and set up by hand in
// two steps.
TEST_F(ProfileBindings, ANewProfileHasItsNameAndTheDefaultMap) {
  DeclareOnce();
  CPlayerProfile *ppp = prjNewPlayerProfile("Player");
  EXPECT_STREQ(ppp->pp_strName, "Player");
  CPlayerProfile ppDefaults;
  prjSetupNewProfileBindings(ppDefaults);
  ASSERT_NE(ppp->po_poOptions.po_pibBindings, nullptr);
  EXPECT_EQ(ppp->po_poOptions.po_pibBindings->ip_iVersion, 6);
  EXPECT_EQ(ppp->po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Count(),
            ppDefaults.po_poOptions.po_pibBindings->ip_pibi->ibi_aicbCommandBindings.Count());
  // The profile came from prjNewPlayerProfile and the test holds it by a plain pointer, so it has
  // to be given back explicitly.
  prjDestroyProfile(ppp);
}

// Covers the two ways of having nothing to change: no profile at all, and a profile whose map is
// null and must stay so.
TEST_F(ProfileBindings, ApplyingLayoutsWithoutAProfileChangesNothing) {
  inpApplyGamepadLayouts(nullptr, GAL_STANDARD, GBL_STANDARD_A);
  CPlayerProfile pp;
  inpApplyGamepadLayouts(&pp, GAL_STANDARD, GBL_STANDARD_A);
  EXPECT_EQ(pp.po_poOptions.po_pibBindings, nullptr);
}

}  // namespace
