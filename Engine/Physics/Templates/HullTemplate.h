#pragma once
// Hull templates: the stored description of one hull of a mechanism part
// (its kind, its place relative to the part and, for primitives, its shape
// and switches), kept in a model's mechanism templates. Building a
// mechanism creates one hull per template (PartHulls.h); tools ask the
// templates for their size, mass and inertia at a density, a drawing and a
// pick test.
//
//   CHull *phu = pht->CreateHull(pmaMaterial, fShapeMass, vStretch);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CDataType;
class CHull;
class CResource;

class CHullTemplate : public CMetaAllocated {
public:
  QuatVect hut_qvRelPlacement;  // relative to the part
  INDEX hut_iPartIndex = -1;    // the part's index, for the kinds that keep it

  // The identity placement.
  CHullTemplate();
  virtual ~CHullTemplate() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  // A new, inactive hull of the template's kind. The material (any resource;
  // null for none) and the mass serve the kinds with a surface; the stretch
  // scales the kinds with a shape.
  virtual CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const = 0;
  // The full sizes of the shape; (1, 1, 1) for kinds without one.
  virtual void SetSize(const Vector3f &) {}
  virtual Vector3f GetSize(void) const { return Vector3f(1, 1, 1); }
  // The mass of the shape at a density and its inertia; what a kind cannot
  // tell it leaves as it was.
  virtual void GetMassProperties(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const = 0;
  // Draws the template's shape at the placement in the colour (0xAARRGGBB).
  virtual void RenderDebug(const QuatVect &, COLOR) const {}
  // The editor's pick ray (renEditorPickRay) with the given origin and
  // direction against the shape at the placement: a hit nearer than the
  // nearest so far becomes the nearest and gives TRUE.
  virtual BOOL TestRay(const QuatVect &, const Vector3f &, const Vector3f &) const { return FALSE; }
  // The shape's box in template space; a tiny box about the origin here.
  virtual void GetLocalBox(Box3f &box) const;
};

class CPrimitiveHullTemplate : public CHullTemplate {
public:
  CPrimitiveDesc pht_pdPrimitive;  // a unit sphere when new
  BOOL pht_bUseRollingFriction = FALSE;
  BOOL pht_bWalkingSupport = FALSE;

  CDataType *mdGetDataType(void) const override;
  // A primitive hull of the shape stretched per axis, its material and
  // buoyancy from the mass, the part index and both switches.
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  void SetSize(const Vector3f &vSize) override;
  Vector3f GetSize(void) const override { return pht_pdPrimitive.GetSize(); }
  // Mass = volume x density; the inertia of the solid of that mass (the
  // kinds without an inertia formula leave it unwritten).
  void GetMassProperties(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const override;
  // The shape, and with walking support a flat box of its X by Z.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) const override;
  BOOL TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const override;
  void GetLocalBox(Box3f &box) const override;
};

class CDummyHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  // A dummy hull with the part index.
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  // A placeholder weighs nothing: mass 0 and zero inertia.
  void GetMassProperties(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const override;
  // A sphere of diameter 0.25.
  void RenderDebug(const QuatVect &qvPlacement, COLOR col) const override;
  // A sphere of diameter 1.
  BOOL TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const override;
  // The dummy hull's fixed box (0, 0, 0)..(1, 1, 1).
  void GetLocalBox(Box3f &box) const override;
};

// The kinds whose hulls the owner entity sets up: each creates a hull with
// its kind's defaults and no part index, and knows no mass.
class CModelHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  void GetMassProperties(FLOAT, FLOAT &, Vector3f &) const override {}
};

class CFluidHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  void GetMassProperties(FLOAT, FLOAT &, Vector3f &) const override {}
};

class CWindHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  void GetMassProperties(FLOAT, FLOAT &, Vector3f &) const override {}
};

class CForceFieldHullTemplate : public CHullTemplate {
public:
  CDataType *mdGetDataType(void) const override;
  CHull *CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const override;
  void GetMassProperties(FLOAT, FLOAT &, Vector3f &) const override {}
};
