// The moving brush's life cycle, its steps along the path, its events,
// touches and blocks, and its sounds.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <typeinfo>

namespace {

// A step that moves less than this (squared, per second) has come to rest.
constexpr FLOAT MBR_REST_SPEED2 = 1e-8f;
// A stop sound plays only when the marker was reached this recently.
constexpr FLOAT MBR_STOP_SOUND_WINDOW = 0.25f;
// How far a skipped marker's next segment begins past the current one.
constexpr FLOAT MBR_NEXT_SEGMENT = 0.001f;
// A first marker this far from the brush (summed squares of the seven
// numbers of the placements) is reported.
constexpr FLOAT MBR_START_PLACEMENT_EPSILON = 0.0001f;
// Blockers further than this off the next segment's line keep the path time.
constexpr FLOAT MBR_SKIP_MIN_COSINE = 0.99f;
// An offset this short has no usable direction, and the bound also keeps the cosine's division by
// both lengths away from zero.
constexpr FLOAT MBR_SKIP_MIN_LENGTH = 0.001f;
// The most segments a teleport looks ahead for a stop marker.
constexpr INDEX MBR_TELEPORT_SEARCH = 50;
// In path time: a client jumps to the next stop marker only when that marker's segment begins no
// more than this beyond the current path time.
constexpr FLOAT MBR_CLIENT_TELEPORT_REACH = 0.01f;

// Takes the pointer by reference and nulls it, so OnDelete and the destructor can both release the
// same members without a second delete.
template<class T> void MbrDeleteOwned(T *&pt) {
  if (pt == nullptr) return;
  obDeleteObject(pt);
  pt = nullptr;
}

CEntity *MbrEntityOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// A null marker gives the identity placement, so callers need no null test before interpolating.
QuatVect MbrMarkerPlacement(const CVQ1MovingBrushMarkerEntity *penMarker) {
  QuatVect qv = QuatVect::Identity();
  if (penMarker != nullptr) penMarker->GetPlacement(qv);
  return qv;
}

// An angle difference into [-pi, pi).
FLOAT MbrWrapAngle(FLOAT f) {
  // fmod keeps the sign of its first argument, hence the correction below. From 170 to -170
  // degrees the difference is -340: adding 180 gives -160, the correction makes it 200, and taking
  // 180 off leaves 20, the short way round.
  FLOAT fWrapped = std::fmod(f + MTH_PI, 2.0f * MTH_PI);
  if (fWrapped < 0.0f) fWrapped += 2.0f * MTH_PI;
  return fWrapped - MTH_PI;
}

// The rotation between the markers' at the travel factor, on C's side.
Quaternion MbrInterpolateRotation(const Quaternion &qA, const Quaternion &qB, FLOAT fFactor, const Quaternion &qC) {
  // The blend runs on the three angles separately, each along its shorter way, not along one arc
  // between the two quaternions.
  const Vector3f vA = mthQuaternionToAngles(qA);
  const Vector3f vB = mthQuaternionToAngles(qB);
  const Vector3f vDiff(MbrWrapAngle(vB.x - vA.x), MbrWrapAngle(vB.y - vA.y), MbrWrapAngle(vB.z - vA.z));
  const Vector3f v = vA + vDiff * fFactor;
  Quaternion q = mthHPBToQuaternion(v.x, v.y, v.z);
  // q and -q are the same rotation. Taking the one on C's side keeps the delta in MbrTurnVelocity
  // a short turn instead of nearly a full one.
  if (Dot(q, qC) < 0.0f) q = -q;
  return q;
}

// The angular velocity that turns C into q within the step.
Vector3f MbrTurnVelocity(const Quaternion &q, const Quaternion &qC, FLOAT fStep) {
  // q times the conjugate of C is the turn that leads from C to q. As a rotation vector (axis
  // times angle) divided by the step it becomes radians per second, so the step must not be zero.
  Quaternion qDelta = q * qC.Conjugate();
  // A zero quaternion cannot be normalized; the identity stands in for it and gives no turn.
  if (Length(qDelta) == 0.0f) {
    qDelta = Quaternion::Identity();
  } else {
    qDelta = Normalize(qDelta);
  }
  return mthQuatToRotationVector(qDelta) / fStep;
}

}  // namespace

CVQ1MovingBrushEntity::CVQ1MovingBrushEntity() { en_avplClosedPortals.SetAllocationStep(16); }

CVQ1MovingBrushEntity::~CVQ1MovingBrushEntity() {
  ReopenPortals();
  en_avplClosedPortals.Clear();
  MbrDeleteOwned(en_pssStartSound);
  MbrDeleteOwned(en_pssFollowSound);
  MbrDeleteOwned(en_pssStopSound);
  MbrDeleteOwned(en_pssDestruction);
  MbrDeleteOwned(en_pecoModel);
}

// ---- life cycle

void CVQ1MovingBrushEntity::CreateModelComponent(CVQ1MovingBrushProperties *pbp) {
  // Drops an earlier component first, so a second call replaces the model. A null pbp is allowed
  // and falls back on the saved model and placement.
  MbrDeleteOwned(en_pecoModel);
  en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  if (pbp == nullptr) {
    // A restored brush whose placed record is gone: its saved copies stand
    // in for the properties' values.
    en_pecoModel->mc_pmcModel = en_pmcSavedModel;
    en_pecoModel->mc_bCreateKinematicBodyForMeshMechanism = TRUE;
    en_pecoModel->mc_bOcclusionCulling = FALSE;
    en_pecoModel->mc_qvPlacement = en_qvSavedPlacement;
  }
  en_pecoModel->SetOwner(this);
  en_pecoModel->InitializeFromProperties(pbp);
  CStaticModelEntity::SetupCollision(en_pecoModel, IDENT(MBR_COLLISION_LAYER));
  // Remembers the configuration the component ended up with, so that a later call without
  // properties can build the same model.
  en_pmcSavedModel = en_pecoModel->GetModelConfiguration();
}

