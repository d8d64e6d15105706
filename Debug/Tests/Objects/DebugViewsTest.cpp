// Debug view points and lines found by their key, their removal and expiry,
// and the benchmark's schedule.

#include "Debug/Objects/DebugViews.h"
#include "Debug/Testing/Benchmark.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/Memory.h"
#include <gtest/gtest.h>

namespace {

// Checks the drawn kinds of debug objects, made and updated through accessors with a longer key
// that can also hold a sub-owner and a kind identifier, and then the start and end of a benchmark
// run. An accessor returns the object already stored under its key with the new data in it, or
// adds one at the end of the list. Removal and expiry close the gaps and keep the order, which the
// checks by index rely on. The fixture clears the list after each test; the benchmark test stands
// outside it and goes through schedule, run and end in that order.
class DebugViews : public ::testing::Test {
protected:
  void TearDown() override { dbgRemoveAllDebugObjects(); }
};

// Two distinct owners: any non-null handle values with a type word.
const CMetaHandle dvt_mhA = CMetaHandle::FromValue(11, nullptr);
const CMetaHandle dvt_mhB = CMetaHandle::FromValue(12, nullptr);
const IDENT dvt_idKind = IDENT::FromString("DebugViewsTestKind");
const IDENT dvt_idCategory = IDENT::FromString("DebugViewsTestCategory");

TEST_F(DebugViews, AKeyFindsItsObjectAndEachPartOfTheKeyMakesANewOne) {
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(dvt_mhA, dvt_idKind, dvt_idCategory, "P", Vector3f(1, 2, 3));
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(1, 2, 3));
  // The name compares without case; the position is set again.
  EXPECT_EQ(dbgGetDebugViewPoint(dvt_mhA, dvt_idKind, dvt_idCategory, "p", Vector3f(4, 5, 6)), pdvp);
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(4, 5, 6));
  // The same key: a line is another object than the point.
  CDebugViewLine *pdvl = dbgSetDebugViewLine(dvt_mhA, CMetaHandle(), dvt_idKind, dvt_idCategory, "P",
                                             Vector3f(0, 0, 0), Vector3f(1, 0, 0), 7);
  // Both are cast to their base class because pointers to two unrelated kinds cannot be compared
  // directly.
  EXPECT_NE((CDebugObject *)pdvl, (CDebugObject *)pdvp);
  EXPECT_EQ(dbgSetDebugViewLine(dvt_mhA, CMetaHandle(), dvt_idKind, dvt_idCategory, "P", Vector3f(2, 0, 0),
                                Vector3f(3, 0, 0), 9),
            pdvl);
  EXPECT_EQ(pdvl->dvl_v0, Vector3f(2, 0, 0));
  EXPECT_EQ(pdvl->dvl_v1, Vector3f(3, 0, 0));
  EXPECT_EQ(pdvl->dvl_col, 9u);
  EXPECT_EQ(dbgGetDebugObjectCount(), 2);
  // Another sub-owner, kind, category or owner: a new line each.
  CDebugViewLine *pdvlSub =
    dbgSetDebugViewLine(dvt_mhA, dvt_mhB, dvt_idKind, dvt_idCategory, "P", Vector3f(), Vector3f(), 0);
  // This call and the next two each change one part of pdvlSub's key: the kind, the category, then
  // the owner. With pdvlSub itself that adds four lines to the two objects before, giving 6.
  dbgSetDebugViewLine(dvt_mhA, dvt_mhB, IDENT(), dvt_idCategory, "P", Vector3f(), Vector3f(), 0);
  dbgSetDebugViewLine(dvt_mhA, dvt_mhB, dvt_idKind, IDENT(), "P", Vector3f(), Vector3f(), 0);
  dbgSetDebugViewLine(dvt_mhB, dvt_mhB, dvt_idKind, dvt_idCategory, "P", Vector3f(), Vector3f(), 0);
  EXPECT_EQ(dbgGetDebugObjectCount(), 6);
  EXPECT_NE(pdvlSub, pdvl);
  EXPECT_EQ(dbgFindDebugObject(dvt_mhA, dvt_mhB, dvt_idKind, dvt_idCategory, "P"), pdvlSub);
}

