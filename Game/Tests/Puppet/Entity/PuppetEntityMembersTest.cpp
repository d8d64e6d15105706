// A new puppet, its placed record, their reflection and the checks after
// a read.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <limits>

namespace {

// Checks what a fresh CPuppetEntity and a fresh CPuppetProperties hold, how reflection names and
// types them, and how mdPostRead repairs values that do not fit their members. Making a puppet
// draws from the global random generator, so the fixture saves that state before a test and puts
// it back afterwards. Tests make their objects with new and hand them to obDeleteObject at the
// end. The defaults checked on new objects are the same ones the repair tests expect to find after
// a bad read.
class PuppetEntityMembers : public GameTypesFixture {
protected:
  // Copy of the global generator state, so that puppets made here do not shift the random numbers
  // of later tests.
  SRandomState pem_rsSaved{};
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    pem_rsSaved = mth_rsRandom;
  }
  // Seeding with the two saved words brings back the very state SetUp found, also after a test has
  // set a seed of its own.
  void TearDown(void) override { mthSetRandomSeed(pem_rsSaved.rs_ulA, pem_rsSaved.rs_ulB); }

  // The caller owns the puppet and has to pass it to obDeleteObject.
  static CPuppetEntity *NewPuppet(void) { return new (mdTypeOf<CPuppetEntity>()) CPuppetEntity; }
  // Turns whole seconds into engine time units; negative values are allowed and give a moment
  // before time zero.
  static Time Seconds(SQUAD sq) { return Time{sq * TIM_ONESECOND}; }
  // Compares each component exactly. A quaternion with all signs flipped is the same rotation but
  // would fail, which is fine for a value that should be untouched.
  static BOOL IsIdentity(const QuatVect &qv) {
    const QuatVect qvI = QuatVect::Identity();
    return qv.q.x == qvI.q.x && qv.q.y == qvI.q.y && qv.q.z == qvI.q.z && qv.q.w == qvI.q.w && qv.v == qvI.v;
  }
};

