/*
 * Checks what static construction leaves behind: constants, identifiers and settings ready before
 * main, a sorted list of debug categories, and destructors that run in reverse at exit. File-scope
 * objects are built first and keep what they found at that time; the tests later compare it with
 * expected values. Category rules are tested on the program's own list and on small local ones
 * whose order of registration is known. The exit test runs in a child process, where a flag lets
 * the destructors report.
 */
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Console/ConsoleConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/GraphicsConstants.h"
#include "Game/Project/GameConstants.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Weapons/WeaponConstants.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Built before main by this unit, which links ahead of the engine: each
// registers in a registry that may not exist yet.
IDENT_CONSTANT(srt_idConstant, "StaticRegistrationTest.Constant");
STRING_CONSTANT(srt_strConstant, "StaticRegistrationTest text");
// Also adds the category to the program's list, which is why the count test expects one more than
// the table holds.
DEBUG_CATEGORY(srt_idCategory, "StaticRegistrationTest category");
// Constant values computed during static construction from constants of
// other units' headers.
const IDENT srt_idCopiedKnife = wpn_idKnife;
// Holds the full path only if both parts were built before this line runs, which
// ConstantsAreReadyBeforeMain checks by comparing the joined text.
const CString srt_strJoinedModel = plr_strModelFolder + plr_strDefaultModel;
// Asked here and not in a test, because a test would only show that the category is listed by
// then. It must stay below srt_idCategory, as the objects of one unit are built from top to
// bottom.
const BOOL srt_bCategoryListedWhenBuilt = dbgIsDebugCategory(srt_idCategory);

// Writes its name to stderr when destroyed, once a test has asked for it.
bool srt_bReportExit = false;
// Writes to stderr, since that is the stream a death test matches. The flag is a plain bool with
// no destructor, so it can still be read while other globals are being destroyed.
struct SExitReporter {
  const char *er_strName;
  ~SExitReporter() {
    if (srt_bReportExit) fprintf(stderr, "[%s]", er_strName);
  }
};
SExitReporter srt_erFirstGlobal{"global1"};
SExitReporter srt_erSecondGlobal{"global2"};
// The first letter only picks the branch; the printed name is the literal there. Each static is
// built the first time its branch is entered, so a later call with the same letter registers no
// further destructor.
void TouchLocal(const char *strName) {
  if (strName[0] == 'A') { static SExitReporter er{"localA"}; }
  else { static SExitReporter er{"localB"}; }
}

// The program's categories, as its units register them.
const char *const srt_astrCategories[] = {
  "Auto test bot goal", "Behavior start/stop (log)", "Brain AI moment handling",
  "Bullet and projectile force impulse (physical)", "Bullet force impulse", "Bullet hit", "Bullet lines",
  "Bullet shooter bullet hit", "Chapter save", "Character movers", "Controller input", "Corpse fall",
  "Current mover", "Current mover visualisation", "Current state", "Debris", "Decal bounding box", "Dynamic decals",
  "Existing chapters", "Existing rides", "Field of view (FOV)", "Fly by sounds", "Foe links",
  "Foe lost and found", "Foe manager LOS (log)", "Game info", "GenCha action selecting",
  "GenCha action selection (visualize)", "GenCha action selection data", "GenCha not handled actions",
  "GenCha think data", "Get LightMap Texel", "Guided projectile", "Hostility graph", "Last effect placements",
  "Legged puppet animation selection", "Legged puppet animation selection 3D",
  "Legged puppet knock out direction", "Legged puppet knock out scheme animation", "Legged puppet moving",
  "Legged puppet moving vectors", "Light Frustum", "Light Frustum Area", "Living puppets", "Material decals",
  "Material effects", "Melee moment/range", "Model damage", "Navigation character moving path",
  "Navigation mesh - adjusted navigation point", "Navigation mesh - dynamic neighbors",
  "Navigation mesh - dynamic triangles", "Navigation mesh - dynamic vertices",
  "Navigation mesh - obstacle islands", "Navigation mesh - static neighbors",
  "Navigation mesh - static triangles", "Navigation mesh - static vertices", "Network traffic",
  "Particle effect - line", "Player flashlight", "Player melee attack", "Players inventory",
  "Projectile trajectory check", "Puppet allowed moving area", "Puppet allowed moving area intersections",
  "Puppet animation queue", "Puppet attachments", "Puppet current path marker", "Puppet damage impact",
  "Puppet goal point", "Puppet goal point reached", "Puppet health", "Puppet kicks non puppet impulse",
  "Puppet local navigation", "Puppet look target", "Puppet manual force impulse",
  "Puppet mechanism bounding box", "Puppet min steering radius", "Puppet move/rotate ratios",
  "Puppet moving abilities", "Puppet moving type", "Puppet moving vectors", "Puppet navigation feelers",
  "Puppet path", "Puppet placements", "Puppet shootout angles", "Puppet sight sound",
  "Puppet tool throw direction", "Puppet tool throwing angles", "Puppet view/target/look/shoot origins",
  "Puppet wound damage", "Puppet's count of riders", "Spire space ship beam", "Range force impulse", "Road",
  "Road clip planes", "Shadow Matrices", "Shoot through", "Spawner info", "Spawners to spawn", "Threat sounds",
  "VQ1 event receivers", "VQ1 event senders", "World info",
};

