// The spire ship's set-up from its properties, its aspects, deletion, the
// events of level logic, the framework's queries and the repairs of read
// records.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

// Builds the ship's renderable and its four sound sources, keeps them in step with the entity's
// life, and guards the values that come from records or the network. OnCreate copies the
// properties, seeds the placements and then builds the aspects, while restoring and world start
// build them again if they are absent. On the server OnStep moves the ship and measures its
// velocity; on a client it follows the placement that ApplyReceivedState has checked. The state in
// en_epssState, changed here by events, decides what a trigger does next.
constexpr FLOAT sss_fSoundHotSpot = 250.0f;
constexpr FLOAT sss_fSoundFallOff = 1000.0f;

// The entity made from the referenced properties; null when none resolves.
CEntity *SssResolvedEntity(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

// The entity of the reference when it is of the class; a reference that
// does not resolve leaves the handle as it was.
void SssReresolveReference(Handle<CEntity> &hen, const Handle<CEntityProperties> &hep, CDataType *pdtAccepted) {
  // Three outcomes: an unresolved reference changes nothing, an entity of the accepted class is
  // stored, and an entity of another class clears the handle.
  CEntity *pen = SssResolvedEntity(hep);
  if (pen == nullptr) return;
  hen = mdIsDerivedFrom(pen->mdGetDataType(), pdtAccepted) ? pen : nullptr;
}

// The handle is emptied before the object goes, so code that runs during the deletion can't reach
// the source through it. An empty handle makes this a no-op.
void SssDeleteSource(Handle<CSoundSource> &hss) {
  CSoundSource *pss = hss.Get();
  hss = Handle<CSoundSource>();
  if (pss != nullptr) obDeleteObject(pss);
}

// One bad component condemns the whole value: (3, NaN, 5) is not finite, and neither is a vector
// with an infinity in it.
BOOL SssIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
BOOL SssIsFinite(const Quaternion &q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// Covers an entity destroyed without OnDelete. After OnDelete the handles are already empty and
// this does nothing.
CVQ1SpireSpaceShipEntity::~CVQ1SpireSpaceShipEntity() { DeleteAspects(); }

// ---- initialisation

void CVQ1SpireSpaceShipEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // The cast gives null both for null properties and for those of another class. The members then
  // keep their values, and the set-up still goes on to build a ship.
  CVQ1SpireSpaceShipProperties *psp = dynamic_cast<CVQ1SpireSpaceShipProperties *>(pep);
  if (psp != nullptr) {
    en_penBeamHit = SssResolvedEntity(psp->ep_pepBeamHit);
    en_penLightBeam = SssResolvedEntity(psp->ep_pepLightBeam);
    en_penHitPlaceFlare = SssResolvedEntity(psp->ep_pepHitPlaceFlare);
    en_penTarget = SssResolvedEntity(psp->ep_pepTarget);
    en_penFlyAwayTarget = SssResolvedEntity(psp->ep_pepFlyAwayTarget);
    en_fStretch = psp->ep_fStretch;
    en_fWaitAfterKillingBeam = psp->ep_fWaitAfterKillingBeam;
    en_bInvisible = psp->ep_bInvisible;
    en_fClientPositionMeltingFactor = psp->ep_fClientPositionMeltingFactor;
  }
  // Without properties the ship starts at the identity placement.
  const QuatVect qv = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // The last step's position starts at the spawn point. Left at the origin, a ship created at x =
  // 500 would show a jump of 500 as velocity in its first step.
  en_vLastStepPos = qv.v;
  en_qvServer = qv;
  en_qvLastGoodServer = qv;
  // Old aspects go first, so a repeated creation doesn't leave a second set behind. CreateAspects
  // reads en_fStretch and en_bInvisible, so it has to follow the copying above.
  DeleteAspects();
  CreateAspects(qv);
  StartStepping(0);
}

// Expects that no aspects exist: it overwrites en_pre and the four sound handles without deleting
// what they held. Callers either delete first or check that en_pre is null.
void CVQ1SpireSpaceShipEntity::CreateAspects(const QuatVect &qvPlacement) {
  Ptr<CModelConfiguration> pmc;
  // A missing file would stop the loader; the ship then flies unseen.
  if (filFileExists(SPIRE_SHIP_MODEL_FILE)) {
    pmc = resObtainModelConfiguration(SPIRE_SHIP_MODEL_FILE, 0);
  } else {
    conWarning("Space ship model %1 is missing.\n", SPIRE_SHIP_MODEL_FILE);
  }
  if (pmc.Get() == nullptr) {
    pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
  }
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->SetModelConfiguration(pmc.Get());
  pmr->re_mlMirrorLevel = ML_CHARACTERS;
  // The model has a base stretch that en_fStretch scales evenly: 0.5 gives (100, 50, 100).
  if (pmr->GetModelInstance() != nullptr) pmr->SetStretch(Vector3f(200.0f, 100.0f, 200.0f) * en_fStretch);
  pmr->as_penOwner = this;
  en_pre = pmr;
  pmr->Activate();
  pmr->SetAbsolutePlacement(qvPlacement);
  // The ship is hidden, not left out: it still has a placement and sounds, and EEID_ACTIVATE can
  // show it later.
  if (en_bInvisible) pmr->Hide();
  pmr->as_ulFlags |= ASF_CAST_SHADOW;
  // The array holds the addresses of the members, so the loop fills the handles themselves. Each
  // source is set up on the renderable with an identity offset.
  Handle<CSoundSource> *aphss[] = {&en_pssPlates, &en_pssBeamMachine, &en_pssBeam, &en_pssFlaresFX};
  for (Handle<CSoundSource> *phss : aphss) {
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pss, this, pmr, QuatVect::Identity(), sss_fSoundHotSpot, sss_fSoundFallOff);
    *phss = Handle<CSoundSource>(pss);
  }
}

