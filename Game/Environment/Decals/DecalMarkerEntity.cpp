// The decal marker: the projection of its decal and its removal, the
// editor arrow, the debug box, the conversion of old data and the
// reflection.

#include "Game/Environment/Decals/DecalMarkerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Decals/RenderablesInCube.h"
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Projects one decal onto the models around a placed marker and keeps enough to take it off again.
// OnCreate and OnUpdateProperties both end in ProjectDecal, which removes the old decal, spawns
// the configured one and fills two lists: the model instances on the entity, and the reached
// entities' properties on the marker's own properties. The decal's ID and the instance list belong
// together, since RemoveDecal needs both. The arrow is separate from the decal: moving the entity
// moves only the arrow, and the decal follows at the next projection.
CDataType *CDecalMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CDecalMarkerProperties>(); }
CDataType *CDecalMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CDecalMarkerEntity>(); }

namespace {

// Used both when data is read and when ProjectDecal meets an angle that is not finite. The
// initialiser of ep_fClipAngle in the header writes the same 89 out, so change both together.
constexpr FLOAT _fDefaultClipAngle = 89.0f;

// The arrow's shaft relative to the marker: its length (y) turned onto -z,
// its centre 1.25 out along +z, so that it spans 0.25 to 2.25.
QuatVect DmeShaftPlacement(void) {
  // The cylinder's long axis is its local y, hence the basis built from y. Because y turns onto -z
  // and not +z, a positive y in the shaft's frame leads back towards the marker; CreateArrow
  // relies on this when it places the head.
  return QuatVect(mthMatrixToQuaternion(mthMakeBasisFromAxisY(Vector3f(0, 0, -1))), Vector3f(0, 0, 1.25f));
}

}  // namespace

// ---- properties

void CDecalMarkerProperties::ConvertOldBank(void) {
  // Data stored in the current format must leave here untouched, as the doubling below would
  // otherwise spoil a correct bank.
  if (mdTypeOf<CDecalMarkerProperties>()->GetStoredVersion() >= DME_FULL_BANK_FORMAT) return;
  Vector3f vAngles = mthQuaternionToAngles(ep_qvPlacement.q);
  // Only the bank, z, changes; a stored 20 becomes 40. The rotation goes through angles because a
  // quaternion has no single component to double.
  vAngles.z *= 2.0f;
  ep_qvPlacement.q = mthAnglesToQuaternion(vAngles);
}

void CDecalMarkerProperties::mdPostRead(void) {
  // This only replaces a value that is not finite. A finite angle out of range, such as 400,
  // passes here and is limited to 180 by ProjectDecal.
  ep_fClipAngle = gmSafeFloat(ep_fClipAngle, _fDefaultClipAngle, "CDecalMarkerProperties", "ep_fClipAngle");
  ConvertOldBank();
  CBaseProperties::mdPostRead();
}

void CDecalMarkerProperties::mdPostCopy(void) {
  ConvertOldBank();
  CBaseProperties::mdPostCopy();
}

// The box starts at the marker (z = 0) and ends at 2.25, the far end of the arrow's shaft, so it
// encloses the arrow along z.
Box3f CDecalMarkerProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 2.25f); }

// The z size is dropped, as a stretch has two components. Setting (2, 3, 5) therefore reads back
// from GetEditorSize as (2, 3, 1).
BOOL CDecalMarkerProperties::SetEditorSize(const Vector3f &vSize) {
  ep_vStretch = Vector2f(vSize.x, vSize.y);
  return TRUE;
}

BOOL CDecalMarkerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_vStretch.x, ep_vStretch.y, 1.0f);
  return TRUE;
}

// ---- life cycle

CDecalMarkerEntity::~CDecalMarkerEntity() {
  // OnDelete clears the handle, so this acts only when the entity is destroyed with its arrow
  // still there.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
}

// Builds the arrow from two primitives, but keeps a handle only to the shaft. The head is the
// shaft's child, so moving or deleting the shaft takes the head with it.
void CDecalMarkerEntity::CreateArrow(const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *preShaft = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preShaft->as_penOwner = this;
  preShaft->SetShape(PRT_CYLINDER, Vector3f(0.1f, 2.0f, 0.1f));
  preShaft->SetColor(DME_ARROW_COLOR);
  preShaft->Activate();
  preShaft->SetAbsolutePlacement(qvPlacement * DmeShaftPlacement());
  en_hre = preShaft;
  // The head points at the marker, 0.125 from it.
  CEditorPrimitiveRenderable *preHead = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preHead->as_penOwner = this;
  preHead->SetShape(PRT_CONE, Vector3f(0.4f, 0.25f, 0.4f));
  preHead->SetColor(DME_ARROW_COLOR);
  preHead->SetParent(preShaft);
  // The placement is in the shaft's frame, where +y runs towards the marker. The cone's centre
  // thus lies at z = 1.25 - 1.125 = 0.125, and with its height of 0.25 it fills 0 to 0.25, exactly
  // the gap the shaft leaves.
  preHead->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 1.125f, 0.0f)));
  preHead->Activate();
}

void CDecalMarkerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CDecalMarkerProperties *pdmp = dynamic_cast<CDecalMarkerProperties *>(pep);
  if (pdmp == nullptr) return;
  // A repeated OnCreate keeps the arrow it already has but still projects again.
  if (en_hre.Get() == nullptr) CreateArrow(pdmp->GetAbsolutePlacement());
  ProjectDecal(pdmp);
}

void CDecalMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  CDecalMarkerProperties *pdmp = dynamic_cast<CDecalMarkerProperties *>(pep);
  if (pdmp == nullptr) return;
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    pre->SetAbsolutePlacement(pdmp->GetAbsolutePlacement() * DmeShaftPlacement());
  }
  // The arrow has already moved by now, whatever the level. At level 0 both creation and updates
  // project, at level 1 only creation does, and at level 2 ProjectDecal itself declines.
  if (dcl_iDynamicUpdateLevel > 0) return;
  ProjectDecal(pdmp);
}

void CDecalMarkerEntity::OnDelete(void) {
  // The decal can be removed only while the instance list and the ID are still held.
  RemoveDecal();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hre = nullptr;
  CBaseEntity::OnDelete();
}

void CDecalMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The decal is not touched: it is projected at the properties' placement and stays there until
  // ProjectDecal runs again.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetAbsolutePlacement(qvPlacement * DmeShaftPlacement());
}

void CDecalMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pre = en_hre.Get();
  if (pre == nullptr) {
    // Without the arrow (it is not saved) the properties tell.
    const CEntityProperties *pep = wldFindEntityProperties(const_cast<CDecalMarkerEntity *>(this));
    qvPlacement = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
    return;
  }
  // The shaft's placement without its own offset.
  const QuatVect qvShaft = DmeShaftPlacement();
  const Quaternion qBack = qvShaft.q.Conjugate();
  // The inverse of the shaft's offset: the conjugate undoes the rotation (a unit quaternion), and
  // the offset is turned by it and negated. Here that gives (0, 1.25, 0), the marker's position
  // seen from the shaft's centre.
  const QuatVect qvBack(qBack, -qBack.Rotate(qvShaft.v));
  qvPlacement = pre->GetAbsolutePlacement() * qvBack;
}

// ---- the decal

void CDecalMarkerEntity::RemoveDecal(void) {
  for (INDEX i = en_ahmiTargets.Count() - 1; i >= 0; i--) {
    // The handle yields null for an instance that has since been deleted, and its decal went with
    // it. The ID must still be that of the spawn that filled this list.
    if (CModelInstance *pmi = en_ahmiTargets[i].Get()) mdlRemoveModelDecals(pmi, en_ulDecalID);
  }
  en_ahmiTargets.PopAll();
}

void CDecalMarkerEntity::ProjectDecal(CDecalMarkerProperties *pdmp) {
  // Returning here leaves the previous decal and both lists as they were.
  if (dcl_iDynamicUpdateLevel > 1 || pdmp == nullptr) return;
  // This test must precede the clamp, because NaN compares false with both bounds and std::clamp
  // would return it unchanged. An infinite angle becomes 89 too, not 180.
  if (!std::isfinite(pdmp->ep_fClipAngle)) pdmp->ep_fClipAngle = _fDefaultClipAngle;
  pdmp->ep_fClipAngle = std::clamp(pdmp->ep_fClipAngle, 0.0f, 180.0f);
  // Must run before the spawn below overwrites en_ulDecalID; with the new ID the old decal could
  // no longer be found.
  RemoveDecal();
  pdmp->ep_ahepTargets.PopAll();

  CDecalConfig *pdc = pdmp->ep_pdcDecal.Get();
  // Without a decal the marker ends up bare: the old one is off and both lists are empty.
  if (pdc == nullptr) return;
  const Matrix34f mPlacement = pdmp->GetAbsolutePlacement().ToMatrix();
  CStaticStackArray<SDecalTarget> adt;
  // The spawn takes radians: 90 degrees become about 1.571.
  const FLOAT fClipRadians = pdmp->ep_fClipAngle * std::numbers::pi_v<FLOAT> / 180.0f;
  en_ulDecalID = (ULONG)wldSpawnDecal(pdc, mPlacement, pdmp->ep_boxUV, fClipRadians, 0.0f, pdmp->ep_vStretch, adt);
  for (INDEX i = 0; i < adt.Count(); i++) en_ahmiTargets.Push() = adt[i].dt_pmi;
  // The second query is spared when no model took the decal.
  if (en_ahmiTargets.Count() > 0) CollectTargetProperties(pdc, mPlacement, pdmp->ep_ahepTargets);
}

