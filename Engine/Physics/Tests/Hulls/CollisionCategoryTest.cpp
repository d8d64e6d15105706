// Collision categories: registration, relation words, defaults and the
// one-sided rule. The tables are the program's own, so each test uses names
// of its own and reads indices rather than assuming them.

#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

TEST(CollisionCategory, RegisteringKeepsEveryRelationAtItsRowAndColumn) {
  // Two categories with words in all four places, then a third.
  const CCollisionCategory caA("cat_grow_a"), caB("cat_grow_b");
  CCollisionCategory::SetRelation(caA, caA, HCF_IGNORE);
  CCollisionCategory::SetRelation(caA, caB, HCF_NOTIFY);
  CCollisionCategory::SetRelation(caB, caA, HCF_PASS);
  CCollisionCategory::SetRelation(caB, caB, HCF_NOTIFY | HCF_PASS);
  const INDEX ctOld = phyGetCollisionCategoryCount();
  std::vector<ULONG> aulOld;
  for (INDEX iRow = 0; iRow < ctOld; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctOld; iColumn++) aulOld.push_back(phyGetRelationWord(iRow, iColumn));
  }
  const CCollisionCategory caC("cat_grow_c");
  ASSERT_EQ(caC.ca_iIndex, ctOld);
  ASSERT_EQ(phyGetCollisionCategoryCount(), ctOld + 1);
  for (INDEX iRow = 0; iRow < ctOld; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctOld; iColumn++) {
      EXPECT_EQ(phyGetRelationWord(iRow, iColumn), aulOld[iRow * ctOld + iColumn]) << iRow << "," << iColumn;
    }
  }
  // The new row and column are 0, its default too.
  for (INDEX i = 0; i <= ctOld; i++) {
    EXPECT_EQ(phyGetRelationWord(caC.ca_iIndex, i), 0u);
    EXPECT_EQ(phyGetRelationWord(i, caC.ca_iIndex), 0u);
  }
  EXPECT_EQ(phyGetDefaultRelation(caC.ca_iIndex), 0u);
  EXPECT_EQ(phyGetRelationWord(caA.ca_iIndex, caB.ca_iIndex), (ULONG)(HCF_NOTIFY | HCF_REGISTERED));
  // A known name reuses its index and grows nothing; so does a read one.
  const CCollisionCategory caAgain("cat_grow_b");
  EXPECT_EQ(caAgain.ca_iIndex, caB.ca_iIndex);
  EXPECT_TRUE(caAgain == caB);
  CCollisionCategory caRead;
  caRead.ca_idCategory = IDENT("cat_grow_a");
  caRead.mdPostRead();
  EXPECT_EQ(caRead.ca_iIndex, caA.ca_iIndex);
  EXPECT_EQ(phyGetCollisionCategoryCount(), ctOld + 1);
  EXPECT_EQ(phyGetCollisionCategoryName(caC.ca_iIndex), IDENT("cat_grow_c"));
  // An empty name is no category.
  EXPECT_EQ(CCollisionCategory(IDENT()).ca_iIndex, -1);
  EXPECT_EQ(phyGetCollisionCategoryCount(), ctOld + 1);
}

TEST(CollisionCategory, UnsetWordsFallBackToTheActingDefault) {
  const CCollisionCategory caA("cat_default_a"), caB("cat_default_b");
  // Nothing set: 0, which is HCF_COLLIDE.
  SCategoryRelations cr = CCollisionCategory::GetRelations(caA, caB);
  EXPECT_EQ(cr.cr_ulAToB, (ULONG)HCF_COLLIDE);
  EXPECT_EQ(cr.cr_ulBToA, (ULONG)HCF_COLLIDE);
  // A default answers for every unset word of its row; the first default wins.
  CCollisionCategory::SetDefaultRelation(caA, HCF_NOTIFY);
  CCollisionCategory::SetDefaultRelation(caA, HCF_IGNORE);
  cr = CCollisionCategory::GetRelations(caA, caB);
  EXPECT_EQ(cr.cr_ulAToB, (ULONG)(HCF_NOTIFY | HCF_REGISTERED));
  EXPECT_EQ(cr.cr_ulBToA, (ULONG)HCF_COLLIDE);
  // A registered word wins over the default, even when it is HCF_COLLIDE.
  CCollisionCategory::SetRelation(caA, caB, HCF_COLLIDE);
  EXPECT_EQ(CCollisionCategory::GetRelations(caA, caB).cr_ulAToB, (ULONG)HCF_REGISTERED);
  // Without an index: 0 from it, the acting default towards it.
  const CCollisionCategory caNone;
  cr = CCollisionCategory::GetRelations(caNone, caA);
  EXPECT_EQ(cr.cr_ulAToB, 0u);
  EXPECT_EQ(cr.cr_ulBToA, (ULONG)(HCF_NOTIFY | HCF_REGISTERED));
}

