// The parent of paths, worked out on their system form, and the fuzz entry's
// properties on a few hostile texts.

#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Fuzz/ParentPathFuzzing.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ParentPath, FoldersAndFiles) {
  // Relative paths lie under a root of the test's own.
  CFileTestRoot ftr;
  const struct {
    const char *strPath;
    const char *strParent;
  } acase[] = {
    {"Content/Levels/Test.wld", "Content/Levels/"},
    {"Content/Levels/", "Content/"},
    {"Content/", ""},
    {"Test.wld", ""},
    {"$/home/user/", "$/home/"},
    {"$/home/user/a.txt", "$/home/user/"},
    {"$/home/", "$/"},
    // The file system's root is the drive's root.
    {"$/", "$/"},
    {"/", "$/"},
    // A folder with no separator left above it stays as it is.
    {"$Relative/", "$Relative/"},
    {"$Relative/Sub/", "$Relative/"},
  };
  for (const auto &c : acase) EXPECT_STREQ(filGetParentPath(c.strPath), c.strParent) << c.strPath;
}

TEST(ParentPath, AnyTextGivesAFolderOrThePathItself) {
  CFileTestRoot ftr;
  const std::string astrInputs[] = {
    "", "/", "//", "$", "$$/", "a", "a/", "../../", "log:/x/", "temp:/", "Bin/Vimo.module", "C:\\", "a\\b\\",
    std::string("Content/\0hidden/", 16), std::string(300, '/'), std::string(200, 'x') + "/",
  };
  for (const std::string &str : astrInputs) {
    SCOPED_TRACE(str);
    filFuzzParentPath(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
}

}  // namespace