// Builds the component first, since the placement and the body below come from it, then copies the
// properties' values into the entity. Links to other entities are not resolved here but in
// OnUpdateProperties.
void CVQ1MovingBrushEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1MovingBrushProperties *pbp = dynamic_cast<CVQ1MovingBrushProperties *>(pep);
  CreateModelComponent(pbp);
  if (pep != nullptr) en_pecoModel->SetPlacement(pep->GetAbsolutePlacement());

  if (pbp != nullptr) {
    en_bAutoStart = pbp->ep_bAutoStart;
    en_fSpeed = pbp->ep_fSpeed;
    en_fWaitTime = pbp->ep_fWaitTime;
    en_bMoveOnTouch = pbp->ep_bMoveOnTouch;
    en_ebaAction = pbp->ep_ebaAction;
    en_fBlockDamage = pbp->ep_fBlockDamage;
    en_bPlayersOnly = pbp->ep_bPlayersOnly;
    en_bDynamicShadows = pbp->ep_bDynamicShadows;
    en_eetTouchEvent = pbp->ep_eetTouchEvent;
    en_tdeSendEventOnDamage = pbp->ep_tdeSendEventOnDamage;
    en_fBankingRotationTime = pbp->ep_fBankingRotationTime;
    en_fHealth = pbp->ep_fHealth;
    en_bBlowupByBull = pbp->ep_bBlowupByBull;
    en_eetBlowupEvent = pbp->ep_eetBlowupEvent;
    en_bMoveOnDamage = pbp->ep_bMoveOnDamage;
    en_fTouchDamage = pbp->ep_fTouchDamage;
    en_colDebrises = pbp->ep_colDebrises;
    en_ctDebrises = pbp->ep_ctDebrises;
    en_fCandyEffect = pbp->ep_fCandyEffect;
    en_fCubeFactor = pbp->ep_fCubeFactor;
    en_bBlowupByDamager = pbp->ep_bBlowupByDamager;
  }

  CMechanism *pmch = GetMechanism();
  if (pmch == nullptr) return;
  en_pbo = nullptr;
  // The first part's body is the one that the step drives with velocities. With no parts the body
  // stays null, and StartMoving and OnStep then refuse to move the brush.
  if (!CODEGUARD_CHECK(pmch->GetPartCount() == 0)) en_pbo = pmch->mch_aptMechanismParts[0].mp_pboBody;
  en_bDestroyed = FALSE;
  en_bHidden = FALSE;
  UpdateVisibilitySectors(1, TRUE);
}

// Resolves the links to markers, sounds, events and the other wing. Properties of another type
// leave the present links as they are, because the cast gives null and the method returns early.
void CVQ1MovingBrushEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1MovingBrushProperties *pbp = dynamic_cast<CVQ1MovingBrushProperties *>(pep);
  if (en_pecoModel != nullptr) en_pecoModel->UpdateFromProperties(pbp);
  if (pbp == nullptr) return;

  en_penTarget = dynamic_cast<CVQ1MovingBrushMarkerEntity *>(CheckLinkSpawnFlags(pbp->ep_hepTarget.Get()));
  en_henTouchEvent = dynamic_cast<SBaseEntity *>(MbrEntityOf(pbp->ep_hepTouchEvent));
  en_henSwitch = MbrEntityOf(pbp->ep_hepSwitch);
  en_henSoundStart = MbrEntityOf(pbp->ep_hepSoundStart);
  en_henSoundStop = MbrEntityOf(pbp->ep_hepSoundStop);
  en_henSoundFollow = MbrEntityOf(pbp->ep_hepSoundFollow);
  en_henBlowupEvent = dynamic_cast<SBaseEntity *>(MbrEntityOf(pbp->ep_hepBlowupEvent));

  en_bHasOtherDoorWing = FALSE;
  auto *pbpOther = dynamic_cast<CVQ1MovingBrushProperties *>(pbp->ep_hepOtherDoorWing.Get());
  // The link is made in both directions, so it is enough that one wing names the other. If the
  // other wing has no entity yet, its properties already point back here, and its own
  // OnUpdateProperties completes the pair. A brush that names itself is ignored.
  if (pbpOther != nullptr && pbpOther != pbp) {
    en_bHasOtherDoorWing = TRUE;
    pbpOther->ep_hepOtherDoorWing = pbp;
    if (auto *penOther = dynamic_cast<CVQ1MovingBrushEntity *>(pbpOther->GetEntity())) {
      en_henOtherDoorWing = penOther;
      penOther->en_henOtherDoorWing = this;
      penOther->en_bHasOtherDoorWing = TRUE;
    }
  }

  if (CVQ1MovingBrushMarkerEntity *penFirst = en_penTarget.Get()) {
    QuatVect qvBrush, qvMarker;
    GetPlacement(qvBrush);
    penFirst->GetPlacement(qvMarker);
    const Quaternion qD = qvBrush.q - qvMarker.q;
    const Vector3f vD = qvBrush.v - qvMarker.v;
    // Squared sums are compared: an offset of 0.02 along one axis gives 0.0004 and is reported,
    // one of 0.005 gives 0.000025 and is not. The brush is not moved here, only the warning is
    // written.
    if (Dot(qD, qD) + Dot(vD, vD) > MBR_START_PLACEMENT_EPSILON) {
      conWarning("Moving brush %1 (ID=%2) has a starting marker set, but their placements differ!\n",
                 CString::FromObjectAddress(this, "CVQ1MovingBrushEntity"), en_ulEntityID);
    }
  }
  mbrLayOutPath(this, pbp);
  UpdateVisibilitySectors(1, TRUE);
}

