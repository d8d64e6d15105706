#pragma once
// The first-episode spire space ship: a set piece that flies a closed loop
// of its own markers (a tension-continuity-bias spline), stops over a
// place, opens its hull plates, lowers its beam machine and fires a beam
// with rings and a damage ray at the Ved-Ozi below, then, after a final
// harmless beam, closes its doors and flies away along a second loop. The
// server runs the sequence through scheduled thinks; every machine plays
// the animations, sounds and effects from four replicated members.
//
//   SpireShipEntity.h        the classes
//   SpireShipSetup.cpp       set-up, deletion, events, queries, repairs
//   SpireShipBeam.cpp        the thinks, the firing beam, the damage ray, flag edges
//   SpireShipPath.cpp        starting a path and the spline step
//   SpireShipFollowing.cpp   the client's following of the server placement
//   SpireShipMarker.cpp      the markers and their editor cross
//   SpireShipDeclarations.cpp reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

class CModelRenderable;
class CSoundSource;
class CVQ1SpireSpaceShipMarkerEntity;

enum PSSState : SLONG {
  PSSS_IDLE = 0,
  PSSS_MOVING = 1,
  PSSS_REACHED_DESTINATION = 2,
  PSSS_KILLING_BEAM_FIREING = 3,
  PSSS_BEAM_DEACTIVATED = 4,
  PSSS_DOORS_CLOSED = 5,
};

// Bits of the sequence flags. The hit flare shares the main flare's bit, so
// both effects start on one step.
#define SPF_DOORS_OPENED                    0x01UL
#define SPF_BEAM_MACHINE_DOWN               0x02UL
#define SPF_FIRING_BEAM                     0x04UL
#define SPF_BEAM_MACHINE_CAME_DOWN          0x08UL
#define SPF_BEAM_MACHINE_WARMUP             0x10UL
#define SPF_BEAM_MACHINE_MAIN_FLARE_APPEARS 0x20UL
#define SPF_HIT_FLARE_APPEARS               0x20UL
#define SPF_AFTER_BEAM_SOUND_FADEOUT        0x40UL
#define SPF_MASK_DEFINED                    0x7FUL

// The ship's files, in the product's content folder.
#define SPIRE_SHIP_MODEL_FILE "Content/BrovikVimo/Models/CutSequences/SpaceShip/SpaceShip.mdl"
#define SPIRE_SHIP_RING_PARAMS_FILE "Content/BrovikVimo/Databases/Projectiles/SpaceShipBeam.ep"

// The beam's timing (seconds) and limits.
#define SPIRE_BEAM_LENGTH 8.0f
#define SPIRE_DEACTIVATED_BEAM_EXTRA 4.0f
#define SPIRE_RING_COUNT 16.0f
#define SPIRE_RING_PERIOD 0.49f
#define SPIRE_PULSE_PERIOD 0.1f
// The damage ray: from the model's underside, this many units (times the
// stretch) below the ship, of this radius and damage.
#define SPIRE_BEAM_ORIGIN_DROP 176.648f
#define SPIRE_BEAM_RADIUS 16.0f
#define SPIRE_BEAM_DAMAGE 125.0f
// A client farther than this from the server position jumps to it.
#define SPIRE_CLIENT_JUMP_DISTANCE 50.0f
// The path walk gives up after this many markers.
#define SPIRE_PATH_MAX_MARKERS 500
// A segment advances this long before its end.
#define SPIRE_PATH_ADVANCE_EARLY 0.075f

