/*
 * Gives a placed model a light renderable and deletes that light through the addon's data.
 * CreateData fills in the light, places it, attaches it to the model and activates it last. The
 * data keeps only a handle, so Remove copes with a light that was deleted along with its model.
 */
#include "Engine/Model/Addons/FastLightAddon.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CDataType *CFastLightAddon::mdGetDataType(void) const { return mdTypeOf<CFastLightAddon>(); }
CDataType *CFastLightAddonData::mdGetDataType(void) const { return mdTypeOf<CFastLightAddonData>(); }

void CFastLightAddon::RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) {
  // The marker colour has an alpha of 0x80, about half, so it is drawn with translucent blending.
  const SAddonMarkerShape ams = mdlStretchSphereMarker(vModelStretch, FASTLIGHT_ADDON_MARKER_COLOR);
  RenderMarkerShapes(mModel, vModelStretch, GFU_BT_TRANSLUCENT, &ams, 1);
}

BOOL CFastLightAddon::HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) {
  const SAddonMarkerShape ams = mdlStretchSphereMarker(vModelStretch, FASTLIGHT_ADDON_MARKER_COLOR);
  return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, &ams, 1);
}

CBaseModelAddonData *CFastLightAddon::CreateData(CModelRenderable *pmr) {
  CFastLightParams *pflp = m_pParams.Get();
  // Both pointers are tested before anything is allocated, so this return leaves nothing to free.
  if (pflp == nullptr || pmr == nullptr) return nullptr;
  const QuatVect qvAbsolute = GetAbsolutePlacement(pmr);

  CFastLightAddonData *pflad = memNewTypedObject<CFastLightAddonData>(mdTypeOf<CFastLightAddonData>());
  CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  pflad->m_hre = Handle<CFastLightRenderable>(pflre);
  pflre->flre_pflpParams = pflp;
  pflre->flre_tmStart = Time{0};
  pflre->flre_bPersistent = m_bPersistant;
  // The placement is absolute and is set before the light gets its parent.
  pflre->SetAbsolutePlacement(qvAbsolute);
  // A child of the model from now on, so it follows the model.
  pflre->SetParent(pmr);
  pflre->as_penOwner = pmr->GetOwner();
  // Parameters, placement, parent and owner are all in place by now, so the light does not become
  // active half set up.
  pflre->Activate();
  return pflad;
}

// The handle is not cleared; once the light is gone it gives null and a repeated call returns
// early.
void CFastLightAddonData::Remove(void) {
  CFastLightRenderable *pflre = m_hre.Get();
  if (pflre == nullptr) return;
  pflre->DeleteSubtree();
}

namespace {
constexpr SDeclMember _admFastLightAddon[] = {
  MD_MEMBER(CFastLightAddon, m_pParams, "Ptr<CFastLightParams>").Display("Fast light").Alias("1"),
  MD_MEMBER(CFastLightAddon, m_bPersistant, "BOOL").Display("Persistant light").Alias("2"),
};
constexpr SDeclMember _admFastLightAddonData[] = {
  MD_MEMBER(CFastLightAddonData, m_hre, mdByIndex(0)).Alias("1").Flags(0x2000),
};
// The handle type is declared in this block so that the data's member can name it by index; the
// parameters' pointer type is named by its text instead.
constexpr SDeclRecord _adrFastLightAddon[] = {
  mdHandleType(0, "Handle<CFastLightRenderable>", "CFastLightRenderable"),
  mdStruct<CFastLightAddon>("CFastLightAddon").Base("CBaseModelAddon").Format(1).Members(_admFastLightAddon),
  mdStruct<CFastLightAddonData>("CFastLightAddonData").Base("CBaseModelAddonData").Format(1)
    .Members(_admFastLightAddonData),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Model/FastLightAddon", _adrFastLightAddon);