// The sound sources were set up with the model's renderable and the body belongs to the model's
// mechanism, so both are let go before the component is deleted.
void CVQ1MovingBrushEntity::OnDelete(void) {
  ReopenPortals();
  MbrDeleteOwned(en_pssStartSound);
  MbrDeleteOwned(en_pssFollowSound);
  MbrDeleteOwned(en_pssStopSound);
  MbrDeleteOwned(en_pssDestruction);
  en_pbo = nullptr;
  MbrDeleteOwned(en_pecoModel);
  SBaseEntity::OnDelete();
}

void CVQ1MovingBrushEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // A brush read from a world file comes without its model component.
  RebuildModelComponent();
  CVQ1MovingBrushMarkerEntity *penFirst = en_penTarget.Get();
  // Movement needs at least two linked markers and a walkable path. While this flag is FALSE,
  // neither the automatic start nor a start event sets the brush moving.
  en_bValidMarker = penFirst != nullptr && penFirst->en_penTarget.Get() != nullptr && mbrPathIsWalkable(this);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // On a templates boot the brush gets its component and marker flag, but it neither updates its
  // visibility nor starts.
  if (pwie != nullptr && pwie->en_cbtChapterBootType == CBT_BOOT_TEMPLATES) return;
  UpdateVisibilitySectors(1, TRUE);
  if (!netHasAuthority() || !en_bAutoStart) return;
  // Banking is applied apart from travel, so an auto-starting brush can spin in place even when
  // its path is not valid.
  ApplyBanking();
  if (!en_bMoving && en_bValidMarker) StartMoving();
}

// ---- the step

