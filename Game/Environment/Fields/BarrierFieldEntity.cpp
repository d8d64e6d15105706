// The barrier field: its model hull and editor shapes, its switch, its
// parent part and its replication.

#include "Game/Environment/Fields/BarrierFieldEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Debug/Editor/Hooks/MeshEditorCommand.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include <algorithm>

namespace {

// Builds an editor model, an editor marker and a model hull from one set of properties, and
// switches the barrier by changing only the hull's collision category. OnCreate and OnAfterRestore
// both go through CreateAspects, which leaves the category unset, so each must switch the barrier
// afterwards. OnUpdateProperties finds the parent and its part, and AttachHullToPart puts the hull
// on it. The switch has two copies: en_bEnabled is the local state, en_bNetEnabled the one
// exchanged with peers; PrepareNetSync copies the first to the second, ApplyReceivedState brings
// the first in line with the second.
const char *const bfe_strClass = "CBarrierFieldProperties";
const char *const bfe_strOn = "barrier";
const char *const bfe_strCustomOn = "custom_barrier";
const char *const bfe_strOff = "ignoreall";

}  // namespace

// ---- properties

void CBarrierFieldProperties::mdPostRead(void) {
  // Each component is repaired alone, so one bad axis does not cost the other two their values.
  SBaseProperties::mdPostRead();
  ep_vStretch.x = gmSafeFloat(ep_vStretch.x, 1.0f, bfe_strClass, "ep_vStretch.x");
  ep_vStretch.y = gmSafeFloat(ep_vStretch.y, 1.0f, bfe_strClass, "ep_vStretch.y");
  ep_vStretch.z = gmSafeFloat(ep_vStretch.z, 1.0f, bfe_strClass, "ep_vStretch.z");
}

// For example, an x range of -1 to 2 with a stretch of -2 gives the products 2 and -4; the min and
// max turn them back into -4 to 2.
Box3f CBarrierFieldProperties::GetEditorBox(void) {
  CModelConfiguration *pmc = ep_pmcModel.Get();
  if (pmc == nullptr) {
    const FLOAT f = BARRIER_FIELD_EMPTY_BOX_HALF;
    return Box3f(-f, -f, -f, f, f, f);
  }
  const Box3f box = pmc->GetBoundingBox();
  const Vector3f v0(box.x0 * ep_vStretch.x, box.y0 * ep_vStretch.y, box.z0 * ep_vStretch.z);
  const Vector3f v1(box.x1 * ep_vStretch.x, box.y1 * ep_vStretch.y, box.z1 * ep_vStretch.z);
  // A negative stretch mirrors the model and swaps the ends of that axis.
  return Box3f(std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::min(v0.z, v1.z), std::max(v0.x, v1.x),
               std::max(v0.y, v1.y), std::max(v0.z, v1.z));
}

// The editor's size is the stretch itself, not a length: a size of 2 on a model 3 wide gives a box
// 6 wide. GetEditorSize returns the same factor, so reading and writing back changes nothing.
BOOL CBarrierFieldProperties::SetEditorSize(const Vector3f &vSize) {
  ep_vStretch = vSize;
  return TRUE;
}

BOOL CBarrierFieldProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vStretch;
  return TRUE;
}

// Null when the properties have no live entity, when the entity is of another class, or when its
// model is gone.
CModelRenderable *CBarrierFieldProperties::GetEntityModelRenderable(void) {
  CBarrierFieldEntity *pen = dynamic_cast<CBarrierFieldEntity *>(GetEntity());
  return pen != nullptr ? pen->en_hmrModel.Get() : nullptr;
}

BOOL CBarrierFieldProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  return edtGetMeshEditorCommand(strCommand, vlArguments);
}

BOOL CBarrierFieldProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

// ---- set-up and deletion

CBarrierFieldEntity::~CBarrierFieldEntity() { DeleteAspects(); }