TEST_F(DebugViews, TheExtendedPointSetsColourAndSizeOnTheSameObject) {
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(dvt_mhA, dvt_idKind, dvt_idCategory, "Goal", Vector3f(1, 0, 0));
  // The plain accessor takes only a position; this one writes the colour and radius as well, into
  // the object the plain one made.
  EXPECT_EQ(dbgGetDebugViewPointEx(dvt_mhA, dvt_idKind, dvt_idCategory, "GOAL", Vector3f(0, 1, 0), 0xFF00FF00UL, 0.25f),
            pdvp);
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(0, 1, 0));
  EXPECT_EQ(pdvp->dvp_col, 0xFF00FF00UL);
  EXPECT_EQ(pdvp->dvp_fRadius, 0.25f);
  EXPECT_EQ(dbgGetDebugObjectCount(), 1);
}

TEST_F(DebugViews, RemovalTakesTheOwnersKindAndCategoryOrOneName) {
  dbgGetDebugViewPoint(dvt_mhA, dvt_idKind, dvt_idCategory, "One", Vector3f());
  dbgSetDebugViewLine(dvt_mhA, dvt_mhB, dvt_idKind, dvt_idCategory, "Two", Vector3f(), Vector3f(), 0);
  dbgGetDebugViewPoint(dvt_mhA, IDENT(), dvt_idCategory, "One", Vector3f());   // another kind
  dbgGetDebugViewPoint(dvt_mhB, dvt_idKind, dvt_idCategory, "One", Vector3f());  // another owner
  CDebugFloat *pdf = dbgGetDebugFloat(dvt_mhA, dvt_idCategory, "Value", 1.0f);
  // The line was made with sub-owner B, but removal takes no sub-owner and finds it by A, kind,
  // category and name alone.
  dbgRemoveDebugObjects(dvt_mhA, dvt_idKind, dvt_idCategory, "TWO");
  EXPECT_EQ(dbgGetDebugObjectCount(), 4);
  EXPECT_EQ(dbgFindDebugObject(dvt_mhA, dvt_mhB, dvt_idKind, dvt_idCategory, "Two"), nullptr);
  // Without a name every name matches, so A's point "One" goes. The point without a kind, B's
  // point and the float, whose kind was never set, remain in that order.
  dbgRemoveDebugObjects(dvt_mhA, dvt_idKind, dvt_idCategory);
  ASSERT_EQ(dbgGetDebugObjectCount(), 3);
  EXPECT_EQ(dbgGetDebugObject(2), pdf);  // the rest keep their order
  EXPECT_EQ(dbgGetDebugObject(0)->do_idKind, IDENT());
  EXPECT_EQ(dbgGetDebugObject(1)->do_mhOwner, dvt_mhB);
  // Empty kind, category and name match every one: all of A's objects go.
  dbgRemoveDebugObjects(dvt_mhA, IDENT(), IDENT(), "");
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_EQ(dbgGetDebugObject(0)->do_mhOwner, dvt_mhB);
}

TEST_F(DebugViews, ABoxIsPlacedAgainByItsNameWithItsFacesAtAQuarterAlpha) {
  // The box is given by its lowest and highest corners around its own origin; the position is kept
  // apart, so placing it again leaves these corners as they are.
  const Box3f box(-1, -2, -3, 1, 2, 3);
  CDebugViewBoundingBox *pdvb = dbgSetDebugViewBox(dvt_mhA, dvt_idKind, dvt_idCategory, "FrustumArea-1",
                                                   Quaternion::Identity(), Vector3f(1, 2, 3), box, 0xFFFF0000UL);
  EXPECT_EQ(pdvb->dvb_colLine, 0xFFFF0000UL);
  // The faces take the line colour with its alpha divided by four and rounded down: 255 / 4 gives
  // 63, or 0x3F. The red, green and blue parts stay.
  EXPECT_EQ(pdvb->dvb_colFill, 0x3FFF0000UL);
  EXPECT_EQ(dbgSetDebugViewBox(dvt_mhA, dvt_idKind, dvt_idCategory, "frustumarea-1", Quaternion::Identity(),
                               Vector3f(4, 5, 6), box, 0xFF00FF00UL),
            pdvb);
  EXPECT_EQ(pdvb->dvb_vPosition, Vector3f(4, 5, 6));
  EXPECT_EQ(pdvb->dvb_box, box);
  EXPECT_EQ(pdvb->dvb_colLine, 0xFF00FF00UL);
  EXPECT_EQ(dbgGetDebugObjectCount(), 1);
  dbgRemoveDebugObjects(dvt_mhA, dvt_idKind, dvt_idCategory);
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);
}

