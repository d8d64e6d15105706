// A legged puppet's creation, resets, mechanism choice, network entry and
// the checks after a read.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// The upper 32 bits count whole seconds, so this is -100 s, the same value the header's
// initialisers get from TIM_ONESECOND.
constexpr Time TM_LONG_AGO = Time{-(100LL << 32)};
// Mechanism flags of the default mechanism: straightened up, without
// friction and bounciness.
constexpr ULONG LEGGED_DEFAULT_MECHANISM_FLAGS = 7;

// EFT_IGNORE is in neither this set nor that of Walks, so such a puppet keeps the MA_FLY bit it
// already has.
BOOL Flies(VQ1EnemyFlyType eft) {
  return eft == EFT_FLY_ONLY || eft == EFT_FLY_AIR_GROUND || eft == EFT_FLY_AIR_AIR;
}
BOOL Walks(VQ1EnemyFlyType eft) {
  return eft == EFT_GROUND_ONLY || eft == EFT_FLY_GROUND_GROUND || eft == EFT_FLY_GROUND_AIR;
}

}  // namespace

CLeggedPuppetEntity::~CLeggedPuppetEntity() {
  if (en_psaSpineAdjuster != nullptr) {
    // The renderable must let go of the handler before it is deleted, or it would keep a pointer
    // to freed memory.
    if (en_pre != nullptr) en_pre->RemoveMotionHandler(en_psaSpineAdjuster);
    memDeleteTypedObject(en_psaSpineAdjuster, en_psaSpineAdjuster->mdGetDataType());
    en_psaSpineAdjuster = nullptr;
  }
  if (en_pltaLerpToAnim != nullptr) {
    if (en_pre != nullptr) en_pre->RemoveMotionHandler(en_pltaLerpToAnim);
    memDeleteTypedObject(en_pltaLerpToAnim, en_pltaLerpToAnim->mdGetDataType());
    en_pltaLerpToAnim = nullptr;
  }
  // Made by the corpse's first stain.
  delete en_semStainEffectManager;
  en_semStainEffectManager = nullptr;
}

void CLeggedPuppetEntity::OnCreate(CEntityProperties *pep) {
  // Any other properties class, or null, fails the cast and leaves the three members as they are.
  // They are filled before the base creation because ResetState and GetDefaultMechanismName depend
  // on the fly type.
  if (CLeggedPuppetProperties *plpp = dynamic_cast<CLeggedPuppetProperties *>(pep)) {
    en_eftEnemyFlyType = plpp->ep_eftEnemyFlyType;
    en_fJumpHeightOverride = plpp->ep_fJumpHeightOverride;
    en_fFallHeightOverride = plpp->ep_fFallHeightOverride;
  }
  CPuppetEntity::OnCreate(pep);
  // A second creation (a re-initialised player) replaces the adjuster.
  if (en_psaSpineAdjuster != nullptr) {
    if (en_pre != nullptr) en_pre->RemoveMotionHandler(en_psaSpineAdjuster);
    memDeleteTypedObject(en_psaSpineAdjuster, en_psaSpineAdjuster->mdGetDataType());
  }
  en_psaSpineAdjuster = CreateSpineAdjuster();
  // Without a renderable the new adjuster stays owned but unregistered, and the destructor still
  // deletes it.
  if (en_psaSpineAdjuster == nullptr || en_pre == nullptr) return;
  en_pre->AddMotionHandler(en_psaSpineAdjuster);
  CModelConfiguration *pmc = en_pre->GetModelConfiguration();
  CSkeleton *pskl = pmc != nullptr ? pmc->GetSkeleton() : nullptr;
  const INDEX iLOD = pskl != nullptr ? pskl->FindLOD(0.0f) : -1;
  const CSkeletonLOD *pslod = iLOD >= 0 ? CSkeleton::GetLOD(pskl, iLOD) : nullptr;
  // The root bone is the first bone of the LOD found for distance 0. If the configuration,
  // skeleton, LOD or bones are missing, the name is empty.
  en_psaSpineAdjuster->sa_idRootBone =
    pslod != nullptr && pslod->slod_asbBones.Count() > 0 ? pslod->slod_asbBones[0].sb_idName : IDENT();
}

CSpineAdjuster *CLeggedPuppetEntity::CreateSpineAdjuster(void) {
  // Allocated with its data type, to match the memDeleteTypedObject calls that free it.
  CSpineAdjuster *psa = new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The reflected type is checked first because the static_cast below checks nothing. With other
  // parameters, or without spine data, the adjuster keeps its constructor values.
  if (ppp != nullptr && mdIsDerivedFrom(ppp->mdGetDataType(), mdTypeOf<CLeggedPuppetParams>())) {
    const CLeggedPuppetParams *plpp = static_cast<const CLeggedPuppetParams *>(ppp);
    if (const CPuppetSpineData *psd = plpp->lpp_lpbBody.lpbp_psdPuppetSpineData.Get()) psd->ApplyToSpineAdjuster(*psa);
  }
  return psa;
}

