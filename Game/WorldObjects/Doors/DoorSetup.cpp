// The door's set-up: initialisation from its properties, the mechanism,
// the detection box, the boot, deletion, the portals it closes and the
// framework's queries.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Game/WorldObjects/Visibility/PortalBlocking.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <algorithm>
#include <cmath>

namespace {

// The door's sound range when neither the properties nor the global game
// parameters give one.
constexpr FLOAT door_fDefaultHotSpot = 5.0f;
constexpr FLOAT door_fDefaultFallOff = 50.0f;

template<class T> void DeleteHandled(Handle<T> &h) {
  // The handle is emptied before the object goes, so code that runs during the deletion no longer
  // reaches it through the door. An empty handle is accepted.
  T *pt = h.Get();
  h = Handle<T>();
  if (pt != nullptr) obDeleteObject(pt);
}

}  // namespace

CDoorEntity::CDoorEntity() { en_avplClosedPortals.SetAllocationStep(16); }

CDoorEntity::~CDoorEntity() {
  // Portals left closed would hide what lies behind an empty doorway.
  wobReopenPortals(en_ulVisibilityAge, en_avplClosedPortals);
  en_avplClosedPortals.Clear();
  en_csoSoundAnimEventsToTerminate.DeleteAll();
  // After OnDelete this finds the handles and pointers already empty and has nothing to delete.
  DeleteParts();
}

// ---- initialisation

void CDoorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CDoorProperties *pdp = dynamic_cast<CDoorProperties *>(pep);
  if (pdp != nullptr) {
    // Properties of another class leave the members at their defaults.
    en_idOpenAnim = pdp->ep_idOpenAnim;
    en_idCloseAnim = pdp->ep_idCloseAnim;
    en_fClosingDelayTime = pdp->ep_fClosingDelayTime;
    en_bInitiallyLocked = pdp->ep_bLocked;
    en_idMechanismName = pdp->ep_idMechanismName;
    en_bAffectVisPortals = pdp->ep_bAffectVisPortals;
  }
  // Must come before EnsureParts, which builds from the copied members and never looks at the
  // properties.
  TakeSettings(pdp);
  // A second set-up replaces what the first one made.
  DeleteParts();
  // Builds only because DeleteParts has set en_pre to null; with a renderable still there it would
  // return at once.
  EnsureParts();
}

void CDoorEntity::TakeSettings(CDoorProperties *pdp) {
  if (pdp != nullptr && pdp->ep_pmcModel.Get() == nullptr) {
    // Invisible, but it works: an empty model of its own, kept by the
    // properties.
    Ptr<CModelConfiguration> pmcEmpty = CModelConfiguration::CreateObject();
    pmcEmpty->AddMesh(CMesh::CreateObject());
    pdp->ep_pmcModel = pmcEmpty.Get();
  }
  if (pdp == nullptr) return;
  en_pmcModel = pdp->ep_pmcModel;
  en_vStretch = pdp->ep_vStretch;
  en_qvPlacement = pdp->GetAbsolutePlacement();
  en_fFadeLength = pdp->ep_fFadeLength;
  en_fCullDistance = pdp->ep_fCullDistance;
  en_strCustomVisSectors = pdp->ep_strCustomVisSectors;
  // Emptied first, or a second set-up would append the modifiers again.
  en_smlModifiers.Clear();
  for (INDEX i = 0; i < pdp->ep_smlModifiers.Count(); i++) {
    // The door keeps clones of its own, so later changes to the properties' modifiers do not reach
    // it. Null entries are dropped.
    if (const CShaderModifier *psm = pdp->ep_smlModifiers[i]) en_smlModifiers.Add(psm->Clone());
  }
  const Box3f box = GetDetectionBox(pdp);
  // A box without depth (and one whose numbers are broken) is none: the
  // door then opens through scripts only.
  en_boxDetection = box.z1 - box.z0 > 0.0f ? box : Box3f::Empty();
  en_bPlayersOnly = pdp->ep_bPlayersOnly;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  en_fSoundHotSpot = pdp->ep_fDoorSoundHotSpot;
  en_fSoundFallOff = pdp->ep_fDoorSoundFallOff;
  // A -1 is resolved once, here: first the global parameters, then the constants above. The
  // members then hold the final range, and sound sources rebuilt after a load need neither the
  // properties nor the globals.
  if (en_fSoundHotSpot == -1.0f) en_fSoundHotSpot = pggp != nullptr ? pggp->ggp_fDoorSoundHotSpot : door_fDefaultHotSpot;
  if (en_fSoundFallOff == -1.0f) en_fSoundFallOff = pggp != nullptr ? pggp->ggp_fDoorSoundFallOff : door_fDefaultFallOff;
}

