// The animated camera's life: what it makes from its properties, its
// evaluation of the animation, its states and thinks, and the repair of what
// it reads and receives.

#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Game/Environment/Cameras/CameraEnvelopeProvider.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// Tests all seven components, so a single NaN or infinity rejects the placement as a whole.
// Callers then replace the entire placement and never mix good and bad components.
BOOL IsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// A zero (or broken) quaternion becomes the identity.
Quaternion NormalizedRotation(const Quaternion &q) {
  // The test is written as a negated comparison because a comparison with NaN is false, so NaN
  // ends up with the identity too. The finite test catches overflow: a component of 1e20 squares
  // to more than a float can hold.
  const FLOAT fLength2 = Dot(q, q);
  if (!(fLength2 > 0.0f) || !std::isfinite(fLength2)) return Quaternion::Identity();
  return Normalize(q);
}

// Places qvB in the space of qvA. The rotation is normalized after the product so that rounding
// does not build up over the chain in EvalFrame. The vector is not repaired here, so a broken one
// travels on to the finite test at the end.
QuatVect Compose(const QuatVect &qvA, const QuatVect &qvB) {
  QuatVect qv = qvA * qvB;
  qv.q = NormalizedRotation(qv.q);
  return qv;
}

// A placement maps p to q*p + v, so its inverse rotates by the conjugate and moves by the negated,
// rotated vector. The conjugate is the inverse only for a unit quaternion, hence the normalization
// first. With no rotation, (1, 2, 3) becomes (-1, -2, -3).
QuatVect Inverted(const QuatVect &qv) {
  const Quaternion qInverse = NormalizedRotation(qv.q).Conjugate();
  return QuatVect(qInverse, qInverse.Rotate(qv.v) * -1.0f);
}

FLOAT FiniteOr(FLOAT f, FLOAT fDefault) { return std::isfinite(f) ? f : fDefault; }

}  // namespace

// Turns the direction between two points into a rotation. Points closer than about 0.003 (the
// square root of 0.00001) give no reliable direction, so they yield the identity, as does a NaN
// length. For a delta of (0, 0, -2) the squared length is 4, the factor 0.5 and the direction (0,
// 0, -1).
Quaternion camLookAtRotation(const Vector3f &vFrom, const Vector3f &vTo) {
  const Vector3f vDelta = vTo - vFrom;
  const FLOAT fLength2 = vDelta.x * vDelta.x + vDelta.y * vDelta.y + vDelta.z * vDelta.z;
  if (!(fLength2 > 0.00001f)) return Quaternion::Identity();
  const FLOAT fOneOver = std::min(1.0f / std::sqrt(fLength2), 3e38f);
  return mthFacingQuaternion(vDelta * fOneOver);
}

// ---- properties

void CAnimatedCameraProperties::mdPostRead(void) {
  CCameraProperties::mdPostRead();
  static const char strClass[] = "CAnimatedCameraProperties";
  ep_fDefaultFOV = gmSafeFloat(ep_fDefaultFOV, 90.0f, strClass, "ep_fDefaultFOV");
  ep_fDefaultFocus = gmSafeFloat(ep_fDefaultFocus, 0.0f, strClass, "ep_fDefaultFocus");
  ep_fDefaultAspect = gmSafeFloat(ep_fDefaultAspect, ACE_DEFAULT_ASPECT, strClass, "ep_fDefaultAspect");
}

// Gives null when the properties have no entity or one of another class, since dynamic_cast of a
// null pointer is null as well. Callers have to test the result.
CEntityAnimInstance *CAnimatedCameraProperties::GetAnimInstance(void) {
  CAnimatedCameraEntity *pen = dynamic_cast<CAnimatedCameraEntity *>(GetEntity());
  return pen != nullptr ? pen->GetAnimInstance() : nullptr;
}

// Reports the property value as entered, not the factor that OnCreate derives by dividing it by
// ACE_FOV_UNIT. A null pointer is accepted, and the answer is TRUE in that case too.
BOOL CAnimatedCameraProperties::GetDesiredFOV_EDT(FLOAT *pfResult) {
  if (pfResult != nullptr) *pfResult = ep_fDefaultFOV;
  return TRUE;
}

BOOL CAnimatedCameraProperties::GetDesiredAspectRatio_EDT(FLOAT *pfResult) {
  if (pfResult != nullptr) *pfResult = ep_fDefaultAspect;
  return TRUE;
}

