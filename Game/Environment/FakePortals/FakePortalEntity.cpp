// The fake portal: its model and editor box, the portals it flags while the
// model is linked to sectors, and its reflection.

#include "Game/Environment/FakePortals/FakePortalEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Domains/VisibilityPolyMarks.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>

namespace {

// Gives a fake portal its model and editor box, and marks nearby dynamic portals in the current
// world's visibility domain while that model is linked to sectors. CreateModel builds the
// component and the box from the placed record, on creation or after a restore. Link notifications
// from the model's renderable then drive the marks: the old ones are cleared first, and a link
// sets new ones. The list of marked polygons is valid only together with the build age stored
// beside it, since a rebuilt domain numbers its polygons anew.
CVisibilityDomain *CurrentDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
}

}  // namespace

// ---- properties

void CFakePortalProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  static const char strClass[] = "CFakePortalProperties";
  // Each axis is repaired by itself, so a NaN in y becomes 1.0 while x and z keep their values.
  // All three report under the one member name.
  ep_vStretch.x = gmSafeFloat(ep_vStretch.x, 1.0f, strClass, "ep_vStretch");
  ep_vStretch.y = gmSafeFloat(ep_vStretch.y, 1.0f, strClass, "ep_vStretch");
  ep_vStretch.z = gmSafeFloat(ep_vStretch.z, 1.0f, strClass, "ep_vStretch");
  ep_fMinDistance = gmSafeFloat(ep_fMinDistance, 10.0f, strClass, "ep_fMinDistance");
}

// The box is in the model's own space, scaled about its origin. With x from -1 to 3 and a stretch
// of -2 the products are 2 and -6, and min and max put them back in order as -6 to 2. Without a
// model the result is the empty box, which CreateModel tests for.
Box3f CFakePortalProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  if (pmc == nullptr) return Box3f::Empty();
  const Box3f box = pmc->GetBoundingBox();
  const Vector3f &v = ep_vStretch;
  // A negative stretch turns an axis over.
  return Box3f(std::min(box.x0 * v.x, box.x1 * v.x), std::min(box.y0 * v.y, box.y1 * v.y),
               std::min(box.z0 * v.z, box.z1 * v.z), std::max(box.x0 * v.x, box.x1 * v.x),
               std::max(box.y0 * v.y, box.y1 * v.y), std::max(box.z0 * v.z, box.z1 * v.z));
}

// The size handled here is the stretch factor, not the extent in world units: (2, 1, 1) doubles
// the model along x.
BOOL CFakePortalProperties::SetEditorSize(const Vector3f &vSize) {
  ep_vStretch = vSize;
  return TRUE;
}

BOOL CFakePortalProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_vStretch;
  return TRUE;
}

// Goes through the entity made from this record and gives null at each missing step: no entity, an
// entity of another class, no component.
CModelRenderable *CFakePortalProperties::GetModelRenderable(void) const {
  const CFakePortalEntity *pen = dynamic_cast<const CFakePortalEntity *>(ep_penEntity);
  return pen != nullptr && pen->en_pecoModel != nullptr ? pen->en_pecoModel->mc_pmrModel : nullptr;
}

BOOL CFakePortalProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  // The argument is appended, so entries already in the caller's list stay in front of it.
  vlArguments.vl_avnt.Push() = CVariant::FromString("Mesh editor");
  return TRUE;
}

// Pointer form of the method above, registered with the reflection under that method's name. Both
// pointers are tested before they are turned into references.
BOOL CFakePortalProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

// ---- the entity

CFakePortalEntity::CFakePortalEntity() { en_avplFakePortals.SetAllocationStep(16); }

// The marks are withdrawn while the list of locators still exists. After OnDelete, DeleteModel
// finds the handle and the component already null and does nothing.
CFakePortalEntity::~CFakePortalEntity() {
  ClearFakePortals();
  DeleteModel();
}

void CFakePortalEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // A record of another class arrives as null, and CreateModel then makes a bare component without
  // a box.
  CreateModel(dynamic_cast<CFakePortalProperties *>(pep));
}

