// The base and the platform layer on their own: this program links their
// objects and nothing above them, so every hook of the higher layers is unset
// and the base's own fallbacks run.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

using ::testing::ExitedWithCode;

TEST(BaseFloor, AllocatesAndChargesUntypedBlocksToTheStartUpTotals) {
  // No reflection: there is no unknown type to charge.
  ASSERT_EQ(mem_pdtUnknownType, nullptr);
  const SMemoryCounters mc0 = memGetStartUpTotals();
  void *pv = memAllocate(100, nullptr);
  memset(pv, 0x5A, 100);
  const SMemoryCounters mc1 = memGetStartUpTotals();
  EXPECT_EQ(mc1.mc_slLiveObjects, mc0.mc_slLiveObjects + 1);
  EXPECT_EQ(mc1.mc_slLiveBytes, mc0.mc_slLiveBytes + (SLONG)memGetUsableSize(pv));
  memDelete(pv);
  EXPECT_EQ(memGetStartUpTotals().mc_slLiveObjects, mc0.mc_slLiveObjects);

  CStaticStackArray<CString> astr;
  for (INDEX i = 0; i < 1000; i++) astr.Push() = CString::PrintF("item %1", i);
  EXPECT_STREQ(astr[999], "item 999");
  CString *pstr = memNewObject<CString>("held");
  EXPECT_STREQ(*pstr, "held");
  memDeleteObject(pstr);
  EXPECT_TRUE(memCheckHeap());
}

TEST(BaseFloor, FormatsAndScans) {
  EXPECT_STREQ(CString::PrintF("%1 of %2 at %3", 3, "seven", 0.5f), "3 of seven at 0.5");
  INDEX iMinutes = 0, iSeconds = 0;
  EXPECT_EQ(strScanF("12:34", "%1:%2", &iMinutes, &iSeconds), 5);
  EXPECT_EQ(iMinutes, 12);
  EXPECT_EQ(iSeconds, 34);
}

TEST(BaseFloor, LogsToListenersAndToAFileByItsSystemPath) {
  CLogLines ll(LL_ALL);
  conWarning("Floor warning %1\n", 42);
  EXPECT_TRUE(ll.Has("Floor warning 42\n"));

  // Without the file layer a log name is a system path, and "log:/" stands
  // for the working folder.
  EXPECT_STREQ(logGetSystemPath("log:/Floor.log"), "Floor.log");
  CTempFolder tf("VimoFloor.");
  ASSERT_TRUE(tf.IsValid());
  const CString strFile = tf.File("Floor.log").c_str();
  CExceptionContext ec;
  ASSERT_TRUE(conOpenLogChannel(ec, LCH_EXTRA, strFile, "w"));
  conLog("Floor line %1\n", 7);
  conCloseLogChannel(LCH_EXTRA);
  std::ifstream ifs(strFile.ConstData());
  std::stringstream ss;
  ss << ifs.rdbuf();
  EXPECT_NE(ss.str().find("Floor line 7\n"), std::string::npos) << ss.str();
}

TEST(BaseFloor, LocksKeepCountsWhole) {
  CSyncMutex sm;
  INDEX ctCount = 0;
  std::vector<std::thread> at;
  for (INDEX iThread = 0; iThread < 4; iThread++) {
    at.emplace_back([&] {
      for (INDEX i = 0; i < 20000; i++) {
        CSyncLock sl(sm);
        ctCount++;
      }
    });
  }
  for (std::thread &t : at) t.join();
  EXPECT_EQ(ctCount, 80000);
  // A contended lock made its event; the lock never closes it, its owner does.
  sm.sm_seEvent.Close();
}

TEST(BaseFloor, TimerStartsWithoutFrameCallbacks) {
  timInitialize();
  const Time tm1 = timGetRealTime();
  const Time tm2 = timGetRealTime();
  EXPECT_GE(tm2.value, tm1.value);
}

// Without the core and the window system a fatal error still logs, shows its
// text on standard error and ends the process with code 1.
TEST(BaseFloorDeathTest, FatalErrorEndsTheProcessWithoutTheHigherLayers) {
  EXPECT_EXIT((PrepareDeathTestChild(), sysFatalError("Floor gives way at %1", 3)), ExitedWithCode(1),
              "Floor gives way at 3\n");
}