void CVQ1MovingBrushEntity::OnStep(void) {
  // Advances the path time, walks a cursor to the old and the new time to notice a marker passed
  // between them, then gives the body the velocities that bring it to the new position within the
  // step. Stepping goes on until the brush neither travels nor has a noticeable distance left to
  // cover.
  CBody *pbo = GetBody();
  // With no body or no valid path the brush comes to rest at once. A banking brush with a body
  // still keeps its spin.
  if (pbo == nullptr || !en_bValidMarker) {
    StopSource(en_pssFollowSound);
    StopStepping();
    en_bMoving = FALSE;
    if (pbo == nullptr) return;
    pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    if (en_bRotating) {
      ApplyBanking();
    } else {
      pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    }
    return;
  }
  // StopMoving and the marker events below may delete this brush; the handle turns null then, and
  // the method must return without touching a member.
  const Handle<CEntity> henThis(this);
  const FLOAT fStep = prjGetTimeStep();
  FLOAT fP0 = en_fCurrentPathDuration;
  // On TRUE the brush is put straight at its path position below, with zero velocities instead of
  // a drive toward it, and the start sound is left out.
  const BOOL bSnapped = CorrectClientPathTime();

  if (en_bMoving && en_bValidMarker) {
    // While a bounce end lies ahead, path time runs backward, so the brush retraces its path. The
    // first step at or after that time runs forward again and clears the bounce.
    if (en_tmBounceEndTime == MBR_TIME_NONE || tim_tmCurrentTime >= en_tmBounceEndTime) {
      en_fCurrentPathDuration += fStep;
      // A client stops where the server did once it gets there.
      const FLOAT fStop = en_fStopMovingPathDuration;
      // -1 means that no stop is pending. With an old time of 2.00, a new one of 2.05 and a stop
      // at 2.03, the time becomes 2.03 and the brush stops there. The value is cleared first, so
      // one stop is carried out once.
      if (fStop != -1.0f && fStop >= fP0 && fStop <= en_fCurrentPathDuration) {
        en_fCurrentPathDuration = fStop;
        en_fStopMovingPathDuration = -1.0f;
        StopMoving();
        if (henThis.Get() == nullptr) return;
      }
      en_tmBounceEndTime = MBR_TIME_NONE;
    } else {
      en_fCurrentPathDuration -= fStep;
    }
  }

  en_fCurrentPathDuration = mbrWrapPathTime(this, en_fCurrentPathDuration);
  mbrNormalizePair(this, fP0, en_fCurrentPathDuration);
  SMovingBrushCursor mbc;
  mbrSeedCursor(this, mbc);
  CVQ1MovingBrushMarkerEntity *penPrevious = nullptr;
  Handle<CEntity> henPreviousStop;
  // A step backward or without progress walks the cursor once, to the new time. Previous and
  // current marker are then the same, so no event, arrival or stop is handled. The negated test
  // also sends a NaN time this way.
  if (!(en_fCurrentPathDuration > fP0)) {
    mbrWalkCursor(mbc, en_fCurrentPathDuration, FALSE);
    penPrevious = mbc.mbc_penMarker;
    henPreviousStop = mbc.mbc_henSoundStop;
  } else {
    // The first walk, to the old time, is silent; the second goes on from there with events on, so
    // only markers reached during this step send theirs.
    mbrWalkCursor(mbc, fP0, FALSE);
    penPrevious = mbc.mbc_penMarker;
    henPreviousStop = mbc.mbc_henSoundStop;
    // The previous marker is held by a handle across the second walk, since an event may delete
    // it; the pointer is fetched again afterwards.
    const Handle<CVQ1MovingBrushMarkerEntity> henPrevious(penPrevious);
    mbrWalkCursor(mbc, en_fCurrentPathDuration, TRUE);
    // Marker events may take anything out of the world.
    if (henThis.Get() == nullptr) return;
    penPrevious = henPrevious.Get();
  }
  CVQ1MovingBrushMarkerEntity *penMarker = mbc.mbc_penMarker;

  if (penMarker != penPrevious) {
    StopSource(en_pssFollowSound);
    // Checked again at each new marker, because the chain may end here or an event may have
    // changed the markers.
    en_bValidMarker = penMarker != nullptr && penMarker->en_penTarget.Get() != nullptr && mbrPathIsWalkable(this);
    if (!en_bValidMarker || mbc.mbc_bStopMoving) {
      en_bMoving = FALSE;
      // Puts the time back on the marker, so the brush does not rest beyond it. If the segment
      // starts at 4.00 and the step reached 4.03, the time returns to 4.00 and the position below
      // is the marker's own.
      en_fCurrentPathDuration = mbc.mbc_fSegmentStart;
    }
    // The stop sound belongs to the marker just left and needs a direct link from it to the
    // current one. For a segment starting at 4.0 it plays at 4.03 but not at 4.4, when the arrival
    // is already over.
    if (en_fCurrentPathDuration < mbc.mbc_fSegmentStart + MBR_STOP_SOUND_WINDOW && penPrevious != nullptr &&
        penMarker != nullptr && penPrevious->en_penTarget.Get() == penMarker) {
      PlaySound(henPreviousStop, en_pssStopSound);
    }
  }

  const FLOAT fDeparture = mbrDeparture(mbc);
  // Departure is when the wait at the marker ends and travel begins. The follow and start sounds
  // play in the step whose old and new times enclose it.
  if (en_bMoving && fP0 <= fDeparture && fDeparture <= en_fCurrentPathDuration) {
    PlaySound(mbc.mbc_henSoundFollow, en_pssFollowSound);
    if (!bSnapped) PlaySound(mbc.mbc_henSoundStart, en_pssStartSound);
  }

  // The sounds' sources hang on the model: the body is looked up again.
  pbo = GetBody();
  if (pbo == nullptr) return;
  const FLOAT fFactor = mbrTravelFactor(mbc, en_fCurrentPathDuration);
  const QuatVect qvA = MbrMarkerPlacement(penMarker);
  CVQ1MovingBrushMarkerEntity *penNext = penMarker != nullptr ? penMarker->en_penTarget.Get() : nullptr;
  // At the end of a chain B equals A, so the wanted position is the marker itself, whatever the
  // factor.
  const QuatVect qvB = penNext != nullptr ? MbrMarkerPlacement(penNext) : qvA;
  QuatVect qvC;
  GetPlacement(qvC);
  const Vector3f vWanted = qvA.v + (qvB.v - qvA.v) * fFactor;
  BOOL bMoved = FALSE;
  if (!bSnapped) {
    // Measured from where the body really is, not from the last wanted position, so drift is made
    // up in the next step. Being 0.1 off with a step of 0.05 gives a speed of 2.
    const Vector3f vVelocity = (vWanted - qvC.v) / fStep;
    pbo->SetLinearVelocity(vVelocity);
    bMoved = Dot(vVelocity, vVelocity) > MBR_REST_SPEED2;
  } else {
    SetPlacement(QuatVect(qvC.q, vWanted));
    pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    // The rotation below sets the whole placement again and takes its position from qvC, which
    // must therefore hold the new one.
    qvC.v = vWanted;
  }

  if (en_bRotating) {
    ApplyBanking();
  } else if (mbc.mbc_fBankingTime == 0.0f && !mbc.mbc_bNoRotation) {
    const Quaternion q = MbrInterpolateRotation(qvA.q, qvB.q, fFactor, qvC.q);
    if (!bSnapped) {
      const Vector3f vTurn = MbrTurnVelocity(q, qvC.q, fStep);
      pbo->SetAngularVelocity(vTurn);
      if (Dot(vTurn, vTurn) > MBR_REST_SPEED2) bMoved = TRUE;
    } else {
      SetPlacement(QuatVect(q, qvC.v));
      pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    }
  } else {
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  }

  en_fCurrentPathDuration = mbrWrapPathTime(this, en_fCurrentPathDuration);
  // After a stop, steps go on while the brush still closes in on its wanted placement. The limit
  // is on the square, so rest means a speed of at most 0.0001.
  if ((en_bMoving && en_bValidMarker) || bMoved) return;

  // At rest.
  if (netIsClient() && !en_bNetMoving && !en_bMoving && en_fCurrentPathDuration != en_fNetCurrentPathDuration) {
    en_fCurrentPathDuration = en_fNetCurrentPathDuration;
    SetPathPosition(en_fCurrentPathDuration);
    en_ubTeleportMovingBrushCounter = en_ubNetTeleportMovingBrushCounter;
  }
  StopSource(en_pssFollowSound);
  UpdateVisibilitySectors(1, TRUE);
  StopStepping();
  en_bMoving = FALSE;
  if (netHasAuthority()) en_ubMovementStateChangeCounter++;
  pbo = GetBody();
  if (pbo == nullptr) return;
  // No step follows to correct the body, so a leftover velocity would carry the brush away from
  // its marker.
  pbo->SetLinearVelocity(Vector3f(0, 0, 0));
  if (en_bRotating) {
    ApplyBanking();
  } else {
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  }
}

// ---- movement

void CVQ1MovingBrushEntity::WalkCursor(SMovingBrushCursor &mbc) const {
  // Walks from the start of the path without sending marker events, so it can be asked at any time
  // which segment the brush is in.
  mbrSeedCursor(this, mbc);
  mbrWalkCursor(mbc, en_fCurrentPathDuration, FALSE);
}

// Sets the brush stepping and marks it as moving; the travel itself happens in OnStep. If it is
// still stepping, the portals are left alone and only the flag, the counter and the sounds are
// handled.
void CVQ1MovingBrushEntity::StartMoving(void) {
  if (GetBody() == nullptr) return;
  if (!IsStepping()) {
    if (en_bBlockingVisibility) {
      ReopenPortals();
      en_bBlockingVisibility = FALSE;
    }
    // The doorway may be held closed by the other wing, which closed it
    // when this one arrived: it opens as soon as either wing moves.
    CVQ1MovingBrushEntity *penOther = en_henOtherDoorWing.Get();
    if (penOther != nullptr && penOther != this) penOther->UpdateVisibilitySectors(MBR_VISIBILITY_REOPEN_ONLY, FALSE);
    StartStepping(0);
  }
  en_bMoving = TRUE;
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  if (netHasAuthority()) en_ubMovementStateChangeCounter++;
  // While the brush still waits at its marker, the sounds are left to the step that reaches the
  // departure time.
  if (en_fCurrentPathDuration >= mbrDeparture(mbc)) {
    PlaySound(mbc.mbc_henSoundStart, en_pssStartSound);
    PlaySound(mbc.mbc_henSoundFollow, en_pssFollowSound);
  }
}

