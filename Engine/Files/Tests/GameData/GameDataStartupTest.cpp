// The game data's start-up: the registries of database files (empty for a
// folder without matches), the icon lists, and one entry per file however
// often the start runs.

#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/GameData/EntityParamPathTable.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The stop after each test clears state shared by the whole process. Without it the first test's
// check for a null registry would depend on which tests ran before it. The file root is a member,
// so it lasts until after that stop.
class GameDataStartup : public ::testing::Test {
protected:
  CFileTestRoot gds_ftr;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
  // Some tests have already stopped the game data themselves, so the stop has to bear a second
  // call in a row.
  void TearDown(void) override { gdStopGameData(); }
};

// The names are sorted because the tests rely on which files are listed, not on the order in which
// the folder yields them. A null registry also gives an empty vector, so a caller that must tell
// "null" from "empty" has to ask for the registry itself.
std::vector<std::string> GdsFileNames(EGameDatabase egd) {
  std::vector<std::string> astr;
  const CDatabaseFileRegistry *pdfr = gdGetDatabaseRegistry(egd);
  if (pdfr == nullptr) return astr;
  for (INDEX i = 0; i < pdfr->Count(); i++) astr.push_back((*pdfr)[i].dfe_strFileName.ConstData());
  std::sort(astr.begin(), astr.end());
  return astr;
}

// Saw.ctl lies one folder deeper and must still be found, while Readme.txt lies among the tools
// and must not. Idle.ep shows that the pattern belongs to the registry: ".ep" counts for puppets
// but not for behaviors.
TEST_F(GameDataStartup, RegistriesHoldOneEntryPerMatchingFileAfterEveryStart) {
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/Hammer.ctl", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/More/Saw.ctl", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/Readme.txt", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Puppets/Grunt.ep", "p");
  gds_ftr.Write("Content/BrovikVimo/Databases/Behaviors/Idle.ep", "not a behaviour");
  // Before the first start there is no registry at all, which differs from the empty one that a
  // start makes for a folder without matches.
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_TOOLS), nullptr);
  // The second run starts again without a stop between. A start that appended would give four tool
  // names instead of two, and 30 weapon icons instead of 15.
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    gdStartGameData();
    EXPECT_EQ(GdsFileNames(GDR_TOOLS),
              (std::vector<std::string>{"Content/BrovikVimo/Databases/Tools/Hammer.ctl",
                                        "Content/BrovikVimo/Databases/Tools/More/Saw.ctl"}));
    EXPECT_EQ(GdsFileNames(GDR_PUPPETS),
              (std::vector<std::string>{"Content/BrovikVimo/Databases/Puppets/Grunt.ep"}));
    // No folder, or no file of the pattern: an empty registry, and the start goes on.
    for (EGameDatabase egd : {GDR_ENTITY_PARAMS, GDR_GENERIC_PROJECTILES, GDR_BEHAVIORS}) {
      // This must be an ASSERT, as the next line dereferences the pointer.
      ASSERT_NE(gdGetDatabaseRegistry(egd), nullptr);
      EXPECT_EQ(gdGetDatabaseRegistry(egd)->Count(), 0);
    }
    EXPECT_EQ(gdGetWeaponIcons().Count(), 15);
    EXPECT_EQ(gdGetAmmoIcons().Count(), 9);
  }
  // Entries are named by the file's base name.
  const CDatabaseFileRegistry &dfr = *gdGetDatabaseRegistry(GDR_PUPPETS);
  // Grunt.ep is the one puppet file, so index 0 needs no search.
  EXPECT_EQ(dfr[0].dfe_idName, IDENT::FromString("Grunt"));
}

// First the name check is tried alone, then the listing that has to obey it.
TEST_F(GameDataStartup, ANameThatIsNoRelativeContentPathIsLeftOut) {
  const struct {
    const char *strName;
    BOOL bEntered;
  } aCases[] = {
    {"Content/BrovikVimo/Databases/EntityParams/Colt.ep", TRUE},
    {"Content/BrovikVimo/Databases/EntityParams/../Colt.ep", FALSE},
    {"Content/BrovikVimo/Databases/EntityParams/a..b.ep", FALSE},
    {"/Content/Colt.ep", FALSE},
    {"$Content/Colt.ep", FALSE},
    {"Content/C:olt.ep", FALSE},
    {"Content\\Colt.ep", FALSE},
    {"", FALSE},
  };
  // The check for ".." looks at the text and not at path parts: "a..b.ep" climbs nowhere and is
  // refused all the same. A colon or a backslash is refused wherever it stands, and an empty name
  // is refused too.
  for (const auto &c : aCases) EXPECT_EQ(gdIsDatabaseFileName(c.strName), c.bEntered) << c.strName;
  // The listing leaves such files out, and says so.
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Colt.ep", "c");
  // On a POSIX file system a colon and a backslash are ordinary characters of a file name, so both
  // files really exist in the folder and the listing does meet them.
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Bad:Name.ep", "b");
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Back\\Slash.ep", "b");
  // The collector has to live before the start, since the warnings are logged while the folder is
  // listed.
  CLogLines ll(LL_WARNING);
  gdStartGameData();
  EXPECT_EQ(GdsFileNames(GDR_ENTITY_PARAMS),
            (std::vector<std::string>{"Content/BrovikVimo/Databases/EntityParams/Colt.ep"}));
  // Two warnings for two bad names: each file left out is reported by itself, and Colt.ep causes
  // none.
  EXPECT_EQ(ll.Count(LL_WARNING, "is not a relative content path; it is left out."), 2);
}

