// The user's identity: made once, kept in a file of mode 0600 and used
// again by the next start; a damaged file is refused with one error line
// and replaced by a fresh identity.

#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreIdentity.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include "Platform/Tests/Store/StoreTestSupport.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// This file's own rendezvous port.
const UWORD uwIdentityPort = 25840;

std::string IdentityFileBytes(const std::string &strPath) {
  std::ifstream ifs(strPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ifs)), std::istreambuf_iterator<char>());
}

void IdentityWriteBytes(const std::string &strPath, const std::string &strBytes) {
  std::ofstream ofs(strPath, std::ios::binary | std::ios::trunc);
  ofs << strBytes;
}

TEST(StoreIdentity, MadeOnceInAPrivateFileAndKeptAcrossStarts) {
  CStoreTestService sts(uwIdentityPort, "Alice");
  ASSERT_TRUE(sts.ss.IsRunning());
  const UQUAD uqUser = sts.ss.GetUserID();
  EXPECT_TRUE(stoIsValidID(uqUser));
  EXPECT_EQ(stoTypeOf(uqUser), (ULONG)STO_ACCOUNT_INDIVIDUAL);
  EXPECT_EQ(stoUniverseOf(uqUser), (ULONG)STO_UNIVERSE_PUBLIC);
  EXPECT_EQ(stoInstanceOf(uqUser), (ULONG)STO_INSTANCE_DESKTOP);
  EXPECT_NE(stoAccountOf(uqUser), 0u);
  EXPECT_EQ(sts.ss.GetPersonaName(), "Alice");
  EXPECT_TRUE(sts.ss.IsLoggedOn());

  const std::string strPath = sts.Folder() + "/" STO_IDENTITY_FILE;
  struct stat st;
  ASSERT_EQ(stat(strPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  for (const auto &de : std::filesystem::directory_iterator(sts.Folder())) {
    EXPECT_EQ(de.path().string().find(".tmp"), std::string::npos) << de.path();
  }

  // The next start keeps identifier and name, whatever name it is given.
  sts.ss.Stop();
  EXPECT_FALSE(sts.ss.IsLoggedOn());
  sts.sts_strName = "Bob";
  ASSERT_TRUE(sts.Start());
  EXPECT_EQ(sts.ss.GetUserID(), uqUser);
  EXPECT_EQ(sts.ss.GetPersonaName(), "Alice");
  std::string strFolder;
  EXPECT_TRUE(sts.ss.GetUserDataFolder(strFolder));
  EXPECT_EQ(strFolder, sts.sts_tf.tf_strPath + "/");
}

TEST(StoreIdentity, DamagedFilesAreRefusedWithOneLineAndReplaced) {
  SStoreIdentity siGood;
  siGood.si_uqUser = stoMakeUserID(0x1234567);
  siGood.si_strPersona = "Alice";
  const std::string strGood = stoWriteIdentity(siGood);
  // A file whose checksum holds but whose identifier is no user's.
  SStoreIdentity siLobby = siGood;
  siLobby.si_uqUser = stoMakeLobbyID(5);
  SStoreIdentity siZero = siGood;
  siZero.si_uqUser = stoMakeUserID(0);
  std::string strFlipped = strGood;
  strFlipped[8] ^= 0x01;
  std::string strVersion = strGood;
  strVersion[4] = 2;
  struct SCase {
    const char *strName;
    std::string strBytes;
  } acases[] = {
    {"empty", ""},
    {"magic", "XSID" + strGood.substr(4)},
    {"version", strVersion},
    {"cut", strGood.substr(0, strGood.size() - 1)},
    {"longer", strGood + "x"},
    {"checksum", strFlipped},
    {"lobby", stoWriteIdentity(siLobby)},
    {"zero account", stoWriteIdentity(siZero)},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.strName);
    CTempFolder tf("VimoStore");
    const std::string strPath = tf.tf_strPath + "/" STO_IDENTITY_FILE;
    IdentityWriteBytes(strPath, c.strBytes);
    CStoreLogLines sll;
    SStoreIdentity si;
    std::string strError;
    ASSERT_TRUE(stoLoadIdentity(tf.tf_strPath, "Carol", si, strError)) << strError;
    ASSERT_EQ(CStoreLogLines::Lines().size(), 1u);
    EXPECT_EQ(CStoreLogLines::Lines()[0].rfind("ERR ", 0), 0u) << CStoreLogLines::Lines()[0];
    EXPECT_TRUE(stoIsValidID(si.si_uqUser));
    EXPECT_NE(si.si_uqUser, siGood.si_uqUser);
    EXPECT_EQ(si.si_strPersona, "Carol");
    // The replacement reads back as it is.
    SStoreIdentity siAgain;
    std::string strReason;
    const std::string strNow = IdentityFileBytes(strPath);
    ASSERT_TRUE(stoReadIdentity(strNow.data(), strNow.size(), siAgain, strReason)) << strReason;
    EXPECT_EQ(siAgain.si_uqUser, si.si_uqUser);
  }
  // The sound file itself reads without a line.
  SStoreIdentity si;
  std::string strReason;
  EXPECT_TRUE(stoReadIdentity(strGood.data(), strGood.size(), si, strReason));
  EXPECT_EQ(si.si_uqUser, siGood.si_uqUser);
  EXPECT_EQ(si.si_strPersona, "Alice");
}

TEST(StoreIdentity, PersonaNamesAreCutWholeAndHaveNoControls) {
  const std::string strLong = std::string(STO_PERSONA_MAX - 1, 'a') + "\xC3\xA9" + "b";
  struct SCase {
    std::string strGiven, strKept;
  } acases[] = {
    {"Alice", "Alice"},
    {"Tab\there", "Tab?here"},
    {"line\nfeed", "line?feed"},
    // A two-byte character across the limit goes whole.
    {strLong, std::string(STO_PERSONA_MAX - 1, 'a')},
    {std::string(300, 'z'), std::string(STO_PERSONA_MAX, 'z')},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(stoCleanPersona(c.strGiven), c.strKept);
    SStoreIdentity si;
    si.si_uqUser = stoMakeUserID(77);
    si.si_strPersona = c.strGiven;
    const std::string str = stoWriteIdentity(si);
    SStoreIdentity siRead;
    std::string strReason;
    ASSERT_TRUE(stoReadIdentity(str.data(), str.size(), siRead, strReason)) << strReason;
    EXPECT_EQ(siRead.si_strPersona, c.strKept);
  }
  // Without a given name the login's, never an empty one.
  EXPECT_FALSE(stoDefaultPersona("").empty());
}

TEST(StoreIdentity, AFolderThatCannotBeMadeFailsTheStart) {
  CTempFolder tf("VimoStore");
  IdentityWriteBytes(tf.tf_strPath + "/file", "x");
  CStoreService ss;
  SStoreSettings sset;
  sset.sset_strFolder = tf.tf_strPath + "/file/Store";
  sset.sset_uwRendezvousPort = uwIdentityPort;
  std::string strError;
  EXPECT_FALSE(ss.Start(sset, strError));
  EXPECT_FALSE(strError.empty());
  EXPECT_FALSE(ss.IsRunning());
  EXPECT_EQ(ss.GetUserID(), 0u);
  // No lobby call is made by a service that does not run.
  EXPECT_EQ(ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4), 0u);
}

}  // namespace