class CVQ1SpireSpaceShipProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_pepBeamHit;
  Handle<CEntityProperties> ep_pepLightBeam;
  Handle<CEntityProperties> ep_pepHitPlaceFlare;
  FLOAT ep_fStretch = 1.0f;
  Handle<CEntityProperties> ep_pepTarget;
  Handle<CEntityProperties> ep_pepFlyAwayTarget;
  FLOAT ep_fWaitAfterKillingBeam = 1.0f;
  BOOL ep_bInvisible = FALSE;
  FLOAT ep_fClientPositionMeltingFactor = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1SpireSpaceShipEntity : public SBaseEntity {
public:
  Handle<CEntity> en_penBeamHit;
  Handle<CEntity> en_penLightBeam;
  Handle<CEntity> en_penHitPlaceFlare;
  Handle<CEntity> en_penTarget;         // the marker flown to
  Handle<CEntity> en_penFlyAwayTarget;
  FLOAT en_fMovingSpeed = 0.0f;
  Time en_tmBeamTime{0};
  Time en_tmHitFlareTime{0};
  FLOAT en_iRingCounter = 0.0f;         // rings of the current beam, 0 to 16
  PSSState en_epssState = PSSS_IDLE;    // replicated
  FLOAT en_fStretch = 1.0f;
  BOOL en_bStopMoving = FALSE;
  Handle<CEntity> en_penLast;           // the marker last passed
  BOOL en_bMoving = FALSE;
  FLOAT en_fRot = 0.0f;                 // extra heading, radians
  FLOAT en_fLastRotSpeed = 0.0f;
  FLOAT en_fRotSpeed = 0.0f;            // radians per simulation step
  BOOL en_bApplyDamageToHitted = TRUE;
  // The current path segment.
  Time en_tmTemp{0};
  Time en_tmAtMarker{0};
  Time en_tmDelta{0};
  Vector3f en_vPNp0 = Vector3f(0, 0, 0);
  Vector3f en_vPNp1 = Vector3f(0, 0, 0);
  Vector3f en_vTNp0 = Vector3f(0, 0, 0);
  Vector3f en_vTNp1 = Vector3f(0, 0, 0);
  Quaternion en_qPNp0 = Quaternion::Identity();
  Quaternion en_qPNp1 = Quaternion::Identity();
  Quaternion en_qANp0 = Quaternion::Identity();
  Quaternion en_qANp1 = Quaternion::Identity();
  FLOAT en_fRotSpeedp0 = 0.0f;
  FLOAT en_fRotSpeedp1 = 0.0f;
  FLOAT en_fTRotSpeedp0 = 0.0f;
  FLOAT en_fTRotSpeedp1 = 0.0f;
  BOOL en_bFireingDeactivatedBeam = FALSE;
  BOOL en_bImmediateAnimations = FALSE;
  FLOAT en_fWaitAfterKillingBeam = 1.0f;
  CModelRenderable *en_pre = nullptr;   // owned, not saved
  Handle<CSoundSource> en_pssPlates;    // owned, not saved
  Handle<CSoundSource> en_pssBeamMachine;
  Handle<CSoundSource> en_pssBeam;
  Handle<CSoundSource> en_pssFlaresFX;
  FLOAT en_fRatio = 0.0f;
  BOOL en_bInvisible = TRUE;
  Time en_tmLightBeamStarted{0};
  Time en_tmNextRing{0};
  Time en_tmNextLightBeamDamage{0};
  Time en_tmBeamSoundFadeOutStart{0};
  FLOAT en_fClientPositionMeltingFactor = 1.0f;
  QuatVect en_qvServer = QuatVect::Identity();        // replicated
  Vector3f en_vServerVelocity = Vector3f(0, 0, 0);    // replicated
  Vector3f en_vLastStepPos = Vector3f(0, 0, 0);
  Vector3f en_vClientPositionError = Vector3f(0, 0, 0);
  ULONG en_ulLastStepFlags = 0;
  ULONG en_ulSpaceShipFlags = 0;                      // replicated
  // The beam rings' parameters, loaded on the first ring; not saved.
  Ptr<CEntityParams> en_pepRingParams;
  BOOL en_bRingParamsMissing = FALSE;
  // The last received placement and velocity that were whole numbers.
  QuatVect en_qvLastGoodServer = QuatVect::Identity();
  Vector3f en_vLastGoodServerVelocity = Vector3f(0, 0, 0);

  CVQ1SpireSpaceShipEntity() = default;
  CVQ1SpireSpaceShipEntity(const CVQ1SpireSpaceShipEntity &) = delete;
  CVQ1SpireSpaceShipEntity &operator=(const CVQ1SpireSpaceShipEntity &) = delete;
  ~CVQ1SpireSpaceShipEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A state outside its values is idle, flags keep their defined bits,
  // numbers that are not finite take their defaults.
  void mdPostRead(void) override;
  // A ship read without its aspects builds them again.
  void OnAfterRestore(void) override;
  void OnWorldStarted(void) override;

  // ---- life cycle (SpireShipSetup.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetNetworkPriority(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  // A placement or velocity that is not finite is dropped for this update;
  // then the client's error from the server position.
  void ApplyReceivedState(INDEX iArgument) override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CAspect *GetAspect(const IDENT &idName) override;
  // EActivate, ETrigger and EDeactivate, on the server.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- the beam sequence (SpireShipBeam.cpp)
  void BeginBeam(void);
  void AfterClosingDoors(void);
  void AfterBeamMachineDown(void);
  void AfterBeamMachineWarmup(void);
  void AfterSmallLightningWait(void);
  void AfterBigFlareWait(void);
  void AfterBeamSoundFadeOut(void);
  void AfterLittlePause(void);
  void AfterBeamMachineUp(void);
  // While SPF_FIRING_BEAM: its end, the rings and the pulses.
  void StepFiringBeam(void);
  void StepBeamSoundFade(void);
  // The animations, sounds and effects of the flags that changed.
  void StepFlagEdges(void);
  void LaunchBeamRing(void);
  // The frequent effects, and (server, killing beam) the damage ray.
  void BeamPulse(void);
  void CastDamageRay(void);
  // The scheme's effect of the term at the bone (or at a placement when
  // no bone is named), following the renderable.
  void SpawnShipEffect(const IDENT &idTerm, const IDENT &idBone);
  void SpawnShipEffectAt(const IDENT &idTerm, const QuatVect &qvPlacement);
  void PlayShipSound(const Handle<CSoundSource> &hss, const IDENT &idTerm);

  // ---- the path (SpireShipPath.cpp)
  // Server only: the loop from the marker checked, and its first segment.
  void StartPath(CEntity *penMarker);
  // A marker's redirection: ignored while idle.
  void Redirect(CEntity *penMarker);
  void PathStep(void);
  // One marker further; FALSE (ship stopped) when a marker went missing.
  BOOL AdvanceSegment(void);

  // ---- following the server (SpireShipFollowing.cpp)
  void FollowServer(void);

private:
  void CreateAspects(const QuatVect &qvPlacement);
  void DeleteAspects(void);
};