// Clears the moving flag but leaves velocities and stepping alone: the next OnStep brings the body
// to its path position and ends the stepping once it is at rest.
void CVQ1MovingBrushEntity::StopMoving(void) {
  en_bMoving = FALSE;
  if (GetBody() == nullptr) return;
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  UpdateVisibilitySectors(1, TRUE);
  if (netHasAuthority()) en_ubMovementStateChangeCounter++;
  // A brush stopped while it still waits at a marker has not set off, so it makes no stop sound.
  if (en_fCurrentPathDuration > mbrDeparture(mbc)) {
    PlaySound(mbc.mbc_henSoundStop, en_pssStopSound);
    StopSource(en_pssFollowSound);
  }
}

void CVQ1MovingBrushEntity::ApplyBanking(void) {
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  const FLOAT fBanking = mbc.mbc_fBankingTime;
  // Zero means no banking, and with a non-finite time there is no usable speed. Only the flag is
  // cleared; the body's angular velocity is left to the caller.
  if (fBanking == 0.0f || !std::isfinite(fBanking)) {
    en_bRotating = FALSE;
    return;
  }
  en_bRotating = TRUE;
  CBody *pbo = GetBody();
  if (pbo == nullptr) return;
  QuatVect qv;
  GetPlacement(qv);
  // The spin is about the brush's own Z axis, turned into world space. A banking time of 4 seconds
  // gives 2 pi / 4, about 1.57 radians per second.
  const Vector3f vAxisZ = qv.q.Rotate(Vector3f(0, 0, 1));
  pbo->SetAngularVelocity(vAxisZ * (2.0f * MTH_PI / fBanking));
}

// The immediate counterpart of the drive in OnStep: it sets the placement and clears the
// velocities. It sends no marker events and does not store fPathTime, so the caller must set the
// current path time itself.
void CVQ1MovingBrushEntity::SetPathPosition(FLOAT fPathTime) {
  SMovingBrushCursor mbc;
  mbrSeedCursor(this, mbc);
  mbrWalkCursor(mbc, fPathTime, FALSE);
  const FLOAT fFactor = mbrTravelFactor(mbc, fPathTime);
  CVQ1MovingBrushMarkerEntity *penMarker = mbc.mbc_penMarker;
  const QuatVect qvA = MbrMarkerPlacement(penMarker);
  CVQ1MovingBrushMarkerEntity *penNext = penMarker != nullptr ? penMarker->en_penTarget.Get() : nullptr;
  const QuatVect qvB = penNext != nullptr ? MbrMarkerPlacement(penNext) : qvA;
  QuatVect qvC;
  GetPlacement(qvC);
  const Vector3f vWanted = qvA.v + (qvB.v - qvA.v) * fFactor;
  SetPlacement(QuatVect(qvC.q, vWanted));
  CBody *pbo = GetBody();
  if (pbo != nullptr) pbo->SetLinearVelocity(Vector3f(0, 0, 0));
  // The rotation follows the markers under the same conditions as in OnStep; otherwise the
  // orientation set above, the present one, stays.
  if (!en_bRotating && mbc.mbc_fBankingTime == 0.0f && !mbc.mbc_bNoRotation) {
    SetPlacement(QuatVect(MbrInterpolateRotation(qvA.q, qvB.q, fFactor, qvC.q), vWanted));
  }
  if (pbo != nullptr) pbo->SetAngularVelocity(Vector3f(0, 0, 0));
}

// Jumps to the stop marker of the current segment or to one ahead. If none is found, it returns
// before changing anything.
void CVQ1MovingBrushEntity::TeleportToStopMarker(void) {
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  if (mbc.mbc_penMarker == nullptr) return;
  if (netHasAuthority()) {
    INDEX ctMoves = 0;
    while (mbc.mbc_penMarker != nullptr && !mbc.mbc_bStopMoving) {
      // A looped path without a stop marker would keep this search going forever.
      if (ctMoves >= MBR_TELEPORT_SEARCH) return;
      CVQ1MovingBrushMarkerEntity *penBefore = mbc.mbc_penMarker;
      const FLOAT fBefore = mbc.mbc_fSegmentStart;
      // The end of a segment is also the start of the next, so the walk goes slightly past it: a
      // segment ending at 5.0 is walked to 5.001.
      mbrWalkCursor(mbc, mbrSegmentEnd(mbc) + MBR_NEXT_SEGMENT, FALSE);
      ctMoves++;
      // The end of a chain without a loop: no stop marker ahead.
      if (mbc.mbc_penMarker == penBefore && mbc.mbc_fSegmentStart == fBefore) return;
    }
    if (mbc.mbc_penMarker == nullptr) return;
  } else {
    // A client looks one segment ahead at most, and takes it only if the brush is practically
    // there: a stop marker 0.005 ahead in path time is taken, one 0.5 ahead is not.
    if (!mbc.mbc_bStopMoving) {
      mbrWalkCursor(mbc, mbrSegmentEnd(mbc) + MBR_NEXT_SEGMENT, FALSE);
      if (mbc.mbc_penMarker == nullptr || !mbc.mbc_bStopMoving ||
          mbc.mbc_fSegmentStart - en_fCurrentPathDuration > MBR_CLIENT_TELEPORT_REACH) {
        return;
      }
    }
  }
  en_ubTeleportMovingBrushCounter++;
  // Must be set before StopMoving, which finds its segment and its sounds from the current path
  // time.
  en_fCurrentPathDuration = mbc.mbc_fSegmentStart;
  SetPlacement(MbrMarkerPlacement(mbc.mbc_penMarker));
  StopMoving();
  // All three sources are silenced last, so a sound that StopMoving may have started does not
  // survive the jump.
  StopSource(en_pssStartSound);
  StopSource(en_pssFollowSound);
  StopSource(en_pssStopSound);
}