TEST_F(PuppetEntityMembers, ANewPuppetHoldsTheDefaultsOfItsStateLifeAndTiming) {
  CPuppetEntity *pen = NewPuppet();
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_psServerState, PS_DEFAULT);
  EXPECT_EQ(pen->en_pnfNetFlags, (ULONG)PNF_ALIVE);
  EXPECT_EQ(pen->en_pnfLastStepNetFlags, (ULONG)PNF_ALIVE);
  EXPECT_EQ(pen->en_plfLocalFlags, 0u);
  // Used as a mask: these four abilities must be on, while other bits in the member are left open.
  const ULONG ulAllAbilities = PEAF_MACRO_ACTIONS | PEAF_LERP_TO_DESIRED | PEAF_ENABLE_ROTATION | PEAF_APPLY_OPERATOR_MOVE;
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities & ulAllAbilities, ulAllAbilities);
  EXPECT_EQ(pen->en_baAlignment, BA_NEUTRAL);
  EXPECT_EQ(pen->GetHealth(), 0);
  EXPECT_EQ(pen->GetMaxHealth(), 0);
  EXPECT_EQ(pen->GetArmor(), 0);
  EXPECT_EQ(pen->en_slArmorMax, 200);
  // Equal values mean that a new puppet does not look as if its health had just changed.
  EXPECT_EQ(pen->en_slLastFrameHealth, pen->GetHealth());
  EXPECT_EQ(pen->en_tsDefaultThreatSensitivity, TS_STANDARD);
  EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_STANDARD);

  // Each row carries the member's name because the loop's failure message could not tell otherwise
  // which value was wrong. The altitude default of 3e38 is huge but still finite, as a FLOAT
  // reaches about 3.4e38, so it is not mistaken for an infinite value after a read.
  const struct {
    const char *strName;
    FLOAT fValue;
    FLOAT fDefault;
  } aFloats[] = {
    {"en_fDesiredIdlePeriod", pen->en_fDesiredIdlePeriod, -1.0f},
    {"en_fMaxAltitude", pen->en_fMaxAltitude, 3e38f},
    {"en_fAnimLerpTime", pen->en_fAnimLerpTime, 0.2f},
    {"en_fFlockingCacheTime", pen->en_fFlockingCacheTime, 3.0f},
    {"en_fFlockingRange", pen->en_fFlockingRange, -1.0f},
    {"en_fInstanceFlockingRange", pen->en_fInstanceFlockingRange, -1.0f},
    {"en_f3rdCameraBehindRatio", pen->en_f3rdCameraBehindRatio, 1.0f},
    {"en_fPositionErrorMeltingFactor", pen->en_fPositionErrorMeltingFactor, 1.0f},
    {"en_fMovingSoundVolume", pen->en_fMovingSoundVolume, 1.0f},
    {"en_fGiveUpTime", pen->en_fGiveUpTime, -1.0f},
  };
  // Exact comparison is right here: the members should hold these constants, not results of
  // arithmetic.
  for (const auto &f : aFloats) EXPECT_EQ(f.fValue, f.fDefault) << f.strName;
  EXPECT_EQ(pen->en_iCarriedPartIndex, -1);
  EXPECT_EQ(pen->en_ctAmmoPrimary, -1);
  EXPECT_EQ(pen->en_ctAmmoSecondary, -1);
  EXPECT_TRUE(pen->en_bLookAheadAllowed);
  EXPECT_FALSE(pen->en_bLookAhead);

  // The defaults lie before time zero, so even at time 0 these events count as past: a last sight
  // sound at -100 is then 100 seconds old, the last damage one second.
  const struct {
    const char *strName;
    Time tmValue;
    Time tmDefault;
  } aTimes[] = {
    {"en_tmLastSightSound", pen->en_tmLastSightSound, Seconds(-100)},
    {"en_tmLastRenderView", pen->en_tmLastRenderView, Seconds(-100)},
    {"en_tmLastCameraRayCast", pen->en_tmLastCameraRayCast, Seconds(-100)},
    {"en_tmLastDamageAppliedByMaterial", pen->en_tmLastDamageAppliedByMaterial, Seconds(-100)},
    {"en_tmFire0Pressed", pen->en_tmFire0Pressed, Seconds(-100)},
    {"en_tmLastDamage", pen->en_tmLastDamage, Seconds(-1)},
  };
  for (const auto &t : aTimes) EXPECT_EQ(t.tmValue.value, t.tmDefault.value) << t.strName;
  // All bits set, the same default as the marker ID in the placed record.
  EXPECT_EQ(pen->en_ulAutoPatrolMarkerEntityID, 0xFFFFFFFFu);
  EXPECT_EQ(pen->en_eetDeathType, EET_TRIGGER);
  EXPECT_EQ(pen->en_dmtDeathDamageType, DMT_NONE);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  EXPECT_EQ(pen->en_bcBarrierCollision, BC_BLOCKED_BY_BARRIER);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_TRUE(IsIdentity(pen->en_qvOriginalPlacement));
  EXPECT_TRUE(IsIdentity(pen->en_qvDeathPlacement));
  EXPECT_TRUE(IsIdentity(pen->en_qvGrabRel));
  obDeleteObject(pen);
}

