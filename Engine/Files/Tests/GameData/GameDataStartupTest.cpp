// The game data's start-up: the registries of database files (empty for a
// folder without matches), the icon lists, and one entry per file however
// often the start runs.

#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

class GameDataStartup : public ::testing::Test {
protected:
  CFileTestRoot gds_ftr;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
  }
  void TearDown(void) override { gdStopGameData(); }
};

std::vector<std::string> GdsFileNames(EGameDatabase egd) {
  std::vector<std::string> astr;
  const CDatabaseFileRegistry *pdfr = gdGetDatabaseRegistry(egd);
  if (pdfr == nullptr) return astr;
  for (INDEX i = 0; i < pdfr->Count(); i++) astr.push_back((*pdfr)[i].dfe_strFileName.ConstData());
  std::sort(astr.begin(), astr.end());
  return astr;
}

TEST_F(GameDataStartup, RegistriesHoldOneEntryPerMatchingFileAfterEveryStart) {
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/Hammer.ctl", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/More/Saw.ctl", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Tools/Readme.txt", "t");
  gds_ftr.Write("Content/BrovikVimo/Databases/Puppets/Grunt.ep", "p");
  gds_ftr.Write("Content/BrovikVimo/Databases/Behaviors/Idle.ep", "not a behaviour");
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_TOOLS), nullptr);
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    gdStartGameData();
    EXPECT_EQ(GdsFileNames(GDR_TOOLS),
              (std::vector<std::string>{"Content/BrovikVimo/Databases/Tools/Hammer.ctl",
                                        "Content/BrovikVimo/Databases/Tools/More/Saw.ctl"}));
    EXPECT_EQ(GdsFileNames(GDR_PUPPETS),
              (std::vector<std::string>{"Content/BrovikVimo/Databases/Puppets/Grunt.ep"}));
    // No folder, or no file of the pattern: an empty registry, and the start goes on.
    for (EGameDatabase egd : {GDR_ENTITY_PARAMS, GDR_GENERIC_PROJECTILES, GDR_BEHAVIORS}) {
      ASSERT_NE(gdGetDatabaseRegistry(egd), nullptr);
      EXPECT_EQ(gdGetDatabaseRegistry(egd)->Count(), 0);
    }
    EXPECT_EQ(gdGetWeaponIcons().Count(), 15);
    EXPECT_EQ(gdGetAmmoIcons().Count(), 9);
  }
  // Entries are named by the file's base name.
  const CDatabaseFileRegistry &dfr = *gdGetDatabaseRegistry(GDR_PUPPETS);
  EXPECT_EQ(dfr[0].dfe_idName, IDENT::FromString("Grunt"));
}

TEST_F(GameDataStartup, TheStopLetsGoOfEverything) {
  gdStartGameData();
  gdStopGameData();
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_TOOLS), nullptr);
  EXPECT_EQ(gdGetWeaponIcons().Count(), 0);
  EXPECT_EQ(gdGetDatabaseRegistry(GDR_COUNT), nullptr);
}

}  // namespace
