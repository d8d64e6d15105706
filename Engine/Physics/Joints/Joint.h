#pragma once
// CJoint: a constraint between a source body and an optional destination
// body (none: the source is held to the world). Each joint sits in the joint
// lists of its bodies, which start at the body's bo_pjoFirst and go on
// through jo_pjoNextInSrc or jo_pjoNextInDst, whichever side the body is.
// CContactJoint: the joint made from one contact for one physics step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CBody;
class CEntity;
class CHull;
class CMaterialAttributes;
class CDataType;
class SolverContext;

// JointFlags (CJoint::jo_ulFlags).
enum JointFlags : ULONG {
  JOF_ENABLED = 1,  // takes part in solving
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
  FLOAT jo_fBreakForce = 0.0f;      // 0 or less: never overloaded
  // The load of the last overload found by the solver.
  FLOAT jo_fOverloadForce = 0.0f;

  CJoint() = default;
  // Joints are linked by address: a copy is a fresh, unlinked joint.
  CJoint(const CJoint &jo);
  CJoint &operator=(const CJoint &) = delete;

  virtual CDataType *mdGetDataType(void) const;
  // The anchors of the joint in the source body's and the destination
  // body's frames (the world frame without a destination); the result is
  // what Attach returns.
  virtual BOOL SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst);
  virtual void GetAnchors(QuatVect &qvInSrc, QuatVect &qvInDst) const;
  // Unlinks the joint from the joint lists of both its bodies and forgets
  // them; an ordinary joint wakes both bodies first.
  virtual void Detach(void);
  virtual ~CJoint();
  // The most rows the joint writes per substep, and the writing of them:
  // rows from sc.sc_ctRows on, advancing it by the number written.
  virtual INDEX GetMaxEquations(void) const;
  virtual void SetupEquations(SolverContext &sc);
  // Debug drawing: the joint at the placement in the colour (a sphere of
  // 0.2 there and a box of 0.1 at each of its bodies).
  virtual void RenderDebug(const QuatVect &qvPlacement, COLOR col);
  // A placement the joint drives its source towards; the identity here.
  virtual QuatVect GetAnimationTarget(void) const;
  // Gives the joint's drive a target placement of the destination relative
  // to the source (an animated pose to follow); the base has no drive.
  virtual void SetDesiredOrientation(const QuatVect &qvTarget);
  // Loads the multipliers the joint kept into the context's lambda, from its
  // first row on.
  virtual void WriteWarmStart(SolverContext &sc, INDEX iFirstRow);
  // Keeps the multipliers of its rows (from its first row on) after the
  // sweeps, for the next substep's warm start.
  virtual void ReadSolution(const SolverContext &sc, INDEX iFirstRow);

  // Links the joint at the head of both bodies' joint lists and wakes them.
  void Link(CBody *pboSrc, CBody *pboDst);
  // Takes over the owner, links to the bodies, hands the anchor placement W
  // (absolute) to SetAnchors as seen from each body and enables the joint.
  BOOL Attach(CEntity *penOwner, CBody *pboSrc, CBody *pboDst, const QuatVect &qvAnchor);
  void SetEnabled(BOOL bEnabled);
  BOOL IsEnabled(void) const { return (jo_ulFlags & JOF_ENABLED) != 0; }
  // The next joint of that body's joint list (null when the body is not one
  // of this joint's).
  CJoint *GetNextJoint(const CBody *pbo) const;
  // The joint's body other than the given one.
  CBody *GetOtherBody(const CBody *pbo) const { return pbo == jo_pboSrc ? jo_pboDst : jo_pboSrc; }

protected:
  // Takes the joint out of both bodies' joint lists.
  void Unlink(void);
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
  // rolling-friction rows and a twist row.
  INDEX GetMaxEquations(void) const override;
  void SetupEquations(SolverContext &sc) override;
  // A contact joint lives one step and carries no multipliers.
  void WriteWarmStart(SolverContext &sc, INDEX iFirstRow) override;
  void ReadSolution(const SolverContext &sc, INDEX iFirstRow) override;

  // Detaches, then (with a source body) links to the bodies and takes the
  // contact's values; enabled when linked.
  void Setup(CBody *pboSrc, CBody *pboDst, CHull *phuSrc, CHull *phuDst, CMaterialAttributes *pmaSrc,
             CMaterialAttributes *pmaDst, const Vector3f &vPosition, const Vector3f &vNormal, FLOAT fDepth,
             ULONG ulFlags);
};