// May be called repeatedly, as creation, OnDelete and the destructor do: each handle is emptied
// with its object, so a second call finds nothing.
void CVQ1SpireSpaceShipEntity::DeleteAspects(void) {
  // The sources hang on the renderable: they go first.
  SssDeleteSource(en_pssPlates);
  SssDeleteSource(en_pssBeamMachine);
  SssDeleteSource(en_pssBeam);
  SssDeleteSource(en_pssFlaresFX);
  if (CModelRenderable *pmr = en_pre) {
    // The member is cleared while the local pointer keeps the object, so placement queries during
    // the deletion fall back to en_qvServer.
    en_pre = nullptr;
    // Children that belong to others must leave before DeleteSubtree, which would otherwise take
    // them along with the renderable.
    pmr->DetachForeignChildren();
    pmr->DeleteSubtree();
  }
}

// Refreshes the five references only; stretch, waiting time, visibility and melting factor keep
// what OnCreate copied. Unlike there, each entity is now checked for its class: the two targets
// must be markers, the others any SBaseEntity.
void CVQ1SpireSpaceShipEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1SpireSpaceShipProperties *psp = dynamic_cast<CVQ1SpireSpaceShipProperties *>(pep);
  if (psp == nullptr) return;
  CDataType *pdtBase = mdTypeOf<SBaseEntity>();
  CDataType *pdtMarker = mdTypeOf<CVQ1SpireSpaceShipMarkerEntity>();
  SssReresolveReference(en_penBeamHit, psp->ep_pepBeamHit, pdtBase);
  SssReresolveReference(en_penLightBeam, psp->ep_pepLightBeam, pdtBase);
  SssReresolveReference(en_penHitPlaceFlare, psp->ep_pepHitPlaceFlare, pdtBase);
  SssReresolveReference(en_penTarget, psp->ep_pepTarget, pdtMarker);
  SssReresolveReference(en_penFlyAwayTarget, psp->ep_pepFlyAwayTarget, pdtMarker);
}

// The ship's aspects go before the base class does its own part of the deletion.
void CVQ1SpireSpaceShipEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CVQ1SpireSpaceShipEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // Built at the server placement, since no renderable is there to ask. The null check prevents a
  // second set.
  if (en_pre == nullptr) CreateAspects(en_qvServer);
}

void CVQ1SpireSpaceShipEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // An entity flagged ENF_BASELINE gets no aspects here.
  if (en_pre == nullptr && !(en_ulFlags & ENF_BASELINE)) CreateAspects(en_qvServer);
}

