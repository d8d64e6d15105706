/*
 * Checks growth, removal, copying and destruction in CStaticStackArray through both its calls and
 * its public fields. Plain INDEX arrays show capacities and element order, while arrays of a
 * counting element type show how many elements are alive after a step. That count is shared static
 * state: the fixture zeroes it before each of its tests and expects zero again afterwards, so
 * tests that use the counting type have to run under the fixture.
 */
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>

namespace {

// Counts live instances, so leaks and double destruction show.
struct SCounted : CMemoryObject {
  static INDEX ct_ctLive;
  INDEX ct_iValue = 0;
  SCounted() { ct_ctLive++; }
  SCounted(INDEX i) : ct_iValue(i) { ct_ctLive++; }
  SCounted(const SCounted &other) : ct_iValue(other.ct_iValue) { ct_ctLive++; }
  // Assignment leaves the count alone because both objects already exist; only construction and
  // destruction change it.
  SCounted &operator=(const SCounted &other) = default;
  ~SCounted() { ct_ctLive--; }
  bool operator==(const SCounted &other) const { return ct_iValue == other.ct_iValue; }
};
INDEX SCounted::ct_ctLive = 0;

class StaticStackArrayCounted : public ::testing::Test {
protected:
  void SetUp() override { SCounted::ct_ctLive = 0; }
  // Runs after the test body has returned, so arrays local to the body are already destroyed and
  // must have taken their elements with them.
  void TearDown() override { EXPECT_EQ(SCounted::ct_ctLive, 0); }
};

}  // namespace

TEST(StaticStackArray, GrowsByTheAllocationStep) {
  CStaticStackArray<INDEX> ai;
  EXPECT_EQ(ai.sa_pItems, nullptr);
  EXPECT_EQ(ai.sa_ctAllocationStep, 16);
  // Capacity is sampled at the first push that no longer fits: the 17th element (i == 16) and the
  // 33rd (i == 32).
  INDEX ctCapacityAt17 = 0, ctCapacityAt33 = 0;
  for (INDEX i = 0; i < 40; i++) {
    ai.Push(i);
    if (i == 15) {
      EXPECT_EQ(ai.sa_ctCapacity, 16);
    }
    if (i == 16) ctCapacityAt17 = ai.sa_ctCapacity;
    if (i == 32) ctCapacityAt33 = ai.sa_ctCapacity;
  }
  EXPECT_EQ(ctCapacityAt17, 32);
  EXPECT_EQ(ctCapacityAt33, 48);
  for (INDEX i = 0; i < 40; i++) ASSERT_EQ(ai[i], i);

  CStaticStackArray<INDEX> aiStep;
  aiStep.SetAllocationStep(5);
  // 7 is rounded up to two whole steps of 5.
  aiStep.Reserve(7);
  EXPECT_EQ(aiStep.sa_ctCapacity, 10);
  aiStep.Reserve(10);  // room for 10 more on top of 0 already fits
  EXPECT_EQ(aiStep.sa_ctCapacity, 10);
  aiStep.Reserve(11);
  EXPECT_EQ(aiStep.sa_ctCapacity, 15);
  EXPECT_EQ(aiStep.Push(), 0);  // a new plain element is zeroed
}

TEST(StaticStackArray, RemovalRules) {
  CStaticStackArray<INDEX> ai;
  for (INDEX i = 0; i < 5; i++) ai.Push(i * 10);  // 0 10 20 30 40
  EXPECT_EQ(ai.RemoveAt(1), 4);                    // 0 40 20 30
  EXPECT_EQ(ai[1], 40);
  // In both RemoveAt calls the result equals the count that is left: 4 of five, then 3 of four.
  EXPECT_EQ(ai.RemoveAt(3), 3);                    // the last only lowers the count
  EXPECT_EQ(ai[2], 20);
  ai.RemoveAtKeepOrder(0);                         // 40 20
  ASSERT_EQ(ai.Count(), 2);
  EXPECT_EQ(ai[0], 40);
  EXPECT_EQ(ai.GetAt(1), 20);
  ai.Push(50);
  ai.Push(60);                                     // 40 20 50 60
  ai.RemoveValue(20);                              // 40 60 50
  EXPECT_EQ(ai[1], 60);
  ai.RemoveValue(99);
  EXPECT_EQ(ai.Count(), 3);
  EXPECT_EQ(ai.Pop(), 50);
  EXPECT_EQ(ai.Count(), 2);

  const INDEX ctCapacity = ai.sa_ctCapacity;
  ai.PopAll();
  EXPECT_EQ(ai.Count(), 0);
  EXPECT_EQ(ai.sa_ctCapacity, ctCapacity);
  // A step other than the initial 16 shows that Clear() keeps the setting while it frees the
  // block.
  ai.SetAllocationStep(4);
  ai.Clear();
  EXPECT_EQ(ai.sa_pItems, nullptr);
  EXPECT_EQ(ai.sa_ctCapacity, 0);
  EXPECT_EQ(ai.sa_ctAllocationStep, 4);
}