TEST_F(GameDataStartup, EntityFileListsTakeTheEpFilesOfTheirFolderNamedByBaseName) {
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Colt.ep", "c");
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Kinds/Knife.ep", "k");
  // "Colt.epx" begins like a match, so it would slip in if the pattern were compared only as far
  // as ".ep".
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Colt.epx", "x");
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Readme.txt", "r");
  gds_ftr.Write("Content/BrovikVimo/Databases/GenericProjectiles/Rocket.ep", "r");
  gds_ftr.Write("Content/BrovikVimo/Databases/GenericProjectiles/Rocket.tex", "t");
  // The base names of each case are written in sorted order, because the names found are sorted
  // before the comparison.
  const struct {
    void (*pfList)(CDatabaseFileRegistry &);
    const char *strFolder;
    std::vector<std::string> astrBaseNames;
  } acase[] = {
    {resListEntityParamsFiles, "Content/BrovikVimo/Databases/EntityParams/", {"Colt", "Knife"}},
    {resListGenericProjectileFiles, "Content/BrovikVimo/Databases/GenericProjectiles/", {"Rocket"}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strFolder);
    // What the list held before goes.
    CDatabaseFileRegistry dfr;
    // An entry that no folder holds is put in first. If the list function only appended, "Stale"
    // would turn up among the names.
    SDatabaseFileEntry &dfeStale = dfr.dfr_adfeEntries.Push();
    dfeStale.dfe_idName = IDENT("Stale");
    dfeStale.dfe_strFileName = "Content/Stale.ep";
    c.pfList(dfr);
    std::vector<std::string> astrNames;
    for (INDEX i = 0; i < dfr.Count(); i++) {
      EXPECT_TRUE(strHasPrefix(dfr[i].dfe_strFileName, c.strFolder)) << dfr[i].dfe_strFileName.ConstData();
      // The identifier is made from the base name alone, so Kinds/Knife.ep is plain "Knife" and
      // its subfolder shows only in the file name.
      EXPECT_EQ(dfr[i].dfe_idName, IDENT::FromString(dfr[i].dfe_strFileName.GetFileBaseName()));
      astrNames.push_back(dfr[i].dfe_strFileName.GetFileBaseName().ConstData());
    }
    std::sort(astrNames.begin(), astrNames.end());
    EXPECT_EQ(astrNames, c.astrBaseNames);
    // Refilled after the files went: empty, with no storage left.
    std::filesystem::remove_all(gds_ftr.Path(c.strFolder));
    // The folder itself is gone by now, so this also covers listing a folder that doesn't exist.
    c.pfList(dfr);
    EXPECT_EQ(dfr.Count(), 0);
    EXPECT_EQ(dfr.dfr_adfeEntries.sa_ctCapacity, 0);
  }
}

// The Colt.ep under Content is a decoy. With the databases folder set to "Mod/" the table must
// hold the three files there, not four.
TEST_F(GameDataStartup, ThePathTableFindsTheFirstFileOfAnIdentifierInTheRemappedFolder) {
  gds_ftr.Write("Content/BrovikVimo/Databases/EntityParams/Colt.ep", "c");
  gds_ftr.Write("Mod/EntityParams/Colt.ep", "m");
  gds_ftr.Write("Mod/EntityParams/Kinds/Colt.ep", "k");
  gds_ftr.Write("Mod/EntityParams/Knife.ep", "k");
  // Nothing before the start.
  EXPECT_EQ(gdGetEntityParamPathTable().Count(), 0);
  EXPECT_EQ(gdGetEntityParamPathTable().FindPath(IDENT("Colt")), CString());
  // The override is global, so it is put back right after the start and before the first ASSERT,
  // which could leave the test early. The lookups below still give "Mod/" paths, because the table
  // keeps what the start gathered.
  const CString strSaved = prjGetOverrideDatabasesFolder();
  prjSetOverrideDatabasesFolder("Mod/");
  gdStartGameData();
  prjSetOverrideDatabasesFolder(strSaved);
  const CEntityParamPathTable ept = gdGetEntityParamPathTable();
  ASSERT_EQ(ept.Count(), 3);
  // The first of the listing wins.
  INDEX iFirstColt = -1;
  // Walking down makes the lowest index the last one stored: with Colts at 0 and 2, iFirstColt
  // becomes 2 and then 0. The expected entry is taken from the table because the order of the
  // listing is not fixed here.
  for (INDEX i = ept.Count() - 1; i >= 0; i--) {
    if (ept.GetIdentifier(i) == IDENT("Colt")) iFirstColt = i;
  }
  ASSERT_GE(iFirstColt, 0);
  EXPECT_EQ(ept.FindPath(IDENT("Colt")), ept.GetPath(iFirstColt));
  // Either of the two Colt files may come first, so only their common folder can be checked. Knife
  // exists once and is compared in full.
  EXPECT_TRUE(strHasPrefix(ept.FindPath(IDENT("Colt")), "Mod/EntityParams/"));
  EXPECT_EQ(ept.FindPath(IDENT("Knife")), CString("Mod/EntityParams/Knife.ep"));
  EXPECT_EQ(ept.FindPath(IDENT("Chainsaw")), CString());
  // The empty identifier is treated like an unknown one: it gives an empty path and matches no
  // entry.
  EXPECT_EQ(ept.FindPath(IDENT()), CString());
}

