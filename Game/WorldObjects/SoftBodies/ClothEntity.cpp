// The cloth entity: its properties' repairs and editor answers, and the
// set-up of its soft body, renderable, marker and parent.
#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/WorldObjects/SoftBodies/SoftBodyEntitySupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <cmath>

// The fix-point bits that name edges and corners.
static constexpr INDEX CLOTH_FIX_POINTS_DEFINED = 0xFF;

// ---- properties

void CClothProperties::mdPostRead(void) {
  // Negative sizes, low node counts and too small a mass pass through unchanged; OnCreate() clamps
  // them while it builds, so the properties keep what was read.
  CBaseProperties::mdPostRead();
  static const char strClass[] = "CClothProperties";
  ep_fClothWidth = gmSafeFloat(ep_fClothWidth, 1.0f, strClass, "ep_fClothWidth");
  ep_fClothHeight = gmSafeFloat(ep_fClothHeight, 1.0f, strClass, "ep_fClothHeight");
  ep_fThickness = gmSafeFloat(ep_fThickness, 0.1f, strClass, "ep_fThickness");
  ep_fStructStiff = gmSafeFloat(ep_fStructStiff, 1.0f, strClass, "ep_fStructStiff");
  ep_fShearStiff = gmSafeFloat(ep_fShearStiff, 1.0f, strClass, "ep_fShearStiff");
  ep_fBendStiff = gmSafeFloat(ep_fBendStiff, 0.8f, strClass, "ep_fBendStiff");
  ep_fMassPerSqMeter = gmSafeFloat(ep_fMassPerSqMeter, 1.0f, strClass, "ep_fMassPerSqMeter");
  // A value of 0x103 becomes 0x03. OnCreate() masks again, so bits set after reading do not reach
  // the soft body either.
  ep_eFixPoints &= CLOTH_FIX_POINTS_DEFINED;
}

// Setting the low bit rounds an even count up: 4 becomes 5, while 3 stays 3. It happens on an edit
// of any member, and before the base call, so that the base already sees odd counts. Counts read
// from a file are not rounded here, so OnCreate() must still cope with even ones.
INDEX CClothProperties::mdPostChange(CMetaPointer mpMember, CMetaPointer mpChanged, INDEX iElement) {
  // A grid of odd counts has a node in its very centre.
  ep_ctNodesWidth |= 1;
  ep_ctNodesHeight |= 1;
  return CBaseProperties::mdPostChange(mpMember, mpChanged, iElement);
}

// A corner lies half a diagonal from the centre, so the cube holds the flat cloth however it is
// turned. Sides of 3 and 4 give a diagonal of 5 and a box from -2.5 to 2.5 on each axis.
Box3f CClothProperties::GetEditorBox(void) {
  const FLOAT fHalf = std::hypot(ep_fClothWidth, ep_fClothHeight) * 0.5f;
  return Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
}

// The depth in vSize.z is dropped. A negative size is stored as given, and OnCreate() builds with
// 0 instead.
BOOL CClothProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fClothWidth = vSize.x;
  ep_fClothHeight = vSize.y;
  return TRUE;
}

BOOL CClothProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fClothWidth, ep_fClothHeight, 1.0f);
  return TRUE;
}

BOOL CClothProperties::IsImportant(void) { return FALSE; }

// ---- entity

CClothEntity::~CClothEntity() { DeleteOwned(); }

// The renderable and the marker hang under the soft body, so they go before it. OnCreate(),
// OnDelete() and the destructor all come here, so a call with nothing left to delete must do no
// harm.
void CClothEntity::DeleteOwned(void) {
  wobDeleteOwnedAspect(en_pre);
  wobDeleteOwnedAspect(en_preEditor);
  wobDeleteOwnedAspect(en_pcsb);
  if (en_pecoParenting != nullptr) obDeleteObject(en_pecoParenting);
  en_pecoParenting = nullptr;
}

// Overwrites the pointer, so an earlier component must be gone by now: OnCreate() deletes it
// first, and OnAfterRestore() comes here only when there is none. pbp can be null, since both
// callers pass the result of a dynamic_cast.
void CClothEntity::MakeParentingComponent(CBaseProperties *pbp) {
  en_pecoParenting = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  en_pecoParenting->SetOwner(this);
  en_pecoParenting->InitializeFromProperties(pbp);
}

