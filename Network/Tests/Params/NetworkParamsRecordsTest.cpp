// The network's parameter records: the connection-quality look with its
// defaults, texts and texture references, made by the reflection one at a
// time or by count; the correction tolerances likewise; and the program-wide
// reference to the loaded look.
#include "Network/Params/ConnectionQualityParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The shapes of the functions that FindOperation returns for DTO_NEW and DTO_DELETE. The casts
// below are unchecked, so these must match the registered functions exactly. The last argument is
// -1 for a single object or the count of an array, and the tests pass the same number to delete as
// they did to new.
typedef void (*FNew)(CMetaPointer &, CDataType *, INDEX);
typedef void (*FDelete)(CDataType *, void *, INDEX);

struct SMemberText {
  const char *mt_strName, *mt_strDisplay;
};

class NetworkParamsRecords : public testing::Test {
protected:
  // Keeps a reference to the look set before the test, because a test here replaces it with its
  // own and then with null.
  Ptr<CConnectionQualityParams> npr_pcqpWas;
  void SetUp() override {
    rttDeclareCore("Engine");
    // The types used below must be declared before the tests ask for them, so this comes ahead of
    // the rest.
    mdDeclareModuleBlocks("BrovikVimo_Project");
    npr_pcqpWas = netGetConnectionQualityParams();
  }
  void TearDown() override {
    netSetConnectionQualityParams(npr_pcqpWas.Get());
    npr_pcqpWas = nullptr;
  }
  // The type's own members in order, by name and display text.
  static void ExpectMembers(CDataType *pdt, const std::vector<SMemberText> &amt) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
    ASSERT_NE(pdt, nullptr);
    ASSERT_TRUE(pdt->IsStruct());
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
    // The sizes are compared first because the loop below indexes both lists by the same i. A
    // member added to the type must therefore also be added to the expected list, at the same
    // place.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)amt.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), amt[i].mt_strName);
      EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName(), amt[i].mt_strDisplay);
    }
  }
  // The floats are compared exactly, so a default has to be the very float the literal gives, with
  // no tolerance for rounding.
  static void ExpectDefaultLook(const CConnectionQualityParams &cqp) {
    EXPECT_EQ(cqp.cqp_ptxStarEmpty.Get(), nullptr);
    EXPECT_EQ(cqp.cqp_ptxStarFull.Get(), nullptr);
    EXPECT_EQ(cqp.cqp_fStarSizeRatio, 0.6f);
    EXPECT_EQ(cqp.cqp_fStarWidthRatio, 0.2f);
    EXPECT_EQ(cqp.cqp_fStarSpacingRatio, 0.25f);
    EXPECT_EQ(cqp.cqp_fSmallestHeightRatio, 0.6f);
    EXPECT_EQ(cqp.cqp_fEmptyTransparencyRatio, 0.4f);
  }
  static void ExpectDefaultTolerances(const CJorrNetworkParams &snp) {
    EXPECT_EQ(snp.snp_fIgnoredPositionError, 0.05f);
    EXPECT_EQ(snp.snp_fTeleportedPositionError, 5.0f);
    EXPECT_EQ(snp.snp_fPostionErrorMeltingFactor, 5.0f);
    EXPECT_EQ(snp.snp_fPredictionToleranceForTeleporting, 0.2f);
    EXPECT_EQ(snp.snp_fYToleranceMultiplier, 3.0f);
    EXPECT_EQ(snp.snp_fIgnoredAnimOffsetError, 0.05f);
    EXPECT_EQ(snp.snp_fTeleportedAnimOffsetError, 0.5f);
    EXPECT_EQ(snp.snp_fAnimOffsetErrorMeltingFactor, 5.0f);
  }
};

TEST_F(NetworkParamsRecords, TheLookIsAResourceOfSevenMembersWithTheTransparencyWithinZeroAndOne) {
  CDataType *pdt = mdTypeOf<CConnectionQualityParams>();
  ExpectMembers(pdt, {{"cqp_ptxStarEmpty", "Empty star icon"},
                      {"cqp_ptxStarFull", "Full star icon"},
                      {"cqp_fStarSizeRatio", "Star size ratio"},
                      {"cqp_fStarWidthRatio", "Star width ratio"},
                      {"cqp_fStarSpacingRatio", "Star spacing ratio"},
                      {"cqp_fSmallestHeightRatio", "Smallest height ratio"},
                      {"cqp_fEmptyTransparencyRatio", "Empty transparency ratio"}});
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  ASSERT_NE(pdts->GetBaseStruct(), nullptr);
  // Only the look's own members were listed above; what it inherits comes from CResource and is
  // not counted among the seven.
  EXPECT_EQ(pdts->GetBaseStruct(), mdTypeOf<CResource>());
  // Index 6 is cqp_fEmptyTransparencyRatio, the last in the list above. Moving a member in the
  // type moves this index too.
  const CDataType_StructMember &stm = pdts->dtst_astmMembers[6];
  ASSERT_NE(stm.FindHint("min"), nullptr);
  ASSERT_NE(stm.FindHint("max"), nullptr);
  // Hint values are kept as text, so "0.0" is compared letter for letter and "0" would not match.
  EXPECT_STREQ(stm.FindHint("min")->hnt_strValue, "0.0");
  EXPECT_STREQ(stm.FindHint("max")->hnt_strValue, "1.0");
  // The six members before it carry no hints, so no limits are declared for them.
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(pdts->dtst_astmMembers[i].stm_ctHints, 0) << i;
}

