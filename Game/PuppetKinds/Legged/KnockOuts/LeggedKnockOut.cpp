// The knock-out of a legged puppet: its animation chosen by the blow, the
// sleep on the ground, and the get-up (or the corpse's fade).
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutConstants.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetKindConstants.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

constexpr FLOAT LKO_RAD_TO_DEG = 57.2957795f;
// At or below this speed a puppet counts as standing still.
constexpr FLOAT LKO_MIN_FALL_SPEED = 0.01f;
constexpr FLOAT LKO_KILLER_BELOW = 3.0f;
// The get-up's end comes a little before its animation's.
constexpr FLOAT LKO_GET_UP_OVERLAP = 0.2f;
constexpr FLOAT LKO_MIN_GET_UP = 1.0f;
constexpr ULONG LKO_REVERSED_ANIM = 4;
constexpr ULONG LKO_DEFAULT_MECHANISM_FLAGS = 4;

FLOAT KnockOutHeadingDegrees(const Vector3f &v) { return mthDirectionToAngles(v).x * LKO_RAD_TO_DEG; }

// The nearest of the four horizontal directions of a vector in the
// puppet's frame; none for a vector at rest.
EMovingDirection KnockOutMoveDirection(const Vector3f &v) {
  if (std::fabs(v.x) < 1e-5f && std::fabs(v.z) < 1e-5f) return MD_STOP;
  // In the puppet's frame -z is forward. A tie between the axes goes to forward or backward.
  if (std::fabs(v.z) >= std::fabs(v.x)) return v.z < 0.0f ? MD_FORWARD : MD_BACKWARD;
  return v.x < 0.0f ? MD_LEFT : MD_RIGHT;
}

// Ignores case; a null name never matches.
BOOL KnockOutStartsWith(const char *str, const char *strPrefix) {
  return str != nullptr && strncasecmp(str, strPrefix, std::strlen(strPrefix)) == 0;
}

// Keeps a length that is not a number out of the think times.
FLOAT KnockOutFinite(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

}  // namespace