// Two early returns leave a smaller entity: without cloth properties it has just the parenting
// component, and with too large a grid it has the marker as well but no soft body or renderable.
// The other methods test their pointers for this reason.
void CClothEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // Made again from the properties when initialised once more.
  DeleteOwned();
  CClothProperties *pcp = dynamic_cast<CClothProperties *>(pep);
  MakeParentingComponent(pcp);
  if (pcp == nullptr) return;
  const QuatVect qvPlacement = pcp->GetAbsolutePlacement();

  const FLOAT fWidth = std::max(pcp->ep_fClothWidth, 0.0f);
  const FLOAT fHeight = std::max(pcp->ep_fClothHeight, 0.0f);
  // The marker's edge is a fifth of the shorter side: a cloth of 2 by 5 metres gets a box of 0.4.
  const FLOAT fMarker = std::min(0.2f * fWidth, 0.2f * fHeight);
  // Made before the size check, so that a cloth refused below still has a marker at its place in
  // the level.
  en_preEditor = wobNewMarker(this, PRT_BOX, Vector3f(fMarker, fMarker, fMarker), CLOTH_MARKER_COLOR, qvPlacement);

  // wobBuildClothGrid() needs at least 2 nodes a side. The clamped counts stay local; the
  // properties are not changed.
  const INDEX ctW = std::max(pcp->ep_ctNodesWidth, (INDEX)2);
  const INDEX ctH = std::max(pcp->ep_ctNodesHeight, (INDEX)2);
  // A level's numbers must not exhaust memory.
  if (ctW > CLOTH_ENTITY_MAX_SIDE || ctH > CLOTH_ENTITY_MAX_SIDE || (SQUAD)ctW * ctH > CLOTH_ENTITY_MAX_NODES) {
    // Side and product are limited separately: 1024 x 64 is exactly 65536 nodes and passes, 1024 x
    // 65 is too many, and 2048 x 2 fails by its side alone.
    conWarning("CClothEntity::OnCreate(): Cloth \"%1\" of %2 x %3 nodes is too large to simulate; it is not built.\n",
               pcp->ep_strName, ctW, ctH);
    return;
  }
  const BOOL bOpaque = wobIsPresetOpaque(pcp->ep_pspShaderPreset.Get());

  CClothSoftBody *pcsb = new (mdTypeOf<CClothSoftBody>()) CClothSoftBody;
  // The grid is laid out from the body's members, so they are filled in before wobBuildClothGrid()
  // is called.
  pcsb->csb_fClothWidth = fWidth;
  pcsb->csb_fClothHeight = fHeight;
  pcsb->csb_ctNodesWidth = ctW;
  pcsb->csb_ctNodesHeight = ctH;
  pcsb->csb_ctIterations = pcp->ep_ctIterations;
  pcsb->csb_fThickness = pcp->ep_fThickness;
  pcsb->csb_fStructStiff = pcp->ep_fStructStiff;
  pcsb->csb_fShearStiff = pcp->ep_fShearStiff;
  pcsb->csb_fBendStiff = pcp->ep_fBendStiff;
  pcsb->csb_eFixPoints = pcp->ep_eFixPoints & CLOTH_FIX_POINTS_DEFINED;
  // The least mass is an editing attribute only: a file may hold less.
  pcsb->csb_fMassPerSqMeter = pcp->ep_fMassPerSqMeter >= CLOTH_MIN_MASS_PER_SQ_METER ? pcp->ep_fMassPerSqMeter
                                                                                      : CLOTH_MIN_MASS_PER_SQ_METER;
  pcsb->csb_vGravity = Vector3f(0.0f, -9.81f, 0.0f);
  pcsb->as_penOwner = this;
  // The builder centres the nodes on this position and turns them by this rotation, so the
  // placement has to be set first. Afterwards the body keeps the position but has the identity
  // rotation.
  pcsb->SetAbsolutePlacement(qvPlacement);
  wobBuildClothGrid(*pcsb);
  // Activated only when the grid is complete, so the body never goes live without its nodes.
  pcsb->Activate();
  en_pcsb = pcsb;

  CClothRenderable *pcr = new (mdTypeOf<CClothRenderable>()) CClothRenderable;
  pcr->cr_bOpaque = bOpaque;
  pcr->cr_pspShaderPreset = pcp->ep_pspShaderPreset;
  // The clamped count, the same one the soft body was built with; the raw property could be below
  // 2.
  pcr->cr_ctNodesWidth = ctW;
  pcr->cr_fClothWidth = pcp->ep_fClothWidth;
  pcr->cr_fClothHeight = pcp->ep_fClothHeight;
  pcr->cr_bRenderNodes = pcp->ep_bRenderNodes;
  pcr->cr_bRenderConstraints = pcp->ep_bRenderConstraints;
  pcr->cr_pcsb = pcsb;
  pcr->as_penOwner = this;
  en_pre = pcr;
  // With both under the soft body, moving or attaching the body is enough to carry them along.
  pcr->SetParent(pcsb);
  en_preEditor->SetParent(pcsb);
  // The placement is asked for again because qvPlacement still holds the rotation that the builder
  // has already put into the nodes. GetPlacement() answers from en_pcsb, which is why that pointer
  // is stored earlier.
  pcr->SetAbsolutePlacement(CEntity::GetPlacement());
  pcr->Activate();
}

void CClothEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  if (en_pecoParenting == nullptr) return;
  en_pecoParenting->UpdateFromProperties(dynamic_cast<CBaseProperties *>(pep));
  // Without a parent that resolves there is nothing to hang on, and the cloth stays where it is.
  if (en_pecoParenting->eco_henParent.Get() == nullptr) return;
  AttachToParent();
}

// Only the soft body is handed over, as the renderable and the marker are its children. The
// attached aspect is set on each call, before Attach(), because OnCreate() can have replaced both
// objects.
void CClothEntity::AttachToParent(void) {
  if (en_pecoParenting == nullptr || en_pcsb == nullptr) return;
  en_pecoParenting->eco_pasAttachedAspect = en_pcsb;
  en_pecoParenting->Attach();
}

void CClothEntity::OnDelete(void) {
  // What other entities hung on the cloth stays where it is.
  if (en_preEditor != nullptr) en_preEditor->DetachForeignChildren();
  if (en_pcsb != nullptr) en_pcsb->DetachForeignChildren();
  // Has to follow the detaching above, since it deletes the aspects those children hung on.
  DeleteOwned();
  CBaseEntity::OnDelete();
}

void CClothEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  if (en_pcsb == nullptr) return;
  // Spacing and centre node follow from the body's members, so they can be worked out again
  // without laying out the nodes anew.
  wobComputeClothSpacing(*en_pcsb);
  AttachToParent();
}

void CClothEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  if (en_pcsb != nullptr) asRejoinDomains(en_pcsb, this);
  // A marker under the soft body is not rejoined by itself. It has no parent when the cloth was
  // too large to build, and then it needs its own call.
  if (en_preEditor != nullptr && en_preEditor->as_pasParent == nullptr) asRejoinDomains(en_preEditor, this);
}

void CClothEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  if (en_pcsb != nullptr) wobComputeClothSpacing(*en_pcsb);
  // A component that is still there is kept; making another would lose the pointer to it.
  if (en_pecoParenting != nullptr) return;
  // No properties are passed in here, so they are looked up through the world.
  MakeParentingComponent(dynamic_cast<CBaseProperties *>(wldFindEntityProperties(this)));
}

void CClothEntity::OrderForIteration(void) {
  CEntity *penParent = en_pecoParenting != nullptr ? en_pecoParenting->eco_henParent.Get() : nullptr;
  // The test against this keeps an entity that is its own parent from calling itself without end.
  if (penParent != nullptr && penParent != this) penParent->OrderForIteration();
  CBaseEntity::OrderForIteration();
}

// Does nothing for a cloth that was not built, so its marker stays where OnCreate() put it.
void CClothEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pcsb != nullptr) en_pcsb->SetAbsolutePlacement(qvPlacement);
}

void CClothEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pcsb != nullptr ? en_pcsb->GetAbsolutePlacement() : QuatVect::Identity();
}

