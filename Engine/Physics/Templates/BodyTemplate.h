#pragma once
// Body templates: the stored description of the rigid body of a mechanism
// part, one kind per body kind. The part's template creates its body with
// the mass and inertia the mechanism worked out for the part:
//
//   CBody *pbo = pbt->CreateBody(vI.x, vI.y, vI.z, fMass);
//
// Tools draw and pick a small marker shape in place of the body.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CDataType;
class CBody;

class CBodyTemplate : public CMetaAllocated {
public:
  BOOL bot_bUseRandomizedFriction = TRUE;  // ASF_RANDOMFRICTION of the body
  FLOAT bot_fBounceMultiplier = 1.0f;
  FLOAT bot_fFrictionMultiplier = 1.0f;

  CBodyTemplate() = default;
  virtual ~CBodyTemplate() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  virtual BOOL IsHybrid(void) const = 0;
  virtual BOOL IsDynamic(void) const = 0;
  virtual BOOL IsKinematic(void) const = 0;
  // A new body of the template's kind with the mass; the kinds that keep an
  // inertia of their own ignore the one given.
  virtual CBody *CreateBody(FLOAT fIx, FLOAT fIy, FLOAT fIz, FLOAT fMass) const = 0;
  // The marker at the placement, drawn on the current device in the colour.
  virtual void RenderDebug(const QuatVect &qvPlacement, COLOR col) const;
  // The interval of a ray (world space) inside the marker at the placement;
  // the empty interval {3e38, -3e38} without a marker.
  virtual Box1f TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const;
  // The marker's box about the origin; a tiny box without a marker.
  virtual void GetLocalBox(Box3f &box) const;

protected:
  // The shape that stands for the body in tools; FALSE for none.
  virtual BOOL GetMarker(CPrimitiveDesc &pd) const;
  // The body's multipliers and random-friction flag from the template.
  void ApplyFriction(CBody &bo) const;
  void ApplyMultipliers(CBody &bo) const;
};

class CDynamicBodyTemplate : public CBodyTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsHybrid(void) const override { return FALSE; }
  BOOL IsDynamic(void) const override { return TRUE; }
  BOOL IsKinematic(void) const override { return FALSE; }
  // A dynamic body with exactly the inertia and mass given.
  CBody *CreateBody(FLOAT fIx, FLOAT fIy, FLOAT fIz, FLOAT fMass) const override;

protected:
  BOOL GetMarker(CPrimitiveDesc &pd) const override;
};

class CKinematicBodyTemplate : public CBodyTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsHybrid(void) const override { return FALSE; }
  BOOL IsDynamic(void) const override { return FALSE; }
  BOOL IsKinematic(void) const override { return TRUE; }
  // A kinematic body: zero inertia, and multipliers of 1 whatever the
  // template says (the solver never moves it by contacts).
  CBody *CreateBody(FLOAT fIx, FLOAT fIy, FLOAT fIz, FLOAT fMass) const override;
  // The base's tiny box, not the marker's.
  void GetLocalBox(Box3f &box) const override;

protected:
  BOOL GetMarker(CPrimitiveDesc &pd) const override;
};

class CHybridBodyTemplate : public CBodyTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsHybrid(void) const override { return TRUE; }
  BOOL IsDynamic(void) const override { return FALSE; }
  BOOL IsKinematic(void) const override { return FALSE; }
  // A hybrid body: it never turns, so it keeps its own inertia.
  CBody *CreateBody(FLOAT fIx, FLOAT fIy, FLOAT fIz, FLOAT fMass) const override;
  // Drawn flat: the marker cylinder without depth.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) const override;

protected:
  BOOL GetMarker(CPrimitiveDesc &pd) const override;
};