// ---- events, touch and block

BOOL CVQ1MovingBrushEntity::IsValidActivator(CEntity *pen) const {
  if (pen == nullptr) return FALSE;
  // typeid compares the exact class, so an entity of a class derived from CPlayerPuppetEntity does
  // not count as a player here.
  const BOOL bPlayer = typeid(*pen) == typeid(CPlayerPuppetEntity);
  if (en_bPlayersOnly && !bPlayer) return FALSE;
  // Puppets must be alive; entities that are not puppets pass, unless the brush takes players
  // only.
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen)) return penPuppet->IsAlive();
  return TRUE;
}

INDEX CVQ1MovingBrushEntity::HandleEvent(const CEntityEvent &ee) {
  switch (ee.ee_iEventID) {
    case EEID_STOP:
      if (en_bMoving) StopMoving();
      break;
    case EEID_START:
    case EEID_TRIGGER:
      // A start is ignored while the brush moves, so it does not replay the sounds or count
      // another state change.
      if (!en_bMoving && en_bValidMarker) StartMoving();
      break;
    case EEID_ACTIVATE:
      // Activate and deactivate control the spin alone; travel along the path is left as it is.
      if (!en_bRotating) ApplyBanking();
      break;
    case EEID_DEACTIVATE:
      en_bRotating = FALSE;
      // Clearing the flag does not stop a body that is already turning, and at rest there is no
      // step to do it.
      if (CBody *pbo = GetBody()) pbo->SetAngularVelocity(Vector3f(0, 0, 0));
      break;
    case EEID_TELEPORTMOVINGBRUSH: TeleportToStopMarker(); break;
    default: break;
  }
  return 0;
}

// Deals the touch damage, sends the touch event and may start the brush, in that order. Damage and
// event can each delete the brush or the toucher, so both handles are checked after each.
void CVQ1MovingBrushEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  if (netIsClient()) return;
  SBaseEntity *penToucher = dynamic_cast<SBaseEntity *>(cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr);
  if (penToucher == nullptr) return;
  const Handle<CEntity> henThis(this);
  const Handle<SBaseEntity> henToucher(penToucher);
  if (en_fTouchDamage != 0.0f) {
    CDamage dmg;
    dmg.dmg_henInflictor = this;
    // The cast drops the fraction: 12.7 becomes 12, and a value below 1 becomes 0.
    dmg.dmg_slAmount = (SLONG)en_fTouchDamage;
    dmg.dmg_eType = DMT_CRUSHING;
    dmg.dmg_vHitPosition = cn.cn_vPoint;
    dmg.dmg_vDirection = -cn.cn_vNormal;
    dmg.dmg_hasHitObject = (CAspect *)cn.cn_phuOther;
    penToucher->ReceiveDamage(dmg);
    penToucher = henToucher.Get();
    if (henThis.Get() == nullptr || penToucher == nullptr) return;
  }
  if (en_tdeSendEventOnDamage != TDE_DAMAGEONLY && IsValidActivator(penToucher)) {
    SMovingBrushCursor mbc;
    WalkCursor(mbc);
    // Event and receiver are taken from the cursor, so they are those in force for the segment the
    // brush is in.
    SendEntityEvent(this, mbc.mbc_henTouchEvent.Get(), mbc.mbc_eetTouchEvent, nullptr);
    penToucher = henToucher.Get();
    if (henThis.Get() == nullptr || penToucher == nullptr) return;
  }
  if (en_bMoving) return;
  // The event just sent may have moved the brush along its path, so the cursor is walked afresh.
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  if (mbc.mbc_bMoveOnTouch && IsValidActivator(penToucher) && en_bValidMarker) {
    ApplyBanking();
    StartMoving();
  }
}