TEST_F(StaticStackArrayCounted, ElementsAreConstructedAndDestroyedOnce) {
  {
    CStaticStackArray<SCounted> a;
    for (INDEX i = 0; i < 20; i++) a.Push(SCounted(i));
    EXPECT_EQ(SCounted::ct_ctLive, 20);
    // Pushing an element of the array itself while it has to grow.
    CStaticStackArray<SCounted> aFull;
    for (INDEX i = 0; i < 16; i++) aFull.Push(SCounted(i));
    // The argument refers into the full block that this push must replace, so its value has to
    // survive the growth.
    aFull.Push(aFull[3]);
    EXPECT_EQ(aFull[16].ct_iValue, 3);
    aFull.Clear();

    // Moves 19 into slot 0; the ordered removal then drops it and leaves 1 to 18, which is why
    // Pop() gives 18.
    a.RemoveAt(0);
    a.RemoveAtKeepOrder(0);
    EXPECT_EQ(SCounted::ct_ctLive, 18);
    EXPECT_EQ(a.Pop().ct_iValue, 18);
    a.PopAll();
    EXPECT_EQ(SCounted::ct_ctLive, 0);
    for (INDEX i = 0; i < 3; i++) a.Push(SCounted(i));
  }
  // The destructor destroyed the last three.
}

TEST_F(StaticStackArrayCounted, ReallocateBelowTheCountKeepsTheFirstElements) {
  CStaticStackArray<SCounted> a;
  for (INDEX i = 0; i < 10; i++) a.Push(SCounted(i));
  a.Reallocate(4);
  EXPECT_EQ(a.sa_ctCapacity, 4);
  ASSERT_EQ(a.Count(), 4);  // never more elements than the block holds
  EXPECT_EQ(a[3].ct_iValue, 3);
  EXPECT_EQ(SCounted::ct_ctLive, 4);
  a.Reallocate(0);
  EXPECT_EQ(a.sa_pItems, nullptr);
  EXPECT_EQ(SCounted::ct_ctLive, 0);
}

TEST_F(StaticStackArrayCounted, AssignmentCopiesElementsAndStep) {
  CStaticStackArray<SCounted> a, b;
  a.SetAllocationStep(3);
  for (INDEX i = 0; i < 7; i++) a.Push(SCounted(i));
  b.Push(SCounted(99));
  // b starts with one element and step 16; it ends with a's step, and 7 elements round up to a
  // capacity of 9.
  b = a;
  EXPECT_EQ(b.sa_ctAllocationStep, 3);
  EXPECT_EQ(b.sa_ctCapacity, 9);
  ASSERT_EQ(b.Count(), 7);
  EXPECT_EQ(b[6].ct_iValue, 6);
  b = b;
  EXPECT_EQ(b.Count(), 7);
  CStaticStackArray<SCounted> c(a);
  EXPECT_EQ(c.Count(), 7);
  // Three arrays of 7 elements; the 99 that b held is gone.
  EXPECT_EQ(SCounted::ct_ctLive, 21);
}

TEST(StaticStackArray, HoldsStrings) {
  CStaticStackArray<CString> astr;
  for (INDEX i = 0; i < 33; i++) astr.Push(i % 2 ? "odd" : "even");
  EXPECT_STREQ(astr[32], "even");
  EXPECT_EQ(astr.Push().str_pchText, str_achEmpty);
  astr.RemoveValue(CString("ODD"));  // strings compare ignoring case
  EXPECT_STREQ(astr[1], "");         // the last (empty) string took its place
}

TEST_F(StaticStackArrayCounted, DeleteAllDeletesOwnedObjects) {
  CStaticStackArray<SCounted *> ap;
  ap.SetAllocationStep(4);
  for (INDEX i = 0; i < 5; i++) ap.Push(new SCounted(i));
  // A null entry adds nothing to the live count, and DeleteAll() has to cope with it.
  ap.Push(nullptr);
  EXPECT_EQ(SCounted::ct_ctLive, 5);
  ap.DeleteAll();
  EXPECT_EQ(SCounted::ct_ctLive, 0);
  EXPECT_EQ(ap.Count(), 0);
  EXPECT_EQ(ap.sa_ctCapacity, 0);
  EXPECT_EQ(ap.sa_pItems, nullptr);
  EXPECT_EQ(ap.sa_ctAllocationStep, 4);
}