// Gathers the blow as headings relative to the puppet's front, a height ratio and the killer's
// position, then packs them with lgdKnockOutCode. It changes nothing in the puppet; the debug
// block only shows the values used.
ULONG CLeggedPuppetEntity::GetKnockOutCode(void) {
  const QuatVect qv = GetPlacement();
  const FLOAT fFrontH = en_vFrontEul.x * LKO_RAD_TO_DEG;
  SKnockOutHit koh;
  // Reversed, the direction points to where the blow came from: with the front at 90 and a
  // reversed heading of 90 the result is 0, a blow from the front. Without a damage direction the
  // default 0 gives the same.
  if (Length(en_vAccuDamageDir) > 1e-5f) koh.koh_fDamageDirH = KnockOutHeadingDegrees(-en_vAccuDamageDir) - fFrontH;

  Box3f box;
  if (en_pmch != nullptr) en_pmch->GetBoundingBox(box);
  const BOOL bBox = !box.IsEmpty();
  const QuatVect qvBoxSpace = en_pre != nullptr ? en_pre->as_qvAbsPlacement : qv;
  // The box is in the model's space, so its centre goes through the renderable's placement. It
  // serves only until hit positions are known.
  Vector3f vHit = bBox ? qvBoxSpace.TransformPoint(Vector3f((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f,
                                                            (box.z0 + box.z1) * 0.5f))
                       : qv.v;
  // The mean of all recorded hits replaces the box centre.
  if (en_avAccuDamagePos.Count() > 0) {
    Vector3f vSum(0, 0, 0);
    for (INDEX i = 0; i < en_avAccuDamagePos.Count(); i++) vSum += en_avAccuDamagePos[i];
    vHit = vSum * (1.0f / (FLOAT)en_avAccuDamagePos.Count());
  }
  Vector3f vToHit = vHit - qv.v;
  vToHit.y = 0.0f;
  // A hit straight above the origin has no heading, so the puppet's own +z, its backward axis, is
  // used instead.
  if (Length(vToHit) <= 1e-5f) vToHit = qv.q.Rotate(Vector3f(0, 0, 1));
  koh.koh_fHitPointH = KnockOutHeadingDegrees(vToHit) - fFrontH;
  // A hit 0.5 m up a 2 m box gives 0.25, which lgdKnockOutCode treats as low. Without a box the
  // height is 0 and the ratio 1, never low.
  koh.koh_fHeightRatio = lgdKnockOutHeightRatio(vHit.y, qv.v.y, bBox ? box.y1 - box.y0 : 0.0f);
  if (CEntity *penKiller = en_henKiller.Get()) {
    QuatVect qvKiller;
    penKiller->GetPlacement(qvKiller);
    koh.koh_bFromBelow = qv.v.y - qvKiller.v.y > LKO_KILLER_BELOW;
  }
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Without parameters, -1 makes lgdKnockOutStrength use its default limits.
  const SLONG slBlowUp = ppp != nullptr ? ppp->pp_pdpDeath.pdp_slBlowUpDamage : -1;
  const ULONG ulCode = lgdKnockOutCode(lgdKnockOutStrength(en_slAccuDamage, slBlowUp), koh);

  if (dbgIsDebuggingAllowed()) {
    const CMetaHandle mh(this, mdGetDataType());
    const IDENT idScheme = dbg_idLeggedKnockOutSchemeAnimation;
    if (dbgIsCategoryActive(idScheme)) {
      dbgGetDebugFloat(mh, idScheme, "fAccuDamageDirHDeg", lgdNormalizeDegrees(koh.koh_fDamageDirH));
      dbgGetDebugVector3f(mh, idScheme, "vAverageHitPoint", vHit);
      dbgGetDebugFloat(mh, idScheme, "fHitPointRelDirHDeg", lgdNormalizeDegrees(koh.koh_fHitPointH));
      dbgGetDebugFloat(mh, idScheme, "fHitPointBackRelDeg", lgdNormalizeDegrees(koh.koh_fHitPointH + 180.0f));
      dbgGetDebugFloat(mh, idScheme, "fHitPointHeightRatio", koh.koh_fHeightRatio);
    }
    const IDENT idDir = dbg_idLeggedKnockOutDirection;
    if (dbgIsCategoryActive(idDir)) {
      Vector3f vVelocity(0, 0, 0);
      if (en_pbo != nullptr) vVelocity = en_pbo->GetLinearVelocity();
      dbgGetDebugVector3f(mh, idDir, "fBodyVelocity", vVelocity);
      dbgGetDebugFloat(mh, idDir, "en_slAccuDamage", (FLOAT)en_slAccuDamage);
    }
  }
  return ulCode;
}

IDENT CLeggedPuppetEntity::FindAnimByParts(const CString &strA, const CString &strB, const CString &strC,
                                           const CString &strD) {
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) return IDENT();
  return lgdFindAnimByParts(
      [pmc](const CString &str) {
        // The name is resolved by the model first, so the answer may differ from the composed
        // text; it counts only when the model has that animation.
        const IDENT id = mdlResolveAnimName(pmc, IDENT(str.ConstData()));
        return CModelConfiguration::HasAnimation(pmc, id) ? id : IDENT();
      },
      strA, strB, strC, strD);
}

IDENT CLeggedPuppetEntity::FindKnockOutAnimation(ULONG ulCode) {
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) return IDENT();
  const IDENT idFound = lgdFindKnockOutAnimation(
      ulCode, prj_bDisableRagdollDeaths != 0,
      [this](const CString &strA, const CString &strB, const CString &strC, const CString &strD) {
        return FindAnimByParts(strA, strB, strC, strD);
      });
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idLeggedKnockOutSchemeAnimation)) {
    const CMetaHandle mh(this, mdGetDataType());
    // Shows the exact name without a prefix, even while the simple ones are preferred.
    dbgGetDebugString(mh, dbg_idLeggedKnockOutSchemeAnimation, "Required animation",
                      lgdKnockOutAnimationNames(ulCode, "")[0]);
    dbgGetDebugString(mh, dbg_idLeggedKnockOutSchemeAnimation, "Found animation", CString(idFound.GetName()));
  }
  return idFound;
}