// Damage is dealt only with authority, but the bounce and the skip below run on clients too.
void CVQ1MovingBrushEntity::OnBlocked(const SContactNotification &cn) {
  SBaseEntity::OnBlocked(cn);
  CEntity *penBlocker = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  const Handle<CEntity> henThis(this);
  SMovingBrushCursor mbc;
  WalkCursor(mbc);
  CPuppetEntity *penCharacter = dynamic_cast<CPuppetEntity *>(penBlocker);
  // Amounts below 1 would be cut to zero by the cast, so they are left out altogether.
  if (penCharacter != nullptr && mbc.mbc_fBlockDamage >= 1.0f && netHasAuthority()) {
    CDamage dmg;
    dmg.dmg_henInflictor = this;
    dmg.dmg_slAmount = (SLONG)mbc.mbc_fBlockDamage;
    dmg.dmg_eType = DMT_CRUSHING;
    dmg.dmg_vDirection = Vector3f(0, 1, 0);
    dmg.dmg_vHitPosition = Vector3f(0, 0, 0);
    penCharacter->ReceiveDamage(dmg);
    if (henThis.Get() == nullptr) return;
  }

  // Ahead: the contact lies the way the brush travels.
  CVQ1MovingBrushMarkerEntity *penMarker = mbc.mbc_penMarker;
  CVQ1MovingBrushMarkerEntity *penNext = penMarker != nullptr ? penMarker->en_penTarget.Get() : nullptr;
  Vector3f vTravel(0, 0, 0);
  if (penNext != nullptr) vTravel = MbrMarkerPlacement(penNext).v - MbrMarkerPlacement(penMarker).v;
  QuatVect qvHull;
  if (cn.cn_phuThis != nullptr) {
    qvHull = cn.cn_phuThis->GetAbsolutePlacement();
  } else {
    GetPlacement(qvHull);
  }
  Vector3f vContact = cn.cn_vPoint - qvHull.v;
  if (!std::isfinite(Dot(vContact, vContact))) vContact = Vector3f(0, 0, 0);
  // Only the sign matters: with travel along +X, a contact on the +X side of the hull's origin is
  // ahead, one on the -X side is not.
  const BOOL bAhead = Dot(Normalize(vTravel), Normalize(vContact)) > 0.0f;

  if (en_ebaAction == BA_BOUNCE) {
    // A contact behind during a bounce means that the way back is blocked too, so the brush goes
    // forward again. Other blocks start the bounce or extend it.
    if (en_tmBounceEndTime != MBR_TIME_NONE && !bAhead) {
      en_tmBounceEndTime = MBR_TIME_NONE;
      return;
    }
    en_tmBounceEndTime = tim_tmCurrentTime + timFromSeconds(MBR_BOUNCE_TIME);
  } else if (en_ebaAction == BA_SKIPMARKER && bAhead) {
    // The cursor goes on to the segment after the current one, from N to N2. This suits a path
    // that comes back along the same line, such as a door that opens again when blocked while
    // closing.
    mbrWalkCursor(mbc, mbrSegmentEnd(mbc) + MBR_NEXT_SEGMENT, FALSE);
    CVQ1MovingBrushMarkerEntity *penN = mbc.mbc_penMarker;
    CVQ1MovingBrushMarkerEntity *penN2 = penN != nullptr ? penN->en_penTarget.Get() : nullptr;
    if (penN != nullptr && penN2 != nullptr) {
      QuatVect qvBrush;
      GetPlacement(qvBrush);
      const Vector3f vN = MbrMarkerPlacement(penN).v;
      const Vector3f vU = qvBrush.v - vN;
      const Vector3f vV = MbrMarkerPlacement(penN2).v - vN;
      const FLOAT fU = Length(vU);
      const FLOAT fV = Length(vV);
      if (fU > MBR_SKIP_MIN_LENGTH && fV > MBR_SKIP_MIN_LENGTH) {
        // The angle at N between the brush and N2 must be under about 8 degrees. Further off the
        // line, the new path time would make the brush leave its place, so the time is kept.
        if (Dot(vU, vV) / (fU * fV) <= MBR_SKIP_MIN_COSINE) {
          conError("Moving brush %1 was blocked and it should skip marker on block, but is not located between "
                   "the current and the next marker!\n",
                   CString::FromObjectAddress(this, "CVQ1MovingBrushEntity"));
        } else {
          // Picks the time at which the next segment passes the brush's present place, so it turns
          // back without a jump. At 2 units from N, on a segment 8 long that takes 4 seconds, that
          // is 1 second after departure.
          en_fCurrentPathDuration = mbrDeparture(mbc) + mbc.mbc_fTravelTime * fU / fV;
          PlaySound(mbc.mbc_henSoundStart, en_pssStartSound);
          PlaySound(mbc.mbc_henSoundFollow, en_pssFollowSound);
        }
      }
    }
    // The next segment may lie past the end of a loop, so the new time is brought back into the
    // path's range.
    en_fCurrentPathDuration = mbrWrapPathTime(this, en_fCurrentPathDuration);
  }
}

// ---- sounds

void CVQ1MovingBrushEntity::PlaySound(const Handle<CEntity> &henSound, CSoundSource *&pss) {
  // The placed sound entity only supplies the sound and its settings; the brush plays them from
  // its own source. An empty handle or an entity of another class plays nothing.
  CStaticSoundEntity *pens = dynamic_cast<CStaticSoundEntity *>(henSound.Get());
  if (pens == nullptr) return;
  const CSoundChannel *pscRange = pens->GetChannel();
  if (pscRange == nullptr || pens->en_pbs.Get() == nullptr) return;
  // The source is made at the first use and kept for later ones. As different markers may name
  // different sounds, range, volume and pitch are set again each time.
  if (pss == nullptr) {
    pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pss, this, GetModelRenderable(), QuatVect::Identity(), pscRange->sc_fHotSpot,
                        pscRange->sc_fFallOff);
  }
  pss->ss_pscChannel->SetFalloff(pscRange->sc_fHotSpot, pscRange->sc_fFallOff, pscRange->sc_fConeVolume,
                                 pscRange->sc_slInnerConeAngle, pscRange->sc_slOuterConeAngle);
  QuatVect qv;
  GetPlacement(qv);
  pss->SetAbsolutePlacement(qv);
  pss->SetVolume(std::clamp(pens->en_fVolume, 0.0f, 1.0f));
  pss->SetPitch(pens->en_fPitch, pens->en_fPitchRnd);
  pss->Play(pens->en_pbs.Get(), pens->en_ulSoundFlags);
}

// Stops the channel but keeps the source for the next PlaySound. Null is accepted, since a source
// that was not needed yet does not exist.
void CVQ1MovingBrushEntity::StopSource(CSoundSource *pss) {
  if (pss != nullptr && pss->ss_pscChannel != nullptr) pss->ss_pscChannel->Stop();
}

// ---- the framework's queries

CBody *CVQ1MovingBrushEntity::GetBody(void) const { return en_pbo.Get(); }

void CVQ1MovingBrushEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pecoModel != nullptr) en_pecoModel->SetPlacement(qvPlacement);
}

void CVQ1MovingBrushEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Without a model the brush reports the identity placement, so callers always get a valid value.
  qvPlacement = en_pecoModel != nullptr ? en_pecoModel->GetPlacement() : QuatVect::Identity();
}

void CVQ1MovingBrushEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pecoModel != nullptr ? en_pecoModel->GetBoundingBox() : Box3f::Empty();
}

ENetBehavior CVQ1MovingBrushEntity::GetNetBehavior(void) const { return NEB_STATIC; }

FLOAT CVQ1MovingBrushEntity::GetNetworkPriority(void) const { return MBR_NETWORK_PRIORITY; }

