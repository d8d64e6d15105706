// The first-episode camera's life: what it takes from its properties, the
// trigger that starts it, the mirrored start and stop, the breaks and the
// fade colour.

#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {
// The same extent as the editor box of the properties, which reaches 0.25 each way from the
// centre.
const Vector3f vqc_vBodySize(0.5f, 0.5f, 0.5f);

// Gives null both for an empty link and for properties that have no entity, so callers need no
// check of their own.
CEntity *CameraLinkOf(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// Exactly a player puppet, as the player queries count them.
CPlayerPuppetEntity *CameraPlayerOf(CEntity *pen) {
  // The null test must come first, since typeid on a dereferenced null pointer throws. Comparing
  // the exact type also turns away classes derived from the puppet, which a dynamic_cast would let
  // through.
  if (pen == nullptr || typeid(*pen) != typeid(CPlayerPuppetEntity)) return nullptr;
  return static_cast<CPlayerPuppetEntity *>(pen);
}
}  // namespace

Box3f CVQ1CameraProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

CVQ1CameraEntity::~CVQ1CameraEntity() { lgcDeleteMarker(en_pre); }

CVQ1CameraMarkerEntity *CVQ1CameraEntity::MarkerOf(const Handle<CEntity> &hen) {
  return dynamic_cast<CVQ1CameraMarkerEntity *>(hen.Get());
}

CPlayerPuppetEntity *CVQ1CameraEntity::GetPlayer(void) const { return CameraPlayerOf(en_henPlayer.Get()); }

void CVQ1CameraEntity::SendFromCamera(const Handle<CEntity> &henTarget, EventEType eet) {
  SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(henTarget.Get());
  if (penTarget == nullptr) return;
  // The player is passed along as the cause and may be null here; a target that is missing or not
  // an SBaseEntity ends the call earlier.
  SendEntityEvent(this, penTarget, eet, dynamic_cast<SBaseEntity *>(en_henPlayer.Get()));
}

// ---- life cycle

void CVQ1CameraEntity::MakeMarker(const QuatVect &qvPlacement) {
  lgcDeleteMarker(en_pre);
  en_pre = lgcNewMarker(this, PRT_BOX, vqc_vBodySize, VQ1CAM_MARKER_COLOR, qvPlacement);
}