void CClothEntity::GetBoundingBox(Box3f &boxBounds) const {
  // No renderable exists before OnCreate() has run, or when it returned early; the base class
  // answers then.
  if (en_pre == nullptr) {
    CBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  boxBounds = en_pre->GetBoundingBox();
}

void CClothEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pcsb != nullptr) {
    // The topmost aspect is enough here, since marker and renderable hang under the body; the
    // marker is added itself only when there is no body.
    caAspects.Add(en_pcsb);
  } else if (en_preEditor != nullptr) {
    caAspects.Add(en_preEditor);
  }
}

CDataType *CClothProperties::mdGetDataType(void) const { return mdTypeOf<CClothProperties>(); }
CDataType *CClothEntity::mdGetDataType(void) const { return mdTypeOf<CClothEntity>(); }

namespace {
constexpr SDeclHint _adhClothAtLeastTwo[] = {{"min", "2"}};
// Repeats CLOTH_MIN_MASS_PER_SQ_METER as text, so the two must be changed together. It guides
// editing; OnCreate() enforces the limit.
constexpr SDeclHint _adhClothLeastMass[] = {{"min", "0.001f"}};
constexpr SDeclMember _admClothProperties[] = {
  MD_MEMBER(CClothProperties, ep_fClothWidth, "FLOAT").Display("Width in meters"),
  MD_MEMBER(CClothProperties, ep_fClothHeight, "FLOAT").Display("Height in meters"),
  MD_MEMBER(CClothProperties, ep_ctNodesWidth, "INDEX").Display("Nodes per width").Hints(_adhClothAtLeastTwo),
  MD_MEMBER(CClothProperties, ep_ctNodesHeight, "INDEX").Display("Nodes per height").Hints(_adhClothAtLeastTwo),
  MD_MEMBER(CClothProperties, ep_ctIterations, "INDEX").Display("Verlet iterations").Hints(_adhClothAtLeastTwo),
  MD_MEMBER(CClothProperties, ep_fThickness, "FLOAT").Display("Thickness"),
  MD_MEMBER(CClothProperties, ep_bRenderNodes, "BOOL").Display("Render nodes"),
  MD_MEMBER(CClothProperties, ep_bRenderConstraints, "BOOL").Display("Render constraints"),
  MD_MEMBER(CClothProperties, ep_fStructStiff, "FLOAT").Display("Structural spring stiffness"),
  MD_MEMBER(CClothProperties, ep_fShearStiff, "FLOAT").Display("Shear spring stiffness"),
  MD_MEMBER(CClothProperties, ep_fBendStiff, "FLOAT").Display("Bend spring stiffness"),
  MD_MEMBER(CClothProperties, ep_pspShaderPreset, mdByIndex(0)).Display("Shader preset"),
  MD_MEMBER(CClothProperties, ep_eFixPoints, "EClothFixPoints").Display("Fix cloth points"),
  MD_MEMBER(CClothProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CClothProperties, ep_fMassPerSqMeter, "FLOAT").Display("Mass per square meter [kg/m^2]").Hints(_adhClothLeastMass),
};
// The entity deletes these four in DeleteOwned(). A copied pointer would give two entities the
// same object to delete, so they are flagged as not copied, in line with the deleted copy
// constructor.
constexpr SDeclMember _admClothEntity[] = {
  MD_MEMBER(CClothEntity, en_preEditor, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CClothEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CClothEntity, en_pcsb, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CClothEntity, en_pecoParenting, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
};
constexpr SDeclTypeLink _adtlClothPropertiesMethods[] = {mdByIndex(10)};
// The leading numbers are what mdByIndex() refers to in the tables above: 0 to 4 are types and 10
// is the method. Renumbering a record means changing its references too.
constexpr SDeclRecord _adrClothEntity[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(1, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdPointerType(2, "CClothRenderable*", "CClothRenderable"),
  mdPointerType(3, "CClothSoftBody*", "CClothSoftBody"),
  mdPointerType(4, "CParentingComponent*", "CParentingComponent"),
  MD_METHOD(10, CClothProperties, IsImportant, "BOOL"),
  mdStruct<CClothProperties>("CClothProperties")
    .Base("CBaseProperties")
    .Members(_admClothProperties)
    .Methods(_adtlClothPropertiesMethods)
    .Display("Cloth"),
  mdStruct<CClothEntity>("CClothEntity").Base("CBaseEntity").Members(_admClothEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/SoftBodies/ClothEntity", _adrClothEntity);
