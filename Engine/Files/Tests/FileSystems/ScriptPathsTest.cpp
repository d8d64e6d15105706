// Where a file named by a script really lies: links followed, names that do
// not exist yet placed by their deepest existing folder, and folders that
// merely share a prefix kept apart.

#include "Engine/Files/FileSystems/ScriptPaths.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace {

TEST(ScriptPaths, InsideAFolderMeansBelowItNotBesideIt) {
  const struct {
    const char *strPath;
    const char *strFolder;
    bool bInside;
  } acases[] = {
    {"/a/User", "/a/User", true},
    {"/a/User/x.ini", "/a/User", true},
    {"/a/User/sub/x.ini", "/a/User/", true},
    {"/a/User2/x.ini", "/a/User", false},
    {"/a/Use", "/a/User", false},
    {"/a", "/a/User", false},
    {"/x", "", false},
  };
  for (const auto &c : acases) EXPECT_EQ(filIsInsideFolder(c.strPath, c.strFolder) != FALSE, c.bInside) << c.strPath;
}

TEST(ScriptPaths, TheRealPathFollowsLinksAndKeepsNamesYetToBeMade) {
  CFileTestRoot ftr;
  ftr.Write("Temp/real.ini", "x");
  ftr.Write("Elsewhere/target.ini", "x");
  std::filesystem::create_symlink(ftr.Path("Elsewhere"), ftr.Path("Temp/LinkedFolder"));
  const std::string strRoot = std::filesystem::canonical(ftr.Path("")).string();
  EXPECT_STREQ(filGetRealSystemPath(ftr.Path("Temp/real.ini").c_str()), (strRoot + "/Temp/real.ini").c_str());
  EXPECT_STREQ(filGetRealSystemPath(ftr.Path("Temp/new/deeper.ini").c_str()), (strRoot + "/Temp/new/deeper.ini").c_str());
  EXPECT_STREQ(filGetRealSystemPath(ftr.Path("Temp/LinkedFolder/new.ini").c_str()),
               (strRoot + "/Elsewhere/new.ini").c_str());
  // Through the link, out of Temp/: not a file of the user's folders.
  CLogLines ll(LL_ERROR);
  EXPECT_TRUE(filCheckUserFilePath("Temp/new/deeper.ini"));
  EXPECT_FALSE(filCheckUserFilePath("Temp/LinkedFolder/new.ini"));
  EXPECT_TRUE(ll.Has("Refusing a file name outside the user's data folder and Temp/ (Temp/LinkedFolder/new.ini).\n"));
}

}  // namespace