namespace {
// Types are compared by descriptor address. Any type other than FLOAT gives null, which makes the
// script query return TRUE without writing, and keeps a float from being stored in an object of
// another type.
FLOAT *FloatOf(const CMetaPointer &mp) {
  return mp.mp_pdtDataType == mdFindDataTypeByName("FLOAT") ? static_cast<FLOAT *>(mp.mp_pvObject) : nullptr;
}
}  // namespace

BOOL CAnimatedCameraProperties::ScriptGetDesiredFOV(const CMetaPointer &mpResult) {
  return GetDesiredFOV_EDT(FloatOf(mpResult));
}

BOOL CAnimatedCameraProperties::ScriptGetDesiredAspectRatio(const CMetaPointer &mpResult) {
  return GetDesiredAspectRatio_EDT(FloatOf(mpResult));
}

// ---- life cycle

CAnimatedCameraEntity::~CAnimatedCameraEntity() {
  // Covers a camera destroyed without OnDelete. After OnDelete the handles and pointers are null,
  // so nothing here is deleted twice.
  if (CJorrAnimEventHandler *paeh = en_hpaehAnimEventHandler.Get()) obDeleteObject(paeh);
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
  // The instance was created with the typed operator new, so it is released through the typed
  // delete with the same type. The text queue comes from plain new and goes with plain delete.
  if (en_peaiAnimInstance != nullptr) memDeleteTypedObject(en_peaiAnimInstance, mdTypeOf<CEntityAnimInstance>());
  en_peaiAnimInstance = nullptr;
  delete en_htqTextQueue;
  en_htqTextQueue = nullptr;
}

// Repairs what was read before any other code uses it; each fallback is the neutral value of its
// field, such as fade 1.0 for no fade. The auto stop time falls back to -1.0, which MovingStarted
// takes as no automatic stop.
void CAnimatedCameraEntity::mdPostRead(void) {
  CCameraEntity::mdPostRead();
  static const char strClass[] = "CAnimatedCameraEntity";
  en_csState = (CameraState)gmSafeEnum(en_csState, CS_IDLE, CS_MOVING, CS_IDLE, strClass, "en_csState");
  en_fDefaultFOVFactor = gmSafeFloat(en_fDefaultFOVFactor, 1.0f, strClass, "en_fDefaultFOVFactor");
  en_fDefaultFocus = gmSafeFloat(en_fDefaultFocus, 0.0f, strClass, "en_fDefaultFocus");
  en_fDefaultAspectRatio = gmSafeFloat(en_fDefaultAspectRatio, ACE_DEFAULT_ASPECT, strClass, "en_fDefaultAspectRatio");
  en_fAutoStopTime = gmSafeFloat(en_fAutoStopTime, -1.0f, strClass, "en_fAutoStopTime");
  en_fFOVFactor = gmSafeFloat(en_fFOVFactor, 1.0f, strClass, "en_fFOVFactor");
  en_fAspectRatio = gmSafeFloat(en_fAspectRatio, ACE_DEFAULT_ASPECT, strClass, "en_fAspectRatio");
  en_fFocus = gmSafeFloat(en_fFocus, 0.0f, strClass, "en_fFocus");
  en_fFade = gmSafeFloat(en_fFade, 1.0f, strClass, "en_fFade");
  en_qvDefault = gmSafePlacement(en_qvDefault);
  en_qvDefaultParent = gmSafePlacement(en_qvDefaultParent);
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
}

