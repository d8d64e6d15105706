// The animated mover's life: what it makes at set-up, the animation it
// plays, the body it flies by velocities each step, and the client's
// following of the server's animation.
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEnvelopeProvider.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/AnimOffsetErrors.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <cmath>

namespace {

// A zero (or broken) rotation is none.
Quaternion MoverRotation(const Quaternion &q) {
  // The negated comparison also catches NaN, which fails every comparison, and the finite check
  // catches overflow. A quaternion of length 2 has 4 here and comes back with length 1.
  const FLOAT fLength2 = Dot(q, q);
  if (!(fLength2 > 0.0f) || !std::isfinite(fLength2)) return Quaternion::Identity();
  return Normalize(q);
}

}  // namespace

// After OnDelete this finds only nulls, because DeleteOwnedParts clears each pointer it has dealt
// with, so running it twice does no harm.
CAnimatedMoverEntity::~CAnimatedMoverEntity() { DeleteOwnedParts(); }

void CAnimatedMoverEntity::DeleteOwnedParts(void) {
  if (CJorrAnimEventHandler *paeh = en_paehAnimEventHandler.Get()) obDeleteObject(paeh);
  en_paehAnimEventHandler = nullptr;
  if (en_pbo != nullptr) {
    // Riders of other entities stay where they are in the world.
    en_pbo->DetachForeignChildren();
    // The editor sphere is a child of the body and goes with this subtree, so the mover keeps no
    // pointer to it. Riders must be detached first or they would be deleted too.
    en_pbo->DeleteSubtree();
  }
  en_pbo = nullptr;
  if (en_peaiAnimInstance != nullptr) memDeleteTypedObject(en_peaiAnimInstance, mdTypeOf<CEntityAnimInstance>());
  en_peaiAnimInstance = nullptr;
}

CEntityAnimInstance *CAnimatedMoverProperties::GetAnimInstance(void) {
  // The cast gives null for an entity of another class as well as for none at all.
  CAnimatedMoverEntity *pen = dynamic_cast<CAnimatedMoverEntity *>(GetEntity());
  if (pen == nullptr || pen->IsBeingDeleted()) return nullptr;
  return pen->GetAnimInstance();
}

BOOL CAnimatedMoverProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  // The caller's list may hold old arguments; it must end up with exactly the one pushed below.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString("Animation editor");
  return TRUE;
}

BOOL CAnimatedMoverProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

void CAnimatedMoverEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CAnimatedMoverEntity";
  en_amsState = (AnimatedMoverState)gmSafeEnum(en_amsState, AMS_IDLE, AMS_MOVING, AMS_IDLE, strClass, "en_amsState");
  // The fallback is -1 and not 0, because 0 would count as a macro waiting for no time at all.
  en_fPlayedAnimationLength = gmSafeFloat(en_fPlayedAnimationLength, -1.0f, strClass, "en_fPlayedAnimationLength");
  en_fCurrentAnimOffset = gmSafeFloat(en_fCurrentAnimOffset, 0.0f, strClass, "en_fCurrentAnimOffset");
  en_fClientOffsetError = gmSafeFloat(en_fClientOffsetError, 0.0f, strClass, "en_fClientOffsetError");
  en_fNetCurrentAnimOffset = gmSafeFloat(en_fNetCurrentAnimOffset, 0.0f, strClass, "en_fNetCurrentAnimOffset");
  en_qvDefault = gmSafePlacement(en_qvDefault);
  en_qvLastStep = gmSafePlacement(en_qvLastStep);
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
}

void CAnimatedMoverEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CAnimatedMoverProperties *pamp = dynamic_cast<CAnimatedMoverProperties *>(pep)) {
    en_qvDefault = gmSafePlacement(pamp->GetAbsolutePlacement());
    en_idOrgAnimation = pamp->ep_idAnimation;
    en_bRelativePath = pamp->ep_bRelativePath;
    // The new configuration is stored in the properties first and then shared, so the placed
    // record and the mover refer to the same one.
    if (pamp->ep_peacAnimConfig.Get() == nullptr) pamp->ep_peacAnimConfig = mdlNewEntityAnimConfiguration();
    en_peacAnimConfig = pamp->ep_peacAnimConfig;
  }
  // A second set-up starts from nothing.
  DeleteOwnedParts();
  // Needs the placement and the configuration taken above: the anim instance is initialized with
  // the configuration and the body is put at en_qvDefault.
  MakeOwnedParts();
  Reset();
  en_amsState = AMS_IDLE;
}

// Makes only what is missing, so it can be called at set-up, after a restore and at world start
// without doubling a part. The order matters: the configuration comes before the anim instance
// that takes it, and the instance before the body, whose placement may be read from it.
void CAnimatedMoverEntity::MakeOwnedParts(void) {
  if (en_paehAnimEventHandler.Get() == nullptr) {
    CJorrAnimEventHandler *paeh = new (mdTypeOf<CJorrAnimEventHandler>()) CJorrAnimEventHandler;
    paeh->saeh_henEntity = this;
    en_paehAnimEventHandler = paeh;
  }
  if (en_peacAnimConfig.Get() == nullptr) en_peacAnimConfig = mdlNewEntityAnimConfiguration();
  if (en_peaiAnimInstance == nullptr) {
    CAnimatedMoverEnvelopeProvider *pamep =
      new (mdTypeOf<CAnimatedMoverEnvelopeProvider>()) CAnimatedMoverEnvelopeProvider;
    // The provider gets its mover before it is handed to Initialize; without it, the provider has
    // no placement to answer with.
    pamep->m_mOwner = this;
    en_peaiAnimInstance = new (mdTypeOf<CEntityAnimInstance>()) CEntityAnimInstance;
    en_peaiAnimInstance->Initialize(this, en_peacAnimConfig, pamep);
  }
  // The sphere is made only together with a new body, so a body that already stands does not get a
  // second one.
  if (en_pbo != nullptr) return;
  en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  en_pbo->as_penOwner = this;
  en_pbo->Activate();
  en_pbo->SetAbsolutePlacement(en_amsState == AMS_MOVING ? GetAnimatedPlacement() : en_qvDefault);

  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_SPHERE, Vector3f(AM_MARKER_SIZE, AM_MARKER_SIZE, AM_MARKER_SIZE));
  pre->SetColor(AM_MARKER_COLOR);
  pre->as_penOwner = this;
  // With the body as parent, the identity placement below keeps the sphere at the body's centre
  // wherever it flies.
  pre->SetParent(en_pbo);
  pre->SetRelativePlacement(QuatVect::Identity());
  pre->Activate();
}

void CAnimatedMoverEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  MakeOwnedParts();
}

void CAnimatedMoverEntity::OnDelete(void) {
  // The think that would end a macro's wait goes with the mover.
  if (en_mlidMacroLatentID.IsWaitStanding()) en_mlidMacroLatentID.Notify();
  DeleteOwnedParts();
  SBaseEntity::OnDelete();
}

// Clears the animation and the placements but leaves en_amsState, the velocities and the macro's
// wait alone; OnBoot adds SetState for the first two.
void CAnimatedMoverEntity::Reset(void) {
  if (en_peaiAnimInstance != nullptr) en_peaiAnimInstance->StopAnim();
  en_idCurrentAnimation = IDENT();
  en_qvPlacement = en_qvDefault;
  en_qvLastStep = en_qvDefault;
  en_fCurrentAnimOffset = 0.0f;
  if (en_pbo != nullptr) en_pbo->SetAbsolutePlacement(en_qvDefault);
}

void CAnimatedMoverEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  Reset();
  SetState(AMS_IDLE);
}

void CAnimatedMoverEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // A loaded level holds what the mover keeps, not what it owns.
  MakeOwnedParts();
  // A mover already set moving, for instance by a play command, keeps its animation and its wait.
  if (en_amsState != AMS_IDLE) return;
  en_fPlayedAnimationLength = -1.0f;
  SetState(AMS_MOVING);
}

void CAnimatedMoverEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Evaluating the queue is not a const operation, hence the cast. The result is computed anew at
  // each call and is not en_qvPlacement, which holds the value of the last step.
  qvPlacement = const_cast<CAnimatedMoverEntity *>(this)->GetAnimatedPlacement();
}

CAspect *CAnimatedMoverEntity::GetAspect(const IDENT &) { return en_pbo; }

ENetBehavior CAnimatedMoverEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Close to the largest FLOAT, about 3.4e38, so in practice no distance makes the mover irrelevant
// to a client.
FLOAT CAnimatedMoverEntity::GetRelevantDistance(void) const { return 3e38f; }

FLOAT CAnimatedMoverEntity::GetNetworkPriority(void) const { return 5.0f; }

QuatVect CAnimatedMoverEntity::GetAnimatedPlacement(void) {
  static const IDENT idTarget(AM_TARGET_NAME);
  CAnimQueue *paq = en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->eai_peaqQueue : nullptr;
  if (paq == nullptr) return en_qvDefault;
  // The start value is in the space of the path: identity for an offset from the default
  // placement, the default placement itself for an absolute path.
  QuatVect qvAnimated = en_bRelativePath ? QuatVect::Identity() : en_qvDefault;
  // The evaluation is begun and ended in pairs, even when nothing plays, so no return may come
  // between the two calls.
  const BOOL bPlays = mdlBeginEvaluation(paq);
  if (bPlays) {
    mdlEvaluatePositionChannel(qvAnimated.v, 1.0f, idTarget);
    mdlEvaluateRotationChannel(qvAnimated.q, idTarget);
  }
  mdlEndEvaluation(paq);
  // Nothing playing leaves the start value, which is the default either way.
  if (!bPlays) return en_qvDefault;
  if (!en_bRelativePath) return qvAnimated;
  // The offset is turned and moved by the default placement. With an unrotated default at (10, 0,
  // 0) and an animated position of (0, 2, 0), the mover is at (10, 2, 0).
  return QuatVect(MoverRotation(en_qvDefault.q * qvAnimated.q), en_qvDefault.TransformPoint(qvAnimated.v));
}

// Setting AMS_MOVING on a mover that already moves runs both halves: the velocities are zeroed,
// stepping starts afresh and the think is scheduled again. PlayAnimation relies on this to have
// every new command looked at for a waiting macro.
void CAnimatedMoverEntity::SetState(AnimatedMoverState ams) {
  if (en_amsState == AMS_MOVING) {
    if (en_pbo != nullptr) {
      en_pbo->SetLinearVelocity(Vector3f(0, 0, 0));
      en_pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    }
    StopStepping();
  }
  en_amsState = ams;
  if (ams == AMS_MOVING) {
    StartStepping(0);
    // The tiny delay lets the caller finish first: PlayAnimWait writes the length to wait for only
    // after this call has returned.
    ScheduleThink(AM_WAIT_DELAY, &mdMethodThunk<&CAnimatedMoverEntity::WaitMoverToEndMoving>);
  }
}