TEST_F(PuppetEntityMembers, TwoPuppetsInARowTakeConsecutiveDrawsAndMakeNothingElse) {
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  // The expected draws come from a copy, so the global generator still stands at the seed when the
  // first puppet is made.
  SRandomState rs = mth_rsRandom;
  const FLOAT fFirst = mthRndFOf(rs);
  const FLOAT fSecond = mthRndFOf(rs);
  // The order of creation matters: the first puppet must get the first draw.
  CPuppetEntity *pen1 = NewPuppet();
  CPuppetEntity *pen2 = NewPuppet();
  EXPECT_EQ(pen1->en_fRnd, fFirst);
  // Matches only if making the first puppet took exactly one draw; an extra one in the constructor
  // would shift this value.
  EXPECT_EQ(pen2->en_fRnd, fSecond);
  // The draw lies from 0 up to but not including 1.
  for (CPuppetEntity *pen : {pen1, pen2}) {
    EXPECT_GE(pen->en_fRnd, 0.0f);
    EXPECT_LT(pen->en_fRnd, 1.0f);
    // No sound source, renderable, brain, shooter or engine object yet.
    EXPECT_EQ(pen->en_pssMouth.Get(), nullptr);
    EXPECT_EQ(pen->en_pssAlive.Get(), nullptr);
    EXPECT_EQ(pen->en_pre, nullptr);
    EXPECT_EQ(pen->en_pmch, nullptr);
    EXPECT_EQ(pen->en_hfxAlive, nullptr);
    EXPECT_EQ(pen->en_ppflcFastLightComponent, nullptr);
    EXPECT_EQ(pen->en_henBrain.Get(), nullptr);
    EXPECT_EQ(pen->en_henDefaultBrain.Get(), nullptr);
    EXPECT_EQ(pen->en_henShooter.Get(), nullptr);
    EXPECT_EQ(pen->en_hmhMomentHandler, nullptr);
    EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  }
  obDeleteObject(pen1);
  obDeleteObject(pen2);
}

TEST_F(PuppetEntityMembers, HealthAndArmourAreGuardedAndGoThroughAccessors) {
  CPuppetEntity *pen = NewPuppet();
  // Setting the health sets both; the maximum then goes its own way.
  pen->SetHealth(75);
  EXPECT_EQ(pen->GetMaxHealth(), 75);
  // Raises the maximum to 150 and leaves the health at 75, whereas SetHealth above moved both.
  pen->SetMaxHealth(150);
  pen->SetArmor(30);
  EXPECT_EQ(pen->GetMaxHealth(), 150);
  EXPECT_EQ(pen->GetHealth(), 75);
  EXPECT_EQ(pen->GetArmor(), 30);
  // The three values are CSyncedSLONG members, and their own consistency check must still hold
  // after writes through the accessors.
  EXPECT_TRUE(pen->en_slHealth.Check());
  EXPECT_TRUE(pen->en_slHealthMax.Check());
  EXPECT_TRUE(pen->en_slArmor.Check());
  obDeleteObject(pen);
}

