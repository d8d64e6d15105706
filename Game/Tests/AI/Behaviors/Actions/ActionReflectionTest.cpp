// Actions as data: a few written with the metadata writer and read back
// with equal members, owned parts copied deep, and values outside their
// enumerations taking their defaults after reading.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/AI/Behaviors/Actions/BAFoes.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAMoving.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/Actions/BAShooting.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

class BehaviorActionData : public GameTypesFixture {
protected:
  // The action written as a binary metadata file and read back.
  template<class T> static T *RoundTrip(T *pba) {
    // The returned object is a second, separate one that the caller has to delete; the object
    // passed in is left as it was and stays the caller's too.
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    // The type handed to the writer comes from the object itself through mdGetDataType, not from
    // T, so the check after reading also shows that the action reports its own type.
    mdWriteMetaDataFile_t(ec, strm, pba->mdGetDataType(), pba);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The stream is written and read through one position, which stands behind the data after
    // writing. Without going back to 0 the reader would start at the end and find no file.
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // A failed read leaves here before the type comparison, so the caller's own null assertion
    // ends the test instead of a member access through null.
    if (mp.mp_pvObject == nullptr) return nullptr;
    // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and so do not
    // compile in a function that returns a pointer. The cast below goes from a void pointer and
    // checks nothing, so this comparison is what tells of a wrong type.
    EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<T>());
    return static_cast<T *>(mp.mp_pvObject);
  }
  // Creates through the reflected type, which is how the tests make the objects that they later
  // delete with obDeleteObject or hand to an action as an owned part.
  template<class T> static T *New(void) { return new (mdTypeOf<T>()) T; }
};

}  // namespace

TEST_F(BehaviorActionData, ActionsReadBackWithTheMembersTheyWereWrittenWith) {
  CBAShoot *pbaShoot = New<CBAShoot>();
  pbaShoot->ba_fWeight = 2.5f;
  pbaShoot->ba_bResetActionTime = TRUE;
  // From here the term belongs to the action, as do the curves set below, so the test does not
  // delete them itself.
  pbaShoot->ba_pcValidityTerm = New<CBAValidityTerm>();
  pbaShoot->ba_pcValidityTerm->vt_bNotTrue = TRUE;
  pbaShoot->ba_pgrWeightOverHealthMultiplier = grNewGraph<CValueGraph>(0.25f);
  pbaShoot->as_idShoot = IDENT("Burst");
  pbaShoot->sp_ctMinShoots = 2;
  pbaShoot->sp_ctMaxShoots = 7;
  pbaShoot->sp_pgrShootCountMultiplierOverAreaRatio = grNewGraph<CValueGraph>(3.0f);
  CBAShoot *pbaShootRead = RoundTrip(pbaShoot);
  ASSERT_NE(pbaShootRead, nullptr);
  EXPECT_EQ(pbaShootRead->ba_fWeight, 2.5f);
  EXPECT_TRUE(pbaShootRead->ba_bResetActionTime);
  ASSERT_NE(pbaShootRead->ba_pcValidityTerm, nullptr);
  EXPECT_TRUE(pbaShootRead->ba_pcValidityTerm->vt_bNotTrue);
  ASSERT_NE(pbaShootRead->ba_pgrWeightOverHealthMultiplier, nullptr);
  EXPECT_EQ(pbaShootRead->ba_pgrWeightOverHealthMultiplier->Evaluate(0.0f), 0.25f);
  // A curve that was not set has to come back as null, not as an empty or constant curve. The same
  // goes for sp_pgrShootWhileMovingOverDistanceRatio below.
  EXPECT_EQ(pbaShootRead->ba_pgrWeightOverDistanceMultiplier, nullptr);
  EXPECT_EQ(pbaShootRead->as_idShoot, IDENT("Burst"));
  EXPECT_EQ(pbaShootRead->sp_ctMinShoots, 2);
  EXPECT_EQ(pbaShootRead->sp_ctMaxShoots, 7);
  ASSERT_NE(pbaShootRead->sp_pgrShootCountMultiplierOverAreaRatio, nullptr);
  EXPECT_EQ(pbaShootRead->sp_pgrShootCountMultiplierOverAreaRatio->Evaluate(0.0f), 3.0f);
  EXPECT_EQ(pbaShootRead->sp_pgrShootWhileMovingOverDistanceRatio, nullptr);

  CBALocalMove *pbaMove = New<CBALocalMove>();
  pbaMove->balm_fHeading = 45.0f;
  pbaMove->balm_mapPose = MAP_FLY;
  pbaMove->balm_marReadiness = MAR_READY;
  pbaMove->balm_bLookAhead = TRUE;
  pbaMove->balm_fWaitAfterMove = 0.75f;
  CBALocalMove *pbaMoveRead = RoundTrip(pbaMove);
  ASSERT_NE(pbaMoveRead, nullptr);
  // The heading, the pose and the look-ahead flag are not compared one by one here; the
  // description stands for them as far as it shows them. Both sides become std::string so that the
  // text is compared and not an address.
  EXPECT_EQ(std::string(pbaMoveRead->GetMoveDescription()), std::string(pbaMove->GetMoveDescription()));
  EXPECT_EQ(pbaMoveRead->balm_marReadiness, MAR_READY);
  EXPECT_EQ(pbaMoveRead->balm_fWaitAfterMove, 0.75f);
  // The test did not assign this one: 0.25 is the default from construction, and it must still be
  // there after the trip.
  EXPECT_EQ(pbaMoveRead->balm_fWaitBeforeMove, 0.25f);

  CBAForcePlayerFoe *pbaFoe = New<CBAForcePlayerFoe>();
  pbaFoe->bafpf_fhFoeHostility = FH_HUNTING;
  pbaFoe->bafpf_fAutoOffTime = 8.0f;
  CBAForcePlayerFoe *pbaFoeRead = RoundTrip(pbaFoe);
  ASSERT_NE(pbaFoeRead, nullptr);
  EXPECT_EQ(pbaFoeRead->bafpf_fhFoeHostility, FH_HUNTING);
  EXPECT_EQ(pbaFoeRead->bafpf_fAutoOffTime, 8.0f);

  // The written and the read actions are separate objects, so both of each pair are deleted. Their
  // terms and curves are not listed because they go with their owners.
  CBehaviorAction *apba[] = {pbaShoot, pbaShootRead, pbaMove, pbaMoveRead, pbaFoe, pbaFoeRead};
  for (CBehaviorAction *pba : apba) {
    if (pba != nullptr) obDeleteObject(pba);
  }
}

