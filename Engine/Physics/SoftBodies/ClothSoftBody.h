#pragma once
// CClothSoftBody: a rectangular grid of nodes held together by distance
// constraints, fixed along chosen edges or corners, blown by wind hulls and
// pushed out of primitive hulls. The cloth entity sets the members, calls
// SetupNodes and activates it; the cloth renderable draws its nodes and
// normals.
//
//   CClothSoftBody *pcsb = new (mdTypeOf<CClothSoftBody>()) CClothSoftBody;
//   pcsb->csb_ctNodesWidth = 16;  pcsb->csb_ctNodesHeight = 16;
//   pcsb->csb_eFixPoints = CFP_NEdge;
//   pcsb->SetupNodes();
//   pcsb->SetParent(pasEntity);
//   pcsb->Activate();
//
// Node i lies in row i / csb_ctNodesWidth and column i % csb_ctNodesWidth.
// The step runs over the smallest count of the node arrays; a constraint
// naming a node outside them is skipped.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/SoftBodies/SoftBody.h"

class CPrimitiveHull;

// The most nodes a cloth lays out; a larger grid loses rows.
#define CLOTH_MAX_NODES 65536

// The sub-steps of the latest cloth step, shared by every cloth (10 before
// the first step).
INDEX phyGetLastClothSubStepCount(void);

// EClothFixPoints (csb_eFixPoints): the fixed edges and corners.
enum EClothFixPoints : INDEX {
  CFP_NONE = 0,
  CFP_NEdge = 1,     // the first row
  CFP_EEdge = 2,     // the last node of each row
  CFP_SEdge = 4,     // the last row
  CFP_WEdge = 8,     // the first node of each row
  CFP_NWPoint = 16,  // node 0
  CFP_NEPoint = 32,  // the last node of the first row
  CFP_SEPoint = 64,  // the last node
  CFP_SWPoint = 128, // the first node of the last row
};

// One distance constraint; each node takes the share of the correction its
// weight (its inverse mass) gives.
struct ClothConstraint {
  INDEX cc_iNode1 = 0;
  INDEX cc_iNode2 = 0;
  FLOAT cc_fLength = 0.0f;     // rest length
  FLOAT cc_fMass1 = 0.0f;      // weight of the first node's correction
  FLOAT cc_fMass2 = 0.0f;
  FLOAT cc_fStiffness = 1.0f;  // 0 to 1
};

class CClothSoftBody : public CSoftBody {
public:
  CStaticStackArray<Vector3f> csb_avNodesCurrent;    // relative to the aspect's position
  CStaticStackArray<Vector3f> csb_avNodesPrevious;   // of the previous sub-step
  CStaticStackArray<Vector3f> csb_avNodesForces;     // accelerations of the sub-step
  CStaticStackArray<Vector3f> csb_avNodesNormals;    // for drawing and the wind
  CStaticStackArray<ClothConstraint> csb_accConstraints;
  CStaticStackArray<FLOAT> csb_afNodeInvMasses;      // 0: a fixed node
  Vector3f csb_vGravity = Vector3f(0.0f, -9.81f, 0.0f);
  FLOAT csb_fClothWidth = 1.0f;
  FLOAT csb_fClothHeight = 1.0f;
  INDEX csb_ctNodesWidth = 3;                        // nodes per row
  INDEX csb_ctNodesHeight = 3;                       // rows
  INDEX csb_ctIterations = 2;                        // constraint passes per sub-step
  BOOL csb_bLengthConstraint = TRUE;                 // kept and saved only
  FLOAT csb_fThickness = 0.1f;                       // grows every obstacle
  FLOAT csb_fStructStiff = 1.0f;
  FLOAT csb_fShearStiff = 1.0f;
  FLOAT csb_fBendStiff = 1.0f;
  INDEX csb_eFixPoints = CFP_NONE;                   // EClothFixPoints bits
  FLOAT csb_fMassPerSqMeter = 1.0f;

  FLOAT csb_fSpacingWidth = 1.0f;    // node spacing along a row (set-up)
  FLOAT csb_fSpacingHeight = 1.0f;   // between rows (set-up)
  INDEX csb_iAnchorNode = 0;
  FLOAT csb_fLastSubStep = 0.01f;

  // Every array grows 16 entries at a time.
  CClothSoftBody();
  CDataType *mdGetDataType(void) const override;
  // Runs the sub-steps in the profiler scope "Cloth simulation".
  void Step(FLOAT fStepDuration) override;

  // Lays out csb_ctNodesWidth x csb_ctNodesHeight nodes (at least 2 of
  // each, at most CLOTH_MAX_NODES in all) in the aspect's x-z plane, rows along its z axis, node 0 at the
  // aspect's origin; sets the inverse masses (1 / csb_fMassPerSqMeter, 0 on
  // the fix points), builds the structural, shear and bending constraints
  // and the normals.
  void SetupNodes(void);
  // Recomputes csb_avNodesNormals from the grid.
  void UpdateNormals(void);
  // The box around the nodes, relative to the aspect's position; empty
  // without nodes.
  void GetNodeBox(Box3f &box) const;
  // The wind force on node i for the collected wind hulls: its weight
  // times the wind against its last move, along its normal.
  Vector3f GetNodeWindForce(INDEX iNode) const;
  // Pushes every node with a non-zero inverse mass out of a sphere hull
  // whose radius is grown by csb_fThickness.
  void CollideWithSphere(const CPrimitiveHull &phu);
  // The nodes the step runs over: the smallest count of the node arrays.
  INDEX GetNodeCount(void) const;

  // The parts of a sub-step.
  void ComputeForces(void);
  void Integrate(FLOAT fSubStep);
  void ApplyConstraints(void);
  void Collide(void);

protected:
  void SubStep(FLOAT fSubStep) override;
  BOOL HasFixPoints(void) const override;
  BOOL GetAnchorNode(Vector3f &vAnchor) const override;
  void ShiftNodes(const Vector3f &vDelta) override;
  void MoveFreeNodes(const Vector3f &vDelta) override;
};
