// The service's remote storage: whole files by plain name in "Cloud/".

#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Tests/Store/StoreDataTestSupport.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// This file's own rendezvous port, so that its tests never meet another
// file's services when test shards run side by side.
const UWORD _uwRemotePort = 25858;

class StoreRemoteStorage : public ::testing::Test {
protected:
  CTempFolder rs_tf;
  CStoreService rs_ss;
  std::string Cloud(void) const { return rs_tf.tf_strPath + "/Store/Cloud"; }
  void SetUp(void) override { ASSERT_TRUE(dataStartService(rs_ss, rs_tf.tf_strPath + "/Store", _uwRemotePort)); }
};

TEST_F(StoreRemoteStorage, FilesComeBackByteForByte) {
  CStoreRemoteStorage &srs = rs_ss.RemoteStorage();
  EXPECT_FALSE(std::filesystem::exists(Cloud()));
  EXPECT_FALSE(srs.FileExists("PlayerProfile.dat"));
  EXPECT_EQ(srs.GetFileSize("PlayerProfile.dat"), 0);
  std::string strBytes;
  for (INDEX i = 0; i < 70000; i++) strBytes.push_back((char)(i * 7 % 256));
  ASSERT_TRUE(srs.FileWrite("PlayerProfile.dat", strBytes.data(), (INDEX)strBytes.size()));
  EXPECT_TRUE(std::filesystem::is_directory(Cloud()));
  EXPECT_TRUE(srs.FileExists("PlayerProfile.dat"));
  ASSERT_EQ(srs.GetFileSize("PlayerProfile.dat"), 70000);
  std::string strRead(70001, 'x');
  ASSERT_EQ(srs.FileRead("PlayerProfile.dat", strRead.data(), (INDEX)strRead.size()), 70000);
  EXPECT_EQ(strRead.substr(0, 70000), strBytes);
  EXPECT_EQ(strRead[70000], 'x');
  // A smaller buffer takes the first bytes.
  char ach[5] = {};
  ASSERT_EQ(srs.FileRead("PlayerProfile.dat", ach, 4), 4);
  EXPECT_EQ(std::string(ach, 4), strBytes.substr(0, 4));

  // Written again, the file is the new bytes only (and no temporary file
  // stays in the folder).
  ASSERT_TRUE(srs.FileWrite("PlayerProfile.dat", "\0ab", 3));
  ASSERT_EQ(srs.GetFileSize("PlayerProfile.dat"), 3);
  ASSERT_EQ(srs.FileRead("PlayerProfile.dat", strRead.data(), (INDEX)strRead.size()), 3);
  EXPECT_EQ(strRead.substr(0, 3), std::string("\0ab", 3));
  INDEX ctFiles = 0;
  for (const auto &de : std::filesystem::directory_iterator(Cloud())) ctFiles += de.is_regular_file() ? 1 : 0;
  EXPECT_EQ(ctFiles, 1);
  // An empty file exists with size 0.
  ASSERT_TRUE(srs.FileWrite("Empty", nullptr, 0));
  EXPECT_TRUE(srs.FileExists("Empty"));
  EXPECT_EQ(srs.GetFileSize("Empty"), 0);

  EXPECT_TRUE(srs.FileDelete("PlayerProfile.dat"));
  EXPECT_FALSE(srs.FileExists("PlayerProfile.dat"));
  EXPECT_FALSE(srs.FileDelete("PlayerProfile.dat"));
  EXPECT_EQ(srs.FileRead("PlayerProfile.dat", strRead.data(), (INDEX)strRead.size()), 0);
}

TEST_F(StoreRemoteStorage, NamesThatLeaveThePlainFolderAndOversizedFilesAreRefused) {
  CStoreRemoteStorage &srs = rs_ss.RemoteStorage();
  const std::string strLongest(255, 'n');
  const std::string strLong(256, 'n');
  const struct {
    const char *strName;
    BOOL bValid;
  } aCases[] = {
    {nullptr, FALSE}, {"", FALSE}, {".hidden", FALSE}, {"..", FALSE}, {"a..b", FALSE}, {"a/b", FALSE},
    {"/etc/passwd", FALSE}, {"a\\b", FALSE}, {"c:file", FALSE}, {"line\nbreak", FALSE}, {strLong.c_str(), FALSE},
    {strLongest.c_str(), TRUE}, {"Save 1.dat", TRUE}, {"a.b.c", TRUE},
  };
  for (const auto &c : aCases) {
    const std::string strWhat = c.strName != nullptr ? c.strName : "null";
    EXPECT_EQ(srs.FileWrite(c.strName, "x", 1), c.bValid) << strWhat;
    EXPECT_EQ(srs.FileExists(c.strName), c.bValid) << strWhat;
    EXPECT_EQ(srs.GetFileSize(c.strName), c.bValid ? 1 : 0) << strWhat;
    char ch = 0;
    EXPECT_EQ(srs.FileRead(c.strName, &ch, 1), c.bValid ? 1 : 0) << strWhat;
  }
  // Only the valid names became files, all in the folder itself.
  INDEX ctFiles = 0;
  for (const auto &de : std::filesystem::recursive_directory_iterator(rs_tf.tf_strPath + "/Store")) {
    if (de.is_regular_file() && de.path().parent_path() == Cloud()) ctFiles++;
  }
  EXPECT_EQ(ctFiles, 3);
  EXPECT_FALSE(std::filesystem::exists(rs_tf.tf_strPath + "/Store/b"));

  // Sizes: past the bound or below 0, nothing is written (nor read).
  const char ch = 'x';
  EXPECT_FALSE(srs.FileWrite("Big", &ch, STO_REMOTE_FILE_MAX + 1));
  EXPECT_FALSE(srs.FileWrite("Big", &ch, -1));
  EXPECT_FALSE(srs.FileWrite("Big", nullptr, 1));
  EXPECT_FALSE(srs.FileExists("Big"));
}

TEST_F(StoreRemoteStorage, NothingWorksWhileTheServiceIsStopped) {
  CStoreRemoteStorage &srs = rs_ss.RemoteStorage();
  ASSERT_TRUE(srs.FileWrite("Kept", "abc", 3));
  rs_ss.Stop();
  char ach[3];
  EXPECT_FALSE(srs.FileExists("Kept"));
  EXPECT_EQ(srs.GetFileSize("Kept"), 0);
  EXPECT_EQ(srs.FileRead("Kept", ach, 3), 0);
  EXPECT_FALSE(srs.FileWrite("Other", "abc", 3));
  EXPECT_FALSE(srs.FileDelete("Kept"));
  EXPECT_TRUE(std::filesystem::exists(Cloud() + "/Kept"));
}

}  // namespace