void CDoorEntity::EnsureParts(void) {
  // The renderable stands for the whole set: while it exists, nothing is built. That lets
  // creation, boot, restore and world start all call this, whichever comes first. Baseline
  // entities get no parts at all.
  if (en_pre != nullptr || (en_ulFlags & ENF_BASELINE)) return;
  // Reached when the door was set up without door properties; TakeSettings has otherwise supplied
  // a model.
  if (en_pmcModel.Get() == nullptr) {
    en_pmcModel = CModelConfiguration::CreateObject();
    en_pmcModel->AddMesh(CMesh::CreateObject());
  }
  // The renderable comes first because the mechanism, the modifiers and the sound sources are all
  // attached to it or made from it.
  CreateRenderable();
  CreateMechanism();
  // With no modifiers in the settings, the model instance's own list is left untouched. Otherwise
  // it is replaced by fresh clones, so en_smlModifiers stays available for the next build.
  if (en_smlModifiers.Count() > 0 && en_pre->GetModelInstance() != nullptr) {
    CShaderModifierList *psml = en_pre->GetModelInstance()->ObtainModifierList();
    psml->Clear();
    for (INDEX i = 0; i < en_smlModifiers.Count(); i++) {
      if (const CShaderModifier *psm = en_smlModifiers[i]) psml->Add(psm->Clone());
    }
  }
  CreateDetectionArea();
  en_hssAnimEvents = Handle<CSoundSource>(NewSoundSource());
  en_hssMoving = Handle<CSoundSource>(NewSoundSource());
  CreateAnimEventHandler();
  // A door read in the middle of its motion goes on from the server's time.
  if (!en_idCurrentAnimation.IsEmpty()) {
    PlayDoorAnim(en_idCurrentAnimation, en_ulCurrentAnimFlags, en_fNetCurrentAnimOffset);
  }
  // Last, because UpdatePortals does nothing without a renderable. Only a door at rest in the
  // closed state blocks the view.
  UpdatePortals(en_dsState == DS_CLOSED);
}

void CDoorEntity::CreateRenderable(void) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->re_mlMirrorLevel = ML_ARCHITECTURE;
  pmr->SetModelConfiguration(en_pmcModel.Get());
  if (pmr->GetModelInstance() != nullptr) pmr->SetStretch(en_vStretch);
  pmr->mr_fFadeLength = en_fFadeLength;
  pmr->mr_fMaxDistance = en_fCullDistance;
  pmr->as_penOwner = this;
  pmr->SetAbsolutePlacement(en_qvPlacement);
  pmr->SetCustomVisSectors(en_strCustomVisSectors);
  pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
  // Set before Activate: OnRenderableNotify ignores any renderable that is not en_pre, so a
  // notification during activation would otherwise be lost.
  en_pre = pmr;
  pmr->Activate();
}

void CDoorEntity::CreateMechanism(void) {
  // OnBoot calls this for a door that already has a mechanism; the old one is replaced.
  DeleteMechanism();
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc == nullptr || en_idMechanismName.IsEmpty() || !pmc->HasMechanism(en_idMechanismName)) {
    conWarning("Model configuration for a door with ID %1 doesn't have a mechanism.\n", en_ulEntityID);
    // The door goes on with en_pmcMechanism null. It still animates and changes state; the code
    // that drives the parts tests for null.
    return;
  }
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  pmch->mch_penOwner = this;
  pmch->CreateFromModel(en_idMechanismName, en_pre);
  pmch->mch_penOwner = this;
  pmch->SetCollisionType(IDENT("solid"));
  en_pmcMechanism = pmch;
}