// Each icon of the table is a proxy of its file in the folder, in the
// names' order (read through the proxies: the files are not there to load).
void ExpectIconFiles(const CStaticStackArray<Ptr<CResource>> &aptx, const char *strFolder,
                     const char *const *astrNames) {
  // The loop runs over the icons and not over the names, so callers assert the count first. A
  // longer list would read past the end of astrNames.
  for (INDEX i = 0; i < aptx.Count(); i++) {
    const CResourceProxy *prp = resPeekProxy(aptx[i]);
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(prp, nullptr) << i;
    EXPECT_EQ(prp->rp_strFile, CString(strFolder) + astrNames[i] + ".tex") << i;
  }
}

TEST_F(GameDataStartup, WeaponIconsAreHeldInTableOrderAndAPreloadReplacesTheList) {
  // Position matters: entry i is compared with icon i, and the reference check below relies on the
  // Colt being number 2.
  static const char *const astrNames[] = {
    "Knife", "Chainsaw", "Colt", "Double_colt", "Single_shotgun", "double_shotgun", "Tommy_gun", "Mini_gun",
    "Rocket_launcher", "Grenade_launcher", "Flamer", "Laser", "Sniper", "Cannon", "Brovik_bomb",
  };
  gdStartGameData();
  const CStaticStackArray<Ptr<CResource>> &aptx = gdGetWeaponIcons();
  ASSERT_EQ(aptx.Count(), 15);
  ExpectIconFiles(aptx, "Content/BrovikVimo/Textures/Interface/WeaponIcons/", astrNames);
  // Each icon is held once by the list: a second preload lets go of what
  // the first held and takes the icons again.
  Ptr<CResourceProxy> prpColt(resPeekProxy(aptx[2]));
  // prpColt holds a reference of its own, which keeps the proxy alive while the list is replaced.
  // It is part of both counts, so a difference can only come from other holders.
  const SLONG ctHeld = prpColt.ptr_pso->so_ctReferences;
  // There is no stop before this second preload. If the old icons were not let go, the list would
  // grow or the count would rise by one.
  texPreloadWeaponIcons();
  ASSERT_EQ(gdGetWeaponIcons().Count(), 15);
  EXPECT_EQ(resPeekProxy(gdGetWeaponIcons()[2]), prpColt.ptr_pso);
  EXPECT_EQ(prpColt.ptr_pso->so_ctReferences, ctHeld);
}

TEST_F(GameDataStartup, AmmunitionIconsAreHeldInAmmunitionTypeOrder) {
  static const char *const astrNames[] = {
    "Shells", "Bullets", "Rockets", "Grenades", "Napalm", "Electricity", "Cannon_Balls", "Sniper_Bullets",
    "Brovik_Bombs",
  };
  gdStartGameData();
  const CStaticStackArray<Ptr<CResource>> &aptx = gdGetAmmoIcons();
  ASSERT_EQ(aptx.Count(), 9);
  ExpectIconFiles(aptx, "Content/BrovikVimo/Textures/Interface/AmmoIcons/", astrNames);
  gdStopGameData();
  // The list is fetched again after the stop instead of being read through the older reference.
  EXPECT_EQ(gdGetAmmoIcons().Count(), 0);
}

// After the stop a registry is null again and not merely empty, the same state as before the first
// start.
TEST_F(GameDataStartup, TheStopLetsGoOfEverything) {
  gdStartGameData();
  gdStopGameData();
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_TOOLS), nullptr);
  EXPECT_EQ(gdGetWeaponIcons().Count(), 0);
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_COUNT), nullptr);
}

}  // namespace