// Takes the puppet out of action, then chooses and starts the falling animation and schedules
// KnockOut_End for when it is over. The authority makes the choice and stores it in en_idSynced,
// en_ulSynced and en_vNetMechVelocity; the others replay these. It serves the living and the dead,
// told apart by bAlive.
void CLeggedPuppetEntity::StartKnockOut(void) {
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr || en_pmch == nullptr) return;
  // The brain's KnockOut may remove the puppet, so the handle is checked before any member is
  // touched again.
  const Handle<CEntity> henThis(this);
  const BOOL bAlive = TestFlag16();
  if (CBrainEntity *pbr = GetBrain()) pbr->KnockOut();
  if (henThis.Get() == nullptr) return;
  // Goes backwards and checks the index again, since letting go of one tool may shorten the array
  // by more than one.
  for (INDEX i = en_aactAttachedTools.Count() - 1; i >= 0; i--) {
    if (i >= en_aactAttachedTools.Count()) continue;
    // Holding the tool here keeps it alive through all three calls, even after the array drops it.
    const Ptr<CCharacterTool> pct = en_aactAttachedTools[i].act_pctTool;
    if (pct.Get() == nullptr) continue;
    RemoveDesiredTool(pct.Get());
    ReleaseTool(pct.Get());
    DetachTool(pct.Get());
  }
  if (en_henRide.Get() != nullptr) {
    DropToPlacement(GetPlacement());
    FallOutFromTheRide();
  }
  en_tmLastKO = en_tmLastDamage = prjGetCurrentTime();
  // No abilities until EndKnockOut sets all the bits again.
  en_ulPuppetExecutionAbilities = 0;
  if (bAlive) {
    sndPlaySchemeSound(GetSoundScheme(), IDENT("KnockOut"), en_pssMouth.Get());
  } else if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->AddCorpse(this);
  }
  const CPuppetDeathParams &pdp = plpp->pp_pdpDeath;
  // With both forces at 0 the joint neither drives nor brakes, so the puppet carries on with the
  // speed it had.
  if (!pdp.pdp_bStopMovingWhenDies) {
    if (CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(en_pjo)) {
      pjo->SetAccelForce(0.0f);
      pjo->SetBrakeForce(0.0f);
    }
  }
  if (en_pbo != nullptr) {
    // EndKnockOut sets both multipliers back to 0.
    en_pbo->bo_fFrictionMultiplier = 1.0f;
    en_pbo->bo_fBounceMultiplier = 1.0f;
  }
  if (en_pre == nullptr) return;
  CModelConfiguration *pmc = en_pre->GetModelConfiguration();

  IDENT idAnim;
  ULONG ulFlags = 0;
  if (netHasAuthority()) {
    en_vNetMechVelocity = en_pmch->GetLinearVelocity();
    Vector3f vVelocity(0, 0, 0);
    GetLinearVelocity(vVelocity);
    const Vector3f vFall = Length(vVelocity) > LKO_MIN_FALL_SPEED ? vVelocity : Vector3f(0, 0, 0);
    // The conjugate turns the world velocity into the puppet's frame, where KnockOutMoveDirection
    // expects it. A puppet at rest gives MD_STOP.
    en_mdMoveDirection = KnockOutMoveDirection(GetPlacement().q.Conjugate().Rotate(vFall));
    en_pre->NewClearState(0.0f);
    // The pose change below needs a valid pose to start from.
    if (en_ppPuppetPose == PP_INVALID) en_ppPuppetPose = (en_maMoveAbilities & MA_FLY) ? PP_FLY : PP_STAND;
    // Cleared before the search, so that the early return below does not leave an older
    // knock-out's name behind.
    en_idSynced = IDENT();
    en_ulSynced = 0;
    // The drowning animation comes before any chosen by the blow.
    if (en_dmtDeathDamageType == DMT_DROWNING && pmc != nullptr) {
      const IDENT idDrowning = mdlResolveAnimName(pmc, IDENT("Drowning"));
      if (CModelConfiguration::HasAnimation(pmc, idDrowning)) idAnim = idDrowning;
    }
    if (idAnim.IsEmpty()) idAnim = FindKnockOutAnimation(GetKnockOutCode());
    if (idAnim.IsEmpty()) {
      // The last resort is the pose change into PP_KO, which leaves its animation in en_idAllAnim
      // and its direction of play in en_bLastReverse.
      if (!PlayPoseChangeAnimation(Length(vVelocity), en_ppPuppetPose, PP_KO, FALSE)) {
        conWarning("Character \"%1\" doesn't have \"Any-To-Knock Out\" pose transition animation in moving animation "
                   "scheme.\nIt should play it during knock out sequence and set ragdoll mechanism trough animation "
                   "event.\n",
                   en_idPuppet);
        return;
      }
      idAnim = en_idAllAnim;
      ulFlags = en_bLastReverse ? LKO_REVERSED_ANIM : 0;
    }
    en_idSynced = idAnim;
    en_ulSynced = ulFlags;
  } else {
    en_pmch->SetLinearVelocity(en_vNetMechVelocity);
    idAnim = en_idSynced;
    ulFlags = en_ulSynced;
    // With no synced name, the choice is made from this machine's own damage values.
    if (idAnim.IsEmpty()) idAnim = FindKnockOutAnimation(GetKnockOutCode());
  }
  if (idAnim.IsEmpty()) return;
  // These are the "Stop" names lgdFindAnimByParts may find: the puppet halts for them, where other
  // animations keep its speed. "SimpleStop" needs its own test because the prefix comes first.
  if (KnockOutStartsWith(idAnim.GetName(), "Stop") || KnockOutStartsWith(idAnim.GetName(), "SimpleStop")) {
    en_pmch->SetLinearVelocity(Vector3f(0, 0, 0));
  }
  en_pre->NewClonedAnimState(0.0f);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) {
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LKO_CHANNEL);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, LKO_BODY_CHANNEL);
  }
  en_pre->AddAnimation(idAnim, ulFlags, 1.0f, 1.0f, LKO_CHANNEL);
  OnKnockOutAnimationStarted();
  // The call above may remove the puppet as well.
  if (henThis.Get() == nullptr) return;

  FLOAT fDuration = KnockOutFinite(en_pre->GetAnimLength(idAnim));
  // A living puppet lies for at least its sleep time: a 2 s fall with 5 s of sleep lasts 5 s. A
  // corpse waits only for the animation.
  if (bAlive) fDuration = std::max(fDuration, KnockOutFinite(plpp->lpp_kopKnockOutParams.kop_fKOSleep));
  en_ppPuppetPose = PP_KO;
  ScheduleThink(fDuration, &mdMethodThunk<&CLeggedPuppetEntity::KnockOut_End>);
}