// en_bCustom must be copied before Enable, which picks the collision category by it. The attach
// comes after CreateAspects because it works on the new hull.
void CBarrierFieldEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CBarrierFieldProperties *pbfp = dynamic_cast<CBarrierFieldProperties *>(pep);
  if (pbfp == nullptr) return;
  en_bCustom = pbfp->ep_bCustom;
  // A second set-up replaces what the first one made.
  DeleteAspects();
  CreateAspects(pbfp);
  Enable();
  AttachHullToPart();
  if (pbfp->ep_bIgnoredByNavigation) en_ulFlags |= ENF_IGNOREDBYNAVIGATION;
}

void CBarrierFieldEntity::CreateAspects(CBarrierFieldProperties *pbfp) {
  // A barrier without a model still has a hull (of nothing) and something
  // for the editor to edit.
  if (pbfp->ep_pmcModel.Get() == nullptr) {
    CModelConfiguration *pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pbfp->ep_pmcModel = pmc;
  }
  CModelConfiguration *pmc = pbfp->ep_pmcModel.Get();
  const QuatVect qvPlacement = pbfp->GetAbsolutePlacement();

  // The model and the hull get the same configuration, stretch and placement, so that what the
  // editor draws matches what blocks. Each aspect is set up in full before its Activate.
  CEditorModelRenderable *pmr = new (mdTypeOf<CEditorModelRenderable>()) CEditorModelRenderable;
  pmr->SetModelConfiguration(pmc);
  pmr->SetStretch(pbfp->ep_vStretch);
  pmr->as_penOwner = this;
  pmr->SetAbsolutePlacement(qvPlacement);
  pmr->Activate();
  en_hmrModel = pmr;

  // The marker keeps its unit size whatever the stretch is.
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_CYLINDER, Vector3f(1, 1, 1));
  pre->SetColor(BARRIER_FIELD_MARKER_COLOR);
  pre->as_penOwner = this;
  pre->SetAbsolutePlacement(qvPlacement);
  pre->Activate();
  en_hre = pre;

  CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
  phu->SetModelConfiguration(pmc);
  phu->SetStretch(pbfp->ep_vStretch);
  phu->as_penOwner = this;
  phu->SetAbsolutePlacement(qvPlacement);
  phu->Activate();
  en_hhuHull = phu;
}

void CBarrierFieldEntity::DeleteAspects(void) {
  // What other entities hung on the aspects stays where it is.
  CAspect *apas[] = {en_hhuHull.Get(), en_hre.Get(), en_hmrModel.Get()};
  // The pointers were gathered above because the handles are cleared before anything is deleted. A
  // repeated call, such as the destructor's after OnDelete, finds only nulls.
  en_hhuHull = nullptr;
  en_hre = nullptr;
  en_hmrModel = nullptr;
  for (CAspect *pas : apas) {
    if (pas != nullptr) pas->DeleteSubtree();
  }
}

void CBarrierFieldEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CBarrierFieldProperties *pbfp = dynamic_cast<CBarrierFieldProperties *>(pep);
  CEntityProperties *pepParent = pbfp != nullptr ? pbfp->ep_pepParent : nullptr;
  CBaseEntity *penParent = pepParent != nullptr ? dynamic_cast<CBaseEntity *>(pepParent->GetEntity()) : nullptr;
  // Both values are stored before AttachHullToPart, which reads them rather than the properties.
  // Without a parent entity the part name is emptied as well, so no stale name is left beside a
  // null handle.
  en_penParent = penParent;
  en_idParentPart = penParent != nullptr ? pbfp->ep_idParentPart : IDENT();
  CEditorModelRenderable *pmr = en_hmrModel.Get();
  CAspect *pasPart = pbfp != nullptr ? FindParentPartAspect(pep, pbfp->ep_idParentPart) : nullptr;
  if (pasPart == nullptr || pmr == nullptr) return;
  pmr->SetParent(pasPart);
  AttachHullToPart();
}

