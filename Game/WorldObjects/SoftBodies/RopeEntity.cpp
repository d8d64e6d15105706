// The rope entity: its properties' repairs and editor answers, and the
// set-up of its soft body, renderable, marker and parent.
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"
#include "Game/WorldObjects/SoftBodies/SoftBodyEntitySupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>

// The fix-point bits that name the two ends.
static constexpr INDEX ROPE_FIX_POINTS_DEFINED = (INDEX)RFP_North | (INDEX)RFP_South;

// ---- properties

void CRopeProperties::mdPostRead(void) {
  // Only numbers that are not finite are replaced here. A negative length, a count below 2 or a
  // tiny mass stays in the properties until OnCreate() deals with it.
  CBaseProperties::mdPostRead();
  static const char strClass[] = "CRopeProperties";
  ep_fRopeLength = gmSafeFloat(ep_fRopeLength, 10.0f, strClass, "ep_fRopeLength");
  ep_fMassPerMeter = gmSafeFloat(ep_fMassPerMeter, 1.0f, strClass, "ep_fMassPerMeter");
  ep_fRopeThickness = gmSafeFloat(ep_fRopeThickness, 0.1f, strClass, "ep_fRopeThickness");
  // The mask yields a plain integer, hence the cast back to the enum. OnCreate() repeats it for
  // values set after reading.
  ep_eFixPoints = (ERopeFixPoints)(ep_eFixPoints & ROPE_FIX_POINTS_DEFINED);
}

// The default count of 10 is even, so the first edit of any property turns it into 11. A count
// from a file stays even until then, and OnCreate() builds it as it is.
INDEX CRopeProperties::mdPostChange(CMetaPointer mpMember, CMetaPointer mpChanged, INDEX iElement) {
  // An odd count puts a node in the rope's very middle.
  ep_ctRopeNodes |= 1;
  return CBaseProperties::mdPostChange(mpMember, mpChanged, iElement);
}

// A straight rope runs through its position by the middle, so half the length reaches either end
// in any direction: 10 metres give a box from -5 to 5.
Box3f CRopeProperties::GetEditorBox(void) {
  const FLOAT fHalf = ep_fRopeLength * 0.5f;
  return Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
}

// Only the height counts; x and z are dropped, and GetEditorSize() reports them as 1.
BOOL CRopeProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fRopeLength = vSize.y;
  return TRUE;
}

BOOL CRopeProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(1.0f, ep_fRopeLength, 1.0f);
  return TRUE;
}

BOOL CRopeProperties::IsImportant(void) { return FALSE; }

// ---- entity

CRopeEntity::~CRopeEntity() { DeleteOwned(); }

// Children go before the soft body they hang under. It is called again by the destructor after
// OnDelete(), so it must work when everything is already gone.
void CRopeEntity::DeleteOwned(void) {
  wobDeleteOwnedAspect(en_pre);
  wobDeleteOwnedAspect(en_preEditor);
  wobDeleteOwnedAspect(en_prsb);
  if (en_pecoParenting != nullptr) obDeleteObject(en_pecoParenting);
  // Cleared so that a second call skips the component and the other methods see that it is gone.
  en_pecoParenting = nullptr;
}

// Does not free an earlier component, so en_pecoParenting must be null on entry; both callers see
// to that. pbp may be null when the properties are missing or of another type.
void CRopeEntity::MakeParentingComponent(CBaseProperties *pbp) {
  en_pecoParenting = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  en_pecoParenting->SetOwner(this);
  en_pecoParenting->InitializeFromProperties(pbp);
}