// Ends the time on the ground in one of three ways: a corpse fades out, a puppet without a ragdoll
// returns to its default state at once, and one with a ragdoll is blended from where it lies into
// a get-up animation.
void CLeggedPuppetEntity::KnockOut_End(void) {
  if (!TestFlag16()) {
    FadeOut();
    return;
  }
  if (!(en_plfLocalFlags & LKO_RAGDOLL_ON) || en_pre == nullptr || en_pbo == nullptr) {
    SetState(PS_DEFAULT);
    return;
  }
  if (en_pltaLerpToAnim != nullptr) {
    // An adjuster left from an earlier get-up is taken off the renderable before it is deleted, so
    // the renderable keeps no pointer to it.
    en_pre->RemoveMotionHandler(en_pltaLerpToAnim);
    memDeleteTypedObject(en_pltaLerpToAnim, en_pltaLerpToAnim->mdGetDataType());
  }
  en_pltaLerpToAnim = new (mdTypeOf<CLerpToAnimAdjuster>()) CLerpToAnimAdjuster;
  en_pltaLerpToAnim->lta_fFadeInTime = 1.0f;
  if (en_psaSpineAdjuster != nullptr) en_pltaLerpToAnim->lta_idRootBone = en_psaSpineAdjuster->sa_idRootBone;
  // The old placement must be read before SetAbsolutePlacement below moves the renderable; the new
  // one is filled in once it is known.
  en_pltaLerpToAnim->lta_qvOld = en_pre->as_qvAbsPlacement;
  en_pre->AddMotionHandler(en_pltaLerpToAnim);
  if (CModelInstance *pmi = en_pre->GetModelInstance()) en_pltaLerpToAnim->Start(pmi);
  if (en_psaSpineAdjuster != nullptr) {
    // The spine is straightened and left alone during the get-up; EndKnockOut activates it again.
    en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(0, 0, 0);
    en_psaSpineAdjuster->Deactivate();
  }

  const QuatVect qvBody = en_pbo->as_qvAbsPlacement;
  // The body's forward axis gives the side it lies on and the new heading. When it points down it
  // is reversed: (0.6, -0.8, 0) becomes (-0.6, 0.8, 0), and the heading is that of (-0.6, 0, 0).
  Vector3f vAxis = qvBody.q.Rotate(Vector3f(0, 0, -1));
  if (vAxis.y < 0.0f) {
    en_mdMoveDirection = MD_FORWARD;
    vAxis = -vAxis;
  } else {
    en_mdMoveDirection = MD_BACKWARD;
  }
  vAxis.y = 0.0f;
  // Kept when the axis is vertical and has no horizontal part to take a heading from.
  FLOAT fHeading = mthQuaternionToAngles(GetPlacement().q).x;
  if (Length(vAxis) > 1e-5f) fHeading = mthDirectionToAngles(vAxis).x;
  // Only the heading is used, so the puppet stands upright at the place where its body lies.
  const QuatVect qvNew(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), qvBody.v);
  en_pre->SetAbsolutePlacement(qvNew);
  // The default mechanism replaces the ragdoll before SetPlacement, so it is the standing
  // mechanism that is placed.
  SetCurrentMechanism(GetDefaultMechanismName(), GetCollisionCategoryName(), LKO_DEFAULT_MECHANISM_FLAGS);
  SetPlacement(qvNew);
  en_pltaLerpToAnim->lta_qvNew = qvNew;

  PlayPoseChangeAnimation(0.0f, PP_KO, PP_STAND, TRUE);
  en_ppPuppetPose = PP_STAND;
  const FLOAT fGetUp = en_idAllAnim.IsEmpty() ? 0.0f : KnockOutFinite(en_pre->GetAnimLength(en_idAllAnim));
  // A 3 s get-up ends after 2.8 s. A missing or very short one still takes 1 s, the time the
  // adjuster needs to fade in.
  ScheduleThink(std::max(fGetUp - LKO_GET_UP_OVERLAP, LKO_MIN_GET_UP), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
}