void CDoorEntity::DeleteMechanism(void) {
  CMechanism *pmch = en_pmcMechanism;
  // The member is cleared before the deletion, so GetMechanism no longer hands out a mechanism
  // that is being taken apart.
  en_pmcMechanism = nullptr;
  if (pmch == nullptr) return;
  // Clearing lets the renderable go from the root part it hangs on.
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

Box3f CDoorEntity::GetDetectionBox(CDoorProperties *pdp) {
  Box3f box = doorGetPropertiesBox(pdp);
  if (pdp == nullptr) return box;
  const FLOAT fExtra = pdp->ep_fExtraArea;
  const FLOAT fSafety = pdp->ep_fSafetyOffset;
  box.x0 -= fExtra;
  box.x1 += fExtra;
  // Measured after the extra area was added, because the box reaches at least this far in front or
  // behind. The height stays that of the model.
  const FLOAT fWidth = box.x1 - box.x0;
  // Model x -1 to 1 and z -0.1 to 0.1, extra area 0.5, safety 0.2: the width is 3, so a front
  // detector reaches z = 0.5 + 3 = 3.5. Without a back detector the box starts at z = 0.2. With
  // both it spans -3.5 to 3.5; with neither it runs from 0.2 to -0.2, a negative depth that
  // TakeSettings turns into no box.
  box.z1 = pdp->ep_bDetectorFront ? fExtra + std::max(box.z1, fWidth) : -fSafety;
  box.z0 = pdp->ep_bDetectorBack ? std::min(box.z0, -fWidth) - fExtra : fSafety;
  return box;
}

void CDoorEntity::CreateDetectionArea(void) {
  const Box3f &box = en_boxDetection;
  // Written as a negation so that a depth that is not a number is refused too.
  if (!(box.z1 - box.z0 > 0.0f)) return;
  const Vector3f vMin(box.x0, box.y0, box.z0), vMax(box.x1, box.y1, box.z1);
  const Vector3f vSize = vMax - vMin;
  const QuatVect &qvDoor = en_qvPlacement;
  // A box reaching to one side only is not centred on the door. Its middle, for z 0.2 to 3.5 at
  // 1.85, is turned by the door's rotation and added to the door's position.
  const QuatVect qvBox(qvDoor.q, qvDoor.v + qvDoor.q.Rotate((vMin + vMax) * 0.5f));

  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  // OnTouch does not ask who touched the box, so the choice between players and others rests on
  // this category alone.
  phu->SetCollisionType(CCollisionCategory(en_bPlayersOnly ? "playerdetector" : "detector"));
  phu->as_penOwner = this;
  phu->Activate();
  phu->SetAbsolutePlacement(qvBox);
  en_phuDetectionArea = phu;

  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->SetShape(PRT_BOX, vSize);
  pepr->SetColor(DOOR_DETECTOR_COLOR);
  pepr->as_penOwner = this;
  // As a child of the hull the marker needs no member of its own: DeleteParts removes it with the
  // hull's subtree.
  pepr->SetParent(phu);
  pepr->SetAbsolutePlacement(qvBox);
  pepr->Activate();
}

CSoundSource *CDoorEntity::NewSoundSource(void) {
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  // The source is set up on en_pre, so the renderable must exist by now. Hot spot and fall-off are
  // handed over here from the door's members.
  CSoundSource::Setup(pss, this, en_pre, QuatVect::Identity(), en_fSoundHotSpot, en_fSoundFallOff);
  return pss;
}

void CDoorEntity::CreateAnimEventHandler(void) {
  DeleteHandled(en_hdaehAnimEventHandler);
  CDoorAnimEventHandler *pdaeh = memNewTypedObject<CDoorAnimEventHandler>(mdTypeOf<CDoorAnimEventHandler>());
  // The handler refers to the door by handle, not by pointer.
  pdaeh->saeh_henEntity = GetHandle();
  // Events passed before the door was made are not the door's.
  pdaeh->saeh_tmLastEvaluation = tim_tmCurrentTime;
  en_hdaehAnimEventHandler = Handle<CDoorAnimEventHandler>(pdaeh);
}

// ---- deletion

void CDoorEntity::DeleteParts(void) {
  // The sources hang on the renderable: they go first.
  DeleteHandled(en_hssAnimEvents);
  DeleteHandled(en_hssMoving);
  DeleteHandled(en_hdaehAnimEventHandler);
  DeleteMechanism();
  if (CPrimitiveHull *phu = en_phuDetectionArea) {
    // Cleared before the hull goes: a touch reported meanwhile fails OnTouch's null test and
    // cannot open the door.
    en_phuDetectionArea = nullptr;
    // Children that belong to others are released first, or DeleteSubtree would delete them with
    // the hull. The renderable below is treated the same way.
    phu->DetachForeignChildren();
    phu->DeleteSubtree();
  }
  if (CModelRenderable *pmr = en_pre) {
    // Leaving the sectors reopens the portals; a renderable no longer the
    // door's is not heard.
    en_pre = nullptr;
    pmr->DetachForeignChildren();
    pmr->DeleteSubtree();
  }
}

void CDoorEntity::OnDelete(void) {
  // Called directly, since UpdatePortals would refuse when en_bAffectVisPortals is off or the
  // renderable is gone. It also cannot be left to DeleteParts, which clears en_pre first, so the
  // door ignores the renderable leaving its sectors.
  wobReopenPortals(en_ulVisibilityAge, en_avplClosedPortals);
  DeleteParts();
  SBaseEntity::OnDelete();
}

// ---- boot

void CDoorEntity::ResetMotion(void) {
  en_dsState = DS_CLOSED;
  en_dsNetState = DS_CLOSED;
  en_fAnimLen = 0.0f;
  // Usage and analysing are both off after a boot until they are enabled again.
  en_dfFlags = 0;
  en_idCurrentAnimation = IDENT();
  en_ulCurrentAnimFlags = 0;
  en_fCurrentAnimOffset = 0.0f;
  // The replicated copies are reset together with the originals; a leftover name or time here
  // would otherwise be what EnsureParts or CorrectClientAnimOffset works from.
  en_idNetCurrentAnimation = IDENT();
  en_ulNetCurrentAnimFlags = 0;
  en_fNetCurrentAnimOffset = 0.0f;
  en_fClientOffsetError = 0.0f;
}

void CDoorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // Before ResetMotion, because building the parts may resume a saved animation, which the reset
  // and the clear state below then drop.
  EnsureParts();
  // Any lock or unlock by scripts is forgotten in favour of the placed setting.
  en_bLocked = en_bInitiallyLocked;
  ResetMotion();
  if (en_pre != nullptr) en_pre->NewClearState(0.0f);
  CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  // A fresh mechanism replaces the one the earlier motion has moved. The conditions of
  // CreateMechanism are tested here as well, so a model without the mechanism does not log its
  // warning a second time.
  if (pmc != nullptr && !en_idMechanismName.IsEmpty() && pmc->HasMechanism(en_idMechanismName)) CreateMechanism();
  StopStepping();
  // Calls still pending belong to the motion before the boot; an old AutoClose could otherwise
  // shut a newly opened door too early.
  CancelThinks();
  UpdatePortals(TRUE);
}

