#pragma once
// Hull templates: the reflected description of one hull of a mechanism
// part, kept in a model's mechanism templates. The editor asks them for the
// mass and inertia of their shape at a density.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CDataType;

class CHullTemplate : public CMetaAllocated {
public:
  QuatVect hut_qvRelPlacement = QuatVect::Identity();  // relative to the part
  INDEX hut_iPartIndex = -1;

  CHullTemplate() = default;
  virtual ~CHullTemplate() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  // The full sizes of the shape; (1, 1, 1) for kinds without one.
  virtual void SetSize(const Vector3f &) {}
  virtual Vector3f GetSize(void) const { return Vector3f(1, 1, 1); }
  // The mass of the shape at a density and its inertia; the kinds without a
  // solid shape leave both as they are.
  virtual void ComputeMass(FLOAT, FLOAT &, Vector3f &) const {}
};

class CPrimitiveHullTemplate : public CHullTemplate {
public:
  CPrimitiveDesc pht_pdPrimitive;  // a unit sphere when new
  BOOL pht_bUseRollingFriction = FALSE;
  BOOL pht_bWalkingSupport = FALSE;

  CDataType *mdGetDataType(void) const override;
  void SetSize(const Vector3f &vSize) override;
  Vector3f GetSize(void) const override { return pht_pdPrimitive.GetSize(); }
  // Mass = volume x density; the inertia of the solid of that mass (cones
  // and ellipsoids leave it unwritten).
  void ComputeMass(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const override;
};

class CDummyHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  // A placeholder has no mass and no inertia.
  void ComputeMass(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const override;
};
