#pragma once
// CDecalModelAddon: stamps a decal when a copy of the model is shown. The
// decal is projected from the addon's position onto the models around it
// (or onto its own model only) and the data remembers which model
// instances received it, so that exactly those lose it again.
//
// The decal's size is the addon's bma_vStretch x and y times the model
// renderable's stretch x and y.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Model/Addons/ModelAddonData.h"

class CDecalConfig;
class CModelInstance;

class CDecalModelAddonData : public CBaseModelAddonData {
public:
  // The instances that received the decal, in the order they received it.
  CStaticStackArray<Handle<CModelInstance>> m_ahDecaledModels;
  ULONG m_ulDecalID = 0;

  CDecalModelAddonData() { m_ahDecaledModels.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // Removes the decal from every instance that is still there (and from
  // its children).
  void Remove(void) override;
};

class CDecalModelAddon : public CBaseModelAddon {
public:
  Ptr<CDecalConfig> m_pdcDecal;
  FLOAT m_fClipAngle = 89.0f;  // degrees: faces turned further away take nothing
  Box2f m_boxUV = Box2f(0, 0, 1, 1);
  BOOL m_bExclusive = FALSE;  // "This model only"

  CDecalModelAddon() = default;
  CDataType *mdGetDataType(void) const override;

  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override;
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override;
  // From (-0.5, -0.5, 0) to (0.5, 0.5, 2.25).
  Box3f GetLocalBox(void) const override;
  const char *GetKindName(void) const override { return "Decal"; }
  // Null without a configuration, or when the decal landed on no model.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override;

  // The clip angle as the projection takes it, in radians.
  FLOAT GetClipAngleRadians(void) const;
};