TEST_F(BehaviorActionData, ValuesOutsideTheirEnumerationsTakeTheirDefaultsAfterReading) {
  CBAForcePlayerFoe *pbaFoe = New<CBAForcePlayerFoe>();
  // The casts put in numbers that the enumerations do not name, as a file with a damaged or
  // outdated value would hold. One negative number is among them, so a check against the upper end
  // alone would not pass.
  pbaFoe->bafpf_fhFoeHostility = (FoeHostility)42;
  CBAChangeAligment *pbaAligment = New<CBAChangeAligment>();
  pbaAligment->ca_baNewAligment = (EBrainAligment)-7;
  CBAEmotion *pbaEmotion = New<CBAEmotion>();
  pbaEmotion->bae_ceEmotion = (CharacterEmotion)9;
  CBALocalMove *pbaMove = New<CBALocalMove>();
  pbaMove->balm_mapPose = (MovingAnimationPose)100;
  CBAForcePlayerFoe *pbaFoeRead = RoundTrip(pbaFoe);
  CBAChangeAligment *pbaAligmentRead = RoundTrip(pbaAligment);
  CBAEmotion *pbaEmotionRead = RoundTrip(pbaEmotion);
  CBALocalMove *pbaMoveRead = RoundTrip(pbaMove);
  // All the read pointers are checked before the first member is used, which is also why the
  // deleting loop at the end needs no null test.
  ASSERT_TRUE(pbaFoeRead != nullptr && pbaAligmentRead != nullptr);
  ASSERT_TRUE(pbaEmotionRead != nullptr && pbaMoveRead != nullptr);
  // Each action falls back to a default of its own field and not to a common number: 42 becomes
  // FH_FORCED, -7 becomes BA_EVIL, 9 becomes CE_NORMAL and 100 becomes MAP_STAND.
  EXPECT_EQ(pbaFoeRead->bafpf_fhFoeHostility, FH_FORCED);
  EXPECT_EQ(pbaAligmentRead->ca_baNewAligment, BA_EVIL);
  EXPECT_EQ(pbaEmotionRead->bae_ceEmotion, CE_NORMAL);
  EXPECT_EQ(pbaMoveRead->balm_mapPose, MAP_STAND);
  CBehaviorAction *apba[] = {pbaFoe, pbaFoeRead, pbaAligment, pbaAligmentRead,
                             pbaEmotion, pbaEmotionRead, pbaMove, pbaMoveRead};
  for (CBehaviorAction *pba : apba) {
    obDeleteObject(pba);
  }
}

