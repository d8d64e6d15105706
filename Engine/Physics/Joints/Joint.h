#pragma once
// CJoint: a constraint between a source body and an optional destination
// body (none: the source is held to the world). Each joint sits in the joint
// lists of its bodies, which start at the body's bo_pjoFirst and go on
// through jo_pjoNextInSrc or jo_pjoNextInDst, whichever side the body is.
// CContactJoint: the joint made from one contact for one physics step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CBody;
class CEntity;
class CHull;
class CMaterialAttributes;
class CDataType;
struct SSolverEquations;

// JointFlags (CJoint::jo_ulFlags).
enum JointFlags : ULONG {
  JOF_ENABLED = 1,  // set by attaching, cleared by unlinking
  JOF_CLOSED = 2,   // already taken into the island being built
};

class CJoint : public CMetaAllocated {
public:
  CEntity *jo_penOwner = nullptr;   // hears of the joint's overload
  ULONG jo_ulFlags = 0;             // JointFlags
  CBody *jo_pboSrc = nullptr;
  CJoint *jo_pjoNextInSrc = nullptr;
  CBody *jo_pboDst = nullptr;
  CJoint *jo_pjoNextInDst = nullptr;
  FLOAT jo_fBreakForce = -1.0f;     // 0 or less: never overloaded
  // The load of the last overload found by the solver.
  FLOAT jo_fOverloadForce = 0.0f;

  CJoint() = default;
  // Joints are linked by address: a copy is a fresh, unlinked joint.
  CJoint(const CJoint &jo);
  CJoint &operator=(const CJoint &) = delete;

  // Every kind has its own; no object of the base alone is made.
  virtual CDataType *mdGetDataType(void) const = 0;
  // The anchors of the joint in the source body's and the destination
  // body's frames (the world frame without a destination); the result is
  // what Attach returns. Kinds that keep anchors store them (AnchoredJoint.h).
  virtual BOOL SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst);
  // Two identities here.
  virtual void GetAnchors(QuatVect &qvInSrc, QuatVect &qvInDst) const;
  // Nothing for a joint with neither body; else wakes the source and the
  // destination and unlinks the joint.
  virtual void Detach(void);
  // Wakes both bodies and unlinks the joint.
  virtual ~CJoint();
  // The joint frame seen from the source body; the identity here.
  virtual QuatVect GetPlacementInSource(void) const;
  // The most rows the joint writes per substep, and the rows it writes in
  // every substep in which it writes any (point, alignment and lock rows).
  virtual INDEX GetMaxEquations(void) const;
  virtual INDEX GetBilateralEquations(void) const;
  // Appends this substep's rows at se.se_ctRows and advances it by the
  // number written, never more than GetMaxEquations. A joint with neither
  // body writes nothing.
  virtual void SetupEquations(SSolverEquations &se);
  // Debug drawing of the joint in the world; the kinds that draw override
  // it, the base draws nothing.
  virtual void RenderDebug(const QuatVect &qvPlacement, COLOR col);
  // A placement the joint drives its source towards; the identity here.
  virtual QuatVect GetAnimationTarget(void) const;
  // Gives the joint's drive a target placement of the destination relative
  // to the source (an animated pose to follow); the base has no drive.
  virtual void SetDesiredOrientation(const QuatVect &qvTarget);
  // When the drive's target changed: wakes the bodies and marks them moved
  // now (MarkTargetChanged); the base has no drive.
  virtual void WakeIfTargetChanged(void);
  // Keeps the forces of its warm-started rows from the solver's force
  // vector (from its first row on) and forgets which rows were active.
  virtual void ReadSolution(const FLOAT *afForces, INDEX iFirstRow);
  // Writes the forces it kept for the rows it produced now into the
  // solver's force vector, from its first row on.
  virtual void WriteWarmStart(FLOAT *afForces, INDEX iFirstRow);

  // Links the joint at the head of both bodies' joint lists and wakes them;
  // neither the anchors nor JOF_ENABLED.
  void Link(CBody *pboSrc, CBody *pboDst);
  // Takes over the owner, detaches, links to the bodies, hands the anchor
  // placement W (absolute) to SetAnchors as seen from each body and enables
  // the joint.
  BOOL Attach(CEntity *penOwner, CBody *pboSrc, CBody *pboDst, const QuatVect &qvAnchor);
  // Takes the joint out of both bodies' joint lists, clears JOF_ENABLED and
  // forgets the bodies; safe on a joint in no list.
  void Unlink(void);
  // Wakes the source, then the destination.
  void WakeBodies(void);
  void SetEnabled(BOOL bEnabled);
  BOOL IsEnabled(void) const { return (jo_ulFlags & JOF_ENABLED) != 0; }
  // The next joint of that body's joint list (null when the body is not one
  // of this joint's).
  CJoint *GetNextJoint(const CBody *pbo) const;
  // The joint's body other than the given one.
  CBody *GetOtherBody(const CBody *pbo) const { return pbo == jo_pboSrc ? jo_pboDst : jo_pboSrc; }

protected:
  // What WakeIfTargetChanged does once a kind found its target changed:
  // the bodies wake and their bo_tmLastMove becomes the current simulation
  // time.
  void MarkTargetChanged(void);
};

class CContactJoint : public CJoint {
public:
  Vector3f jo_vPosition = Vector3f(0, 0, 0);   // contact point, absolute
  Vector3f jo_vNormal = Vector3f(0, 0, 0);     // from the source towards the destination
  FLOAT jo_fDepth = 0.0f;
  CMaterialAttributes *jo_pmaSrc = nullptr;
  CMaterialAttributes *jo_pmaDst = nullptr;
  Vector3f jo_vInSrc = Vector3f(0, 0, 0);      // point relative to the source body's position
  Vector3f jo_vInDst = Vector3f(0, 0, 0);      // relative to the destination's (or the origin)
  // ContactFlags of the contact; it hides CJoint::jo_ulFlags, which keeps
  // the JointFlags as a word of its own.
  ULONG jo_ulFlags = 0;
  CHull *jo_phuSrc = nullptr;
  CHull *jo_phuDst = nullptr;

  CContactJoint() = default;
  CContactJoint(const CContactJoint &cj) = default;

  CDataType *mdGetDataType(void) const override;
  // A contact joint only unlinks itself, and wakes nobody.
  void Detach(void) override;
  // A normal row, two friction rows, and with the contact's flags two
  // rolling-friction rows and a twist row; none of them in every substep.
  INDEX GetMaxEquations(void) const override;
  INDEX GetBilateralEquations(void) const override;
  void SetupEquations(SSolverEquations &se) override;

  // Detaches, then (with a source body) links to the bodies and takes the
  // contact's values; enabled when linked.
  void Setup(CBody *pboSrc, CBody *pboDst, CHull *phuSrc, CHull *phuDst, CMaterialAttributes *pmaSrc,
             CMaterialAttributes *pmaDst, const Vector3f &vPosition, const Vector3f &vNormal, FLOAT fDepth,
             ULONG ulFlags);
};