TEST_F(PuppetEntityMembers, ANewPlacedRecordHoldsItsDefaults) {
  CPuppetProperties *pep = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  EXPECT_EQ(pep->ep_idDefaultState, IDENT("Default"));
  EXPECT_EQ(pep->ep_fStretch, 1.0f);
  EXPECT_EQ(pep->ep_fPatrolSpeedMultiplier, 0.35f);
  EXPECT_EQ(pep->ep_fPatrolRotateSpeedMultiplier, 1.0f);
  EXPECT_EQ(pep->ep_fPatrolThrustAddingAngle, 180.0f);
  // Again a mask: a new record allows these six moves on patrol, and further bits are not tested.
  const ULONG ulAllMoves = MA_WALK | MA_FLY | MA_SWIM | MA_CANSTRAFEH | MA_CANSTRAFEV | MA_CANMOVEBACKWARD;
  EXPECT_EQ(pep->ep_maPatrolMovingAbilities & ulAllMoves, ulAllMoves);
  // Differs from the puppet's own en_fGiveUpTime, which starts at -1.
  EXPECT_EQ(pep->ep_fGiveUpTime, 30.0f);
  // These five share the default -1, which is outside the normal values of a range or a time.
  for (FLOAT f : {pep->ep_fAllowedMovingRange, pep->ep_fFOVInstanceOverride, pep->ep_fInstanceSenseRange,
                  pep->ep_fFlockingRange, pep->ep_fFlockingCacheTime}) {
    EXPECT_EQ(f, -1.0f);
  }
  EXPECT_EQ(pep->ep_ulAutoPatrolMarkerEntityID, 0xFFFFFFFFu);
  EXPECT_EQ(pep->ep_tsDefaultThreatSensitivity, TS_STANDARD);
  EXPECT_EQ(pep->ep_bcBarrierCollision, BC_BLOCKED_BY_BARRIER);
  EXPECT_EQ(pep->ep_eetDeathType, EET_TRIGGER);
  EXPECT_EQ(pep->ep_fReflexMin, 0.0f);
  EXPECT_EQ(pep->ep_fReflexMax, 0.0f);
  EXPECT_FALSE(pep->ep_bIsSpawned);
  EXPECT_EQ(pep->ep_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(pep->ep_hmhMomentHandler, nullptr);
  obDeleteObject(pep);
}

TEST_F(PuppetEntityMembers, TheClassesAreMadeByNameAndCarryTheirScriptNamesAndDisplay) {
  const struct {
    const char *strClass;
    const char *strScript;
  } aClasses[] = {{"CPuppetEntity", "SPuppetEntity"}, {"CPuppetProperties", "SPuppetProperties"}};
  for (const auto &c : aClasses) {
    CDataType *pdt = mdFindDataTypeByName(c.strClass);
    ASSERT_NE(pdt, nullptr) << c.strClass;
    // The script name is registered as a former name and must lead to the same type object, not to
    // a second type.
    EXPECT_EQ(mdFindDataTypeByFormerName(IDENT(c.strScript)), pdt) << c.strScript;
    Handle<CObject> hob = mdCreateObjectByClassName(c.strClass);
    // The plain pointer is taken from the handle once, for the checks and for the deletion.
    CObject *pob = hob.Get();
    // Stops the test before a null object is used below.
    ASSERT_NE(pob, nullptr) << c.strClass;
    EXPECT_EQ(pob->mdGetDataType(), pdt);
    obDeleteObject(pob);
  }
  // The cast is unchecked and holds because a class is described by a CDataType_Struct, which
  // carries the display name.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CPuppetEntity>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Puppet"));
}

TEST_F(PuppetEntityMembers, EnumerationsAndFlagSetsAreReflectedWithTheirNamesAndValues) {
  const struct {
    const char *strType;
    SLONG slValue;
    const char *strText;
  } aNames[] = {
    {"PuppetState", 25, "Abys death"},      {"PuppetState", 11, "Be spawn source"},
    {"PuppetState", 1, "Default"},          {"PuppetState", 30, ""},
    {"PuppetState", -1, ""},                {"BrainState", 5, "Patrolling markers"},
    {"EThreatSensitivity", 5, "Standard"},
  };
  // A value without a name gives an empty string, not null, on both sides of the range: 30 and -1
  // for PuppetState. EXPECT_STREQ tells those two results apart.
  for (const auto &n : aNames) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT(n.strType), n.slValue), n.strText) << n.strType << " " << n.slValue;
  }
  // Pins flags to their numbers. Moving one to another bit would still compile wherever it is used
  // by name, but fails here.
  EXPECT_EQ((ULONG)PNF_ALIVE, 0x10000u);
  EXPECT_EQ((ULONG)PNF_CREATE_SPAWN_EFFECT, 0x20000u);
  EXPECT_EQ((ULONG)PLF_USES_MOVING_SOUNDS, 0x1000000u);
  EXPECT_EQ((ULONG)PLF_FINAL_SHUT_DOWN, 0x2000000u);
  EXPECT_EQ((ULONG)PEAF_APPLY_OPERATOR_MOVE, 0x8u);
  EXPECT_EQ((ULONG)MA_CANMOVEBACKWARD, 0x20u);
  EXPECT_EQ((ULONG)MF_PRESERVE_VELOCITY, 0x8u);
  EXPECT_EQ(BS_DEFAULT, 0);
}