void CBarrierFieldEntity::AttachHullToPart(void) {
  CModelHull *phu = en_hhuHull.Get();
  if (phu == nullptr) return;
  CBaseEntity *penParent = en_penParent.Get();
  CAspect *pasPart = penParent != nullptr ? penParent->GetAspect(en_idParentPart) : nullptr;
  // Leaving a body's aspect takes the hull off that body: the new parent
  // comes first, the body after it.
  phu->SetParent(pasPart);
  // A body is used directly, while a part that is a hull lends the body it belongs to. With any
  // other aspect the hull has a parent but is given no body.
  if (CBody *pbo = dynamic_cast<CBody *>(pasPart)) {
    phu->SetBody(pbo);
  } else if (CHull *phuPart = dynamic_cast<CHull *>(pasPart)) {
    phu->SetBody(phuPart->GetBody());
  }
}

void CBarrierFieldEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

// Aspects that came back with the entity are kept; only a missing hull leads to a rebuild. The new
// hull has no category yet, so the saved en_bEnabled is applied to it, and OnUpdateProperties then
// finds the parent part again.
void CBarrierFieldEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_hhuHull.Get() != nullptr) return;
  CBarrierFieldProperties *pbfp = dynamic_cast<CBarrierFieldProperties *>(wldFindEntityProperties(this));
  if (pbfp == nullptr) return;
  CreateAspects(pbfp);
  if (en_bEnabled) {
    Enable();
  } else {
    Disable();
  }
  OnUpdateProperties(pbfp);
}

// ---- switching

void CBarrierFieldEntity::Enable(void) {
  // The flag is set even without a hull, so that OnAfterRestore can apply it to one built later.
  if (CModelHull *phu = en_hhuHull.Get()) phu->SetCollisionType(CCollisionCategory(en_bCustom ? bfe_strCustomOn : bfe_strOn));
  en_bEnabled = TRUE;
}

// The hull stays in place and keeps its parent and body; only its category changes, so Enable
// needs no rebuild.
void CBarrierFieldEntity::Disable(void) {
  if (CModelHull *phu = en_hhuHull.Get()) phu->SetCollisionType(CCollisionCategory(bfe_strOff));
  en_bEnabled = FALSE;
}

// Without authority the barrier is switched on only if the replicated switch says so, which keeps
// a received "off" from being undone at boot.
void CBarrierFieldEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (netHasAuthority() || en_bNetEnabled) Enable();
}

// ---- placement, network and queries

void CBarrierFieldEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CEditorModelRenderable *pmr = en_hmrModel.Get()) pmr->SetAbsolutePlacement(qvPlacement);
}

void CBarrierFieldEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorModelRenderable *pmr = en_hmrModel.Get();
  qvPlacement = pmr != nullptr ? pmr->GetAbsolutePlacement() : QuatVect::Identity();
}

ENetBehavior CBarrierFieldEntity::GetNetBehavior(void) const { return NEB_STATIC; }

// Close to the largest FLOAT, so distance in practice never makes the barrier irrelevant.
FLOAT CBarrierFieldEntity::GetRelevantDistance(void) const { return 3e38f; }

void CBarrierFieldEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  en_bNetEnabled = en_bEnabled;
}

// Truth values are compared, not words: a received 5 against a local 1 counts as equal and changes
// nothing. A received 0 against 1 calls Disable, which clears en_bEnabled, so the same state
// arriving again does nothing.
void CBarrierFieldEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // Any non-zero word a peer sends means on.
  if ((en_bNetEnabled != FALSE) == (en_bEnabled != FALSE)) return;
  if (en_bNetEnabled) {
    Enable();
  } else {
    Disable();
  }
}

void CBarrierFieldEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (const CModelHull *phu = en_hhuHull.Get()) {
    phu->GetLocalBox(boxBounds);
    return;
  }
  if (const CEditorModelRenderable *pmr = en_hmrModel.Get()) {
    boxBounds = pmr->GetBoundingBox();
    return;
  }
  // Minimum above maximum marks the box as empty: joining it to a real box by min and max gives
  // just the real box.
  boxBounds = Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f);
}