TEST_F(DebugViews, BoxesAndVectorsBetweenPointsAreFoundByOwnerSubOwnerCategoryAndName) {
  const Box3f box(-1, -1, -1, 1, 1, 1);
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  CDebugViewBoundingBox *pdvb =
    dbgGetDebugBoundingBox(dvt_mhA, dvt_mhB, dvt_idCategory, "Area", qv, box, 0x80FF0000UL, DOLF_LINE_END);
  EXPECT_EQ(pdvb->dvb_vPosition, Vector3f(1, 2, 3));
  // The same quarter for a line that is itself half transparent: 0x80 is 128, and 128 / 4 is 32,
  // or 0x20.
  EXPECT_EQ(pdvb->dvb_colFill, 0x20FF0000UL);
  EXPECT_EQ(pdvb->do_ulLabelFlags, DOLF_LINE_END);
  EXPECT_EQ(dbgGetDebugBoundingBox(dvt_mhA, dvt_mhB, dvt_idCategory, "AREA", QuatVect::Identity(), box, 0xFFFFFFFFUL,
                                   0),
            pdvb);
  EXPECT_EQ(pdvb->dvb_vPosition, Vector3f(0, 0, 0));
  // Without the sub-owner it is another box.
  EXPECT_NE(dbgGetDebugBoundingBox(dvt_mhA, CMetaHandle(), dvt_idCategory, "Area", qv, box, 0, 0), pdvb);
  // This search also ignores case, but the sub-owner and category must match: the next line leaves
  // the category empty and finds nothing, so here empty does not stand for any category as it does
  // in removal.
  EXPECT_EQ(dbgFindDebugObject(dvt_mhA, dvt_mhB, dvt_idCategory, "area"), pdvb);
  EXPECT_EQ(dbgFindDebugObject(dvt_mhA, dvt_mhB, IDENT(), "Area"), nullptr);
  // A timed object of the key is not the live one.
  pdvb->do_bTimed = TRUE;
  EXPECT_EQ(dbgFindDebugObject(dvt_mhA, dvt_mhB, dvt_idCategory, "Area"), nullptr);

  CDebugViewPointVector *pdvv =
    dbgGetDebugVectorBetween(dvt_mhA, dvt_idCategory, "Aim", Vector3f(1, 1, 1), Vector3f(4, 5, 1), 0xFF00FF00UL);
  EXPECT_EQ(pdvv->dvpv_vPoint, Vector3f(1, 1, 1));
  // The stored vector is the end less the start: (4, 5, 1) - (1, 1, 1) = (3, 4, 0).
  EXPECT_EQ(pdvv->dvpv_vVector, Vector3f(3, 4, 0));
  EXPECT_EQ(pdvv->dvpv_col, 0xFF00FF00UL);
  EXPECT_EQ(pdvv->dvpv_fSize, 0.015f);
  // The same vector as the one added by origin and direction.
  EXPECT_EQ(dbgAddDebugVector(dvt_mhA, dvt_idCategory, "Aim", Vector3f(), Vector3f(0, 1, 0), 0, 0.5f), pdvv);
  EXPECT_EQ(dbgGetDebugVectorBetween(dvt_mhA, dvt_idCategory, "Aim", Vector3f(), Vector3f(0, 0, 2), 0), pdvv);
  // The call before had set the size to 0.5, so the accessor between two points writes its fixed
  // size each time and not only when it makes the object.
  EXPECT_EQ(pdvv->dvpv_fSize, 0.015f);
  // Two boxes and one vector; the box marked as timed is no longer found but still counts in the
  // list.
  EXPECT_EQ(dbgGetDebugObjectCount(), 3);
}