// Creates only the parts that are missing, so both OnCreate and OnAfterRestore may call it, and a
// second call changes nothing. pacp may be null; the marker then goes to en_qvDefault and the
// animation configuration is a fresh one.
void CAnimatedCameraEntity::MakeOwnedParts(CAnimatedCameraProperties *pacp) {
  if (en_hpaehAnimEventHandler.Get() == nullptr) {
    CJorrAnimEventHandler *paeh = new (mdTypeOf<CJorrAnimEventHandler>()) CJorrAnimEventHandler;
    paeh->saeh_henEntity = this;
    en_hpaehAnimEventHandler = paeh;
  }
  if (en_hre.Get() == nullptr) {
    CEditorPrimitiveRenderable *preBody = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    preBody->as_penOwner = this;
    preBody->SetShape(PRT_BOX, Vector3f(0.3f, 0.3f, 0.5f));
    preBody->SetColor(ACE_MARKER_COLOR);
    preBody->Activate();
    en_hre = preBody;
    CEditorPrimitiveRenderable *preLens = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    preLens->as_penOwner = this;
    preLens->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.1f));
    preLens->SetColor(ACE_MARKER_COLOR);
    // The lens hangs on the body, so en_hre needs to hold the body only: moving it moves both
    // boxes, and DeleteSubtree on it removes both.
    preLens->SetParent(preBody);
    preLens->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, -0.2f)));
    preLens->Activate();
    preBody->SetAbsolutePlacement(pacp != nullptr ? pacp->GetAbsolutePlacement() : en_qvDefault);
  }
  if (en_peaiAnimInstance == nullptr) {
    CEntityAnimConfiguration *peac = nullptr;
    if (pacp != nullptr) {
      // A missing configuration is stored in the properties as well, so that the properties and
      // the running instance work on the same object.
      if (pacp->ep_peacAnimConfig.Get() == nullptr) pacp->ep_peacAnimConfig = mdlNewEntityAnimConfiguration();
      peac = pacp->ep_peacAnimConfig.Get();
    } else {
      peac = mdlNewEntityAnimConfiguration();
    }
    CCameraEnvelopeProvider *pcep = new (mdTypeOf<CCameraEnvelopeProvider>()) CCameraEnvelopeProvider;
    // The owner is set before Initialize receives the provider, so the provider is never handed
    // over without its camera.
    pcep->m_henOwner = this;
    en_peaiAnimInstance = new (mdTypeOf<CEntityAnimInstance>()) CEntityAnimInstance;
    en_peaiAnimInstance->Initialize(this, peac, pcep);
  }
  if (en_htqTextQueue == nullptr) en_htqTextQueue = new CTextQueue;
}

// Copies the properties into the en_ defaults, from which later evaluation works without the
// properties. The parts are made first because EvalFrame, called at the end, reads the animation
// instance.
void CAnimatedCameraEntity::OnCreate(CEntityProperties *pep) {
  CCameraEntity::OnCreate(pep);
  CAnimatedCameraProperties *pacp = dynamic_cast<CAnimatedCameraProperties *>(pep);
  MakeOwnedParts(pacp);
  if (pacp != nullptr) {
    en_qvDefault = gmSafePlacement(pacp->GetAbsolutePlacement());
    // Properties made in code have not passed the reader's repair.
    en_fDefaultFOVFactor = FiniteOr(pacp->ep_fDefaultFOV, 90.0f) / ACE_FOV_UNIT;
    en_fDefaultFocus = FiniteOr(pacp->ep_fDefaultFocus, 0.0f);
    en_fDefaultAspectRatio = FiniteOr(pacp->ep_fDefaultAspect, ACE_DEFAULT_ASPECT);
    en_qvDefaultParent = QuatVect::Identity();
    en_henParent = nullptr;
    // Records where the parent stood when the camera was created. EvalFrame measures the parent's
    // motion against this placement, so handle and placement have to be set together; both are
    // cleared just before, for a camera without a parent.
    if (CEntityProperties *pepParent = pacp->ep_pepParent) {
      en_qvDefaultParent = gmSafePlacement(pepParent->GetAbsolutePlacement());
      en_henParent = pepParent->GetEntity();
    }
    en_idDefaultAnimation = pacp->ep_idAnimation;
    en_bRelativePath = pacp->ep_bRelativePath;
    en_bUseParentsOrientation = pacp->ep_bUseParentsOrientation;
    en_bTargetLock = pacp->ep_bTargetLock;
  }
  EvalFrame();
  // The state is set directly because SetState would also release the camera from the world info,
  // and no run has taken place yet.
  en_csState = CS_IDLE;
}

void CAnimatedCameraEntity::OnAfterRestore(void) {
  CCameraEntity::OnAfterRestore();
  MakeOwnedParts(dynamic_cast<CAnimatedCameraProperties *>(wldFindEntityProperties(this)));
  // MakeOwnedParts puts a new marker at the placement of the properties, so it is moved here to
  // the placement that was saved.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(en_qvPlacement);
}

void CAnimatedCameraEntity::OnDelete(void) {
  // A macro waiting on the camera would never resume: the think that ends
  // the run goes with the camera.
  if (en_mlidMacroLatentID.IsWaitStanding()) en_mlidMacroLatentID.Notify();
  if (CJorrAnimEventHandler *paeh = en_hpaehAnimEventHandler.Get()) obDeleteObject(paeh);
  en_hpaehAnimEventHandler = nullptr;
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    // Renderables that others hung on the marker are detached first, otherwise DeleteSubtree would
    // take them along.
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hre = nullptr;
  if (en_peaiAnimInstance != nullptr) memDeleteTypedObject(en_peaiAnimInstance, mdTypeOf<CEntityAnimInstance>());
  en_peaiAnimInstance = nullptr;
  delete en_htqTextQueue;
  en_htqTextQueue = nullptr;
  CCameraEntity::OnDelete();
}