TEST(CollisionCategory, OneSidedInOnlyOneDirection) {
  const CCollisionCategory caA("cat_onesided_a"), caB("cat_onesided_b");
  CCollisionCategory::SetRelation(caB, caA, HCF_SINGLESIDED);
  {
    CLogLines ll(LL_WARNING);
    CCollisionCategory::SetRelation(caA, caB, HCF_SINGLESIDED | HCF_NOTIFY);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Trying to set single sided collision from category "
                                                   "'cat_onesided_a' to category 'cat_onesided_b', but single sided "
                                                   "collision is already set from category 'cat_onesided_b' to "
                                                   "category 'cat_onesided_a!'\n"});
  }
  // The old words stay.
  EXPECT_EQ(phyGetRelationWord(caA.ca_iIndex, caB.ca_iIndex), 0u);
  EXPECT_EQ(phyGetRelationWord(caB.ca_iIndex, caA.ca_iIndex), (ULONG)(HCF_SINGLESIDED | HCF_REGISTERED));
  // The same direction twice overwrites without a word.
  CLogLines ll(LL_WARNING);
  CCollisionCategory::SetRelation(caB, caA, HCF_SINGLESIDED | HCF_PASS);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(phyGetRelationWord(caB.ca_iIndex, caA.ca_iIndex), (ULONG)(HCF_SINGLESIDED | HCF_PASS | HCF_REGISTERED));
}

TEST(CollisionCategory, CopyRelationsFillsOnlyUnsetWords) {
  const CCollisionCategory caFrom("cat_copy_from"), caTo("cat_copy_to"), caOther("cat_copy_other");
  CCollisionCategory::SetDefaultRelation(caFrom, HCF_PASS);
  CCollisionCategory::SetRelation(caFrom, caOther, HCF_IGNORE);
  CCollisionCategory::SetRelation(caOther, caFrom, HCF_NOTIFY);
  CCollisionCategory::SetRelation(caTo, caOther, HCF_SINGLESIDED);  // kept
  CCollisionCategory::CopyRelations(caFrom, caTo);
  EXPECT_EQ(phyGetDefaultRelation(caTo.ca_iIndex), (ULONG)(HCF_PASS | HCF_REGISTERED));
  EXPECT_EQ(phyGetRelationWord(caTo.ca_iIndex, caOther.ca_iIndex), (ULONG)(HCF_SINGLESIDED | HCF_REGISTERED));
  EXPECT_EQ(phyGetRelationWord(caOther.ca_iIndex, caTo.ca_iIndex), (ULONG)(HCF_NOTIFY | HCF_REGISTERED));
  EXPECT_EQ(CCollisionCategory::GetRelations(caTo, caFrom).cr_ulAToB, (ULONG)(HCF_PASS | HCF_REGISTERED));
}

TEST(CollisionCategory, EachDirectionTakesItsOwnDeclaredDefault) {
  const CCollisionCategory caA("cat_sides_a"), caB("cat_sides_b");
  CCollisionCategory::SetDefaultRelation(caA, HCF_NOTIFY);
  CCollisionCategory::SetDefaultRelation(caB, HCF_PASS);
  const SCategoryRelations cr = CCollisionCategory::GetRelations(caA, caB);
  EXPECT_EQ(cr.cr_ulAToB, (ULONG)(HCF_NOTIFY | HCF_REGISTERED));
  EXPECT_EQ(cr.cr_ulBToA, (ULONG)(HCF_PASS | HCF_REGISTERED));
  // A word declared one way does not answer for the other.
  CCollisionCategory::SetRelation(caA, caB, HCF_IGNORE);
  EXPECT_EQ(CCollisionCategory::GetRelations(caB, caA).cr_ulAToB, (ULONG)(HCF_PASS | HCF_REGISTERED));
}

TEST(CollisionCategory, ReadAndCopiedCategoriesNeverTrustTheirStoredIndex) {
  const CCollisionCategory caA("cat_trust_a"), caB("cat_trust_b");
  for (INDEX iStored : {caB.ca_iIndex, -1, 100000}) {
    CCollisionCategory caRead;
    caRead.ca_idCategory = IDENT("cat_trust_a");
    caRead.ca_iIndex = iStored;
    caRead.mdPostRead();
    EXPECT_EQ(caRead.ca_iIndex, caA.ca_iIndex) << iStored;
    CCollisionCategory caCopy = caRead;
    caCopy.ca_iIndex = iStored;
    caCopy.mdPostCopy();
    EXPECT_EQ(caCopy.ca_iIndex, caA.ca_iIndex) << iStored;
  }
  // A copy of a name never seen registers it.
  CCollisionCategory caNew;
  caNew.ca_idCategory = IDENT("cat_trust_new");
  caNew.ca_iIndex = caA.ca_iIndex;
  caNew.mdPostCopy();
  EXPECT_EQ(caNew.ca_iIndex, phyFindCollisionCategory(IDENT("cat_trust_new")));
  EXPECT_NE(caNew.ca_iIndex, caA.ca_iIndex);
}