// Properties of another type leave just the parenting component, and too many nodes leave that and
// the marker. Here the renderable is made before the soft body, and the two are linked once both
// exist.
void CRopeEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // Made again from the properties when initialised once more.
  DeleteOwned();
  CRopeProperties *prp = dynamic_cast<CRopeProperties *>(pep);
  MakeParentingComponent(prp);
  if (prp == nullptr) return;
  const QuatVect qvPlacement = prp->GetAbsolutePlacement();
  // The cone has a fixed size whatever the rope's length, and it is made before the node check so
  // that a refused rope still shows in the level.
  en_preEditor = wobNewMarker(this, PRT_CONE, Vector3f(0.4f, -0.5f, 0.4f), ROPE_MARKER_COLOR, qvPlacement);

  // wobBuildRopeNodes() needs 2 nodes or more, so a count of 0 or 1, or a negative one, becomes 2.
  const INDEX ctNodes = std::max(prp->ep_ctRopeNodes, (INDEX)2);
  // A level's numbers must not exhaust memory.
  if (ctNodes > ROPE_ENTITY_MAX_NODES) {
    // The limit itself is allowed: 65536 nodes are built, 65537 are not.
    conWarning("CRopeEntity::OnCreate(): Rope \"%1\" of %2 nodes is too long to simulate; it is not built.\n",
               prp->ep_strName, ctNodes);
    return;
  }
  const FLOAT fLength = std::max(prp->ep_fRopeLength, 0.0f);
  // Written as a comparison because a NaN fails it and so takes the minimum too; std::max() with
  // the NaN first would return the NaN.
  const FLOAT fMassPerMeter =
    prp->ep_fMassPerMeter >= ROPE_MIN_MASS_PER_METER ? prp->ep_fMassPerMeter : ROPE_MIN_MASS_PER_METER;
  const BOOL bOpaque = wobIsPresetOpaque(prp->ep_pspShaderPreset.Get());

  CRopeRenderable *prr = new (mdTypeOf<CRopeRenderable>()) CRopeRenderable;
  prr->rr_bOpaque = bOpaque;
  prr->rr_pspShaderPreset = prp->ep_pspShaderPreset;
  prr->rr_fRopeLength = fLength;
  prr->rr_bRenderBoundingBox = prp->ep_bRenderBoundingBox;
  prr->rr_bRenderNodes = prp->ep_bRenderNodes;
  prr->as_penOwner = this;
  en_pre = prr;

  CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
  prsb->rsb_fRopeThickness = prp->ep_fRopeThickness;
  prsb->rsb_bLengthConstraint = prp->ep_bLengthConstraint;
  // The minimum above keeps this division finite: a mass of 0 is taken as 0.001 and gives about
  // 1000, while a mass of 1 gives 1.
  prsb->rsb_fInvNodeMass = 1.0f / fMassPerMeter;
  prsb->rsb_ctIterations = prp->ep_ctIterations;
  prsb->rsb_eFixPoints = (ERopeFixPoints)(prp->ep_eFixPoints & ROPE_FIX_POINTS_DEFINED);
  prsb->rsb_ctRopeNodes = ctNodes;
  prsb->rsb_bInitialLayout = prp->ep_bInitialLayout;
  prsb->rsb_fRopeLength = prp->ep_fRopeLength;
  prsb->as_penOwner = this;
  // The nodes are laid out from the body's placement, so it is set before wobBuildRopeNodes()
  // runs.
  prsb->SetAbsolutePlacement(qvPlacement);
  // Stored before the entity's placement is read below, since GetPlacement() answers from this
  // pointer.
  en_prsb = prsb;
  prr->rr_prsb = prsb;
  en_preEditor->SetParent(prsb);
  prr->SetParent(prsb);
  // Needs the count, length and layout set above. It leaves the body with the identity rotation,
  // and it comes before Activate() so that the body goes live with its nodes in place.
  wobBuildRopeNodes(*prsb);
  prsb->Activate();
  // Placed after the build, because the body's rotation has changed since the renderable was put
  // under it. qvPlacement would bring the old rotation back.
  prr->SetAbsolutePlacement(CEntity::GetPlacement());
  prr->Activate();
}

void CRopeEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  if (en_pecoParenting == nullptr) return;
  en_pecoParenting->UpdateFromProperties(dynamic_cast<CBaseProperties *>(pep));
  // A parent that is unset or does not resolve ends the update here, without attaching anything.
  if (en_pecoParenting->eco_henParent.Get() == nullptr) return;
  AttachToParent();
}

// Hanging the body on the parent carries the renderable and the marker with it. A rope that was
// not built has no body, and its marker is not attached.
void CRopeEntity::AttachToParent(void) {
  if (en_pecoParenting == nullptr || en_prsb == nullptr) return;
  en_pecoParenting->eco_pasAttachedAspect = en_prsb;
  en_pecoParenting->Attach();
}

void CRopeEntity::OnDelete(void) {
  // What other entities hung on the rope stays where it is.
  if (en_prsb != nullptr) en_prsb->DetachForeignChildren();
  DeleteOwned();
  CBaseEntity::OnDelete();
}

void CRopeEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  if (en_prsb == nullptr) return;
  // The segment length and the middle node are derived from length and count; the nodes themselves
  // are not laid out again.
  wobComputeRopeSegment(*en_prsb);
  AttachToParent();
}

void CRopeEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  if (en_prsb != nullptr) asRejoinDomains(en_prsb, this);
  // Only a marker without a parent is rejoined separately, as for a rope that was too long to
  // build.
  if (en_preEditor != nullptr && en_preEditor->as_pasParent == nullptr) asRejoinDomains(en_preEditor, this);
}

void CRopeEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  if (en_prsb != nullptr) wobComputeRopeSegment(*en_prsb);
  // Keeps an existing component, because MakeParentingComponent() would overwrite the pointer
  // without freeing it.
  if (en_pecoParenting != nullptr) return;
  MakeParentingComponent(dynamic_cast<CBaseProperties *>(wldFindEntityProperties(this)));
}