// Turns the animation into velocities for the body instead of placing it. The time is corrected
// first, so that the events and the placement below both use the corrected time.
void CAnimatedMoverEntity::OnStep(void) {
  if (en_amsState != AMS_MOVING) return;
  CorrectAnimOffset();
  if (CJorrAnimEventHandler *paeh = en_paehAnimEventHandler.Get()) {
    if (en_peaiAnimInstance != nullptr) paeh->EvaluateAnimEvents(en_peaiAnimInstance->eai_peaqQueue);
  }
  // The events may have stopped or deleted the mover.
  if (en_amsState != AMS_MOVING || en_pbo == nullptr) return;
  // Read from the body and not from the last wanted placement, so whatever the body missed in the
  // previous step is made up in this one.
  en_qvLastStep = en_pbo->GetAbsolutePlacement();
  en_qvPlacement = GetAnimatedPlacement();
  const FLOAT fStep = prjGetTimeStep();
  // The step divides both velocities; with a zero or broken one the body keeps those it has.
  if (!(fStep > 0.0f) || !std::isfinite(fStep)) return;
  // From x = 1.0 to x = 1.5 in a step of 0.05 s gives a velocity of 10 along x.
  en_pbo->SetLinearVelocity((en_qvPlacement.v - en_qvLastStep.v) * (1.0f / fStep));
  // The shorter way round.
  Quaternion q = en_qvPlacement.q;
  // q and -q are the same rotation, but a negative dot product means that the way between this
  // pair is the long one, so the sign is turned.
  if (Dot(q, en_qvLastStep.q) < 0.0f) q = q * -1.0f;
  // Wanted times the conjugate of the last is the turn that leads from the last rotation to the
  // wanted one. A rotation vector of length 0.1 over 0.05 s then gives an angular speed of 2.
  const Quaternion qDelta = MoverRotation(q * en_qvLastStep.q.Conjugate());
  en_pbo->SetAngularVelocity(mthQuatToRotationVector(qDelta) * (1.0f / fStep));
}

BOOL CAnimatedMoverEntity::GetPlayingTime(FLOAT &fSeconds) {
  fSeconds = 0.0f;
  if (en_idCurrentAnimation.IsEmpty() || en_peaiAnimInstance == nullptr) return FALSE;
  CAnimQueue *paq = en_peaiAnimInstance->eai_peaqQueue;
  if (paq == nullptr) return FALSE;
  const PlayedAnim pa = CAnimQueue::FindAnim(paq, en_idCurrentAnimation);
  // An index of -1 means that the queue has no such animation; one that is found must also still
  // be playing to have a time.
  if (pa.pa_ulAnim == (ULONG)-1 || CAnimQueue::FindPlayingAnim(&pa) == nullptr) return FALSE;
  fSeconds = en_peaiAnimInstance->GetAnimTime(en_idCurrentAnimation);
  return TRUE;
}

void CAnimatedMoverEntity::CorrectAnimOffset(void) {
  // While the names differ, the error was measured against another animation and must not shift
  // this one.
  if (en_idCurrentAnimation != en_idNetCurrentAnimation) return;
  FLOAT fTime = 0.0f;
  if (!GetPlayingTime(fTime)) {
    // An error of an animation that does not play has nothing to melt into.
    en_fClientOffsetError = 0.0f;
    return;
  }
  const FLOAT fCorrection = gmCorrectAnimOffsetError(en_fClientOffsetError);
  if (fCorrection == 0.0f) return;
  // The correction is added to the time as it stands: at 2.0 s a correction of -0.1 sets the
  // animation to 1.9 s.
  en_fCurrentAnimOffset = fTime + fCorrection;
  en_peaiAnimInstance->SetAnimTime(en_idCurrentAnimation, en_fCurrentAnimOffset);
}

// The copies are filled before the base class prepares its part. When nothing plays,
// GetPlayingTime writes 0, so no stale time is sent.
void CAnimatedMoverEntity::PrepareNetSync(void) {
  en_idNetCurrentAnimation = en_idCurrentAnimation;
  en_bNetIsAnimLooping = en_bIsAnimLooping;
  GetPlayingTime(en_fNetCurrentAnimOffset);
  SBaseEntity::PrepareNetSync();
}

void CAnimatedMoverEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  en_qvDefault = gmSafePlacement(en_qvDefault);
  // The server's configuration names the animations the client replays.
  if (en_peaiAnimInstance != nullptr && en_peacAnimConfig.Get() != nullptr &&
      en_peaiAnimInstance->eai_peacConfig.Get() != en_peacAnimConfig.Get()) {
    // Must come before the replay below, which looks the animation up through this instance.
    en_peaiAnimInstance->eai_peacConfig = en_peacAnimConfig;
  }
  if (en_idNetCurrentAnimation.IsEmpty() && !en_idCurrentAnimation.IsEmpty()) {
    // The server was reset: playing "none" would play the own animation
    // and differ again at every update.
    Reset();
  } else if (en_idCurrentAnimation != en_idNetCurrentAnimation || en_bIsAnimLooping != en_bNetIsAnimLooping) {
    // A replay keeps what a macro waits for.
    const FLOAT fWaited = en_fPlayedAnimationLength;
    // PlayAnimation sets the length to -1, so it is put back right after. The think scheduled
    // inside runs later and sees the restored value.
    PlayAnimation(en_idNetCurrentAnimation, en_bNetIsAnimLooping);
    en_fPlayedAnimationLength = fWaited;
  }
  FLOAT fTime = 0.0f;
  if (!GetPlayingTime(fTime)) {
    en_fCurrentAnimOffset = 0.0f;
    en_fClientOffsetError = 0.0f;
    return;
  }
  // A server time that is no number says nothing this time.
  if (!std::isfinite(en_fNetCurrentAnimOffset)) return;
  en_fCurrentAnimOffset = fTime;
  // Positive when the client is ahead: 2.5 s here against 2.3 s on the server gives 0.2. OnStep
  // then works it off through CorrectAnimOffset.
  en_fClientOffsetError = fTime - en_fNetCurrentAnimOffset;
}

// The common path of all play commands and of the client's replay. The name is taken by value
// because an empty one is replaced by en_idOrgAnimation, and en_idCurrentAnimation then holds the
// name really played.
void CAnimatedMoverEntity::PlayAnimation(IDENT idAnimation, BOOL bLooping) {
  if (idAnimation.IsEmpty()) idAnimation = en_idOrgAnimation;
  if (en_peaiAnimInstance != nullptr) en_peaiAnimInstance->PlayAnim(idAnimation, bLooping ? (ULONG)PAF_LOOPING : 0UL);
  en_bIsAnimLooping = bLooping;
  en_idCurrentAnimation = idAnimation;
  SetState(AMS_MOVING);
  // Puts the body at the new animation's placement at once. Otherwise the next step would cross
  // the gap from the old placement with one large velocity.
  if (en_pbo != nullptr) en_pbo->SetAbsolutePlacement(GetAnimatedPlacement());
  // No macro waits after a plain command; PlayAnimWait overwrites this with the real length.
  en_fPlayedAnimationLength = -1.0f;
}

void CAnimatedMoverEntity::PlayAnim(const IDENT &idAnimationName) { PlayAnimation(idAnimationName, FALSE); }

void CAnimatedMoverEntity::PlayAnimLoop(const IDENT &idAnimationName) { PlayAnimation(idAnimationName, TRUE); }

void CAnimatedMoverEntity::Start(const IDENT &idAnimationName) { PlayAnimLoop(idAnimationName); }

// The length must be set after PlayAnimation, which resets it, and before the scheduled think
// reads it. Without an anim instance it is 0, which still counts as waiting, so the macro is
// resumed almost at once.
CString CAnimatedMoverEntity::PlayAnimWait(const IDENT &idAnimationName) {
  PlayAnimation(idAnimationName, FALSE);
  en_fPlayedAnimationLength =
    en_peaiAnimInstance != nullptr ? en_peaiAnimInstance->GetAnimLength(en_idCurrentAnimation) : 0.0f;
  en_mlidMacroLatentID.Arm();
  return en_mlidMacroLatentID.GetLabel();
}

// Halts the body where it is. Unlike Reset, it neither stops the animation nor clears its name.
void CAnimatedMoverEntity::Stop(void) { SetState(AMS_IDLE); }

void CAnimatedMoverEntity::WaitMoverToEndMoving(void) {
  // The exact comparison works because -1 is only ever assigned as a literal. A length of 0 passes
  // and schedules the notification without further delay.
  if (en_fPlayedAnimationLength == -1.0f) return;
  ScheduleThink(en_fPlayedAnimationLength, &mdMethodThunk<&CAnimatedMoverEntity::OnLatentAnimationFinished>);
}

void CAnimatedMoverEntity::OnLatentAnimationFinished(void) { en_mlidMacroLatentID.Notify(); }
