#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Runs the body on a thread of its own, so it starts with a fresh record.
template<class F> void OnFreshThread(F f) {
  std::thread th(f);
  th.join();
}

SGlobalStackThread &Record(void) { return *CGlobalStackBase::GetThreadRecord(); }

struct SLive {
  static std::atomic<INDEX> li_ctLive;
  CString li_str = "new";
  SLive() { li_ctLive++; }
  SLive(const SLive &other) : li_str(other.li_str) { li_ctLive++; }
  SLive &operator=(const SLive &other) = default;
  SLive &operator=(SLive &&other) = default;
  ~SLive() { li_ctLive--; }
};
std::atomic<INDEX> SLive::li_ctLive{0};

}  // namespace

TEST(GlobalStackArray, FirstArrayMakesABufferOfWholeSteps) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    EXPECT_EQ(gst.gst_pubBuffer, nullptr);
    CGlobalStackArray<INDEX> ai;
    EXPECT_EQ(ai.gsb_slOffset, -1);
    EXPECT_EQ(ai.gsb_ctElementSize, 4);
    ai.SetCount(100);
    EXPECT_EQ(ai.Count(), 100);
    EXPECT_EQ(ai.gsb_slOffset, 0);
    EXPECT_EQ(gst.gst_slBufferSize, 2048);
    EXPECT_EQ(gst.gst_slUsedBytes, 400);
    for (INDEX i = 0; i < 100; i++) ai[i] = i;
    EXPECT_EQ(ai[99], 99);

    ai.SetCount(513);  // 2052 bytes: the next whole step
    EXPECT_EQ(gst.gst_slBufferSize, 4096);
    EXPECT_EQ(ai[99], 99);
    // A smaller count keeps the room; 0 gives it back.
    ai.SetCount(10);
    EXPECT_EQ(ai.Count(), 10);
    EXPECT_EQ(gst.gst_slUsedBytes, 2052);
    EXPECT_EQ(gst.gst_apgsbActive.Count(), 1);
    ai.SetCount(0);
    EXPECT_EQ(ai.gsb_slOffset, -1);
    EXPECT_EQ(gst.gst_slUsedBytes, 0);
    EXPECT_EQ(gst.gst_apgsbActive.Count(), 0);
    EXPECT_EQ(gst.gst_slBufferSize, 4096);  // never shrinks
  });
}

TEST(GlobalStackArray, NestedArraysAreGivenBackInReverse) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    CGlobalStackArray<UWORD> aw;
    aw.SetCount(3);  // 6 bytes
    {
      CGlobalStackArray<void *> ap;  // elements stay aligned for pointers
      ap.SetCount(4);
      EXPECT_EQ(ap.gsb_slOffset, 8);
      EXPECT_EQ(gst.gst_slUsedBytes, 8 + 32);
      CGlobalStackArray<UBYTE> aub;
      aub.SetCount(1);
      EXPECT_EQ(aub.gsb_slOffset, 40);
      EXPECT_EQ(gst.gst_apgsbActive.Count(), 3);
    }
    EXPECT_EQ(gst.gst_slUsedBytes, 6);  // the end of the outer array
    EXPECT_EQ(gst.gst_apgsbActive.Count(), 1);
    aw.SetCount(5);  // on top again: may grow
    EXPECT_EQ(aw.Count(), 5);
    EXPECT_EQ(gst.gst_slUsedBytes, 10);
  });
}

TEST(GlobalStackArray, OutOfOrderUseChangesNothing) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    CGlobalStackArray<INDEX> aiOuter;
    aiOuter.SetCount(4);
    aiOuter[3] = 33;
    CGlobalStackArray<INDEX> aiInner;
    aiInner.SetCount(2);

    aiOuter.SetCount(0);  // not on top
    EXPECT_TRUE(gsa_cgGiveBackNotOnTop.cg_bReported.load());
    EXPECT_EQ(aiOuter.Count(), 4);
    EXPECT_EQ(aiOuter.gsb_slOffset, 0);
    EXPECT_EQ(aiOuter[3], 33);
    EXPECT_EQ(gst.gst_apgsbActive.Count(), 2);
    EXPECT_EQ(gst.gst_slUsedBytes, 24);

    aiOuter.SetCount(8);  // growing while not on top
    EXPECT_TRUE(gsa_cgGrowNotOnTop.cg_bReported.load());
    EXPECT_EQ(aiOuter.Count(), 4);
    EXPECT_EQ(gst.gst_slUsedBytes, 24);

    aiOuter.SetCount(2);  // lowering keeps the room and needs no top
    EXPECT_EQ(aiOuter.Count(), 2);

    aiInner.SetCount(0);
    aiOuter.SetCount(0);
    EXPECT_EQ(gst.gst_slUsedBytes, 0);
    EXPECT_EQ(gst.gst_apgsbActive.Count(), 0);
  });
}

TEST(GlobalStackArray, DestroyedOutOfOrderLeavesTheStack) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    CGlobalStackArray<INDEX> aiBottom;
    aiBottom.SetCount(1);
    auto paiMiddle = std::make_unique<CGlobalStackArray<INDEX>>();
    paiMiddle->SetCount(3);
    CGlobalStackArray<INDEX> aiTop;
    aiTop.SetCount(2);
    aiTop[1] = 7;

    paiMiddle.reset();  // no stale pointer may stay on the stack
    ASSERT_EQ(gst.gst_apgsbActive.Count(), 2);
    EXPECT_EQ(gst.gst_apgsbActive[0], &aiBottom);
    EXPECT_EQ(gst.gst_apgsbActive[1], &aiTop);
    EXPECT_EQ(aiTop[1], 7);

    aiTop.SetCount(600);  // growth moves only the live arrays
    EXPECT_EQ(aiTop[1], 7);
    aiTop.SetCount(0);
    EXPECT_EQ(gst.gst_slUsedBytes, 4);  // the hole went with the top
  });
}