TEST_F(DebugViews, TimedDrawingsGoOnceTheirEndHasPassed) {
  const Time tmEnd = Time{10 * TIM_ONESECOND};
  CDebugViewPoint *pdvpTimed = dbgGetDebugViewPoint(CMetaHandle(), dvt_idKind, dvt_idCategory, "Timed", Vector3f());
  pdvpTimed->do_bTimed = TRUE;
  pdvpTimed->do_tmEnd = tmEnd;
  dbgGetDebugViewPoint(CMetaHandle(), dvt_idKind, dvt_idCategory, "Kept", Vector3f());
  // The end itself still belongs to the object's life: at tmEnd both points stay, and a single
  // unit of time later the timed one goes.
  dbgExpireDebugObjects(tmEnd);
  EXPECT_EQ(dbgGetDebugObjectCount(), 2);
  dbgExpireDebugObjects(tmEnd + Time{1});
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Kept");
}

TEST_F(DebugViews, ObjectsWhoseOwnerIsGoneExpire) {
  // An owner block and a type word: only whether the type is set matters.
  void *pvOwner = memAllocate(16, nullptr);
  // Only the address of this word is wanted, as a type pointer that is not null; it is no real
  // data type and must not be used as one.
  static ULONG ulTypeWord = 0;
  CDataType *pdtOwner = reinterpret_cast<CDataType *>(&ulTypeWord);
  const CMetaHandle mhLive(pvOwner, pdtOwner);
  dbgGetDebugViewPoint(mhLive, dvt_idKind, dvt_idCategory, "Owned", Vector3f());
  // A handle without its type names no owner that can be asked.
  dbgGetDebugViewPoint(CMetaHandle::FromValue(mhLive.mh_ulHandle, nullptr), dvt_idKind, dvt_idCategory, "Untyped",
                       Vector3f());
  dbgGetDebugViewPoint(CMetaHandle(), dvt_idKind, dvt_idCategory, "Ownerless", Vector3f());
  dbgExpireDebugObjects(Time{0});
  // "Untyped" has gone already although its block is still allocated; "Owned", with the same
  // handle value and a type, stays.
  ASSERT_EQ(dbgGetDebugObjectCount(), 2);
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Owned");
  // With the block freed the handle no longer leads to a live owner, so the next expiry takes
  // "Owned" at the same time value that had kept it.
  memFree(pvOwner);
  dbgExpireDebugObjects(Time{0});
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Ownerless");
}

TEST(Benchmark, AStartSchedulesOnlyWhileNoneRuns) {
  // The first number is the delay before the run and the second its length, both in seconds.
  bmkStartBenchmark(2.0f, 0.5f);
  EXPECT_TRUE(bmkIsBenchmarkPending());
  EXPECT_FALSE(bmkIsBenchmarking());
  const SBenchmarkSchedule bs = bmkGetSchedule();
  EXPECT_EQ((bs.bs_tmEnd - bs.bs_tmStart).value, TIM_ONESECOND / 2);
  const Time tmNow = timGetRealTime();
  // The clock is read after the call, so the start is at most 2 s ahead. The lower bound leaves a
  // second for a slow machine between the two.
  EXPECT_GT(bs.bs_tmStart, tmNow + Time{TIM_ONESECOND});
  EXPECT_LE(bs.bs_tmStart, tmNow + Time{2 * TIM_ONESECOND});

  // Moves the schedule from pending to running at once; the start time, still well ahead, is not
  // waited for here.
  bmkBeginRun();
  EXPECT_TRUE(bmkIsBenchmarking());
  EXPECT_FALSE(bmkIsBenchmarkPending());
  // Collects warnings from this point on, so it must exist before the refused start that logs one.
  CLogLines ll(LL_WARNING);
  bmkStartBenchmark(0.0f, 0.0f);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Benchmark is already running.\n"});
  // The refused start left the schedule alone: its delay of 0 would have moved the start time.
  EXPECT_EQ(bmkGetSchedule().bs_tmStart, bs.bs_tmStart);

  EXPECT_TRUE(bmkIsBeforeEndTime());
  bmkEndRun();
  EXPECT_FALSE(bmkIsBenchmarking());
  EXPECT_FALSE(bmkIsBenchmarkPending());
  // The scheduled end still lies ahead on the clock, so the answer is FALSE because ending the run
  // dropped the schedule, not because time ran out.
  EXPECT_FALSE(bmkIsBeforeEndTime());
  // Nothing scheduled: the run cannot begin.
  bmkBeginRun();
  EXPECT_FALSE(bmkIsBenchmarking());
}

}  // namespace