// One step of a run: fire the animation events, evaluate, then move the marker to the result.
// SetState also calls it directly for the first step, which works only because the state is
// already CS_MOVING by then.
void CAnimatedCameraEntity::OnStep(void) {
  if (en_csState != CS_MOVING) return;
  if (CJorrAnimEventHandler *paeh = en_hpaehAnimEventHandler.Get()) {
    if (en_peaiAnimInstance != nullptr) paeh->EvaluateAnimEvents(en_peaiAnimInstance->GetAnimQueue());
  }
  EvalFrame();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(en_qvPlacement);
}

// Although const, this rewrites the placement, FOV, aspect, focus and fade members. Code that
// holds one of these values across the call may find it changed.
void CAnimatedCameraEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The placement is the evaluation of this moment.
  const_cast<CAnimatedCameraEntity *>(this)->EvalFrame();
  qvPlacement = en_qvPlacement;
}

QuatVect CAnimatedCameraEntity::GetAbsPlacement(void) {
  EvalFrame();
  return en_qvPlacement;
}

ENetBehavior CAnimatedCameraEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Stops a run that is still going, which also posts the finish event and notifies the waiting
// macro through SetState.
void CAnimatedCameraEntity::OnShutDown(void) {
  CCameraEntity::OnShutDown();
  StopCameraInternal();
}

void CAnimatedCameraEntity::OnBoot(void) {
  CCameraEntity::OnBoot();
  SetInitialParameters();
  SetState(CS_IDLE);
}

// The evaluation has to come before the base class call, so that the synchronized members hold
// values of this moment and not of the last step.
void CAnimatedCameraEntity::PrepareNetSync(void) {
  EvalFrame();
  CCameraEntity::PrepareNetSync();
}

void CAnimatedCameraEntity::ApplyReceivedState(INDEX iArgument) {
  CCameraEntity::ApplyReceivedState(iArgument);
  // A value that is not finite is ignored for this update.
  auto Keep = [](FLOAT &f, FLOAT &fGood) {
    if (std::isfinite(f)) fGood = f;
    else f = fGood;
  };
  Keep(en_fFOVFactor, en_fGoodFOVFactor);
  Keep(en_fAspectRatio, en_fGoodAspectRatio);
  Keep(en_fFocus, en_fGoodFocus);
  Keep(en_fFade, en_fGoodFade);
  if (IsFinite(en_qvPlacement)) en_qvGoodPlacement = en_qvPlacement;
  else en_qvPlacement = en_qvGoodPlacement;
}

// ---- the camera's values

COLOR CAnimatedCameraEntity::GetFadeColor(void) {
  // Fade 1.0 means none, lower values fade to black and higher ones to white, with the distance
  // from 1.0 as opacity. Fade 0.25 gives 0.75 * 255 = 191.25, rounded to 191, so 0xBF000000. Fade
  // 1.5 gives 127.5, rounded to 128, so 0x80FFFFFF. At 0 or below, and at 2 or above, the color is
  // opaque.
  const FLOAT fFade = en_fFade;
  if (fFade == 1.0f || !std::isfinite(fFade)) return 0;
  const FLOAT fAlpha = std::clamp(std::fabs(fFade - 1.0f), 0.0f, 1.0f);
  const COLOR colAlpha = (COLOR)std::lround(fAlpha * 255.0f) << 24;
  return colAlpha | (fFade > 1.0f ? 0x00FFFFFFUL : 0x00000000UL);
}

void CAnimatedCameraEntity::RenderView(void) {
  CCameraEntity::RenderView();
  if (en_htqTextQueue != nullptr) en_htqTextQueue->RenderTexts2D(FALSE);
}

