/*
 * Pins the random generator and what is built on it to exact values: raw steps, float draws,
 * random factors, the table of 1024 vectors, permutations and unit vectors. The generator state
 * and the table offset are global, so tests that draw set the seed first, and tests that move the
 * offset put it back. The RandomTable fixture fills the table before each of its tests, which also
 * resets the generator to a known state.
 */
#include "Engine/Base/Math/Numeric/Random.h"
#include <bit>
#include <gtest/gtest.h>
#include <set>

// Expected values below were computed independently from the generator's
// definition: A <- A * 5^13, B <- (B >> 1) | ((bit0 ^ bit3) << 31), out = A ^ B.

TEST(Random, GeneratorSequences) {
  struct Case {
    ULONG ulA, ulB;
    ULONG aulOut[5];
    ULONG ulEndA, ulEndB;
  };
  // The first two cases isolate one half each. With B = 0 the output is A alone, starting at 5^13
  // = 0x48C27395; with A = 0 it is B alone, where bit 0 of the seed moves to bit 31 and then
  // shifts down. The third case runs both halves.
  const Case acCases[] = {
    {1, 0, {0x48C27395, 0x320334B9, 0x88BECAAD, 0x8B31ADB1, 0xBD129B05}, 0xBD129B05, 0},
    {0, 1, {0x80000000, 0x40000000, 0x20000000, 0x10000000, 0x08000000}, 0, 0x08000000},
    {0x12345678, 0x9ABCDEF0, {0x2F6054A0, 0x9A65EB04, 0x55FE84C6, 0x403D2D17, 0xC305BEAF}, 0xB7D05858, 0x74D5E6F7},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ulA << " " << c.ulB);
    mthSetRandomSeed(c.ulA, c.ulB);
    for (ULONG ulOut : c.aulOut) {
      EXPECT_EQ(mthRandomStep(), ulOut);
    }
    // The output is only the XOR of the halves, so errors that cancel out would show up only in
    // the state.
    EXPECT_EQ(mth_rsRandom.rs_ulA, c.ulEndA);
    EXPECT_EQ(mth_rsRandom.rs_ulB, c.ulEndB);
  }
  // Every kind of draw is one step.
  mthSetRandomSeed(1, 0);
  EXPECT_EQ(mthRndL(), (INDEX)0x48C27395);
  // The second output of the first case above, scaled by 2^-32 to about 0.195.
  EXPECT_EQ(mthRndF(), (FLOAT)0x320334B9u * 0x1p-32f);
  EXPECT_EQ(mthRndL(), (INDEX)0x88BECAAD);
}

TEST(Random, FloatDrawRounding) {
  // With A = 0 the output is the new B, so B picks the output.
  struct Case {
    ULONG ulB, ulOut;
    FLOAT fExpected;
  };
  // A float keeps 24 bits, so values just below 2^32 are 256 apart. 0xFFFFFF7F lies under the
  // midpoint and rounds down to 0xFFFFFF00; 0xFFFFFF80 is the midpoint and rounds to the even
  // neighbour, 2^32, which scales to 1.
  const Case acCases[] = {
    {0x00000000, 0x00000000, 0.0f},
    {0x00000001, 0x80000000, 0.5f},
    {0xFFFFFEFE, 0xFFFFFF7F, 0.99999994f},  // largest output below 1
    {0xFFFFFF01, 0xFFFFFF80, 1.0f},         // rounds up to exactly 1
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ulB);
    mthSetRandomSeed(0, c.ulB);
    EXPECT_EQ(mthRndF(), c.fExpected);
    // The float draw used up a step, so the seed is set again to see the same output raw.
    mthSetRandomSeed(0, c.ulB);
    EXPECT_EQ(mthRandomStep(), c.ulOut);
  }
}

TEST(Random, RandomFactor) {
  mthSetRandomSeed(1, 0);  // r = 0.28421709: g = -0.43156582, factor 1 / 1.43156582
  EXPECT_FLOAT_EQ(mthRandomFactor(10, 1), 6.9853587f);
  mthSetRandomSeed(0x12345678, 0x9ABCDEF0);
  // r = 0.18506 gives 2r - 1 = -0.62988, halved by the second argument to -0.31494, and 10 /
  // 1.31494 = 7.6049.
  EXPECT_FLOAT_EQ(mthRandomFactor(10, 0.5f), 7.6049304f);
  mthSetRandomSeed(0, 1);  // r = 0.5: factor 1
  EXPECT_EQ(mthRandomFactor(10, 1), 10.0f);

  mthSetRandomSeed(0xCAFEBABE, 0x01234567);
  for (INDEX i = 0; i < 1000; i++) {
    EXPECT_EQ(mthRandomFactor(10, 0), 10.0f);
    const FLOAT f = mthRandomFactor(10, 1);
    // A second argument of 1 spans from half to double the base value.
    EXPECT_GE(f, 5.0f);
    EXPECT_LE(f, 20.0f);
  }
}

