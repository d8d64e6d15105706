#pragma once
// CFastLightAddon: a fast light on every placed copy of a model. The light
// is attached to the model renderable, so it follows the model; its data
// holds it by handle.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Model/Addons/ModelAddonData.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"

// The marker colour of fast lights in the editor.
#define FASTLIGHT_ADDON_MARKER_COLOR 0x80FFBFFFUL

class CFastLightAddon : public CBaseModelAddon {
public:
  Ptr<CFastLightParams> m_pParams;  // "Fast light"
  BOOL m_bPersistant = TRUE;        // "Persistant light"

  CDataType *mdGetDataType(void) const override;
  // A sphere as wide as twice the model stretch's length.
  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override;
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override;
  // Without parameters: null. Otherwise a fast light with the parameters,
  // start time 0 and the persistence flag, at the addon's absolute
  // placement, attached to the model renderable and owned by its owner.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override;
  const char *GetKindName(void) const override { return "Fast light"; }
};

class CFastLightAddonData : public CBaseModelAddonData {
public:
  Handle<CFastLightRenderable> m_hre;  // the light it made

  CDataType *mdGetDataType(void) const override;
  // Deletes the light (children of other entities stay where they are);
  // nothing when it is already gone.
  void Remove(void) override;
};
