/*
 * Creates a flare renderable for a placed model and deletes it through the addon's data.
 * CreateData can change the addon itself: it corrects the hot spot and fall-off in place before
 * passing them on. The flare takes the model's owner but no parent, so its placement is worked out
 * once, and Remove reaches it only through the handle in the data.
 */
#include "Engine/Model/Addons/FlareAddon.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CFlareAddon::mdGetDataType(void) const { return mdTypeOf<CFlareAddon>(); }
CDataType *CFlareAddonData::mdGetDataType(void) const { return mdTypeOf<CFlareAddonData>(); }

void CFlareAddon::RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) {
  // Drawn as translucent because the marker colour's alpha is 0x80, about half.
  const SAddonMarkerShape ams = mdlStretchSphereMarker(vModelStretch, FLARE_ADDON_MARKER_COLOR);
  RenderMarkerShapes(mModel, vModelStretch, GFU_BT_TRANSLUCENT, &ams, 1);
}

BOOL CFlareAddon::HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) {
  const SAddonMarkerShape ams = mdlStretchSphereMarker(vModelStretch, FLARE_ADDON_MARKER_COLOR);
  return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, &ams, 1);
}

CBaseModelAddonData *CFlareAddon::CreateData(CModelRenderable *pmr) {
  CFlareConfiguration *pfc = m_pFlareCfg.Get();
  // Returning here also skips the correction below, so an addon without a configuration keeps its
  // values as they were.
  if (pfc == nullptr || pmr == nullptr) return nullptr;
  // Values from a file are normalised where they are used, and kept so; a
  // value that is not a number takes the bound too.
  if (!(m_fHotSpot >= 0.0f)) m_fHotSpot = 0.0f;
  // Comes second because the corrected hot spot is the lower bound: -5 and -10 both become 0, and
  // a hot spot of 100 with a fall-off of 60 gives 100 for both. Any comparison with NaN is false,
  // so the negated >= catches it where a plain < would let it through.
  if (!(m_fFallOff >= m_fHotSpot)) m_fFallOff = m_fHotSpot;
  const QuatVect qvAbsolute = GetAbsolutePlacement(pmr);

  CFlareAddonData *pfad = memNewTypedObject<CFlareAddonData>(mdTypeOf<CFlareAddonData>());
  CFlareRenderable *pfre = new (mdTypeOf<CFlareRenderable>()) CFlareRenderable;
  pfad->m_hre = Handle<CFlareRenderable>(pfre);
  pfre->re_pfcConfig = pfc;
  pfre->re_vColor = m_vColor;
  // The numbers are copied, so later changes to the addon reach only flares created afterwards.
  pfre->re_fHotSpot = m_fHotSpot;
  pfre->re_fFallOff = m_fFallOff;
  pfre->re_fctColorType = m_fctColorType;
  pfre->as_penOwner = pmr->GetOwner();
  pfre->Activate();
  pfre->SetAbsolutePlacement(qvAbsolute);
  return pfad;
}

// Does nothing for a flare that is already gone, so the data may outlive it.
void CFlareAddonData::Remove(void) {
  CFlareRenderable *pfre = m_hre.Get();
  if (pfre == nullptr) return;
  pfre->DeleteSubtree();
}

namespace {
constexpr SDeclMember _admFlareAddon[] = {
  MD_MEMBER(CFlareAddon, m_pFlareCfg, "Ptr<CFlareConfiguration>").Display("Flare configuration").Alias("1"),
  MD_MEMBER(CFlareAddon, m_vColor, "Color4f").Display("Color").Alias("2"),
  MD_MEMBER(CFlareAddon, m_fHotSpot, "FLOAT").Display("Hotspot").Alias("3"),
  MD_MEMBER(CFlareAddon, m_fFallOff, "FLOAT").Display("Falloff").Alias("4"),
  MD_MEMBER(CFlareAddon, m_fctColorType, "FlareColorType").Display("Color type").Alias("5"),
};
constexpr SDeclMember _admFlareAddonData[] = {
  MD_MEMBER(CFlareAddonData, m_hre, mdByIndex(0)).Alias("1").Flags(0x2000),
};
// Index 0 is the handle type that the data's member refers to.
constexpr SDeclRecord _adrFlareAddon[] = {
  mdHandleType(0, "Handle<CFlareRenderable>", "CFlareRenderable"),
  mdStruct<CFlareAddon>("CFlareAddon").Base("CBaseModelAddon").Format(1).Members(_admFlareAddon),
  mdStruct<CFlareAddonData>("CFlareAddonData").Base("CBaseModelAddonData").Format(1).Members(_admFlareAddonData),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Model/FlareAddon", _adrFlareAddon);