void CFakePortalEntity::CreateModel(CFakePortalProperties *pfpp) {
  // Removing the old model first lets the method be called again without leaving a second
  // component or box behind.
  DeleteModel();
  en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  // The rendering group and the owner are set before InitializeFromProperties, so they are already
  // in place for whatever it sets up.
  if (pfpp != nullptr) en_pecoModel->mc_strRenderingGroup = pfpp->ep_strCustomVisSectors;
  en_pecoModel->SetOwner(this);
  en_pecoModel->InitializeFromProperties(pfpp);
  if (pfpp == nullptr) return;
  // The distance is measured from the model's position, not from its box.
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr) pmr->mr_bBoxDistance = FALSE;

  const Box3f box = pfpp->GetEditorBox();
  // The editor box need not be centred on the model's origin, so centre and size are taken apart.
  // A box from (-1, 0, 0) to (3, 2, 2) gives centre (1, 1, 1) and size (4, 2, 2); an empty one
  // gives zeros instead of arithmetic on its bounds.
  const Vector3f vCentre = box.IsEmpty() ? Vector3f(0, 0, 0) : (box.Min() + box.Max()) * 0.5f;
  const Vector3f vSize = box.IsEmpty() ? Vector3f(0, 0, 0) : box.Max() - box.Min();
  const QuatVect qv = pfpp->GetAbsolutePlacement();
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->SetShape(PRT_BOX, vSize);
  pepr->SetColor(FAKE_PORTAL_BOX_COLOR);
  pepr->as_penOwner = this;
  // As a child of the model's renderable the box follows it. The parent is set before the absolute
  // placement, so that placement is applied under the final parent.
  if (pmr != nullptr) pepr->SetParent(pmr);
  // The centre is an offset in model space and must be turned with the model. Unrotated at (10, 0,
  // 0), a centre of (1, 1, 1) puts the box at (11, 1, 1).
  pepr->SetAbsolutePlacement(QuatVect(qv.q, qv.v + qv.q.Rotate(vCentre)));
  en_hre = pepr;
  pepr->Activate();
}

void CFakePortalEntity::DeleteModel(void) {
  // The box goes before the model because it hangs below the model's renderable; children that are
  // not its own are detached so that they survive.
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) {
    pepr->DetachForeignChildren();
    pepr->DeleteSubtree();
  }
  en_hre = nullptr;
  if (en_pecoModel == nullptr) return;
  // The renderable's withdrawal (which clears the flags) still finds it
  // the component's.
  obDeleteObject(en_pecoModel);
  en_pecoModel = nullptr;
}

void CFakePortalEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  if (en_pecoModel == nullptr) return;
  en_pecoModel->UpdateFromProperties(dynamic_cast<CBaseProperties *>(pep));
  // Applies the placement the component itself holds after the update, not one read from the
  // record here.
  en_pecoModel->SetPlacement(en_pecoModel->mc_qvPlacement);
}

void CFakePortalEntity::OnDelete(void) {
  DeleteModel();
  CBaseEntity::OnDelete();
}

void CFakePortalEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  // The component is not saved, so a restored entity normally has none and builds it from its
  // record; one that exists already is kept.
  if (en_pecoModel != nullptr) return;
  CreateModel(dynamic_cast<CFakePortalProperties *>(wldFindEntityProperties(this)));
}

CModelRenderable *CFakePortalEntity::GetModelRenderable(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
}

// ---- the flags

void CFakePortalEntity::ClearFakePortals(void) {
  CVisibilityDomain *pvd = CurrentDomain();
  // Locators of an older build name other polygons now.
  if (pvd != nullptr && pvd->vd_ulBuildAge == en_ulVisibilityAge) {
    for (INDEX i = 0; i < en_avplFakePortals.Count(); i++) renUnmarkFakePortal(pvd, en_avplFakePortals[i]);
  }
  // Emptied even when nothing could be unmarked, so a stale locator is never used against a later
  // build.
  en_avplFakePortals.PopAll();
}

void CFakePortalEntity::OnRenderableNotify(CRenderable *pre, INDEX iKind) {
  CBaseEntity::OnRenderableNotify(pre, iKind);
  // Only the model's own renderable counts. The editor box has this entity as its owner as well,
  // and a notice about it must not touch the marks.
  if (pre == nullptr || en_pecoModel == nullptr || pre != en_pecoModel->mc_pmrModel) return;
  if (iKind != ERN_LINKED && iKind != ERN_UNLINKED) return;
  // Runs for both kinds. On a new link it removes the marks made for the previous position before
  // others are added, so the list holds no leftovers.
  ClearFakePortals();
  if (iKind == ERN_UNLINKED) return;
  FlagFakePortals(pre);
}