TEST_F(NetworkParamsRecords, TheReflectionMakesOneLookOrAnArrayEachWithTheDefaults) {
  CDataType *pdt = mdTypeOf<CConnectionQualityParams>();
  FNew pfNew = (FNew)pdt->FindOperation(DTO_NEW);
  FDelete pfDelete = (FDelete)pdt->FindOperation(DTO_DELETE);
  ASSERT_TRUE(pfNew != nullptr && pfDelete != nullptr);
  CMetaPointer mp;
  // A count of -1 asks for one object that is not an array.
  pfNew(mp, pdt, -1);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  EXPECT_EQ(mp.mp_pdtDataType, pdt);
  ExpectDefaultLook(*static_cast<CConnectionQualityParams *>(mp.mp_pvObject));
  // Deleted with the same -1 it was made with, before mp is filled again and the old pointer is
  // lost.
  pfDelete(pdt, mp.mp_pvObject, -1);
  pfNew(mp, pdt, 3);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    // The pointer is cast to the real type before indexing, so that the step from one element to
    // the next is the size of a look.
    ExpectDefaultLook(static_cast<CConnectionQualityParams *>(mp.mp_pvObject)[i]);
  }
  pfDelete(pdt, mp.mp_pvObject, 3);
}

TEST_F(NetworkParamsRecords, ALookLetsGoOfBothBarsWhenItIsDestroyed) {
  Ptr<CStaticTexture> ptxFull = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  Ptr<CStaticTexture> ptxEmpty = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  CConnectionQualityParams *pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
  pcqp->cqp_ptxStarFull = ptxFull;
  pcqp->cqp_ptxStarEmpty = ptxEmpty;
  // One reference is the local Ptr and the other is the look's member.
  EXPECT_EQ(ptxFull->so_ctReferences, 2);
  EXPECT_EQ(ptxEmpty->so_ctReferences, 2);
  {
    // The look was held by a raw pointer until now, so this Ptr is its sole holder and leaving the
    // block deletes it. After that pcqp must not be used.
    Ptr<CConnectionQualityParams> pcqpHeld = pcqp;  // the last holder deletes the free resource
  }
  // Back to the local Ptr alone, which shows that the look's destruction released both of its
  // textures.
  EXPECT_EQ(ptxFull->so_ctReferences, 1);
  EXPECT_EQ(ptxEmpty->so_ctReferences, 1);
}

TEST_F(NetworkParamsRecords, TheReferenceHoldsTheLoadedLookUntilItIsLetGo) {
  Ptr<CConnectionQualityParams> pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
  netSetConnectionQualityParams(pcqp.Get());
  EXPECT_EQ(netGetConnectionQualityParams(), pcqp.Get());
  // The local Ptr and the program-wide reference each count one.
  EXPECT_EQ(pcqp->so_ctReferences, 2);
  netSetConnectionQualityParams(nullptr);
  EXPECT_EQ(netGetConnectionQualityParams(), nullptr);
  // Setting null gave up the program-wide reference without deleting the look, which the local Ptr
  // still holds.
  EXPECT_EQ(pcqp->so_ctReferences, 1);
}

TEST_F(NetworkParamsRecords, TheTolerancesAreEightValuesMadeOneOrByCountWithTheirDefaults) {
  CDataType *pdt = mdTypeOf<CJorrNetworkParams>();
  ExpectMembers(pdt, {{"snp_fIgnoredPositionError", "Ignored position error"},
                      {"snp_fTeleportedPositionError", "Teleported position error"},
                      {"snp_fPostionErrorMeltingFactor", "Position error melting factor"},
                      {"snp_fPredictionToleranceForTeleporting", "Prediction tolerance for teleporting [sec]"},
                      {"snp_fYToleranceMultiplier", "Y tolerance multiplier"},
                      {"snp_fIgnoredAnimOffsetError", "Ignored animation offset error [sec]"},
                      {"snp_fTeleportedAnimOffsetError", "Teleported animation offset error [sec]"},
                      {"snp_fAnimOffsetErrorMeltingFactor", "Animation offset error melting factor"}});
  FNew pfNew = (FNew)pdt->FindOperation(DTO_NEW);
  FDelete pfDelete = (FDelete)pdt->FindOperation(DTO_DELETE);
  ASSERT_TRUE(pfNew != nullptr && pfDelete != nullptr);
  CMetaPointer mp;
  // Here the array is made first and the single object after it. Both fill the same mp, so each is
  // deleted before the next is made.
  pfNew(mp, pdt, 3);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  EXPECT_EQ(mp.mp_pdtDataType, pdt);
  for (INDEX i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    // Each element is checked, not just the first, because defaults must be set for the whole
    // count.
    ExpectDefaultTolerances(static_cast<CJorrNetworkParams *>(mp.mp_pvObject)[i]);
  }
  pfDelete(pdt, mp.mp_pvObject, 3);
  pfNew(mp, pdt, -1);
  ASSERT_NE(mp.mp_pvObject, nullptr);
  ExpectDefaultTolerances(*static_cast<CJorrNetworkParams *>(mp.mp_pvObject));
  pfDelete(pdt, mp.mp_pvObject, -1);
}

}  // namespace