// Finds the entities with a query of its own and does not read en_ahmiTargets, so the two lists
// need not match entry for entry. Renderables without an owner, and owners without properties, are
// passed over.
void CDecalMarkerEntity::CollectTargetProperties(CDecalConfig *pdc, const Matrix34f &mPlacement,
                                                 CStaticStackArray<Handle<CEntityProperties>> &ahepOut) {
  CStaticStackArray<CModelRenderable *> apmr;
  renCollectDecalRenderables(pdc, mPlacement, apmr);
  for (INDEX i = 0; i < apmr.Count(); i++) {
    CEntity *penOwner = apmr[i]->GetOwner();
    if (penOwner == nullptr) continue;
    if (CEntityProperties *pep = wldFindEntityProperties(penOwner)) ahepOut.Push() = pep;
  }
}

// ---- debugging

void CDecalMarkerEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDecalMarkerProperties *pdmp = dynamic_cast<CDecalMarkerProperties *>(wldFindEntityProperties(this));
  if (pgd == nullptr || pdmp == nullptr) return;
  const CDecalConfig *pdc = pdmp->ep_pdcDecal.Get();
  if (pdc == nullptr) return;
  // The larger stretched side sizes the whole cube. A stretch of (1, 2) on a decal size of (3, 1)
  // gives max(3, 2) = 3 and edges of 6.
  const FLOAT fHalf = std::max(pdmp->ep_vStretch.x * pdc->dc_vSize.x, pdmp->ep_vStretch.y * pdc->dc_vSize.y);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->SetObjectPlacement(CEntity::GetPlacement().ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(2.0f * fHalf, 2.0f * fHalf, 2.0f * fHalf)}, DME_BOX_COLOR, TRUE);
}

namespace {
// Each mdByIndex number names the record with that number in _adrDecalMarkerEntity below, so
// renumber both together.
constexpr SDeclMember _admDecalMarkerProperties[] = {
  MD_MEMBER(CDecalMarkerProperties, ep_pdcDecal, mdByIndex(0)).Display("Decal"),
  MD_MEMBER(CDecalMarkerProperties, ep_fClipAngle, "FLOAT").Display("Clip angle"),
  MD_MEMBER(CDecalMarkerProperties, ep_boxUV, "Box2f").Display("UV box"),
  MD_MEMBER(CDecalMarkerProperties, ep_vStretch, "Vector2f").Display("Stretch"),
  MD_MEMBER(CDecalMarkerProperties, ep_ahepTargets, mdByIndex(2)),
};
// The arrow is neither saved nor copied, which is why GetPlacement has a fallback and OnCreate
// makes an arrow when the handle is null.
constexpr SDeclMember _admDecalMarkerEntity[] = {
  MD_MEMBER(CDecalMarkerEntity, en_hre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CDecalMarkerEntity, en_ulDecalID, "ULONG"),
  MD_MEMBER(CDecalMarkerEntity, en_ahmiTargets, mdByIndex(5)),
};

// The format given here is also the limit ConvertOldBank tests against. A later format needs a
// constant of its own: raising this one to 7 would make data of format 6 count as old and double
// its bank again.
constexpr SDeclRecord _adrDecalMarkerEntity[] = {
  mdSmartPointerType(0, "Ptr<CDecalConfig>", "CDecalConfig"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStaticStackArrayType(2, "CStaticStackArray<Handle<CEntityProperties>>", mdByIndex(1)),
  mdHandleType(3, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(4, "Handle<CModelInstance>", "CModelInstance"),
  mdStaticStackArrayType(5, "CStaticStackArray<Handle<CModelInstance>>", mdByIndex(4)),
  mdStruct<CDecalMarkerProperties>("CDecalMarkerProperties")
    .Base("CBaseProperties")
    .Format(DME_FULL_BANK_FORMAT)
    .Display("Decal marker")
    .Members(_admDecalMarkerProperties),
  mdStruct<CDecalMarkerEntity>("CDecalMarkerEntity").Base("CBaseEntity").Members(_admDecalMarkerEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Decals/DecalMarkerEntity", _adrDecalMarkerEntity);
