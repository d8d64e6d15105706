// The legged records: defaults of the parameter records and properties,
// the reflected enumerations, and the checks after a read that put bad
// values back to their defaults.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using LeggedRecords = GameTypesFixture;

// Pins the numbers a new record starts with. They matter beyond construction, because the checks
// after a read fall back to the same ones: 200, 6, 2.1 and 2.0 return in the test of bad values
// below.
TEST_F(LeggedRecords, NewEnvironmentBodyAndKnockOutRecordsHoldTheirDefaults) {
  const CLPEnvironmentParams pep;
  // The two arrays are matched by index, so a field added to one needs its default at the same
  // place in the other. The index is printed when a pair differs.
  const FLOAT afExpected[] = {200, 40, 6, 6, 2.5f, 3, 3, 360, 360, 180, 180};
  const FLOAT afActual[] = {pep.pep_fAcceleration,      pep.pep_fDecceleration,     pep.pep_fSpeedMin,
                            pep.pep_fSpeedMax,          pep.pep_fWalkVelocity,      pep.pep_fWalkSpeedMin,
                            pep.pep_fWalkSpeedMax,      pep.pep_fMovingRotationMin, pep.pep_fMovingRotationMax,
                            pep.pep_fStandingRotationMin, pep.pep_fStandingRotationMax};
  for (size_t i = 0; i < std::size(afExpected); i++) EXPECT_EQ(afActual[i], afExpected[i]) << i;

  const CLeggedPuppetBodyParams lpb;
  EXPECT_FLOAT_EQ(lpb.lpbp_fJumpHeight, 2.1f);
  EXPECT_EQ(lpb.lpbp_fFallHeight, 8.0f);
  EXPECT_EQ(lpb.lpbp_fMaxValidSlopeForJump, 60.0f);
  EXPECT_EQ(lpb.pbp_fKeepBreathPeriod, 5.0f);
  EXPECT_EQ(lpb.lpbp_psdPuppetSpineData.Get(), nullptr);

  const CKnockOutParams kop;
  EXPECT_EQ(kop.kop_bCanBeInKO, TRUE);
  EXPECT_EQ(kop.kop_slKOKickImpulse, 100000);
  EXPECT_EQ(kop.kop_slKODamage, 100000);
  EXPECT_EQ(kop.kop_fKOSleep, 2.0f);
}

TEST_F(LeggedRecords, LeggedPropertiesPatrolSlowerWithoutStrafingAndLeggedParametersWalkEveryWayButFlying) {
  CLeggedPuppetProperties *plpp = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  EXPECT_FLOAT_EQ(plpp->ep_fPatrolRotateSpeedMultiplier, 0.35f);
  // The two checks together fix the whole mask: the strafing bit is clear, and adding it back
  // gives all 32 bits, so no other ability is missing.
  EXPECT_EQ(plpp->ep_maPatrolMovingAbilities & MA_CANSTRAFEH, 0u);
  EXPECT_EQ(plpp->ep_maPatrolMovingAbilities | MA_CANSTRAFEH, 0xFFFFFFFFUL);
  EXPECT_EQ(plpp->ep_eftEnemyFlyType, EFT_IGNORE);
  EXPECT_EQ(plpp->ep_fJumpHeightOverride, -1.0f);
  EXPECT_EQ(plpp->ep_fFallHeightOverride, -1.0f);
  // Held by a plain pointer, so it is deleted by hand; the Ptr below releases its record itself.
  obDeleteObject(plpp);

  Ptr<CLeggedPuppetParams> plp = new (mdTypeOf<CGenericLeggedPuppetParams>()) CGenericLeggedPuppetParams;
  // As a bit mask -3 is 0xFFFFFFFD, which is all bits set except the one worth 2.
  EXPECT_EQ((SLONG)plp->pp_maMovingAbilities.ma_maMovingAbilities, -3);
  EXPECT_FALSE(plp->pp_maMovingAbilities.ma_bUseSteeringRadius);
  EXPECT_EQ(plp->pp_maMovingAbilities.ma_fInitialSteerRadius, 0.0f);
  EXPECT_FALSE(plp->pp_maMovingAbilities.ma_bAdjustSteeringRadius);
}