class RandomTable : public testing::Test {
protected:
  void SetUp() override {
    mthSetRandomSeed(0xDEADBEEF, 0x600DF00D);  // replaced by the fill
    mthInitRandomVectorTable();
  }
  void TearDown() override { mthSetRandomTableOffset(rt_iSavedOffset); }
  // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
  // offset from before the test moved it.
  INDEX rt_iSavedOffset = mthGetRandomTableOffset();
};

TEST_F(RandomTable, FillIsFixed) {
  struct Entry {
    INDEX iIndex;
    ULONG ulX, ulY, ulZ;  // bit patterns of the floats
  };
  // Bit patterns catch a difference in the last bit that a decimal comparison could hide. 1023 is
  // the last entry.
  const Entry aeEntries[] = {
    {0, 0x3F0E3CF4, 0x3F764AF5, 0x3F3B880D},
    {1, 0x3E3F1069, 0x3CDA5DCA, 0x3F018D06},
    {2, 0x3E9F59C2, 0x3F730277, 0x3F6FCA62},
    {1023, 0x3F7FC1A7, 0x3F25A59A, 0x3E4A3B2F},
  };
  for (const Entry &e : aeEntries) {
    SCOPED_TRACE(e.iIndex);
    const Vector3f &v = mthGetRandomVector(e.iIndex);
    EXPECT_EQ(std::bit_cast<ULONG>(v.x), e.ulX);
    EXPECT_EQ(std::bit_cast<ULONG>(v.y), e.ulY);
    EXPECT_EQ(std::bit_cast<ULONG>(v.z), e.ulZ);
    // The float lookup shares the table and reads the x component.
    EXPECT_EQ(mthGetRandomFloat(e.iIndex), v.x);
  }
  // The generator continues from the state reached after 3072 draws.
  EXPECT_EQ(mth_rsRandom.rs_ulA, 0xA4286FA1u);
  EXPECT_EQ(mth_rsRandom.rs_ulB, 0x5BE9C979u);
  EXPECT_EQ(mthRandomStep(), 0xB844AF09u);

  for (INDEX i = 0; i < 1024; i++) {
    const Vector3f &v = mthGetRandomVector(i);
    // The upper bound is inclusive because a float draw can round up to exactly 1.
    ASSERT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= 0 && v.z <= 1) << i;
  }
}

TEST(RandomTableStart, ShiftedReadsStart101EntriesOn) {
  // A fresh process has not moved the offset yet.
  EXPECT_EQ(MTH_RANDOM_TABLE_START_OFFSET, 101);
  // Outside the fixture the offset has to be saved and restored by hand. The table need not be
  // filled, since only addresses are compared.
  const INDEX iSaved = mthGetRandomTableOffset();
  mthSetRandomTableOffset(MTH_RANDOM_TABLE_START_OFFSET);
  EXPECT_EQ(&mthGetRandomVectorShifted(0), &mthGetRandomVector(101));
  // -102 + 101 = -1 wraps to the last entry; below, 923 + 101 = 1024 wraps to the first.
  EXPECT_EQ(&mthGetRandomVectorShifted(-102), &mthGetRandomVector(1023));
  EXPECT_EQ(&mthGetRandomVectorShifted(923), &mthGetRandomVector(0));
  mthSetRandomTableOffset(iSaved);
}

TEST_F(RandomTable, IndicesWrap) {
  EXPECT_EQ(&mthGetRandomVector(1024), &mthGetRandomVector(0));
  EXPECT_EQ(&mthGetRandomVector(-1), &mthGetRandomVector(1023));
  EXPECT_EQ(mthGetRandomFloat(-1), mthGetRandomVector(1023).x);
  // INT32_MIN is a multiple of 1024, so it wraps to entry 0.
  EXPECT_EQ(&mthGetRandomVector(INT32_MIN), &mthGetRandomVector(0));

  mthSetRandomTableOffset(5);
  EXPECT_EQ(&mthGetRandomVectorShifted(0), &mthGetRandomVector(5));
  // 1020 + 5 = 1025, which wraps to entry 1.
  EXPECT_EQ(mthGetRandomFloatShifted(1020), mthGetRandomFloat(1));
  mthSetRandomTableOffset(-1);
  EXPECT_EQ(&mthGetRandomVectorShifted(0), &mthGetRandomVector(1023));
  mthSetRandomTableOffset(INT32_MAX);  // the sum wraps instead of overflowing
  EXPECT_EQ(&mthGetRandomVectorShifted(1), &mthGetRandomVector(0));
}

