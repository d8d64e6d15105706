#pragma once
// CRopeSoftBody: a chain of nodes joined by distance constraints, fixed at
// its first node (north), its last node (south), both or neither; blown by
// the wind hulls and pushed out of the primitive hulls around it. A fixed
// node is neither integrated, nor corrected, nor pushed out: it stays where
// it is relative to the aspect, so it follows the entity.
//
//   CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
//   prsb->rsb_fRopeLength = 4.0f;
//   prsb->rsb_ctRopeNodes = 12;
//   prsb->rsb_eFixPoints = RFP_North;
//   prsb->SetParent(pasEntity);
//   prsb->SetUp();        // nodes laid out downwards from the aspect
//   prsb->Activate();     // the physics step steps it from now on

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"

// Which ends of a rope are fixed (a flag set).
enum ERopeFixPoints : INDEX {
  RFP_NONE = 0,
  RFP_North = 1,  // the first node
  RFP_South = 2,  // the last node
};

inline ERopeFixPoints operator|(ERopeFixPoints a, ERopeFixPoints b) { return (ERopeFixPoints)((INDEX)a | (INDEX)b); }

class CRopeSoftBody : public CSoftBody {
public:
  CStaticStackArray<Vector3f> rsb_avNodesCurrent;   // relative to the aspect's position
  CStaticStackArray<Vector3f> rsb_avNodesPrevious;  // one sub-step ago
  CStaticStackArray<Vector3f> rsb_avNodesForces;    // accelerations of the sub-step
  Vector3f rsb_vGravity = Vector3f(0.0f, -9.81f, 0.0f);
  FLOAT rsb_fRopeWeight = 1.0f;                     // kept for the entity; the step does not read it
  INDEX rsb_ctRopeNodes = 10;                       // the set-up uses at least 2
  FLOAT rsb_fInvNodeMass = 1.0f;                    // weight of a free node in the constraints
  INDEX rsb_ctIterations = 2;                       // constraint passes per sub-step
  BOOL rsb_bLengthConstraint = TRUE;                // no node beyond j rest lengths of the first
  FLOAT rsb_fRopeThickness = 0.1f;                  // added to the sizes of the hulls pushed out of
  ERopeFixPoints rsb_eFixPoints = RFP_NONE;
  FLOAT rsb_fRopeLength = 0.0f;
  BOOL rsb_bInitialLayout = FALSE;                  // the entity's set-up switch

  // Not saved: the node whose motion the aspect follows while nothing is
  // fixed, and the rest length of one segment (both from SetUp).
  INDEX rsb_iAnchorNode = 0;
  FLOAT rsb_fSegmentLength = 0.0f;

  CRopeSoftBody();
  ~CRopeSoftBody() override;
  CDataType *mdGetDataType(void) const override;

  // Sizes the three node arrays to rsb_ctRopeNodes (at least 2), makes the
  // middle node the anchor, derives the segment length and lays the nodes
  // out evenly downwards from the aspect's position along its rotated -Y
  // axis, at rest.
  void SetUp(void);
  // Read from a world or saved game: the rest length and the anchor that
  // the set-up derived, from the members it derived them from.
  void mdPostRead(void);

  // One physics step: sub-steps of the base's frame under the profiler
  // scope "Rope simulation".
  void Step(FLOAT fStepDuration) override;

  // The nodes that take part: the least count of the three arrays (data
  // from saved games may disagree).
  INDEX GetNodeCount(void) const;
  // Whether the node is a fixed end.
  BOOL IsFixedNode(INDEX iNode) const;
  // A unit vector across the rope at the node, in the plane of the rope's
  // local tangent and the direction to the world point vV; the zero vector
  // for a node outside the rope or a rope of fewer than 2 nodes.
  Vector3f GetNodeSideDirection(INDEX iNode, const Vector3f &vV) const;
  // The world box the step collects its hulls from: the aspect's position
  // +- twice the rope's length.
  Box3f GetCandidateBox(void) const;

protected:
  void SubStep(FLOAT fSubStep) override;
  BOOL HasFixPoints(void) const override;
  BOOL GetAnchorNode(Vector3f &vAnchor) const override;
  void ShiftNodes(const Vector3f &vDelta) override;
  void MoveFreeNodes(const Vector3f &vDelta) override;

  // The pieces of a sub-step, in their order.
  void ApplyForces(void);
  void Integrate(FLOAT fSubStep);
  void ApplyConstraints(void);
  void Collide(void);
};