class CVQ1SpireSpaceShipMarkerProperties : public CPathMarkerProperties {
public:
  FLOAT ep_fDeltaTime = 5.0f;
  FLOAT ep_fBias = 0.0f;
  FLOAT ep_fTension = 0.0f;
  FLOAT ep_fContinuity = 0.0f;
  BOOL ep_bStopMoving = FALSE;
  Handle<CEntityProperties> ep_pepTrigger;
  FLOAT ep_fRotSpeed = 0.0f;
  Handle<CEntityProperties> ep_pepSpireSpaceShip;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1SpireSpaceShipMarkerEntity : public CPathMarkerEntity {
public:
  FLOAT en_fDeltaTime = 5.0f;
  FLOAT en_fBias = 0.0f;
  FLOAT en_fTension = 0.0f;
  FLOAT en_fContinuity = 0.0f;
  BOOL en_bStopMoving = FALSE;
  Handle<CEntity> en_penTrigger;
  FLOAT en_fRotSpeed = 0.0f;
  Handle<CEntity> en_penSpireSpaceShip;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // ETrigger on the server redirects the ship to this marker's next one.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Two crossed bars one unit above the marker instead of the box.
  void CreateVisual(const QuatVect &qvPlacement, COLOR col) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CPathMarkerEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // The next marker when it is a spire marker, else null.
  CVQ1SpireSpaceShipMarkerEntity *GetNextSpireMarker(void) const;
};

// ---- the spline's pieces, open to the tests
// log of a unit quaternion and exp of a vector, as the squad needs them.
Vector3f sssQuatLog(const Quaternion &q);
Quaternion sssQuatExp(const Vector3f &v);
// Negates b on a negative dot; linear from 0.99 on.
Quaternion sssSlerp(const Quaternion &qa, const Quaternion &qb, FLOAT fU);
Quaternion sssSquad(const Quaternion &q0, const Quaternion &q1, const Quaternion &a0, const Quaternion &a1, FLOAT fS);
