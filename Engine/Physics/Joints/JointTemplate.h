#pragma once
// CJointTemplate: the stored description of the joint that joins a
// mechanism part to its parent part. This base holds the joint frame
// relative to the part; each joint kind's template keeps the kind's
// editable parameters (angles in degrees), creates the configured joint
// and draws the kind's gizmo in the editing views:
//
//   CJoint *pjo = pjt->CreateJoint();
//   pjo->Attach(penOwner, pboPart, pboParent, qvPart * pjt->jt_qvRelPlacement);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CJoint;

// The gizmo box of the template class of that name: that of a sphere of
// size 0.025 for the kinds with a round gizmo (JointKinds.h), else -0.01 to
// 0.01 on every axis.
Box3f phyJointGizmoBox(const char *strTemplateClass);
// Degrees of a template in the radians of its joint. An open stop (±3e38 or
// beyond) stays open: multiplied out it would overflow to an infinity.
inline FLOAT phyJointDegreesToRadians(FLOAT fDegrees) {
  if (fDegrees >= 3e38f || fDegrees <= -3e38f) return fDegrees > 0.0f ? 3e38f : -3e38f;
  return fDegrees * 3.1415927f * 0.0055555557f;
}

class CJointTemplate : public CObject {
public:
  // The joint frame relative to the part that carries the template.
  QuatVect jt_qvRelPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override = 0;
  // A new joint of the template's kind (through the memory manager, with
  // the kind's data type) carrying the template's parameters.
  virtual CJoint *CreateJoint(void) const = 0;
  // The gizmo at an absolute placement. The base draws, whatever colour it
  // is given and ignoring jt_qvRelPlacement, an opaque green sphere of size
  // 0.2 with the gizmo render states; the kinds draw in the joint frame
  // (the placement composed with jt_qvRelPlacement).
  virtual void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const;
  // The interval of a ray (world space) inside a sphere of size 0.025 at
  // the placement; the empty interval {3e38, -3e38} when it misses.
  virtual Box1f HitTest(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const;
  // The gizmo's local box: phyJointGizmoBox of the template's class.
  virtual Box3f GetLocalBox(void) const;

protected:
  // A joint of the kind T, made through its data type.
  template<class T> static T *NewJoint(void) { return new (mdTypeOf<T>()) T; }
};