// ---- the step

void CVQ1SpireSpaceShipEntity::OnStep(void) {
  // Movement differs by machine: a client follows the server, and elsewhere the path is stepped
  // while en_bMoving is set. The beam, its sound and the flag edges are stepped on both.
  const BOOL bClient = netIsClient();
  if (bClient) {
    FollowServer();
  } else if (en_bMoving) {
    PathStep();
  }
  StepFiringBeam();
  StepBeamSoundFade();
  StepFlagEdges();
  if (!bClient) {
    // Measured after the path step, so the velocity covers this step's movement: 2 units in a step
    // of 0.05 s give 40 units per second. A zero time step keeps the former velocity instead of
    // dividing by zero.
    const Vector3f vPosition = CEntity::GetPlacement().v;
    const FLOAT fStep = prjGetTimeStep();
    if (fStep > 0.0f) en_vServerVelocity = (vPosition - en_vLastStepPos) * (1.0f / fStep);
    en_vLastStepPos = vPosition;
  }
}

// ---- events

INDEX CVQ1SpireSpaceShipEntity::HandleEvent(const CEntityEvent &ee) {
  // Events change the state away from clients only; a client takes its state from what it
  // receives.
  if (netIsClient()) return 0;
  switch (ee.ee_iEventID) {
    case EEID_ACTIVATE:
      if (en_bInvisible && en_pre != nullptr) en_pre->Show();
      StartPath(en_penTarget.Get());
      break;
    case EEID_TRIGGER:
      // The first trigger at the destination opens the doors and enters the firing state without
      // calling BeginBeam. The next trigger, finding that state, starts the beam. In states not
      // named here a trigger does nothing.
      if (en_epssState == PSSS_REACHED_DESTINATION) {
        en_ulSpaceShipFlags |= SPF_DOORS_OPENED;
        en_epssState = PSSS_KILLING_BEAM_FIREING;
      } else if (en_epssState == PSSS_KILLING_BEAM_FIREING || en_epssState == PSSS_BEAM_DEACTIVATED) {
        BeginBeam();
      }
      break;
    // Taken from any state. A later trigger can start the beam again, because it accepts
    // PSSS_BEAM_DEACTIVATED.
    case EEID_DEACTIVATE: en_epssState = PSSS_BEAM_DEACTIVATED; break;
    default: break;
  }
  return 0;
}

// ---- the framework's queries

void CVQ1SpireSpaceShipEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The renderable is the holder of the current placement; en_qvServer is not touched, and without
  // a renderable the call has no effect.
  if (en_pre != nullptr) en_pre->SetAbsolutePlacement(qvPlacement);
}

void CVQ1SpireSpaceShipEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : en_qvServer;
}

ENetBehavior CVQ1SpireSpaceShipEntity::GetNetBehavior(void) const { return NEB_STATIC; }
FLOAT CVQ1SpireSpaceShipEntity::GetNetworkPriority(void) const { return 5.0f; }
// Close to the largest finite 32-bit float, so in practice no distance puts the ship out of
// relevance.
FLOAT CVQ1SpireSpaceShipEntity::GetRelevantDistance(void) const { return 3e38f; }

void CVQ1SpireSpaceShipEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // What is no number says nothing about where the server is this time.
  if (SssIsFinite(en_qvServer.q) && SssIsFinite(en_qvServer.v)) {
    // A placement is taken or refused as a whole: a finite position with a NaN in the rotation
    // brings back the last good pair of both.
    en_qvLastGoodServer = en_qvServer;
  } else {
    en_qvServer = en_qvLastGoodServer;
  }
  if (SssIsFinite(en_vServerVelocity)) {
    en_vLastGoodServerVelocity = en_vServerVelocity;
  } else {
    en_vServerVelocity = en_vLastGoodServerVelocity;
  }
  // A state outside the enumeration falls back to idle, and undefined flag bits are dropped.
  if (en_epssState < PSSS_IDLE || en_epssState > PSSS_DOORS_CLOSED) en_epssState = PSSS_IDLE;
  en_ulSpaceShipFlags &= SPF_MASK_DEFINED;
  // Must follow the repair, or a NaN would enter the error. Shown at x = 103 with the server at x
  // = 100, the error is +3.
  en_vClientPositionError = CEntity::GetPlacement().v - en_qvServer.v;
}

