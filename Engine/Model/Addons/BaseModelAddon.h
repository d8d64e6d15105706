#pragma once
// CBaseModelAddon: something a model configuration carries besides its
// meshes that comes alive on every placed copy of the model (a lens flare,
// a fast light, a decal, a hiding spot). Each kind makes its run-time data
// for one model renderable (CreateData) and carries the editor's side: a
// marker, a pick test against a ray, a local box and a display name.
//
//   CBaseModelAddonData *pbmad = pbma->CreateData(pmr);   // may be null
//
// Addons are owned by their set (CModelAddonSet).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CBaseModelAddonData;
class CModelRenderable;

// One shape of an addon's editor marker: a primitive placed in the addon's
// space, drawn in a colour (0xAARRGGBB) and hit by the pick test.
struct SAddonMarkerShape {
  CPrimitiveDesc ams_pd;
  COLOR ams_col = 0xFFFFFFFF;
  QuatVect ams_qvPlacement = QuatVect::Identity();
};

// The marker of the light kinds: a sphere whose diameter is twice the length
// of the model's stretch, so it stays visible on models of any size.
SAddonMarkerShape mdlStretchSphereMarker(const Vector3f &vModelStretch, COLOR col);

class CBaseModelAddon : public CObject {
public:
  IDENT bma_idName;                                    // empty: the kind's name shows
  QuatVect bma_qvPlacement = QuatVect::Identity();     // in the model's space
  Vector3f bma_vStretch = Vector3f(1, 1, 1);

  CBaseModelAddon() = default;
  CBaseModelAddon(const CBaseModelAddon &) = default;
  CBaseModelAddon &operator=(const CBaseModelAddon &) = default;
  ~CBaseModelAddon() override = default;
  CDataType *mdGetDataType(void) const override = 0;

  // Draws the marker at the model's matrix (3 x 4) for a model stretched so.
  virtual void RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) = 0;
  // Editor pick test of a ray in the model's space: 1 when it hits the
  // marker inside the editor pick window (which then takes the distance).
  virtual BOOL HitTest(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch) = 0;
  // The addon's box in its own space; +-0.5 on every axis unless the kind
  // gives its own.
  virtual Box3f GetLocalBox(void) const;
  // The name, or the kind's name when the name is empty.
  virtual CString GetName(void) const;
  // The run-time data of the addon for one model renderable, or null.
  virtual CBaseModelAddonData *CreateData(CModelRenderable *pmr) = 0;

  // The name a kind shows for an addon without one ("Flare", ...).
  virtual const char *GetKindName(void) const = 0;

  // The placement inside a model scaled by the stretch: the rotation as
  // given, the position scaled component by component (bma_vStretch is not
  // part of it).
  QuatVect GetPlacement(const Vector3f &vModelStretch) const;
  // The absolute placement on a model renderable: the renderable's absolute
  // placement times the placement for its stretch.
  QuatVect GetAbsolutePlacement(const CModelRenderable *pmr) const;

protected:
  // The marker of a kind: depth test and writing on, alpha test off, the
  // blending type (GFU_BT_*) and the world matrix of the addon, then each
  // shape.
  void RenderMarkerShapes(const Matrix34f &mModel, const Vector3f &vModelStretch, INDEX iBlendType,
                          const SAddonMarkerShape *pams, INDEX ctShapes) const;
  // The pick test of a kind against its shapes (see HitTest).
  BOOL HitTestMarkerShapes(const Vector3f &vOrigin, const Vector3f &vDirection, const Vector3f &vModelStretch,
                           const SAddonMarkerShape *pams, INDEX ctShapes) const;
};