TEST_F(LeggedRecords, TheEnumerationsAreReflectedWithTheirDisplayTexts) {
  // The lookup goes by the type's name and the value, and answers with the display text, not the
  // identifier. A value may be known and still have an empty text, as the riding sequence shows.
  const struct {
    const char *strType;
    SLONG slValue;
    const char *strText;
  } aCases[] = {
    {"EPuppetPose", PP_KO, "Knock out"},
    {"EMovingDirection", MD_TURNRIGHT, "Turn right"},
    {"VQ1EnemyFlyType", EFT_IGNORE, "Ignore"},
    {"VQ1EnemyFlyType", EFT_FLY_AIR_AIR, "Fly(air) - air attack"},
    {"RideAndRiderSequence", RRS_EXITING, ""},
    // Two names share -1; it displays "Any".
    {"CharacterShieldStatus", -1, "Any"},
    {"PuppetState", LPS_SPIKES_DEATH, "Spikes death"},
  };
  for (const auto &c : aCases) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT(c.strType), c.slValue).ConstData(), c.strText) << c.strType;
  }
}

// Fills the records with values that a damaged or foreign file could hold and calls mdPostRead()
// by hand in place of a real read. Numbers that are not finite and enumeration values outside
// their range go back to the defaults, with a warning for each. Values that are merely odd stay.
TEST_F(LeggedRecords, ValuesAFileMayHoldTakeTheirDefaultsAfterARead) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Opened before the first record and kept to the end, since the final count covers all three
  // objects: four values in the parameters, two in the properties and four in the entity make ten.
  CLogLines ll(LL_WARNING);

  Ptr<CLeggedPuppetParams> plp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  plp->lpp_pepWater.pep_fSpeedMax = fNaN;
  plp->lpp_pepLand.pep_fAcceleration = fInf;
  plp->lpp_lpbBody.lpbp_fJumpHeight = -fInf;
  plp->lpp_kopKnockOutParams.kop_fKOSleep = fNaN;
  // A min above its max is used as given.
  plp->lpp_pepAir.pep_fSpeedMin = 9.0f;
  plp->mdPostRead();
  EXPECT_EQ(plp->lpp_pepWater.pep_fSpeedMax, 6.0f);
  EXPECT_EQ(plp->lpp_pepLand.pep_fAcceleration, 200.0f);
  EXPECT_FLOAT_EQ(plp->lpp_lpbBody.lpbp_fJumpHeight, 2.1f);
  EXPECT_EQ(plp->lpp_kopKnockOutParams.kop_fKOSleep, 2.0f);
  // The default maximum is 6, yet the 9 stays and adds no warning. Code that picks a speed between
  // the two must cope with a minimum above the maximum.
  EXPECT_EQ(plp->lpp_pepAir.pep_fSpeedMin, 9.0f);

  CLeggedPuppetProperties *pprops = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  // The casts store numbers outside the enumerations, which the compiler would otherwise refuse.
  // Both sides of the range are tried, 6 here and -2 on the entity.
  pprops->ep_eftEnemyFlyType = (VQ1EnemyFlyType)6;
  pprops->ep_fFallHeightOverride = fNaN;
  pprops->mdPostRead();
  EXPECT_EQ(pprops->ep_eftEnemyFlyType, EFT_IGNORE);
  EXPECT_EQ(pprops->ep_fFallHeightOverride, -1.0f);
  obDeleteObject(pprops);

  CLeggedPuppetEntity *pen = memNewTypedObject<CLeggedPuppetEntity>(mdTypeOf<CLeggedPuppetEntity>());
  pen->en_ppPuppetPose = (EPuppetPose)11;
  pen->en_eftEnemyFlyType = (VQ1EnemyFlyType)-2;
  pen->en_ceCharacterEmotion = (CharacterEmotion)5;
  pen->en_cssShieldStatus = (CharacterShieldStatus)2;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_ppPuppetPose, PP_STAND);
  EXPECT_EQ(pen->en_eftEnemyFlyType, EFT_IGNORE);
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_NORMAL);
  EXPECT_EQ(pen->en_cssShieldStatus, CSS_NOT_SHIELDED);
  // Deleted by hand before the count, like the properties above.
  obDeleteObject(pen);
  // One warning for each value put back.
  EXPECT_EQ(ll.Lines().size(), 10u);
}

TEST_F(LeggedRecords, AGenericPuppetWithoutAModelShowsACubeInTheEditor) {
  CGenericLeggedPuppetProperties *pglpp = new (mdTypeOf<CGenericLeggedPuppetProperties>()) CGenericLeggedPuppetProperties;
  EXPECT_EQ(pglpp->ep_vStretch, Vector3f(1, 1, 1));
  // With a stretch of one the box reaches 0.55 to each side of the origin, a cube with edges of
  // 1.1, so a puppet without a model can still be seen and picked.
  EXPECT_EQ(pglpp->GetEditorBox(), Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f));
  obDeleteObject(pglpp);
}

}  // namespace