FLOAT CVQ1MovingBrushEntity::GetRelevantDistance(void) const {
  const CModelRenderable *pmr = en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
  const FLOAT fCull = pmr != nullptr ? pmr->GetCullDistance() : 0.0f;
  // A missing or zero cull distance sets no limit of its own, so a very large distance is given
  // instead.
  return fCull > 0.0f ? fCull : 1000000.0f;
}

CAspect *CVQ1MovingBrushEntity::GetAspect(const IDENT &idName) {
  return en_pecoModel != nullptr ? en_pecoModel->GetMechanismPartAspect(idName) : nullptr;
}

void CVQ1MovingBrushEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pecoModel != nullptr) en_pecoModel->CollectAspects(caAspects);
}

CModelRenderable *CVQ1MovingBrushEntity::GetModelRenderable(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
}

CMechanism *CVQ1MovingBrushEntity::GetMechanism(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmchMechanism : nullptr;
}

// ---- saved games

void CVQ1MovingBrushEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *str = "CVQ1MovingBrushEntity";
  // Each enumeration is passed with its first and last allowed value and the fallback to use in
  // place of a bad one.
  en_ebaAction = (BlockAction)gmSafeEnum(en_ebaAction, BA_NONE, BA_SKIPMARKER, BA_NONE, str, "en_ebaAction");
  en_tdeSendEventOnDamage = (TouchOrDamageEvent)gmSafeEnum(en_tdeSendEventOnDamage, TDE_TOUCHONLY, TDE_BOTH,
                                                           TDE_TOUCHONLY, str, "en_tdeSendEventOnDamage");
  en_eetTouchEvent =
    (EventEType)gmSafeEnum(en_eetTouchEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str, "en_eetTouchEvent");
  en_eetBlowupEvent = (EventEType)gmSafeEnum(en_eetBlowupEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str,
                                             "en_eetBlowupEvent");
  en_eetMarkerEvent = (EventEType)gmSafeEnum(en_eetMarkerEvent, EET_START, EET_TELEPORTMOVINGBRUSH, EET_IGNORE, str,
                                             "en_eetMarkerEvent");
  en_fSpeed = gmSafeFloat(en_fSpeed, 1.0f, str, "en_fSpeed");
  en_fWaitTime = gmSafeFloat(en_fWaitTime, 0.0f, str, "en_fWaitTime");
  en_fBlockDamage = gmSafeFloat(en_fBlockDamage, 10.0f, str, "en_fBlockDamage");
  en_fBankingRotationTime = gmSafeFloat(en_fBankingRotationTime, 0.0f, str, "en_fBankingRotationTime");
  en_fHealth = gmSafeFloat(en_fHealth, -1.0f, str, "en_fHealth");
  en_fTouchDamage = gmSafeFloat(en_fTouchDamage, 0.0f, str, "en_fTouchDamage");
  en_fCandyEffect = gmSafeFloat(en_fCandyEffect, 0.0f, str, "en_fCandyEffect");
  en_fCubeFactor = gmSafeFloat(en_fCubeFactor, 1.0f, str, "en_fCubeFactor");
  en_ctDebrises = gmSafeCount(en_ctDebrises, str, "en_ctDebrises");
  en_fPathDurationToLoopTarget = gmSafeFloat(en_fPathDurationToLoopTarget, 0.0f, str, "en_fPathDurationToLoopTarget");
  en_fTotalPathDuration = gmSafeFloat(en_fTotalPathDuration, 0.0f, str, "en_fTotalPathDuration");
  en_fCurrentPathDuration = gmSafeFloat(en_fCurrentPathDuration, 0.0f, str, "en_fCurrentPathDuration");
  en_fNetCurrentPathDuration = gmSafeFloat(en_fNetCurrentPathDuration, 0.0f, str, "en_fNetCurrentPathDuration");
  en_fPredictedPathDurationError =
    gmSafeFloat(en_fPredictedPathDurationError, 0.0f, str, "en_fPredictedPathDurationError");
  // The fallback is -1, for no pending stop; 0 would be a real stop at the start of the path.
  en_fStopMovingPathDuration = gmSafeFloat(en_fStopMovingPathDuration, -1.0f, str, "en_fStopMovingPathDuration");
  // Comes after the path's durations have been repaired, as the wrap works on this brush's path.
  en_fCurrentPathDuration = mbrWrapPathTime(this, en_fCurrentPathDuration);
}

// The component is built anew after loading, so its placement and model configuration are copied
// into members for RebuildModelComponent to use.
void CVQ1MovingBrushEntity::mdPreWrite(void) {
  GetPlacement(en_qvSavedPlacement);
  if (en_pecoModel != nullptr) en_pmcSavedModel = en_pecoModel->GetModelConfiguration();
}

void CVQ1MovingBrushEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  RebuildModelComponent();
}

// Both OnBoot and OnAfterRestore call this; whichever comes second finds the component in place
// and returns, which also keeps it from moving the brush back to its saved placement.
void CVQ1MovingBrushEntity::RebuildModelComponent(void) {
  if (en_pecoModel != nullptr) return;
  CreateModelComponent(dynamic_cast<CVQ1MovingBrushProperties *>(wldFindEntityProperties(this)));
  // Where the brush was when saved wins over where the properties place it.
  en_pecoModel->SetPlacement(gmSafePlacement(en_qvSavedPlacement));
  CMechanism *pmch = GetMechanism();
  en_pbo = pmch != nullptr && pmch->GetPartCount() > 0 ? pmch->mch_aptMechanismParts[0].mp_pboBody : nullptr;
  // A destroyed or hidden brush still gets its component, but without a body StartMoving does
  // nothing and the stepping below is not resumed.
  if (en_bDestroyed || en_bHidden) {
    en_pecoModel->Hide();
    en_pbo = nullptr;
  }
  // A brush saved while moving goes on.
  if (en_bMoving && en_pbo.Get() != nullptr && !IsStepping()) StartStepping(0);
}
