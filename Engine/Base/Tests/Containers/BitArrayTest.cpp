/*
 * Checks a bit array through its public calls and its raw words: where bits lie, what resizing
 * does to them, and how indices outside the array are refused. The last test makes, copies and
 * deletes an array through the reflection.
 */
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>

TEST(BitArray, BitsLieInWordsLeastSignificantFirst) {
  CBitArray ba;
  ba.SetCount(70);
  // 70 bits need three words; bit 69 is bit 5 of the last one, 0x20.
  ASSERT_EQ(ba.ba_aulBits.Count(), 3);
  for (INDEX iBit : {0, 31, 32, 69}) ba.Set(iBit);
  EXPECT_EQ(ba.ba_aulBits[0], 0x80000001UL);
  EXPECT_EQ(ba.ba_aulBits[1], 0x00000001UL);
  EXPECT_EQ(ba.ba_aulBits[2], 0x00000020UL);
  EXPECT_EQ(ba.CountSet(), 4);
  ba.Set(31, FALSE);
  EXPECT_FALSE(ba.IsSet(31));
  EXPECT_TRUE(ba.IsSet(32));
  ba.SetAll(TRUE);
  EXPECT_EQ(ba.CountSet(), 70);
  // Only 70 - 64 = 6 bits of the last word are in use, and the rest stay clear.
  EXPECT_EQ(ba.ba_aulBits[2], 0x3FUL);
}

TEST(BitArray, ShrinkingDropsBitsAndGrowingGivesClearedOnes) {
  CBitArray ba;
  ba.SetCount(40);
  ba.SetAll(TRUE);
  ba.SetCount(35);
  // 40, 35 and 64 bits all take two words, so bits 35 to 39 would come back set here if shrinking
  // had left them in place.
  ba.SetCount(64);
  EXPECT_TRUE(ba.IsSet(34));
  for (INDEX iBit = 35; iBit < 64; iBit++) EXPECT_FALSE(ba.IsSet(iBit)) << iBit;
  ba.SetCount(-3);
  EXPECT_EQ(ba.Count(), 0);
  EXPECT_EQ(ba.ba_aulBits.Count(), 0);
}

TEST(BitArray, BitsOutsideAreClearAndCannotBeSet) {
  CBitArray ba;
  ba.SetCount(10);
  EXPECT_FALSE(ba.IsSet(-1));
  EXPECT_FALSE(ba.IsSet(10));
  ba.Set(10);
  ba.Set(-1);
  EXPECT_EQ(ba.CountSet(), 0);
  // Stored data whose count runs past its words.
  ba.ba_ctUsedBits = 1000;
  // Ten bits took one word and bit 500 would lie in word 15, so the count alone is no sufficient
  // bound.
  EXPECT_FALSE(ba.IsSet(500));
  ba.Set(500);
  EXPECT_EQ(ba.CountSet(), 0);
}

TEST(BitArray, TheReflectionMakesCopiesAndDeletesIt) {
  mdDeclareBuiltinTypes();
  // The module may already be declared by another test in the same process.
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  CDataType *pdt = mdTypeOf<CBitArray>();
  ASSERT_NE(pdt, nullptr);

  CBitArray baSource;
  baSource.SetCount(33);
  baSource.Set(3);
  baSource.Set(32);
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  mdCopyValue(pogc, pdt, mp.mp_pvObject, pdt, &baSource, 0);
  mdFreeObjectGraphContext(pogc);
  const CBitArray &baCopy = *static_cast<CBitArray *>(mp.mp_pvObject);
  EXPECT_EQ(baCopy.Count(), 33);
  EXPECT_TRUE(baCopy.IsSet(3));
  EXPECT_TRUE(baCopy.IsSet(32));
  EXPECT_EQ(baCopy.CountSet(), 2);
  // Its words go with it (the leak check sees any left behind).
  mdDeleteObject(pdt, mp.mp_pvObject);
}