void CFakePortalEntity::FlagFakePortals(CRenderable *pre) {
  CVisibilityDomain *pvd = CurrentDomain();
  if (pvd == nullptr) return;
  const ULONG ulAge = pvd->vd_ulBuildAge;
  const FLOAT fMargin = FAKE_PORTAL_BOX_MARGIN;
  Box3f box = pre->GetBoundingBox();
  box = Box3f(box.x0 - fMargin, box.y0 - fMargin, box.z0 - fMargin, box.x1 + fMargin, box.y1 + fMargin,
              box.z1 + fMargin);
  const QuatVect qvAbsolute = pre->GetAbsolutePlacement();
  // Points are taken into model space instead of the box into world space. The test then stays a
  // plain comparison per axis, however the model is turned.
  const Matrix34f mInverse = mthInvertAffineMatrix(qvAbsolute.ToMatrix());
  const CModelRenderable *pmr = dynamic_cast<const CModelRenderable *>(pre);
  const FLOAT fDistance = pmr != nullptr ? pmr->mr_fMinDistance : 0.0f;

  CStaticStackArray<INDEX> aiSectors;
  renGetRenderableSectors(pre, aiSectors);
  for (INDEX iLinked = 0; iLinked < aiSectors.Count(); iLinked++) {
    const INDEX iSector = aiSectors[iLinked];
    // Sector numbers are checked against the node array before use, and one out of range is
    // skipped without ending the loop.
    if (iSector < 0 || iSector >= pvd->vd_avnNodes.Count()) continue;
    const INDEX ctPolygons = pvd->vd_avnNodes[iSector].vn_ctPolygonCount;
    for (INDEX iLocal = 0; iLocal < ctPolygons; iLocal++) {
      const VisPolyLocator vpl = {iSector, iLocal};
      const CVisibilityPolygon *pvp = renFindLocatedPolygon(*pvd, vpl);
      // A node running past the polygon array ends there.
      if (pvp == nullptr) break;
      // Only a polygon that has another side and is flagged as a dynamic portal goes on to the
      // point test.
      if (pvp->vp_iOtherPortal == -1 || !(pvp->vp_ulFlags & VPF_DYNAMIC_PORTAL)) continue;
      BOOL bNear = FALSE;
      // One point inside the widened box is enough, and the loop stops at the first; limits count
      // as inside.
      for (INDEX iPoint = 0; iPoint < pvp->vp_ctPoints && !bNear; iPoint++) {
        // The sum is formed in the wider type so that a large offset plus the point number cannot
        // wrap around. It is narrowed to INDEX only after the check against the point count.
        const SQUAD sqPoint = (SQUAD)pvp->vp_iPointOffset + iPoint;
        if (sqPoint < 0 || sqPoint >= pvd->vd_avPoints.Count()) break;
        const Vector3f v = mInverse * pvd->vd_avPoints[(INDEX)sqPoint];
        bNear = v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
      }
      // A locator is kept only when marking succeeded, so ClearFakePortals later takes back just
      // the marks that were made here. A polygon that is not near is never passed on for marking.
      if (bNear && renMarkFakePortal(pvd, vpl, qvAbsolute.v, fDistance)) en_avplFakePortals.Push() = vpl;
    }
  }
  // Must be stored with each new list: ClearFakePortals unmarks only when this equals the domain's
  // current age.
  en_ulVisibilityAge = ulAge;
}

// ---- reflection

CDataType *CFakePortalProperties::mdGetDataType(void) const { return mdTypeOf<CFakePortalProperties>(); }
CDataType *CFakePortalEntity::mdGetDataType(void) const { return mdTypeOf<CFakePortalEntity>(); }

namespace {
constexpr SDeclMember _admFakePortalProperties[] = {
  MD_MEMBER(CFakePortalProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CFakePortalProperties, ep_vStretch, "Vector3f").Display("Stretch"),
  MD_MEMBER(CFakePortalProperties, ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
  MD_MEMBER(CFakePortalProperties, ep_fMinDistance, "FLOAT").Display("Activation distance"),
  MD_MEMBER(CFakePortalProperties, ep_strCustomVisSectors, "CString").Display("Custom visibility sectors"),
};
// None of the runtime state is saved or copied. The locators mean nothing in another build of the
// domain, and the model and box are made again by CreateModel.
constexpr SDeclMember _admFakePortalEntity[] = {
  MD_MEMBER(CFakePortalEntity, en_hre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFakePortalEntity, en_avplFakePortals, "CStaticStackArray<VisPolyLocator>").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFakePortalEntity, en_ulVisibilityAge, "ULONG").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CFakePortalEntity, en_pecoModel, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
// Indices 3 and 4 are the two pointer types in the record table; their order has to follow the
// method's parameters.
constexpr SDeclArgument _adaExecutionCommand[] = {{mdByIndex(3), "pstrCommand"}, {mdByIndex(4), "pvlArguments"}};
// Links to the function type with index 20, the same number the global function entry uses; all
// three have to agree.
constexpr SDeclTypeLink _adtlFakePortalPropertiesMethods[] = {mdByIndex(20)};

constexpr SDeclRecord _adrFakePortal[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(2, "CModelComponent*", "CModelComponent"),
  mdPointerType(3, "CString*", "CString"),
  mdPointerType(4, "CVariantList*", "CVariantList"),
  mdFunctionType<&CFakePortalProperties::ScriptGetExecutionCommand, _adaExecutionCommand>(
    20, "CFakePortalProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CFakePortalProperties::ScriptGetExecutionCommand>("CFakePortalProperties::GetExecutionCommand_EDT",
                                                                       20),
  mdStruct<CFakePortalProperties>("CFakePortalProperties")
    .Base("CBaseProperties")
    .Members(_admFakePortalProperties)
    .Methods(_adtlFakePortalPropertiesMethods)
    .Display("Fake portal"),
  mdStruct<CFakePortalEntity>("CFakePortalEntity").Base("CBaseEntity").Members(_admFakePortalEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/FakePortals/FakePortalEntity", _adrFakePortal);
