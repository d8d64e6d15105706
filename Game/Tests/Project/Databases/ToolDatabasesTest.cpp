// The tool database files: one folder of the content, sorted, each file
// once, found by the identifier of its base name.

#include "Game/Project/Databases/ToolDatabases.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace {

// Lays out tool files under a test root, lists them and looks each up by identifier. Look-ups
// answer from the list that prjListToolDatabases last built, so changes on disk show only after
// another listing, and an unknown tool gives an empty string. List and override folder are shared
// by the whole process, so the fixture resets both before each test, then clears the list and
// restores the folder.
class ToolDatabases : public ::testing::Test {
protected:
  CFileTestRoot td_ftr;
  CString td_strOverrideSaved;
  void SetUp() override {
    td_strOverrideSaved = prjGetOverrideDatabasesFolder();
    prjSetOverrideDatabasesFolder("");
    prjClearToolDatabases();
  }
  void TearDown() override {
    prjClearToolDatabases();
    prjSetOverrideDatabasesFolder(td_strOverrideSaved.ConstData());
  }
};

}  // namespace

TEST_F(ToolDatabases, TheToolsFolderIsListedSortedAndEachToolFoundByItsBaseName) {
  td_ftr.Write("Content/BrovikVimo/Databases/Tools/Torch.ctl", "t");
  td_ftr.Write("Content/BrovikVimo/Databases/Tools/GenericEntity.ctl", "g");
  // Three entries that must be left out: another extension, a file in a subfolder, and a folder
  // named like a tool file.
  td_ftr.Write("Content/BrovikVimo/Databases/Tools/Notes.txt", "n");
  td_ftr.Write("Content/BrovikVimo/Databases/Tools/Old/Axe.ctl", "a");
  std::filesystem::create_directories(td_ftr.Path("Content/BrovikVimo/Databases/Tools/Folder.ctl"));
  // Torch.ctl exists already, but nothing has been listed yet.
  EXPECT_STREQ(prjGetToolDatabaseFileName(IDENT("Torch")), "");
  prjListToolDatabases();
  ASSERT_EQ(prjGetToolDatabaseCount(), 2);
  const struct {
    const char *strTool, *strFile;
  } acase[] = {
    {"GenericEntity", "Content/BrovikVimo/Databases/Tools/GenericEntity.ctl"},
    {"Torch", "Content/BrovikVimo/Databases/Tools/Torch.ctl"},
    {"Notes", ""},
    {"Axe", ""},
    {"Folder", ""},
    {"Torch.ctl", ""},
    {"", ""},
  };
  for (const auto &c : acase) EXPECT_STREQ(prjGetToolDatabaseFileName(IDENT(c.strTool)), c.strFile) << c.strTool;
  // Listing again replaces the list: a file gone is forgotten, none doubled.
  std::filesystem::remove(td_ftr.Path("Content/BrovikVimo/Databases/Tools/Torch.ctl"));
  prjListToolDatabases();
  EXPECT_EQ(prjGetToolDatabaseCount(), 1);
  EXPECT_STREQ(prjGetToolDatabaseFileName(IDENT("Torch")), "");
}

TEST_F(ToolDatabases, AnOverrideDatabasesFolderIsListedInsteadOfTheStandardOne) {
  td_ftr.Write("Content/BrovikVimo/Databases/Tools/Torch.ctl", "t");
  td_ftr.Write("Mod/Tools/Lamp.ctl", "l");
  prjSetOverrideDatabasesFolder("Mod/");
  prjListToolDatabases();
  // One, not two: the override folder replaces the standard one, and Torch is not used as a
  // fallback.
  ASSERT_EQ(prjGetToolDatabaseCount(), 1);
  EXPECT_STREQ(prjGetToolDatabaseFileName(IDENT("Lamp")), "Mod/Tools/Lamp.ctl");
  EXPECT_STREQ(prjGetToolDatabaseFileName(IDENT("Torch")), "");
}