void CVQ1CameraEntity::OnCreate(CEntityProperties *pep) {
  CCameraEntity::OnCreate(pep);
  // Only plain values are copied. The links to other entities wait for OnUpdateProperties.
  // Properties of another class leave the defaults in place, yet the camera still gets its marker
  // below.
  if (CVQ1CameraProperties *pcp = dynamic_cast<CVQ1CameraProperties *>(pep)) {
    en_fTime = pcp->ep_fTime;
    en_fFOV = pcp->ep_fFOV;
    en_bWideScreen = pcp->ep_bWideScreen;
    en_bIgnoreTimeStretch = pcp->ep_bIgnoreTimeStretch;
    en_bAutoRotation = pcp->ep_bAutoRotation;
    en_fStartHdg = pcp->ep_fStartHdg;
    en_fRotateSpeed = pcp->ep_fRotateSpeed;
    en_fRotateTime = pcp->ep_fRotateTime;
    en_fRadX = pcp->ep_fRadX;
    en_fHeight = pcp->ep_fHeight;
    en_fRadZ = pcp->ep_fRadZ;
    en_eetAutoCameraEndEvent = pcp->ep_eetAutoCameraEndEvent;
  }
  MakeMarker(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1CameraEntity::OnAfterRestore(void) {
  CCameraEntity::OnAfterRestore();
  // A marker that came back with the entity is kept; a missing one is made again at the place the
  // properties give.
  if (en_pre.Get() != nullptr) return;
  CEntityProperties *pep = wldFindEntityProperties(this);
  MakeMarker(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1CameraEntity::OnUpdateProperties(CEntityProperties *pep) {
  CCameraEntity::OnUpdateProperties(pep);
  CVQ1CameraProperties *pcp = dynamic_cast<CVQ1CameraProperties *>(pep);
  if (pcp == nullptr) return;
  en_henTarget = CameraLinkOf(pcp->ep_hepTarget);
  en_henOnBreak = CameraLinkOf(pcp->ep_hepOnBreak);
  en_henAutoCameraEndTarget = CameraLinkOf(pcp->ep_hepAutoCameraEndTarget);
  // The circled point keeps its place on the first marker's view target.
  en_vRelTargetOffset = Vector3f(0, 0, 0);
  // The offset is the view point minus the target's position: a point at (2, 3, 0) on a target at
  // (2, 1, 0) gives (0, 2, 0). It stays zero when the first target is no camera marker or has no
  // view target.
  CVQ1CameraMarkerEntity *penFirst = MarkerOf(en_henTarget);
  CEntity *penView = penFirst != nullptr ? penFirst->en_henViewTarget.Get() : nullptr;
  if (penView != nullptr) {
    en_vRelTargetOffset = vq1camViewPoint(penView, penFirst->en_vPosRatio) - penView->GetPlacement().v;
  }
}

void CVQ1CameraEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  CCameraEntity::OnDelete();
}

void CVQ1CameraEntity::OnStep(void) {
  // Stepping ends from within the step itself, so setting en_bStopped is enough to halt the camera
  // at its next step.
  if (en_bStopped) {
    StopStepping();
    return;
  }
  if (en_bAutoRotation) StepAutoRotation();
  else StepPath();
}

void CVQ1CameraEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1CameraEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 camera returns invalid placement\n");
}

void CVQ1CameraEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

void CVQ1CameraEntity::ApplyReceivedState(INDEX iArgument) {
  CCameraEntity::ApplyReceivedState(iArgument);
  // A received handle that does not lead to a player puppet is emptied, so later code finds either
  // a usable player or none.
  if (GetPlayer() == nullptr) en_henPlayer = nullptr;
}

INDEX CVQ1CameraEntity::HandleEvent(const CEntityEvent &ee) {
  // The event kind is tested before the cast below, because only a trigger is taken to carry a
  // cause. A stopped camera ignores further triggers.
  if (ee.ee_iEventID != EEID_TRIGGER || en_bStopped) return 0;
  CEntity *penCause = static_cast<const CCausedEntityEvent &>(ee).ee_henCaused.Get();
  CPlayerPuppetEntity *ppup = CameraPlayerOf(GetPlayerOrClosestPlayer(penCause, penCause));
  // A player already looking through this camera does not start it again, so repeated triggers
  // leave a running flight alone.
  if (ppup == nullptr || ppup->GetCurrentCamera() == this) return 0;
  StartCameraInternal_net(Handle<CPlayerPuppetEntity>(ppup));
  return 0;
}

// ---- start, stop and breaks

void CVQ1CameraEntity::StartCameraInternal_net(const Handle<CPlayerPuppetEntity> &henPlayer) {
  // Read through the entity: a handle from the network may name any kind.
  CEntity *penPlayer = Handle<CEntity>::FromValue(henPlayer.GetValue()).Get();
  CPlayerPuppetEntity *ppup = CameraPlayerOf(penPlayer);
  // With authority, a missing player trips the guard and one of another kind is dropped quietly.
  // Elsewhere the call continues with an empty handle, and the test after gieRunsFromAuthority
  // ends it.
  if (netHasAuthority()) {
    if (CODEGUARD_CHECK(penPlayer == nullptr)) return;
    if (ppup == nullptr) return;
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushHandle(ppup != nullptr ? CMetaHandle(ppup, ppup->mdGetDataType()) : CMetaHandle());
  if (!gieRunsFromAuthority(as, "StartCameraInternal_net")) return;
  if (ppup == nullptr) return;

  en_henPlayer = penPlayer;
  ppup->en_henCurrentCamera = Handle<CEntity>(this);
  // Releases fire buttons held at the moment the view changes, so that they do not stay pressed
  // during the camera.
  ppup->ReleaseBothFireButtons();
  if (en_bAutoRotation) {
    // A rotation already under way keeps its start time; resetting it would make the view jump
    // back to the beginning.
    if (!IsStepping()) {
      StartStepping(0);
      en_tmMoveStart = prjGetCurrentTime();
    }
  } else if (MarkerOf(en_henTarget) != nullptr) {
    StartFlight();
  } else {
    // The placed view for a while.
    ScheduleThink(en_fTime, &mdMethodThunk<&CVQ1CameraEntity::StopCameraInternal>);
  }
}

void CVQ1CameraEntity::StopCameraInternal_net(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "StopCameraInternal_net")) return;
  // Cancels the timed stop scheduled for a fixed view, which could otherwise end a later run of
  // this camera too early.
  CancelThinks();
  ReleasePlayerLink();
}

void CVQ1CameraEntity::ReleasePlayerLink(void) {
  CPlayerPuppetEntity *ppup = GetPlayer();
  if (ppup == nullptr) return;
  // The player's camera is cleared only while it is still this one, so a camera that took over in
  // the meantime stays. In that case the world info is asked to unset this one instead.
  if (ppup->en_henCurrentCamera.Get() == this) {
    ppup->en_henCurrentCamera = nullptr;
  } else if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->UnsetCamera(Handle<CCameraEntity>(this));
  }
}

void CVQ1CameraEntity::UserBreak_net(void) {
  if (netIsClient()) {
    // The server hears of it too; the client goes on with its own copy.
    CGenericArgStack as;
    gieBeginCall(as, this);
    gieRequestRunsHere(as, "UserBreak_net");
  }
  // A break during the player's automatic actions tells the level.
  CPlayerPuppetEntity *ppup = GetPlayer();
  // The checks run from the player to the handler to its current marker, so the level is told only
  // while an automatic action is at a marker. The camera stops either way.
  if (ppup != nullptr && ppup->en_ppahAutoActionHandler != nullptr &&
      ppup->en_ppahAutoActionHandler->pah_penCurrentMarker != nullptr) {
    SendFromCamera(en_henOnBreak, EET_TRIGGER);
  }
  StopCameraInternal();
}

void CVQ1CameraEntity::TriggerOnBreak(void) {
  // When something is linked to the break, it gets the trigger and the camera is not stopped here;
  // only without such a link does it stop itself.
  if (en_henOnBreak.Get() != nullptr) SendFromCamera(en_henOnBreak, EET_TRIGGER);
  else StopCameraInternal();
}

COLOR CVQ1CameraEntity::GetFadeColor(void) {
  // Written as a negation so that NaN also takes this way out, along with zero, negative and tiny
  // durations that would spoil the division below.
  if (!(en_fTimeDelta > 0.001f)) return en_colFade0;
  const FLOAT fRatio = timToSeconds(prjGetCurrentTime() - en_tmAtMarker) / en_fTimeDelta;
  // Half a second into a two-second stretch gives 0.25, and 63.75 rounds to step 64 of 255. Past
  // the end the ratio is held at 1, and a ratio that is not finite counts as 1 too, giving
  // en_colFade1.
  const FLOAT f = std::clamp(std::isfinite(fRatio) ? fRatio : 1.0f, 0.0f, 1.0f);
  return colLerp(en_colFade0, en_colFade1, (INDEX)std::lround(f * 255.0f));
}