// Computes the placement as parent motion * master * camera and stores it with FOV, aspect, focus
// and fade. It depends on the animation queue and the parent as they are now, so it can be called
// at any time, running or idle, and without an animation instance it yields the defaults.
void CAnimatedCameraEntity::EvalFrame(void) {
  // The parent's motion since the camera was placed.
  QuatVect qvParentMotion = QuatVect::Identity();
  if (CEntity *penParent = en_henParent.Get()) {
    QuatVect qvOld = en_qvDefaultParent;
    QuatVect qvNow = QuatVect::Identity();
    penParent->GetPlacement(qvNow);
    // Both rotations are dropped together, which leaves a pure shift. A parent that went from (10,
    // 0, 0) to (13, 0, 0) then moves the camera by (3, 0, 0), however the parent has turned.
    if (!en_bUseParentsOrientation) {
      qvOld.q = Quaternion::Identity();
      qvNow.q = Quaternion::Identity();
    }
    // A parent with a broken placement counts as not having moved.
    if (IsFinite(qvNow)) qvParentMotion = Compose(qvNow, Inverted(qvOld));
  }

  QuatVect qvMaster = QuatVect::Identity();
  Vector3f vCamera = en_qvDefault.v;
  Quaternion qCamera = en_qvDefault.q;
  Vector3f vTarget(ACE_NO_TARGET, ACE_NO_TARGET, ACE_NO_TARGET);
  BOOL bHasTarget = FALSE;
  // The values start at the camera's defaults because the evaluation calls blend into the variable
  // they are given.
  FLOAT fFOVFactor = en_fDefaultFOVFactor, fAspect = en_fDefaultAspectRatio, fFocus = en_fDefaultFocus;
  FLOAT fFade = 1.0f;
  CAnimQueue *paq = en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->GetAnimQueue() : nullptr;
  if (paq != nullptr) {
    if (mdlBeginEvaluation(paq)) {
      mdlEvaluatePositionChannel(qvMaster.v, 1.0f, IDENT(ACE_TARGET_MASTER));
      mdlEvaluateRotationChannel(qvMaster.q, IDENT(ACE_TARGET_MASTER));
      mdlEvaluatePositionChannel(vCamera, 1.0f, IDENT(ACE_TARGET_CAMERA));
      mdlEvaluateRotationChannel(qCamera, IDENT(ACE_TARGET_CAMERA));
      // The blend of a found value with the far default loses it: the
      // target is read from the origin and counts only when found.
      Vector3f vFound(0, 0, 0);
      bHasTarget = mdlEvaluatePositionChannel(vFound, 1.0f, IDENT(ACE_TARGET_TARGET));
      if (bHasTarget) vTarget = vFound;
      mdlEvaluateStrengthChannel(fFOVFactor, IDENT(ACE_CHANNEL_FOV));
      mdlEvaluateStrengthChannel(fAspect, IDENT(ACE_CHANNEL_ASPECT));
      mdlEvaluateStrengthChannel(fFocus, IDENT(ACE_CHANNEL_FOCUS));
      mdlEvaluateStrengthChannel(fFade, IDENT(ACE_CHANNEL_FADE));
    }
    mdlEndEvaluation(paq);
  }

  const BOOL bNoTarget = !bHasTarget || vTarget == Vector3f(ACE_NO_TARGET, ACE_NO_TARGET, ACE_NO_TARGET);
  // The look direction is worked out before the master is applied, so the target has to be in the
  // same space as the camera channel. Without a target or without the lock, the animated rotation
  // stands.
  const Quaternion qLook = bNoTarget || !en_bTargetLock ? qCamera : camLookAtRotation(vCamera, vTarget);
  qvMaster.q = NormalizedRotation(qvMaster.q);
  // A relative path starts from the default placement, any other path is absolute. With default
  // (5, 0, 0), master (1, 0, 0), camera (0, 2, 0) and no rotations, the result is (6, 2, 0) when
  // relative and (1, 2, 0) otherwise.
  if (en_bRelativePath) qvMaster = Compose(en_qvDefault, qvMaster);
  const QuatVect qvLocal(NormalizedRotation(qLook), vCamera);
  const QuatVect qvPlacement = Compose(qvParentMotion, Compose(qvMaster, qvLocal));
  // An animation with broken keys leaves the camera where it was put.
  en_qvPlacement = IsFinite(qvPlacement) ? qvPlacement : en_qvDefault;
  en_fFOVFactor = FiniteOr(fFOVFactor, en_fDefaultFOVFactor);
  en_fAspectRatio = FiniteOr(fAspect, en_fDefaultAspectRatio);
  en_fFocus = FiniteOr(fFocus, en_fDefaultFocus);
  en_fFade = FiniteOr(fFade, 1.0f);
}

// ---- states