void CLeggedPuppetEntity::ResetState(void) {
  CPuppetEntity::ResetState();
  // The puppet's reset forgets the contacts through the hook that is empty
  // here.
  CPuppetEntity::ResetTouchState();
  en_henTouchedWall = nullptr;
  en_bAutoAnimations = TRUE;
  en_bForcingDesiredFront = FALSE;
  en_bAddingThrust = FALSE;
  en_mapDesiredPose = MAP_INVALID;
  ResetMovingAnimations();
  en_marDesiredReadiness = MAR_INVALID;

  en_cssShieldStatus = CSS_NOT_SHIELDED;
  en_ceCharacterEmotion = CE_NORMAL;
  en_tmResetShieldState = TM_LONG_AGO;
  en_tmResetEmotionState = TM_LONG_AGO;
  en_tmLastKO = TM_LONG_AGO;
  en_fLastTestedMoveSpeed = -100.0f;

  ResetAirControl();
  en_fAirControlVelocityMultiplier = 1.0f;
  en_bLastPlayedMoveAnim = FALSE;
  en_tmStartEnteringIntoRide = TM_LONG_AGO;
  en_tmStartExitingFromRide = TM_LONG_AGO;
  en_bLerpRiderPlacement = FALSE;
  en_ppOldPuppetPose = PP_INVALID;

  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  if (pmi != nullptr) {
    CShaderModifierList *psml = pmi->mi_psmlModifiers;
    // The cast gives both entries one pointer type, which the braced list needs to deduce its
    // element type. Either handle may be empty; both are cleared after the loop, since their
    // modifiers are gone by then.
    for (CShaderModifier *psm : {en_hcsmShootMeat.Get(), static_cast<CShaderModifier *>(en_hcsmShootMeatPower.Get())}) {
      if (psm != nullptr && psml != nullptr) psml->RemoveAndDelete(psm);
    }
    en_hcsmShootMeat = nullptr;
    en_hcsmShootMeatPower = nullptr;
  }

  en_bAutoStartKnockOut = FALSE;
  en_vNetMechVelocity = Vector3f(0, 0, 0);
  // The fly type overrules the ability bit: EFT_FLY_AIR_GROUND sets MA_FLY, so the default
  // mechanism becomes "Air", while EFT_FLY_GROUND_AIR clears it and gives "Ground". The two copies
  // below must follow, so that all three ability members start out equal.
  if (Flies(en_eftEnemyFlyType)) en_maMoveAbilities |= MA_FLY;
  if (Walks(en_eftEnemyFlyType)) en_maMoveAbilities &= ~(ULONG)MA_FLY;
  en_maLastMoveAbilities = en_maMoveAbilities;
  en_maMoveAbilitiesTemp = en_maMoveAbilities;
  en_bKickedThisFrame = FALSE;
  en_tmDived = Time{0};
}

// The locomotion members are put at rest before the base sets up the model and mechanism, so that
// work already finds PP_FALL and a zero front and look. What follows the base call only checks the
// result and logs; it undoes nothing.
void CLeggedPuppetEntity::SetupModel(const QuatVect &qvPlacement) {
  en_vFrontEul = Vector3f(0, 0, 0);
  en_vDesiredLookDirEul = Vector3f(0, 0, 0);
  en_vLookDirEul = Vector3f(0, 0, 0);
  en_mdMoveDirection = MD_FORWARD;
  en_fOldDesTempoToDesLook = 0.0f;
  en_iOldMoveDirection = 0;
  en_henTouchedWall = nullptr;
  en_bInTheAirAfterJump = FALSE;
  en_tmLastJump = Time{0};
  en_tmLastAirControlDesired = Time{0};
  ResetAirControl();
  en_fAirControlVelocityMultiplier = 1.0f;
  en_ppPuppetPose = PP_FALL;
  en_bJumpButtonReleased = TRUE;
  en_fLastFluidRatio = 0.0f;
  en_fLastFluidDensity = 0.0f;

  CPuppetEntity::SetupModel(qvPlacement);

  // There is no root joint to judge without a mechanism, body and renderable, and a puppet with a
  // live spawner is not checked either.
  if (en_pmch == nullptr || en_pbo == nullptr || en_pre == nullptr || en_henSpawner.Get() != nullptr) return;
  if (dynamic_cast<CLinearMotionJoint *>(en_pjo) != nullptr) return;
  // Without legged parameters there is no locomotion to miss the joint.
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr || !mdIsDerivedFrom(ppp->mdGetDataType(), mdTypeOf<CLeggedPuppetParams>())) return;
  CModelConfiguration *pmc = en_pre->GetModelConfiguration();
  conWriteLogF(LL_ERROR,
               "ERROR: Legged puppet model (%1) mechanism (%2) root joint doesn't exist or is not of "
               "CLinearMotionJoint class.\n",
               pmc != nullptr ? pmc->GetFileName() : CString(), CString(en_idLastSetMechanism.GetName()));
}