TEST_F(RandomTable, Permutations) {
  struct Case {
    FLOAT fX;
    INDEX aiPerm5[5];
    INDEX aiPerm8[8];
  };
  // Each row maps index i to its new place, and each is a single cycle: the first goes 0, 3, 4, 1,
  // 2 and back to 0. That is why no element keeps its place.
  const Case acCases[] = {
    {0.0f, {3, 2, 0, 4, 1}, {5, 3, 4, 7, 1, 2, 0, 6}},
    {0.25f, {2, 4, 3, 1, 0}, {2, 6, 3, 7, 0, 4, 5, 1}},
    {0.5f, {4, 3, 0, 2, 1}, {7, 5, 0, 4, 1, 6, 2, 3}},
    {1.0f, {4, 0, 3, 1, 2}, {7, 5, 4, 1, 0, 2, 3, 6}},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fX);
    for (INDEX i = 0; i < 5; i++) {
      EXPECT_EQ(mthRandomPermutationIndex(c.fX, i, 5), c.aiPerm5[i]) << i;
    }
    for (INDEX i = 0; i < 8; i++) {
      EXPECT_EQ(mthRandomPermutationIndex(c.fX, i, 8), c.aiPerm8[i]) << i;
    }
  }

  // Every element moves; the result is a permutation.
  std::set<INDEX> setSeen;
  for (INDEX i = 0; i < 40; i++) {
    const INDEX iP = mthRandomPermutationIndex(0.37f, i, 40);
    EXPECT_TRUE(iP >= 0 && iP < 40);
    setSeen.insert(iP);
  }
  // Forty distinct values within 0..39 must cover the whole range; a duplicate would make the set
  // smaller.
  EXPECT_EQ(setSeen.size(), 40u);

  for (FLOAT fX : {0.0f, 0.3f, 0.7f, 1.0f}) {
    EXPECT_EQ(mthRandomPermutationIndex(fX, 0, 1), 0);
    // Two elements have only one full cycle, so they swap for every fX.
    EXPECT_EQ(mthRandomPermutationIndex(fX, 0, 2), 1);
    EXPECT_EQ(mthRandomPermutationIndex(fX, 1, 2), 0);
  }
  // An index outside the permutation comes back unchanged instead of reading past it.
  EXPECT_EQ(mthRandomPermutationIndex(0.5f, 3, 3), 3);
  EXPECT_EQ(mthRandomPermutationIndex(0.5f, -1, 3), -1);
  // With no elements even index 0 is outside, so this 0 is the argument handed back.
  EXPECT_EQ(mthRandomPermutationIndex(0.5f, 0, 0), 0);
}

TEST(Random, UnitVector) {
  // The first argument sets z, from -1 at 0 to 1 at 1. At both poles the circle around the axis
  // has no radius, so the second argument has no effect.
  EXPECT_EQ(mthRandomUnitVector(0, 0.3f), Vector3f(0, 0, -1));
  EXPECT_EQ(mthRandomUnitVector(1, 0.8f), Vector3f(0, 0, 1));
  const Vector3f v = mthRandomUnitVector(0.5f, 0.5f);  // phi = 0
  EXPECT_FLOAT_EQ(v.x, 1.0f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  const Vector3f vQuarter = mthRandomUnitVector(0.5f, 0.75f);  // phi = pi/2
  EXPECT_NEAR(vQuarter.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(vQuarter.y, 1.0f);
  // Steps of 0.125 are exact in binary, so both loops reach 1 itself and cover the ends of the
  // range.
  for (FLOAT fU = 0; fU <= 1; fU += 0.125f) {
    for (FLOAT fV = 0; fV <= 1; fV += 0.125f) {
      EXPECT_NEAR(Length(mthRandomUnitVector(fU, fV)), 1.0f, 1e-6f) << fU << " " << fV;
    }
  }
}