void CAnimatedCameraEntity::SetInitialParameters(void) {
  // Returns the shown values to the defaults and clears the texts, but leaves the state and
  // en_idAnimation alone. OnBoot calls it before it sets the state to idle.
  en_fFOVFactor = en_fDefaultFOVFactor;
  en_fAspectRatio = en_fDefaultAspectRatio;
  en_fFocus = en_fDefaultFocus;
  en_fFade = 1.0f;
  en_fAutoStopTime = -1.0f;
  en_bEndCameraOnUserBreak = TRUE;
  en_bLastCameraInterrupted = FALSE;
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(en_qvDefault);
  if (en_htqTextQueue != nullptr) en_htqTextQueue->ClearAllTexts();
}

// The old state picks the path. Leaving CS_MOVING ends the run, idle to idle only releases the
// camera, and idle to moving starts stepping, the animation and the start think. Other values are
// refused before anything is stored.
void CAnimatedCameraEntity::SetState(CameraState csNew) {
  if (csNew != CS_IDLE && csNew != CS_MOVING) return;
  const CameraState csOld = en_csState;
  // Stored before any of the calls below, because OnStep and SetCurrentCameraInternal test it.
  en_csState = csNew;
  if (csOld == CS_MOVING) {
    // Ends the run, also when moving again: nothing starts here.
    StopStepping();
    if (csNew == CS_IDLE) UnsetCamera();
    PostScriptEvent("AnimationFinished");
    en_mlidMacroLatentID.Notify();
    return;
  }
  if (csNew == CS_IDLE) {
    UnsetCamera();
    return;
  }
  StartStepping(0);
  // The name, the configuration and the animation itself must all be there before PlayAnim is
  // called. If one is missing, the run still starts and may end by the auto stop time.
  if (!en_idAnimation.IsEmpty() && en_peaiAnimInstance != nullptr &&
      en_peaiAnimInstance->eai_peacConfig.Get() != nullptr && en_peaiAnimInstance->HasAnimation(en_idAnimation)) {
    en_peaiAnimInstance->PlayAnim(en_idAnimation, 0);
  }
  // The first step is made at once, so the camera has its starting placement before StartMoving
  // hands it to the world info.
  OnStep();
  ScheduleThink(ACE_START_DELAY, &mdMethodThunk<&CAnimatedCameraEntity::MovingStarted>);
}

// Decides how the run ends, using the same test as SetState. With a playable animation its length
// counts and the auto stop time is ignored. Without one, a time of 5.0 schedules the stop after
// 5.0, while -1.0 schedules nothing and the run lasts until something else stops it.
void CAnimatedCameraEntity::MovingStarted(void) {
  if (!en_idAnimation.IsEmpty() && en_peaiAnimInstance != nullptr &&
      en_peaiAnimInstance->eai_peacConfig.Get() != nullptr && en_peaiAnimInstance->HasAnimation(en_idAnimation)) {
    ScheduleThink(en_peaiAnimInstance->GetAnimLength(en_idAnimation),
                  &mdMethodThunk<&CAnimatedCameraEntity::OnAnimationFinished>);
  } else if (en_fAutoStopTime > 0.0f) {
    ScheduleThink(en_fAutoStopTime, &mdMethodThunk<&CAnimatedCameraEntity::StopCameraInternal>);
  }
}

void CAnimatedCameraEntity::OnAnimationFinished(void) { SetState(CS_IDLE); }

void CAnimatedCameraEntity::StartMoving(void) {
  // Armed before the state changes, so that the wait is in place before SetState can notify it.
  en_mlidMacroLatentID.Arm();
  en_bLastCameraInterrupted = FALSE;
  SetState(CS_MOVING);
  SetCurrentCameraInternal();
}

// Calls StartMoving when idle, and StartMoving calls back here. The second entry finds CS_MOVING
// and reaches the world info, so the recursion is one level deep. This depends on SetState storing
// the state first.
void CAnimatedCameraEntity::SetCurrentCameraInternal(void) {
  if (en_csState != CS_MOVING) {
    StartMoving();
    return;
  }
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->SetCamera(Handle<CCameraEntity>(this));
}

void CAnimatedCameraEntity::UnsetCamera(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->UnsetCamera(Handle<CCameraEntity>(this));
}

// SetState releases the camera again on its way to idle, so UnsetCamera runs twice in a row here
// and has to tolerate that.
void CAnimatedCameraEntity::StopCameraInternal(void) {
  UnsetCamera();
  SetState(CS_IDLE);
}
