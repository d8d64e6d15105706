// The character tools of the content folder and the browse entry of their
// file type.

#include "Game/Loading/CharacterToolFiles.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include <gtest/gtest.h>

namespace {

// Exercises the lookup of character tool files by identifier and the browse entry that the tool
// service adds. The first lookup builds a list of the tools folder and later lookups answer from
// it, so the fixture clears that list before and after each test. Otherwise names from one test's
// temporary file root would reach the next test.
class CharacterToolFiles : public ::testing::Test {
protected:
  void SetUp() override { resClearCharacterToolFileList(); }
  void TearDown() override { resClearCharacterToolFileList(); }
};

TEST_F(CharacterToolFiles, AToolIsFoundByItsBaseNameInTheToolsFolderOnly) {
  CFileTestRoot ftr;
  ftr.Write("Content/BrovikVimo/Databases/Tools/Torch.ctl", "t");
  ftr.Write("Content/BrovikVimo/Databases/Tools/ChainSaw.ctl", "c");
  ftr.Write("Content/BrovikVimo/Databases/Tools/Notes.txt", "n");
  ftr.Write("Content/BrovikVimo/Databases/Tools/Old/Axe.ctl", "a");
  ftr.Write("Content/BrovikVimo/Databases/Axe.ctl", "a");
  // An identifier matches whatever its letter case, as "chainsaw" finds ChainSaw.ctl, but must not
  // carry the extension. Axe.ctl lies one folder below and one above the tools folder, and neither
  // copy counts.
  const struct {
    const char *strIdentifier;
    const char *strFile;
  } aCases[] = {
    {"Torch", "Content/BrovikVimo/Databases/Tools/Torch.ctl"},
    {"chainsaw", "Content/BrovikVimo/Databases/Tools/ChainSaw.ctl"},
    {"Notes", ""},
    {"Axe", ""},
    {"Torch.ctl", ""},
    {"", ""},
    {nullptr, ""},
  };
  for (const auto &c : aCases) {
    EXPECT_STREQ(resGetCharacterToolFileName(c.strIdentifier), c.strFile)
      << (c.strIdentifier != nullptr ? c.strIdentifier : "null");
  }
  // The list is kept until it is cleared.
  ftr.Write("Content/BrovikVimo/Databases/Tools/Rope.ctl", "r");
  // Rope.ctl is on the disk by now, but the list was built by the lookups above.
  EXPECT_STREQ(resGetCharacterToolFileName("Rope"), "");
  resClearCharacterToolFileList();
  EXPECT_STREQ(resGetCharacterToolFileName("Rope"), "Content/BrovikVimo/Databases/Tools/Rope.ctl");
}

INDEX CountToolBrowseEntries(void) {
  const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
  INDEX ct = 0;
  // A null array means the browse information is not running, which counts as no entries.
  for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
    const SResourceBrowseInfo &rbi = (*parbi)[i];
    ct += rbi.rbi_strClass == "CCharacterTool" && rbi.rbi_strTitle == "Character tool" &&
          rbi.rbi_strFilter == "*.ctl" && rbi.rbi_strCreate == "CCharacterTool" && rbi.rbi_strName == "Character tool";
  }
  return ct;
}

TEST_F(CharacterToolFiles, TheServiceOffersTheFileTypeUntilItStops) {
  // The browse information may already be running, so the test starts and stops it only when it
  // was absent, and compares counts with the one taken before.
  const BOOL bBrowseRan = resGetBrowseInfo() != nullptr;
  if (!bBrowseRan) svcStartResourceBrowseInfo();
  const INDEX ctBefore = CountToolBrowseEntries();
  svcStartCharacterTool();
  EXPECT_EQ(CountToolBrowseEntries(), ctBefore + 1);
  svcStopCharacterTool();
  EXPECT_EQ(CountToolBrowseEntries(), ctBefore);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
  // Without the browse information both do nothing but the list's reset.
  if (!bBrowseRan) {
    svcStartCharacterTool();
    svcStopCharacterTool();
    EXPECT_EQ(resGetBrowseInfo(), nullptr);
  }
}

}  // namespace