void CLeggedPuppetEntity::DropToPlacement(const QuatVect &qvPlacement) {
  ReSetMechanism();
  en_ppPuppetPose = PP_FALL;
  // Placed last, once the default mechanism has been requested, so that the switch cannot come
  // after the placement.
  SetPlacement(qvPlacement);
}

void CLeggedPuppetEntity::ApplyReceivedState(INDEX iArgument) {
  CPuppetEntity::ApplyReceivedState(iArgument);
  // The local player's own step decides its pose; a pose it never stepped
  // in is no pose to return to.
  if (IsLocalPlayer() && en_ppOldPuppetPose != PP_INVALID) en_ppPuppetPose = en_ppOldPuppetPose;
}

void CLeggedPuppetEntity::ReenterServerState(void) {
  CPuppetEntity::ReenterServerState();
  // en_psState already holds the state here, so only its local start is run. Both knock-outs share
  // one start, and StartDeathFall does nothing unless a derived kind overrides it.
  switch (en_psState) {
    case LPS_KNOCK_OUT:
    case LPS_LETHAL_KNOCK_OUT: StartKnockOut(); break;
    case LPS_LEAP: Leap_imp(); break;
    case LPS_ABYSS_DEATH:
    case LPS_SPIKES_DEATH: StartDeathFall(); break;
    default: break;
  }
}

IDENT CLeggedPuppetEntity::GetOwnParamsClassName(void) const {
  static const IDENT idClass("CLeggedPuppetParams");
  return idClass;
}

IDENT CLeggedPuppetEntity::GetDefaultMechanismName(void) {
  static const IDENT idDefault("Default"), idAir("Air"), idGround("Ground");
  if (en_eftEnemyFlyType == EFT_IGNORE) return idDefault;
  // Decided by the current ability bit and not by the fly type: a flyer that has lost MA_FLY gets
  // "Ground" at its next ReSetMechanism.
  return (en_maMoveAbilities & MA_FLY) ? idAir : idGround;
}

BOOL CLeggedPuppetEntity::ReSetMechanism(void) {
  // The name comes from a virtual call, so a derived kind can change the default mechanism without
  // overriding this method.
  return SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), LEGGED_DEFAULT_MECHANISM_FLAGS);
}

void CLeggedPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CLeggedPuppetEntity::mdPostRead()";
  // The arguments are the lowest value, the highest value and the fallback: a pose of 11 lies
  // above PP_RIDDEN (10) and becomes PP_STAND. An enumerator added after the last one needs its
  // upper bound moved here, or it would be replaced on reading.
  rvcFixEnum(en_ppPuppetPose, PP_INVALID, PP_RIDDEN, PP_STAND, strOwner, "en_ppPuppetPose");
  rvcFixEnum(en_ppOldPuppetPose, PP_INVALID, PP_RIDDEN, PP_INVALID, strOwner, "en_ppOldPuppetPose");
  rvcFixEnum(en_mdMoveDirection, MD_INVALID, MD_DOWN, MD_FORWARD, strOwner, "en_mdMoveDirection");
  rvcFixEnum(en_eftEnemyFlyType, EFT_IGNORE, EFT_FLY_AIR_AIR, EFT_IGNORE, strOwner, "en_eftEnemyFlyType");
  rvcFixEnum(en_ceCharacterEmotion, CE_ANY, CE_CHARGE, CE_NORMAL, strOwner, "en_ceCharacterEmotion");
  rvcFixEnum(en_cssShieldStatus, CSS_ANY, CSS_SHIELDED, CSS_NOT_SHIELDED, strOwner, "en_cssShieldStatus");
  rvcFixEnum(en_rrsRideAndRiderSequence, RRS_ENTERING, RRS_EXITING, RRS_ENTERING, strOwner,
             "en_rrsRideAndRiderSequence");
  // Each fallback repeats the member's initialiser in the header, and the two must be changed
  // together. The table holds pointers to the members, so the loop below repairs them in place.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strName;
  } aFloats[] = {
    {&en_fAirControlTime, 0.5f, "en_fAirControlTime"},
    {&en_fAirControlFactor, 0.5f, "en_fAirControlFactor"},
    {&en_fAirControlVelocityMultiplier, 1.0f, "en_fAirControlVelocityMultiplier"},
    {&en_fJumpHeightOverride, -1.0f, "en_fJumpHeightOverride"},
    {&en_fFallHeightOverride, -1.0f, "en_fFallHeightOverride"},
    {&en_fLastPuppetYAbs, 3e38f, "en_fLastPuppetYAbs"},
    {&en_fRenderableOffsetY, 0.0f, "en_fRenderableOffsetY"},
    {&en_fBodyEulH, 0.0f, "en_fBodyEulH"},
  };
  for (const auto &f : aFloats) rvcFixFloat(*f.pf, f.fDefault, strOwner, f.strName);
  en_mad.mdPostRead();
  en_madLast.mdPostRead();
  // The base check runs last, when the legged members have already been corrected.
  CPuppetEntity::mdPostRead();
}