TEST(GlobalStackArray, GrowthMovesElementsAtTheirOffsets) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    {
      CGlobalStackArray<CString> astr;
      astr.SetCount(3);
      EXPECT_STREQ(astr[2], "");
      for (INDEX i = 0; i < 3; i++) astr[i] = CString::PrintF("text%1", i);
      CGlobalStackArray<SLive> ali;
      ali.SetCount(2);
      ali[1].li_str = "kept";
      const SLONG slOffset = ali.gsb_slOffset;
      EXPECT_EQ(SLive::li_ctLive, 2);

      ali.SetCount(300);  // past 2048 bytes
      EXPECT_GT(gst.gst_slBufferSize, 2048);
      EXPECT_EQ(ali.gsb_slOffset, slOffset);
      EXPECT_EQ(SLive::li_ctLive, 300);
      EXPECT_STREQ(ali[1].li_str, "kept");
      EXPECT_STREQ(ali[299].li_str, "new");
      EXPECT_STREQ(astr[0], "text0");
      EXPECT_STREQ(astr[2], "text2");
      ali.SetCount(50);
      EXPECT_EQ(SLive::li_ctLive, 50);
    }
    EXPECT_EQ(SLive::li_ctLive, 0);
    EXPECT_EQ(gst.gst_slUsedBytes, 0);
  });
}

TEST(GlobalStackArray, ElementsOutsideTheUsedPartAreNotTouched) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    CGlobalStackArray<SLive> ali;
    ali.SetCount(2);
    // Only corruption gets here; the array must still not hand out or
    // destroy elements past the used end.
    gst.gst_slUsedBytes = 0;
    SLive &liScratch = ali[0];
    EXPECT_TRUE(gsa_cgOutsideUsed.cg_bReported.load());
    EXPECT_NE(&liScratch, (SLive *)gst.gst_pubBuffer);
    gst.gst_slUsedBytes = (SLONG)(2 * sizeof(SLive));
    EXPECT_EQ(&ali[0], (SLive *)gst.gst_pubBuffer);
  });
  EXPECT_EQ(SLive::li_ctLive, 0);  // the scratch element went with its thread
}

TEST(GlobalStackArray, ThreadsHaveSeparateStacks) {
  SGlobalStackThread *apgst[2] = {};
  SLONG aslOffsets[2] = {-1, -1};
  std::atomic<INDEX> ctReady{0};
  auto Body = [&](INDEX iThread) {
    CGlobalStackArray<INDEX> ai;
    ai.SetCount(50 + iThread);
    for (INDEX i = 0; i < ai.Count(); i++) ai[i] = iThread * 1000 + i;
    apgst[iThread] = ai.gsb_pgstThread;
    aslOffsets[iThread] = ai.gsb_slOffset;
    // both hold their arrays at the same time
    ctReady++;
    while (ctReady.load() < 2) std::this_thread::yield();
    for (INDEX i = 0; i < ai.Count(); i++) ASSERT_EQ(ai[i], iThread * 1000 + i);
    EXPECT_EQ(Record().gst_slUsedBytes, (50 + iThread) * 4);
  };
  std::thread th0(Body, 0), th1(Body, 1);
  th0.join();
  th1.join();
  EXPECT_NE(apgst[0], apgst[1]);
  EXPECT_NE(apgst[0], CGlobalStackBase::GetThreadRecord());
  EXPECT_EQ(aslOffsets[0], 0);
  EXPECT_EQ(aslOffsets[1], 0);
}

TEST(GlobalStackArray, PushAppendsOrGivesNullWhenTheBufferCannotHold) {
  OnFreshThread([] {
    SGlobalStackThread &gst = Record();
    CGlobalStackArray<SLive> alOuter;
    const INDEX ctLiveBefore = SLive::li_ctLive;
    // From empty, and again after the first elements: constructed, first new one returned.
    SLive *pl = alOuter.Push(2);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl, &alOuter[0]);
    pl[1].li_str = "second";
    pl = alOuter.Push(3);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl, &alOuter[2]);
    EXPECT_EQ(alOuter.Count(), 5);
    EXPECT_EQ(alOuter[1].li_str, "second");
    EXPECT_EQ(pl[2].li_str, "new");
    EXPECT_EQ(SLive::li_ctLive - ctLiveBefore, 5);
    EXPECT_EQ(alOuter.Push(0), nullptr);

    // Room held below another array cannot grow: reported, nothing appended.
    CGlobalStackArray<INDEX> aiInner;
    aiInner.SetCount(1);
    const SLONG slUsed = gst.gst_slUsedBytes;
    EXPECT_EQ(alOuter.Push(3), nullptr);
    EXPECT_TRUE(gsa_cgPushCannotHold.cg_bReported.load());
    EXPECT_EQ(alOuter.Count(), 5);
    EXPECT_EQ(gst.gst_slUsedBytes, slUsed);
    EXPECT_EQ(SLive::li_ctLive - ctLiveBefore, 5);
    // A count past what 32-bit offsets address is refused the same way.
    aiInner.SetCount(0);
    EXPECT_EQ(aiInner.Push(0x7FFFFFFF), nullptr);
    EXPECT_EQ(aiInner.Count(), 0);
  });
}