// Ends every name with a semicolon, so an empty list gives an empty string and one comparison
// covers both contents and order.
std::string ListNames(const CDebugCategoryList &dcl) {
  std::string str;
  for (INDEX i = 0; i < dcl.Count(); i++) str += std::string(dcl.GetAt(i).GetName()) + ";";
  return str;
}

}  // namespace

TEST(StaticRegistration, ConstantsAreReadyBeforeMain) {
  EXPECT_EQ(srt_idConstant, IDENT::FromString("StaticRegistrationTest.Constant"));
  EXPECT_STREQ(srt_strConstant, "StaticRegistrationTest text");
  EXPECT_EQ(srt_idCategory, IDENT::FromString("StaticRegistrationTest category"));
  EXPECT_TRUE(srt_bCategoryListedWhenBuilt);
  // Another unit's constants were built before this unit's globals used them.
  EXPECT_EQ(srt_idCopiedKnife, IDENT::FromString("Knife"));
  EXPECT_STREQ(srt_strJoinedModel, "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
}

TEST(StaticRegistration, StringConstantsAndSettingsHoldTheirDefaults) {
  struct SCase { const CString *pstr; const char *strExpected; } acases[] = {
    {&prj_strBusyIndicator, "---\\\\\\|||///"},
    // Stored with the file-name marker, taken without it.
    {&prj_strGameOptionMultiplayerModel, "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl"},
    {&con_strMainFilter, "Info|Log|Warning|Error|Fatal"},
    {&con_strLastLinesFilter, "Info|Warning|Error|Fatal"},
    {&sys_strGPUName, "(not detected)"},
    {&gam_strLevel, ""},
  };
  for (const SCase &c : acases) EXPECT_STREQ(*c.pstr, c.strExpected);
  // Four signs of three characters each; a pair of backslashes in the literal above is one
  // character.
  EXPECT_EQ(prj_strBusyIndicator.Length(), 12);

  // The user's name, or "Player" when the system gives none.
  const char *strUser = getenv("USERNAME");
  EXPECT_STREQ(prj_strGameOptionPlayerName, strUser != nullptr && strUser[0] != 0 ? strUser : "Player");
}

TEST(StaticRegistration, EnvironmentVariables) {
  // The last argument lets it replace a value already set. The lookups that follow show that a
  // change is seen at once, and that an unset or null name gives an empty string, not null.
  setenv("VIMO_STATICREG_TEST", "Jorr", 1);
  EXPECT_STREQ(sysGetEnvironmentVariable("VIMO_STATICREG_TEST"), "Jorr");
  unsetenv("VIMO_STATICREG_TEST");
  EXPECT_STREQ(sysGetEnvironmentVariable("VIMO_STATICREG_TEST"), "");
  EXPECT_STREQ(sysGetEnvironmentVariable(nullptr), "");
}

TEST(StaticRegistration, ProgramCategoryListIsCompleteSortedAndUnique) {
  for (const char *strName : srt_astrCategories) {
    EXPECT_TRUE(dbgIsDebugCategory(IDENT::FromString(strName))) << strName;
  }
  const INDEX ct = dbgGetDebugCategoryCount();
  // A lower bound, as other units may register categories that the table lacks.
  EXPECT_GE(ct, ARRAYCOUNT(srt_astrCategories) + 1);
  for (INDEX i = 1; i < ct; i++) {
    const IDENT idPrev = dbgGetDebugCategory(i - 1);
    const IDENT idThis = dbgGetDebugCategory(i);
    EXPECT_NE(idPrev, idThis);
    // Zero is allowed: two names that differ in case only are separate categories and may stand
    // side by side.
    EXPECT_LE(strCompareNoCase(idPrev.GetName(), idThis.GetName()), 0) << idPrev.GetName() << " / " << idThis.GetName();
  }
  // Registered by two units: both hold the one identifier, listed once.
  EXPECT_EQ(dbg_idPlayerMeleeAttack, dbg_idMeleeWeaponAttack);
  INDEX ctMelee = 0;
  for (INDEX i = 0; i < ct; i++) ctMelee += dbgGetDebugCategory(i) == dbg_idPlayerMeleeAttack;
  EXPECT_EQ(ctMelee, 1);
  // Valid indexes run from 0 to ct - 1; one step outside at either end gives the empty identifier.
  EXPECT_TRUE(dbgGetDebugCategory(ct).IsEmpty());
  EXPECT_TRUE(dbgGetDebugCategory(-1).IsEmpty());
}

TEST(StaticRegistration, CategoryListInsertsByNameIgnoringCase) {
  // Unused places in a row are filled with null, which ends the row in the loop below.
  struct SCase { const char *astrRegistered[5]; const char *strExpected; } acases[] = {
    {{"Middle", "alpha", "Zulu"}, "alpha;Middle;Zulu;"},   // head, then end
    {{"Zulu", "Middle", "alpha"}, "alpha;Middle;Zulu;"},
    {{"Middle", "Middle", "Zulu", "Middle"}, "Middle;Zulu;"},  // one entry per identifier
    // Identifiers keep their case: names equal but for case are two entries,
    // in registration order.
    {{"Middle", "MIDDLE", "beta"}, "beta;Middle;MIDDLE;"},
  };
  // Traced for the first row: Middle is alone, alpha goes before it, Zulu after it. In the third
  // row the second and fourth names are already there, so four calls leave two entries.
  for (const SCase &c : acases) {
    CDebugCategoryList dcl;
    EXPECT_EQ(dcl.dcl_paidCategories, nullptr);
    for (const char *strName : c.astrRegistered) {
      if (strName == nullptr) break;
      const IDENT id = IDENT::FromString(strName);
      // A repeated identifier is returned as well, though it adds no entry.
      EXPECT_EQ(dcl.Register(id), id);
    }
    EXPECT_EQ(ListNames(dcl), c.strExpected);
    EXPECT_NE(dcl.dcl_paidCategories, nullptr);
    EXPECT_EQ(dcl.dcl_paidCategories->sa_ctAllocationStep, 16);
    dcl.Delete();
    EXPECT_EQ(dcl.Count(), 0);
    EXPECT_FALSE(dcl.Contains(IDENT::FromString("Middle")));
  }
}

// Before main the list holds global1 and global2; the calls add localA and localB, and the third
// call adds nothing. Run backwards, it prints localB, localA, global2, global1. The child must
// leave by exit, since _exit would skip the destructors.
TEST(StaticRegistration, ExitListRunsLastRegisteredFirst) {
  // Function-local statics made during the run go onto the list after every
  // global made before main, so they are destroyed first.
  EXPECT_EXIT(
    {
      srt_bReportExit = true;
      TouchLocal("A");
      TouchLocal("B");
      TouchLocal("A");
      exit(0);
    },
    ::testing::ExitedWithCode(0), "\\[localB\\]\\[localA\\]\\[global2\\]\\[global1\\]");
}