void CVQ1SpireSpaceShipEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (en_pre == nullptr) {
    SBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  boxBounds = en_pre->GetBoundingBox();
}

CAspect *CVQ1SpireSpaceShipEntity::GetAspect(const IDENT &idName) {
  // The empty name asks for the main aspect, which is the renderable and may be null.
  if (idName.IsEmpty()) return en_pre;
  return SBaseEntity::GetAspect(idName);
}

// ---- repairs

void CVQ1SpireSpaceShipProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1SpireSpaceShipProperties";
  // The substitute 1 keeps the ship at its base size, where 0 would flatten it.
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, strClass, "ep_fStretch");
  ep_fWaitAfterKillingBeam = gmSafeFloat(ep_fWaitAfterKillingBeam, 1.0f, strClass, "ep_fWaitAfterKillingBeam");
  ep_fClientPositionMeltingFactor =
    gmSafeFloat(ep_fClientPositionMeltingFactor, 1.0f, strClass, "ep_fClientPositionMeltingFactor");
}

void CVQ1SpireSpaceShipEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1SpireSpaceShipEntity";
  // Values outside the range from PSSS_IDLE to PSSS_DOORS_CLOSED become PSSS_IDLE.
  en_epssState = (PSSState)gmSafeEnum(en_epssState, PSSS_IDLE, PSSS_DOORS_CLOSED, PSSS_IDLE, strClass, "en_epssState");
  en_ulSpaceShipFlags &= SPF_MASK_DEFINED;
  en_ulLastStepFlags &= SPF_MASK_DEFINED;
  // Each row pairs a member with its substitute. Motion values fall back to 0; the stretch, the
  // wait and the melting factor fall back to 1. A new FLOAT member that is read from records needs
  // a row here.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strMember;
  } afr[] = {
    {&en_fMovingSpeed, 0.0f, "en_fMovingSpeed"},
    {&en_iRingCounter, 0.0f, "en_iRingCounter"},
    {&en_fStretch, 1.0f, "en_fStretch"},
    {&en_fRot, 0.0f, "en_fRot"},
    {&en_fLastRotSpeed, 0.0f, "en_fLastRotSpeed"},
    {&en_fRotSpeed, 0.0f, "en_fRotSpeed"},
    {&en_fRotSpeedp0, 0.0f, "en_fRotSpeedp0"},
    {&en_fRotSpeedp1, 0.0f, "en_fRotSpeedp1"},
    {&en_fTRotSpeedp0, 0.0f, "en_fTRotSpeedp0"},
    {&en_fTRotSpeedp1, 0.0f, "en_fTRotSpeedp1"},
    {&en_fWaitAfterKillingBeam, 1.0f, "en_fWaitAfterKillingBeam"},
    {&en_fRatio, 0.0f, "en_fRatio"},
    {&en_fClientPositionMeltingFactor, 1.0f, "en_fClientPositionMeltingFactor"},
  };
  for (const auto &fr : afr) *fr.pf = gmSafeFloat(*fr.pf, fr.fDefault, strClass, fr.strMember);
  Vector3f *apv[] = {&en_vPNp0, &en_vPNp1, &en_vTNp0, &en_vTNp1, &en_vServerVelocity, &en_vLastStepPos,
                     &en_vClientPositionError};
  for (Vector3f *pv : apv) {
    if (!SssIsFinite(*pv)) *pv = Vector3f(0, 0, 0);
  }
  // A rotation falls back to the identity, since a quaternion of four zeros is no rotation.
  Quaternion *apq[] = {&en_qPNp0, &en_qPNp1, &en_qANp0, &en_qANp1};
  for (Quaternion *pq : apq) {
    if (!SssIsFinite(*pq)) *pq = Quaternion::Identity();
  }
  en_qvServer = gmSafePlacement(en_qvServer);
  // The last good copies are taken after the repairs above. Taken earlier, they could hold the
  // very NaN that ApplyReceivedState relies on them to replace.
  en_qvLastGoodServer = en_qvServer;
  en_vLastGoodServerVelocity = en_vServerVelocity;
}
