/*
 * Projects a decal from the addon's placement onto models and records who received it, so that it
 * can be taken off again. CreateData spawns the decal, then stores the receiving instances
 * together with the decal's ID; Remove needs both, as it passes that one ID to each listed
 * instance. Drawing and picking in the editor build their arrow with the same function, so a
 * change to its shape reaches both.
 */
#include "Engine/Model/Addons/DecalModelAddon.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <numbers>

CDataType *CDecalModelAddonData::mdGetDataType(void) const { return mdTypeOf<CDecalModelAddonData>(); }
CDataType *CDecalModelAddon::mdGetDataType(void) const { return mdTypeOf<CDecalModelAddon>(); }

void CDecalModelAddonData::Remove(void) {
  // A model deleted meanwhile took its decals along.
  for (INDEX i = 0; i < m_ahDecaledModels.Count(); i++) {
    CModelInstance *pmi = m_ahDecaledModels[i].Get();
    if (pmi != nullptr) mdlRemoveModelDecals(pmi, m_ulDecalID);
  }
  // With the list empty, a second call has nothing left to do.
  m_ahDecaledModels.Clear();
}

// The default of 89 degrees becomes about 1.553.
FLOAT CDecalModelAddon::GetClipAngleRadians(void) const {
  return m_fClipAngle * std::numbers::pi_v<FLOAT> / 180.0f;
}

// The arrow along the projection axis (the addon's z): a shaft and a head,
// both sized by the model's stretch.
static void DecalArrow(const Vector3f &vStretch, SAddonMarkerShape ams[2]) {
  // The shapes stand along their y axis: turn y onto z.
  const FLOAT fHalfSqrt2 = std::numbers::sqrt2_v<FLOAT> / 2.0f;
  // A quarter turn about x: the sine and cosine of the half angle, 45 degrees, are both about
  // 0.7071, with x given first and w last.
  const Quaternion qYToZ(fHalfSqrt2, 0.0f, 0.0f, fHalfSqrt2);
  // The stretch goes into the sizes here because RenderMarkerShapes applies it only to the addon's
  // position. For a stretch of (1, 1, 2) the shaft is 0.1 wide and 4 long, and the head is 0.4
  // wide, 0.5 long and placed 2.5 along z.
  ams[0].ams_pd = CPrimitiveDesc(PRT_CYLINDER, 0.1f * vStretch.x, 2.0f * vStretch.z, 0.1f * vStretch.x);
  ams[0].ams_col = 0xFF7F7FFFUL;
  ams[0].ams_qvPlacement = QuatVect(qYToZ, Vector3f(0, 0, 0));
  ams[1].ams_pd = CPrimitiveDesc(PRT_CONE, 0.4f * vStretch.x, 0.25f * vStretch.z, 0.4f * vStretch.x);
  ams[1].ams_col = 0xFF7F7FFFUL;
  ams[1].ams_qvPlacement = QuatVect(qYToZ, Vector3f(0, 0, 1.25f * vStretch.z));
}

void CDecalModelAddon::RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) {
  SAddonMarkerShape ams[2];
  DecalArrow(vModelStretch, ams);
  RenderMarkerShapes(mModel, vModelStretch, GFU_BT_OPAQUE, ams, 2);
}

BOOL CDecalModelAddon::HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) {
  SAddonMarkerShape ams[2];
  DecalArrow(vModelStretch, ams);
  return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, ams, 2);
}

Box3f CDecalModelAddon::GetLocalBox(void) const { return Box3f(-0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 2.25f); }

CBaseModelAddonData *CDecalModelAddon::CreateData(CModelRenderable *pmr) {
  CDecalConfig *pdc = m_pdcDecal.Get();
  // An addon without a decal is an ordinary case and returns quietly, before the guarded check of
  // the renderable.
  if (pdc == nullptr) return nullptr;
  if (CODEGUARD_CHECK(pmr == nullptr)) return nullptr;
  const Matrix34f mPlacement = GetAbsolutePlacement(pmr).ToMatrix();
  const Vector3f vModelStretch = pmr->GetStretch();
  // An addon stretch of (2, 3, 1) on a model stretched by (0.5, 2, 1) makes a decal 1 wide and 6
  // high.
  const Vector2f vSize(bma_vStretch.x * vModelStretch.x, bma_vStretch.y * vModelStretch.y);

  CStaticStackArray<SDecalTarget> adtTargets;
  INDEX iDecalID = -1;
  {
    // Only this model takes the decal for the call.
    CDecalTargetScope dts(m_bExclusive ? pmr : renGetDecalTargetRenderable());
    // The spawn must run while the scope object above is alive, since that object sets which
    // renderable may take the decal. Without the exclusive flag the current target is passed on
    // unchanged.
    iDecalID = wldSpawnDecal(pdc, mPlacement, m_boxUV, GetClipAngleRadians(), 0.0f, vSize, adtTargets);
  }
  // An empty target list would leave the data nothing to remove. The test for -1 has to precede
  // the cast to ULONG below, which would turn it into a large positive ID.
  if (iDecalID == -1 || adtTargets.Count() == 0) return nullptr;

  CDecalModelAddonData *pdmad = new (mdTypeOf<CDecalModelAddonData>()) CDecalModelAddonData;
  // Each instance is kept as a handle, which is what lets Remove notice that one has been deleted.
  for (INDEX i = 0; i < adtTargets.Count(); i++) pdmad->m_ahDecaledModels.Push() = adtTargets[i].dt_pmi;
  pdmad->m_ulDecalID = (ULONG)iDecalID;
  return pdmad;
}

static constexpr SDeclMember _admDecalModelAddon[] = {
  MD_MEMBER(CDecalModelAddon, m_pdcDecal, mdByIndex(0)).Alias("1").Display("Decal"),
  MD_MEMBER(CDecalModelAddon, m_fClipAngle, "FLOAT").Alias("2").Display("Clip angle"),
  MD_MEMBER(CDecalModelAddon, m_boxUV, "Box2f").Alias("3").Display("UV box"),
  MD_MEMBER(CDecalModelAddon, m_bExclusive, "BOOL").Alias("4").Display("This model only"),
};
static constexpr SDeclMember _admDecalModelAddonData[] = {
  MD_MEMBER(CDecalModelAddonData, m_ahDecaledModels, mdByIndex(2)).Alias("1"),
  MD_MEMBER(CDecalModelAddonData, m_ulDecalID, "ULONG").Alias("2"),
};
// Index 2, used by the data's member table, is the array record; its element type is index 1, the
// instance handle.
static constexpr SDeclRecord _adrDecalModelAddon[] = {
  mdSmartPointerType(0, "Ptr<CDecalConfig>", "CDecalConfig"),
  mdHandleType(1, "Handle<CModelInstance>", "CModelInstance"),
  mdStaticStackArrayType(2, "CStaticStackArray<Handle<CModelInstance>>", mdByIndex(1)),
  mdStruct<CDecalModelAddon>("CDecalModelAddon").Base("CBaseModelAddon").Format(3).Members(_admDecalModelAddon),
  mdStruct<CDecalModelAddonData>("CDecalModelAddonData").Base("CBaseModelAddonData").Format(2)
    .Members(_admDecalModelAddonData),
};
MD_DECLARE_BLOCK("Engine", "Model/Addons/DecalModelAddon", _adrDecalModelAddon);
