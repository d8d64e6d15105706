#pragma once
// The three kinds of rigid body:
// - CDynamicBody: fully simulated, six degrees of freedom;
// - CKinematicBody: moved by its owner, infinitely heavy for the solver
//   (zero inverse mass and inertia), no gravity;
// - CHybridBody: simulated translation only; it never turns, so its angular
//   velocity reads as zero and setting one does nothing.

#include "Engine/Physics/Bodies/Body.h"

class CDynamicBody : public CBody {
public:
  CDataType *mdGetDataType(void) const override;
  // Inertia of the shape's solid of the given mass (cones and ellipsoids
  // keep the old inertia).
  void SetMass(const CPrimitiveDesc &pdShape, FLOAT fMass) override;
  Matrix33f GetInertiaTensor(void) const override;
  Matrix33f GetInverseInertiaTensor(void) const override;
};

class CKinematicBody : public CBody {
public:
  CKinematicBody();
  CDataType *mdGetDataType(void) const override;
  // The inertia becomes zero.
  void SetMass(const CPrimitiveDesc &pdShape, FLOAT fMass) override;
  Matrix33f GetInertiaTensor(void) const override { return Matrix33f::Identity(); }
  Matrix33f GetInverseMassMatrix(void) const override;
};

class CHybridBody : public CBody {
public:
  CHybridBody();
  CDataType *mdGetDataType(void) const override;
  Vector3f GetAngularVelocity(void) const override { return Vector3f(0, 0, 0); }
  void SetAngularVelocity(const Vector3f &) override {}
  BOOL CanRotate(void) const override { return FALSE; }
};