// ---- portals

void CDoorEntity::UpdatePortals(BOOL bClose) {
  // Applies to reopening as well as closing.
  if (!en_bAffectVisPortals || en_pre == nullptr) return;
  if (bClose) {
    wobClosePortals(en_ulVisibilityAge, en_avplClosedPortals, en_pre);
  } else {
    wobReopenPortals(en_ulVisibilityAge, en_avplClosedPortals);
  }
}

void CDoorEntity::UpdateVisibilitySectors(INDEX iMode) { UpdatePortals(iMode != ERN_UNLINKED); }

void CDoorEntity::OnRenderableNotify(CRenderable *pre, INDEX iKind) {
  SBaseEntity::OnRenderableNotify(pre, iKind);
  if (pre == nullptr || pre != en_pre || IsBeingDeleted()) return;
  // The renderable is linked again whenever its box changes (an animating
  // door), not only when the world refreshes its visibility: an open or
  // moving door must not shut the view through itself then.
  UpdateVisibilitySectors(en_dsState == DS_CLOSED ? iKind : ERN_UNLINKED);
}

// ---- the framework's queries

ENetBehavior CDoorEntity::GetNetBehavior(void) const { return NEB_STATIC; }
FLOAT CDoorEntity::GetNetworkPriority(void) const { return 5.0f; }
// Close to the largest FLOAT (about 3.4e38), so in practice no distance makes the door irrelevant
// to a client.
FLOAT CDoorEntity::GetRelevantDistance(void) const { return 3e38f; }

void CDoorEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) {
    const FLOAT f = DOOR_EMPTY_BOX_HALF;
    boxBounds = Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
    return;
  }
  boxBounds = pmc->GetBoundingBox();
}

CModelRenderable *CDoorEntity::GetModelRenderable(void) { return en_pre; }
CMechanism *CDoorEntity::GetMechanism(void) { return en_pmcMechanism; }

CAspect *CDoorEntity::GetAspect(const IDENT &idName) {
  // The empty name means the door's renderable; other names are looked up among the mechanism's
  // parts. An unknown name, or a door without a mechanism, gives null.
  if (idName.IsEmpty()) return en_pre;
  if (en_pmcMechanism != nullptr) {
    const INDEX iPart = en_pmcMechanism->GetPartIndex(idName);
    if (iPart >= 0) return en_pmcMechanism->GetPartAspect(iPart);
  }
  return nullptr;
}

// ---- saving

void CDoorEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CDoorEntity";
  // The valid states run from 1 to 4, so a saved 0 or 7 becomes DS_CLOSED.
  en_dsState = (EDoorState)gmSafeEnum(en_dsState, DS_CLOSED, DS_OPEN, DS_CLOSED, strClass, "en_dsState");
  en_dsNetState = (EDoorState)gmSafeEnum(en_dsNetState, DS_CLOSED, DS_OPEN, DS_CLOSED, strClass, "en_dsNetState");
  // Undefined bits are dropped: 0x13 becomes 0x11.
  en_dfFlags &= DF_MASK_DEFINED;
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strMember;
  } afr[] = {
    {&en_fClosingDelayTime, 1.0f, "en_fClosingDelayTime"},
    {&en_fAnimLen, 0.0f, "en_fAnimLen"},
    {&en_fCurrentAnimOffset, 0.0f, "en_fCurrentAnimOffset"},
    {&en_fClientOffsetError, 0.0f, "en_fClientOffsetError"},
    {&en_fNetCurrentAnimOffset, 0.0f, "en_fNetCurrentAnimOffset"},
    {&en_vStretch.x, 1.0f, "en_vStretch"},
    {&en_vStretch.y, 1.0f, "en_vStretch"},
    {&en_vStretch.z, 1.0f, "en_vStretch"},
    {&en_fFadeLength, -1.0f, "en_fFadeLength"},
    {&en_fCullDistance, -1.0f, "en_fCullDistance"},
    {&en_fSoundHotSpot, 5.0f, "en_fSoundHotSpot"},
    {&en_fSoundFallOff, 50.0f, "en_fSoundFallOff"},
  };
  for (const auto &fr : afr) *fr.pf = gmSafeFloat(*fr.pf, fr.fDefault, strClass, fr.strMember);
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
  const Box3f &box = en_boxDetection;
  // The depth test below would let an infinite z1 or a broken x or y through, so each corner value
  // is tested.
  const BOOL bFinite = std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.z0) &&
                       std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.z1);
  // A broken box is none, as is one without depth.
  if (!bFinite || !(box.z1 - box.z0 > 0.0f)) en_boxDetection = Box3f::Empty();
}

void CDoorEntity::mdPreWrite(void) {
  if (!en_idCurrentAnimation.IsEmpty() && en_pre != nullptr) {
    // The start time sits in the renderable's animation queue, which is not saved, so the playing
    // time travels in the replicated member that EnsureParts reads back. The limit keeps an
    // animation that ended long ago at its end: 60 s into a 2 s animation saves 2. Without a
    // renderable the earlier value is kept, not overwritten with 0.
    en_fNetCurrentAnimOffset = mthMinF(GetCurrentAnimOffset(), en_fAnimLen);
  }
}

void CDoorEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // A door that kept its aspects also keeps its list of closed portals.
  if (en_pre != nullptr) return;
  // The saved list named portals of the domain as it was: it is forgotten.
  en_avplClosedPortals.Clear();
  // The value a new door starts with.
  en_ulVisibilityAge = 0xFFFFFFFFUL;
  EnsureParts();
}

void CDoorEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // Builds the parts of a door read from the world file; one that already has them is left as it
  // is.
  EnsureParts();
}