void CRopeEntity::OrderForIteration(void) {
  CEntity *penParent = en_pecoParenting != nullptr ? en_pecoParenting->eco_henParent.Get() : nullptr;
  // Calling the parent first puts it ahead of the rope. Without the test against this, an entity
  // parented to itself would recurse forever.
  if (penParent != nullptr && penParent != this) penParent->OrderForIteration();
  CBaseEntity::OrderForIteration();
}

// Moves the soft body and, through it, its children. Without a body the call has no effect.
void CRopeEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_prsb != nullptr) en_prsb->SetAbsolutePlacement(qvPlacement);
}

// After OnCreate() this gives the placement's position with the identity rotation, as the rotation
// has gone into the nodes.
void CRopeEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_prsb != nullptr ? en_prsb->GetAbsolutePlacement() : QuatVect::Identity();
}

void CRopeEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (en_pre == nullptr) {
    CBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  boxBounds = en_pre->GetBoundingBox();
}

void CRopeEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // One aspect is added at most: the body, which stands for its children, or else the lone marker.
  if (en_prsb != nullptr) {
    caAspects.Add(en_prsb);
  } else if (en_preEditor != nullptr) {
    caAspects.Add(en_preEditor);
  }
}

CDataType *CRopeProperties::mdGetDataType(void) const { return mdTypeOf<CRopeProperties>(); }
CDataType *CRopeEntity::mdGetDataType(void) const { return mdTypeOf<CRopeEntity>(); }

namespace {
constexpr SDeclHint _adhRopeAtLeastTwo[] = {{"min", "2"}};
// Three is the smallest count with a node between the two ends. This is a hint for editing;
// OnCreate() accepts 2.
constexpr SDeclHint _adhRopeAtLeastThree[] = {{"min", "3"}};
constexpr SDeclMember _admRopeProperties[] = {
  MD_MEMBER(CRopeProperties, ep_fRopeLength, "FLOAT").Display("Length [m]"),
  MD_MEMBER(CRopeProperties, ep_fMassPerMeter, "FLOAT").Display("Mass per meter [kg/m]"),
  MD_MEMBER(CRopeProperties, ep_ctRopeNodes, "INDEX").Display("Number of nodes").Hints(_adhRopeAtLeastThree),
  MD_MEMBER(CRopeProperties, ep_bInitialLayout, "BOOL").Display("Compact"),
  MD_MEMBER(CRopeProperties, ep_ctIterations, "INDEX").Display("Verlet iterations").Hints(_adhRopeAtLeastTwo),
  MD_MEMBER(CRopeProperties, ep_bLengthConstraint, "BOOL").Display("Length constraint"),
  MD_MEMBER(CRopeProperties, ep_fRopeThickness, "FLOAT").Display("Thickness"),
  MD_MEMBER(CRopeProperties, ep_bRenderBoundingBox, "BOOL").Display("Render bounding box"),
  MD_MEMBER(CRopeProperties, ep_bRenderNodes, "BOOL").Display("Render nodes"),
  MD_MEMBER(CRopeProperties, ep_pspShaderPreset, mdByIndex(0)).Display("Shader preset"),
  MD_MEMBER(CRopeProperties, ep_eFixPoints, "ERopeFixPoints").Display("Fix rope points"),
  MD_MEMBER(CRopeProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// Owned by the entity and freed in DeleteOwned(), so a copy must not share these pointers. The
// numbers 1 to 4 match the pointer records below.
constexpr SDeclMember _admRopeEntity[] = {
  MD_MEMBER(CRopeEntity, en_preEditor, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CRopeEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CRopeEntity, en_prsb, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CRopeEntity, en_pecoParenting, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
};
constexpr SDeclTypeLink _adtlRopePropertiesMethods[] = {mdByIndex(10)};
// Numbers 0 to 4 and 10 are the keys that mdByIndex() uses above, so a record and its references
// change together.
constexpr SDeclRecord _adrRopeEntity[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(1, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdPointerType(2, "CRopeRenderable*", "CRopeRenderable"),
  mdPointerType(3, "CRopeSoftBody*", "CRopeSoftBody"),
  mdPointerType(4, "CParentingComponent*", "CParentingComponent"),
  MD_METHOD(10, CRopeProperties, IsImportant, "BOOL"),
  mdStruct<CRopeProperties>("CRopeProperties")
    .Base("CBaseProperties")
    .Members(_admRopeProperties)
    .Methods(_adtlRopePropertiesMethods)
    .Display("Rope"),
  mdStruct<CRopeEntity>("CRopeEntity").Base("CBaseEntity").Members(_admRopeEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/SoftBodies/RopeEntity", _adrRopeEntity);
