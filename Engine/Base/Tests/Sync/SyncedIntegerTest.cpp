#include "Engine/Base/Sync/SyncedInteger.h"
#include <gtest/gtest.h>
#include <cstring>

// The tamper flag is process-wide and the program never clears it: the checks
// that must not raise it run before the one that does, in one test, which
// starts from a clear flag and leaves the flag as it found it.
TEST(SyncedInteger, CopiesVerifyAndTamperingIsCaughtForGood) {
  const ULONG ulTamperedBefore = syn_ulTampered.exchange(0);
  struct SRestore {
    ULONG ulWas;
    ~SRestore() { syn_ulTampered.store(ulWas); }
  } rs{ulTamperedBefore};
  CSyncedSLONG ss;
  EXPECT_EQ(ss.Get(), 0);
  ss.Set(100);
  ss.Add(-30);
  EXPECT_EQ(ss.PostIncrement().Get(), 70);
  EXPECT_EQ(ss.PostDecrement().Get(), 71);
  ss.OrBits(0x100);
  ss.AndBits(0x1FF);
  EXPECT_EQ(ss.Get(), 0x100 | 70);

  // A copy, a block copy and the bytes as a saved game holds them all verify.
  CSyncedSLONG ssCopy(ss);
  CSyncedSLONG ssBlock;
  memcpy((void *)&ssBlock, (const void *)&ss, sizeof(ss));
  UBYTE aubSaved[8];
  memcpy(aubSaved, (const void *)&ss, 8);
  CSyncedSLONG ssLoaded;
  memcpy((void *)&ssLoaded, aubSaved, 8);
  EXPECT_TRUE(ssCopy.Check());
  EXPECT_TRUE(ssBlock.Check());
  EXPECT_EQ(ssLoaded.Get(), ss.Get());

  CSyncedSQUAD sq(0x123456789ALL);
  sq.Add(0x100000000LL);
  EXPECT_EQ(sq.PostIncrement().Get(), 0x133456789ALL);
  EXPECT_EQ(sq.Get(), 0x133456789BLL);
  EXPECT_FALSE(synIsTampered());

  // The value word changed behind its back: the changed value, and the flag.
  ss.ss_slValue = 9999;
  EXPECT_EQ(ss.Get(), 9999);
  EXPECT_TRUE(synIsTampered());
  ss.Set(5);
  EXPECT_TRUE(ss.Check());
  EXPECT_TRUE(synIsTampered());
}

// The operator forms answer the old value and keep the value guarded, so a
// following check passes.
TEST(SyncedInteger, OperatorFormsBehaveAsPlainIntegers) {
  CSyncedSLONG ss(5);
  EXPECT_EQ(ss++, 5);
  EXPECT_EQ(ss.Get(), 6);
  CSyncedSLONG ssSix(ss);
  ssSix &= 0x4;
  EXPECT_EQ(ssSix.Get(), 4);
  EXPECT_EQ(ss--, 6);
  EXPECT_EQ(ss--, 5);
  EXPECT_EQ(ss.Get(), 4);
  CSyncedSLONG ssMax(0x7FFFFFFF);
  EXPECT_EQ(ssMax++, 0x7FFFFFFF);
  EXPECT_EQ(ssMax.Get(), (SLONG)0x80000000);  // wraps as the game's integers do
  CSyncedSLONG ssBits(0x1F3);
  ssBits &= 0x0F0;
  EXPECT_EQ(ssBits.Get(), 0x0F0);
  EXPECT_TRUE(ss.Check());
  EXPECT_TRUE(ssMax.Check());
  EXPECT_TRUE(ssBits.Check());
}
