#pragma once
// Wind types: what a wind entity blows, placed in the world by a wind hull
// (Engine/Physics/Hulls/Fields/WindHull.h), which asks its type for the
// box of the field and for the wind at a world point. Three kinds: a point
// blowing outwards, a directional box blowing along its -Z, and a vortex
// turning round its Y axis. The speed may follow a graph over the global
// current time; a graph without points counts as none.
//
//   CWindVortex *pwt = new (mdTypeOf<CWindVortex>()) CWindVortex;
//   pwt->wt_fWindSpeed = 4.0f;
//   phuWind->wh_pwtWind = pwt;
//   const Vector3f vWind = pwt->GetWindVelocity(qvField, vPoint);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Text/String.h"

class CDataType;
class CGraph;
class CRenderable;

// The colour of the editor arrows and of the debug arrows and box.
#define WT_ARROW_COLOR 0xFFFFFFFFUL
#define WT_DEBUG_ARROW_COLOR 0xC0FFFFFFUL
#define WT_DEBUG_BOX_COLOR 0x407FBFFFUL

class CWindType : public CMetaAllocated {
public:
  FLOAT wt_fWindSpeed = 1.0f;            // "Speed [m/s]"
  CGraph *wt_pgSpeedModifier = nullptr;  // owned; none: the speed as it is

  CWindType() = default;
  CWindType(const CWindType &) = delete;
  CWindType &operator=(const CWindType &) = delete;
  virtual ~CWindType();
  virtual CDataType *mdGetDataType(void) const;
  // The display name of the kind.
  virtual CString mdGetName(void) const;
  // A speed that is not finite takes its default.
  virtual void mdPostRead(void);

  // The editor's arrows, a white tree of cylinders and cones under a small
  // sphere at the field's centre; not owned by anything and not activated.
  virtual CRenderable *CreateEditorRenderable(void) const = 0;
  // The editor's size handle.
  virtual void SetStretch(const Vector3f &vStretch) = 0;
  virtual Vector3f GetStretch(void) const = 0;
  // The field's box in the type's own space.
  virtual Box3f GetBox(void) const = 0;
  // The wind at the world point for the field's placement.
  virtual Vector3f GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const = 0;
  // The field's box and sample arrows through the graphics device.
  virtual void RenderDebug(const QuatVect &qvField) const = 0;

  // The modifier's value now (1 without a modifier) and, with one, its
  // smallest and largest values; FALSE without a usable modifier.
  BOOL GetSpeedModifier(FLOAT &fNow, FLOAT &fLow, FLOAT &fHigh) const;

protected:
  // The thickness of the editor arrows for the speed, within fixed bounds.
  FLOAT GetArrowThickness(void) const;
  // The box, and arrows of the wind at a few points inside it.
  void RenderDebugSamples(const QuatVect &qvField) const;
};

// Blows away from the centre at the wind speed; the radius only bounds the
// field.
class CWindPoint : public CWindType {
public:
  FLOAT wp_fRadius = 10.0f;  // "Radius"

  CDataType *mdGetDataType(void) const override;
  CString mdGetName(void) const override;
  void mdPostRead(void) override;
  CRenderable *CreateEditorRenderable(void) const override;
  // The radius is x; answered as (r, r, r).
  void SetStretch(const Vector3f &vStretch) override;
  Vector3f GetStretch(void) const override;
  Box3f GetBox(void) const override;
  Vector3f GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const override;
  void RenderDebug(const QuatVect &qvField) const override;
};

// Blows along the field's -Z axis, drifting along its X axis by how far
// the modifier is from the middle of its range.
class CWindDirectional : public CWindType {
public:
  FLOAT wd_fWidth = 10.0f;   // "Width"
  FLOAT wd_fHeight = 10.0f;  // "Height"
  FLOAT wd_fDepth = 25.0f;   // "Depth"
  FLOAT wd_fDrift = 1.0f;    // "Drift"

  CDataType *mdGetDataType(void) const override;
  CString mdGetName(void) const override;
  void mdPostRead(void) override;
  CRenderable *CreateEditorRenderable(void) const override;
  // (width, height, depth).
  void SetStretch(const Vector3f &vStretch) override;
  Vector3f GetStretch(void) const override;
  Box3f GetBox(void) const override;
  Vector3f GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const override;
  void RenderDebug(const QuatVect &qvField) const override;
};

// Lifts along the field's Y axis and turns round it, pulling towards it.
class CWindVortex : public CWindType {
public:
  FLOAT wv_fRadius = 7.0f;       // "Radius"
  FLOAT wv_fHeight = 30.0f;      // "Height"
  FLOAT wv_fLiftMul = 1.0f;      // "Lift multiplier"
  FLOAT wv_fTangentMul = 1.0f;   // "Tangent multiplier"
  FLOAT wv_fRadialMul = 1.0f;    // "Radial multiplier"
  FLOAT wv_fDrift = 1.0f;        // "Drift"

  CDataType *mdGetDataType(void) const override;
  CString mdGetName(void) const override;
  void mdPostRead(void) override;
  CRenderable *CreateEditorRenderable(void) const override;
  // The radius is x and the height y; answered as (radius, height, 1).
  void SetStretch(const Vector3f &vStretch) override;
  Vector3f GetStretch(void) const override;
  Box3f GetBox(void) const override;
  Vector3f GetWindVelocity(const QuatVect &qvField, const Vector3f &vPoint) const override;
  void RenderDebug(const QuatVect &qvField) const override;
};
