// The parent folder of paths.

#include "Engine/Files/FileSystems/FilePaths.h"
#include <gtest/gtest.h>

namespace {

// A trailing slash belongs to the last part: "Content/Levels/" gives "Content/", not itself. A
// relative path ends at the empty string, while "$/" is its own parent.
TEST(ParentFolder, FoldersAndFiles) {
  const struct {
    const char *strPath;
    const char *strParent;
  } acase[] = {
    {"Content/Levels/Test.wld", "Content/Levels/"},
    {"Content/Levels/", "Content/"},
    {"Content/", ""},
    {"Test.wld", ""},
    {"$/home/user/", "$/home/"},
    {"$/home/", "$/"},
    {"$/", "$/"},
  };
  for (const auto &c : acase) EXPECT_STREQ(filGetParentFolder(c.strPath), c.strParent) << c.strPath;
}

}  // namespace