TEST_F(PuppetEntityMembers, EveryTableMemberIsReflectedWithItsType) {
  const struct {
    const char *strClass;
    const char *strMember;
    const char *strType;
  } aMembers[] = {
    {"CPuppetEntity", "en_psServerState", "PuppetState"},
    {"CPuppetEntity", "en_slHealth", "CSyncedSLONG"},
    {"CPuppetEntity", "en_slHealthMax", "CSyncedSLONG"},
    {"CPuppetEntity", "en_slArmor", "CSyncedSLONG"},
    {"CPuppetEntity", "en_slArmorMax", "SLONG"},
    {"CPuppetEntity", "en_pnfNetFlags", "PuppetFlags"},
    {"CPuppetEntity", "en_eetDeathType", "EventEType"},
    {"CPuppetEntity", "en_rsRidingState", "RidingState"},
    {"CPuppetEntity", "en_ava", "CAreaVelocityAdjuster"},
    {"CPuppetEntity", "en_qvGrabRel", "QuatVect"},
    {"CPuppetEntity", "en_vAmbientBias", "Color3f"},
    {"CPuppetEntity", "en_boxCachedMechBoundingBox", "Box3f"},
    {"CPuppetProperties", "ep_tsDefaultThreatSensitivity", "EThreatSensitivity"},
    {"CPuppetProperties", "ep_maPatrolMovingAbilities", "MoveAbilities"},
    {"CPuppetProperties", "ep_vAmbientBias", "Color3f"},
    {"CBrainEntity", "en_bsState", "BrainState"},
  };
  for (const auto &m : aMembers) {
    // A null result stays null through the cast, so the check below still catches an unknown
    // class.
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(m.strClass));
    ASSERT_NE(pdts, nullptr) << m.strClass;
    const CDataType_StructMember *pstm = nullptr;
    // Walks the member table and stops at the first match, because the loop condition also tests
    // pstm. If the name is not found, pstm stays null and the check after the loop reports it.
    for (INDEX i = 0; i < pdts->dtst_ctMembers && pstm == nullptr; i++) {
      if (pdts->dtst_astmMembers[i].stm_idName == IDENT(m.strMember)) pstm = &pdts->dtst_astmMembers[i];
    }
    ASSERT_NE(pstm, nullptr) << m.strMember;
    // The member's type is resolved through its link, which must lead to a registered type before
    // its name can be read.
    const CDataType *pdtMember = pstm->stm_dtlType.GetDataType();
    ASSERT_NE(pdtMember, nullptr) << m.strMember;
    // Compares type names, so changing a member from CSyncedSLONG to a plain SLONG, for example,
    // fails here.
    EXPECT_STREQ(pdtMember->GetNameText(), m.strType) << m.strMember;
  }
}