// Undoes what StartKnockOut and KnockOut_End set up. The abilities and the adjuster are handled
// for a corpse too; the rest is for the living.
void CLeggedPuppetEntity::EndKnockOut(void) {
  en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  if (en_pltaLerpToAnim != nullptr) {
    if (en_pre != nullptr) en_pre->RemoveMotionHandler(en_pltaLerpToAnim);
    memDeleteTypedObject(en_pltaLerpToAnim, en_pltaLerpToAnim->mdGetDataType());
    // Cleared so that the next knock-out does not delete the adjuster a second time.
    en_pltaLerpToAnim = nullptr;
  }
  if (!TestFlag16()) return;
  const Handle<CEntity> henThis(this);
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
  // The brain may remove the puppet when told that the action is over.
  if (henThis.Get() == nullptr) return;
  // After a ragdoll get-up the default mechanism is normally back already, and it is not reset
  // again.
  if (en_idCurrentMechanism != GetDefaultMechanismName()) ReSetMechanism();
  if (en_pbo != nullptr) {
    en_pbo->bo_fFrictionMultiplier = 0.0f;
    en_pbo->bo_fBounceMultiplier = 0.0f;
  }
  if (en_psaSpineAdjuster != nullptr) en_psaSpineAdjuster->Activate();
}
