// The mutex file between the two programs and the names of the shared files.

#include "Console/Tests/SharedFolder/SharedFolderFixture.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

class RConFileLockTest : public CSharedFolderTest {};

TEST_F(RConFileLockTest, OneHolderAtATimeAndReleasedWhenTheExchangeEnds) {
  {
    CRConFileLock fl(rcfMutexName(""));
    ASSERT_TRUE(fl.TryLock());
    EXPECT_TRUE(HasFile("MutexLocked.rcon"));
    // The other program (or side) meets the file and waits.
    CRConFileLock flOther(rcfMutexName(""));
    EXPECT_FALSE(flOther.TryLock());
    EXPECT_FALSE(flOther.rfl_bHeld);
    fl.Unlock();
    EXPECT_FALSE(HasFile("MutexLocked.rcon"));
    EXPECT_TRUE(flOther.TryLock());
  }
  // Left held, the object's end released it.
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));
}

TEST_F(RConFileLockTest, AFolderThatCannotBeWrittenGivesNoLockAndAFailedDeleteIsAWarning) {
  const std::string strBlocked = SharedFile("Blocked");
  PutFile("Blocked", "");
  // A file stands where the lock's folder would be.
  CRConFileLock flSys(("$" + strBlocked + "/MutexLocked.rcon").c_str());
  EXPECT_FALSE(flSys.TryLock());
  EXPECT_FALSE(flSys.rfl_bHeld);

  CLogLines ll(LL_WARNING);
  CRConFileLock flGone(rcfMutexName(""));
  ASSERT_TRUE(flGone.TryLock());
  std::filesystem::remove(SharedFile("MutexLocked.rcon"));
  flGone.Unlock();
  EXPECT_FALSE(flGone.rfl_bHeld);
  EXPECT_EQ(ll.Count(LL_WARNING, "MutexLocked.rcon"), 1);
}

TEST(RConFileNames, TheSharedFilesLieInTheFolderUnderTheRoot) {
  EXPECT_STREQ(rcfRequestName("$/srv/", "me").ConstData(), "$/srv/Temp/RCon/File/me_C2S.rcon");
  EXPECT_STREQ(rcfReplyName("", "me").ConstData(), "Temp/RCon/File/me_S2C.rcon");
}

}  // namespace
