#pragma once
// CFlareAddon: a lens flare on every placed copy of a model. Its data holds
// the flare renderable it made; the flare stays where it was made when the
// model moves (it is not attached to the model).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Model/Addons/ModelAddonData.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"

// The marker colour of flares in the editor.
#define FLARE_ADDON_MARKER_COLOR 0x807F7FFFUL

class CFlareAddon : public CBaseModelAddon {
public:
  Ptr<CFlareConfiguration> m_pFlareCfg;        // "Flare configuration"
  Color4f m_vColor = Color4f(1, 1, 1, 1);      // "Color"
  FLOAT m_fHotSpot = 100.0f;                   // "Hotspot"
  FLOAT m_fFallOff = 160.0f;                   // "Falloff"
  FlareColorType m_fctColorType = FCT_LINEAR;  // "Color type"

  CDataType *mdGetDataType(void) const override;
  // A sphere as wide as twice the model stretch's length.
  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override;
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override;
  // Without a configuration: null. Otherwise the hot spot becomes at least
  // 0 and the fall-off at least the hot spot (kept in the addon), and a
  // flare renderable with the addon's values is made at the addon's
  // absolute placement, owned by the model's owner.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override;
  const char *GetKindName(void) const override { return "Flare"; }
};

class CFlareAddonData : public CBaseModelAddonData {
public:
  Handle<CFlareRenderable> m_hre;  // the flare it made

  CDataType *mdGetDataType(void) const override;
  // Deletes the flare (children of other entities stay where they are);
  // nothing when it is already gone.
  void Remove(void) override;
};