TEST_F(BehaviorActionData, ACopyOwnsCopiesOfTheTermTheCurvesAndTheMovingType) {
  // The actions in this test live on the stack, so their destructors release what they own. If a
  // copy shared a pointer with its source, both destructors would release the same object.
  CBAShoot ba;
  ba.ba_fWeight = 3.0f;
  ba.ba_pcValidityTerm = New<CBAValidityTerm>();
  ba.ba_pcValidityTerm->vt_bNotTrue = TRUE;
  ba.ba_pgrWeightOverAreaRatioMultiplier = grNewGraph<CValueGraph>(0.5f);
  ba.sp_pgrShootWhileMovingOverAreaRatio = grNewGraph<CValueGraph>(0.75f);
  ba.as_idShoot = IDENT("Fire");
  CBAShoot baCopy(ba);
  EXPECT_EQ(baCopy.ba_fWeight, 3.0f);
  ASSERT_NE(baCopy.ba_pcValidityTerm, nullptr);
  // Different addresses together with equal content show a deep copy; equal content alone would
  // also hold for a shared pointer.
  EXPECT_NE(baCopy.ba_pcValidityTerm, ba.ba_pcValidityTerm);
  EXPECT_TRUE(baCopy.ba_pcValidityTerm->vt_bNotTrue);
  ASSERT_NE(baCopy.ba_pgrWeightOverAreaRatioMultiplier, nullptr);
  EXPECT_NE(baCopy.ba_pgrWeightOverAreaRatioMultiplier, ba.ba_pgrWeightOverAreaRatioMultiplier);
  EXPECT_EQ(baCopy.ba_pgrWeightOverAreaRatioMultiplier->Evaluate(0.0f), 0.5f);
  ASSERT_NE(baCopy.sp_pgrShootWhileMovingOverAreaRatio, nullptr);
  EXPECT_NE(baCopy.sp_pgrShootWhileMovingOverAreaRatio, ba.sp_pgrShootWhileMovingOverAreaRatio);
  EXPECT_EQ(baCopy.as_idShoot, IDENT("Fire"));
  // Assigning replaces what the target owned.
  CBAShoot baOther;
  // The source has no health curve but the target does. After the assignment the member must be
  // null, so the null of the source is taken over as well and the old 2.0 curve does not linger.
  baOther.ba_pgrWeightOverHealthMultiplier = grNewGraph<CValueGraph>(2.0f);
  baOther = ba;
  EXPECT_EQ(baOther.ba_pgrWeightOverHealthMultiplier, nullptr);
  ASSERT_NE(baOther.ba_pcValidityTerm, nullptr);

  CBAForceMovingType baForce;
  // The member is a pointer to the base CMoveCharacter but holds an SMoveCharacter, so copying has
  // to go by the actual type of the object.
  baForce.bafmt_pmcForcedMovingType = New<SMoveCharacter>();
  static_cast<SMoveCharacter *>(baForce.bafmt_pmcForcedMovingType)->mc_fSpeedMultiplier = 2.0f;
  CBAForceMovingType baForceCopy(baForce);
  // A copy made as the base type would lose mc_fSpeedMultiplier, and this cast would then give
  // null.
  SMoveCharacter *pmcCopy = dynamic_cast<SMoveCharacter *>(baForceCopy.bafmt_pmcForcedMovingType);
  ASSERT_NE(pmcCopy, nullptr);
  EXPECT_NE((CMoveCharacter *)pmcCopy, baForce.bafmt_pmcForcedMovingType);
  EXPECT_EQ(pmcCopy->mc_fSpeedMultiplier, 2.0f);
}
