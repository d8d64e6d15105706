#pragma once
// CHidingSpotModelAddon: turns every placed copy of a model into cover for
// characters. It makes a hiding spot at the addon's position, sized by its
// parameters times the model's stretch, and registers it with the world so
// that characters' brains can find and reserve it.
//
// The stretch's x scales the width and the length, its y the height; its z
// is not used (a warning says so when it differs from x).

#include "Engine/Base/Types.h"
#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Model/Addons/ModelAddonData.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"

class CHidingSpotModelAddonData : public CBaseModelAddonData {
public:
  CHidingSpot *m_phsHidingSpot = nullptr;  // owned

  CHidingSpotModelAddonData() = default;
  CHidingSpotModelAddonData(const CHidingSpotModelAddonData &) = delete;
  CHidingSpotModelAddonData &operator=(const CHidingSpotModelAddonData &) = delete;
  // Deletes a spot that Remove left.
  ~CHidingSpotModelAddonData() override;
  CDataType *mdGetDataType(void) const override;
  // Takes the spot out of the world and deletes it; nothing the second time.
  void Remove(void) override;
};

class CHidingSpotModelAddon : public CBaseModelAddon {
public:
  CHidingSpotParams m_hspHidingSpotParams;

  CHidingSpotModelAddon() = default;
  CDataType *mdGetDataType(void) const override;
  // A spot type read from a file that no spot has becomes a wall.
  void mdPostRead(void);

  void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) override;
  BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) override;
  // The box around the spot's shape of the unscaled parameters.
  Box3f GetLocalBox(void) const override;
  const char *GetKindName(void) const override { return "Hiding spot"; }
  // Always makes data: a registered spot.
  CBaseModelAddonData *CreateData(CModelRenderable *pmr) override;
};

// The shape of a spot of the type and sizes: a wall is a box of (w, h,
// 0.5), a column a cylinder of diameter w and height h, a ledge a box of
// (w, 0.5, l).
CPrimitiveDesc mdlHidingSpotShape(HidingSpotType hst, FLOAT fWidth, FLOAT fHeight, FLOAT fLength);