// What a file may hold in an enumeration or a FLOAT member, and what the
// check after reading leaves there.
TEST_F(PuppetEntityMembers, ReadValuesOutsideTheirTypeTakeTheirDefaultsWithOneWarningEach) {
  CPuppetProperties *pep = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  *(SLONG *)&pep->ep_tsDefaultThreatSensitivity = 42;
  // NaN compares unequal even to itself, so a plain range comparison would not be a reliable way
  // to find it.
  pep->ep_fGiveUpTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pep->ep_fStretch = -2.0f;  // a stretch of 0 or below stays as it is
  {
    // Opened just before the check so that it gathers only the warnings of mdPostRead; the braces
    // end the capture.
    CLogLines ll(LL_WARNING);
    pep->mdPostRead();
    const std::vector<std::string> astr = ll.Lines();
    // Three members were changed but only two warnings come, as -2 is a finite FLOAT. The count is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(astr.size(), 2u);
    // The enumeration is reported before the FLOAT, so the order of the messages is part of the
    // test.
    EXPECT_NE(astr[0].find("CPuppetProperties::mdPostRead(): Member ep_tsDefaultThreatSensitivity read as 42"),
              std::string::npos) << astr[0];
    EXPECT_NE(astr[1].find("ep_fGiveUpTime read as NaN"), std::string::npos) << astr[1];
  }
  EXPECT_EQ(pep->ep_tsDefaultThreatSensitivity, TS_STANDARD);
  EXPECT_EQ(pep->ep_fGiveUpTime, 30.0f);
  // The check after reading looks at whether the number is finite, not at whether it makes sense
  // as a stretch.
  EXPECT_EQ(pep->ep_fStretch, -2.0f);
  obDeleteObject(pep);

  // One way to spoil a member and the test that it was repaired. The lambdas below capture
  // nothing, which is what lets them convert to these plain function pointers.
  struct SCase {
    const char *c_strMember;
    void (*c_pfSpoil)(CPuppetEntity *);
    BOOL (*c_pfFixed)(const CPuppetEntity *);
  };
  // Enumerations are written through an SLONG pointer to store a raw number the type has no name
  // for, such as 30 for en_psState; -1 covers the lower side. The FLOAT rows use both infinities:
  // en_fStretch goes back to 1 from minus infinity, while the finite -2 above was kept.
  const SCase acase[] = {
    {"en_psState", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_psState = 30; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_psState == PS_DEFAULT; }},
    {"en_rsRidingState", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_rsRidingState = -1; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_rsRidingState == RS_NOT_RIDING; }},
    {"en_bcBarrierCollision", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_bcBarrierCollision = 3; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_bcBarrierCollision == BC_BLOCKED_BY_BARRIER; }},
    {"en_mtMoveType", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_mtMoveType = 4; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_mtMoveType == MT_NONE; }},
    {"en_baAlignment", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_baAlignment = 5; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_baAlignment == BA_NEUTRAL; }},
    {"en_tsDefaultThreatSensitivity", [](CPuppetEntity *pen) { *(SLONG *)&pen->en_tsDefaultThreatSensitivity = 11; },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_tsDefaultThreatSensitivity == TS_STANDARD; }},
    {"en_fMaxAltitude", [](CPuppetEntity *pen) { pen->en_fMaxAltitude = std::numeric_limits<FLOAT>::infinity(); },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_fMaxAltitude == 3e38f; }},
    {"en_fStretch", [](CPuppetEntity *pen) { pen->en_fStretch = -std::numeric_limits<FLOAT>::infinity(); },
     [](const CPuppetEntity *pen) -> BOOL { return pen->en_fStretch == 1.0f; }},
  };
  for (const SCase &c : acase) {
    // A fresh puppet for each row leaves one bad member at a time, so a single warning can be
    // expected.
    CPuppetEntity *pen = NewPuppet();
    c.c_pfSpoil(pen);
    // Declared inside the loop, so each row starts with an empty list of warnings.
    CLogLines ll(LL_WARNING);
    pen->mdPostRead();
    const std::vector<std::string> astr = ll.Lines();
    ASSERT_EQ(astr.size(), 1u) << c.c_strMember;
    // The message must name both the class and the member, so that a bad file can be traced to the
    // value at fault.
    EXPECT_NE(astr[0].find(std::string("CPuppetEntity::mdPostRead(): Member ") + c.c_strMember), std::string::npos)
      << astr[0];
    EXPECT_TRUE(c.c_pfFixed(pen)) << c.c_strMember;
    obDeleteObject(pen);
  }
  // Values inside their types pass without a word.
  CPuppetEntity *pen = NewPuppet();
  // Neither value is the default, so a check that reset valid members too would be noticed by the
  // comparison below.
  pen->en_psState = UZS_START_SPIRE_FIGHT;
  pen->en_tsDefaultThreatSensitivity = TS_DEAF;
  CLogLines ll(LL_WARNING);
  pen->mdPostRead();
  // No warning may appear for a puppet whose members fit their types, the untouched defaults
  // included.
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(pen->en_psState, UZS_START_SPIRE_FIGHT);
  obDeleteObject(pen);
}

}  // namespace
