#pragma once
// What the joint kinds' fuzz entry does with one input, shared with the
// test that runs it over damaged files: the bytes hold a joint template
// (a metadata file of a mechanism part) or an unattached joint (as a saved
// game holds one); its joint is attached to two test bodies, driven towards
// a target, and asked for three substeps of rows into a block sized by its
// maximum, with its warm start read and written, and drawn on the current
// device with its template's gizmo. In a current world with the floor below
// (phyFuzzAddJointFloor) the hovercraft's jets find ground.

#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Joints/JointKinds.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cstdint>
#include <vector>

// The kinds whose templates mechanism files name, each of which makes its
// joint.
inline constexpr JointKind PHY_TEMPLATE_JOINT_KINDS[] = {
  JK_BALL, JK_FIXED, JK_HINGE, JK_SLIDER, JK_LINEAR_MOTION, JK_ANGULAR_MOTION, JK_CONE, JK_WHEEL,
  JK_TURRET, JK_HOVERCRAFT, JK_AIRCRAFT, JK_BALANCE, JK_PARACHUTING, JK_GENERIC_MOTOR, JK_MANIPULATOR,
};

// An ownerless box floor, 20 x 20, whose top is at y = 0, half a unit below
// the joint's anchor, made into the current world.
inline CPrimitiveHull *phyFuzzAddJointFloor(void) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_ulFlags |= ASF_OWNERLESS;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 20.0f, 1.0f, 20.0f));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
  phu->Activate();
  return phu;
}

// A joint that the bytes linked to bodies of their own is not used.
inline BOOL phyFuzzIsLooseJoint(const CJoint *pjo) {
  return pjo->jo_pboSrc == nullptr && pjo->jo_pboDst == nullptr && pjo->jo_pjoNextInSrc == nullptr &&
         pjo->jo_pjoNextInDst == nullptr && pjo->jo_penOwner == nullptr;
}

// The rows of one joint from any bytes; FALSE when the bytes hold neither a
// template nor a loose joint. A kind that writes past its maximum, or
// leaves the row counter outside it, fails (through the returned flag of
// bRowsKept).
inline BOOL phyFuzzJointKinds(const uint8_t *pubData, size_t ctBytes, BOOL &bRowsKept) {
  bRowsKept = TRUE;
  CJoint *pjo = nullptr;
  if (CJointTemplate *pjt = filFuzzReadObject<CJointTemplate>(pubData, ctBytes)) {
    pjt->RenderGizmo(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.3f), Vector3f(1, 2, 3)), 0x80FFFF00UL);
    pjo = pjt->CreateJoint();
    mdDeleteObject(pjt->mdGetDataType(), pjt);
  } else if ((pjo = filFuzzReadObject<CJoint>(pubData, ctBytes)) != nullptr && !phyFuzzIsLooseJoint(pjo)) {
    // Let go of what the bytes linked before deleting.
    pjo->jo_pboSrc = pjo->jo_pboDst = nullptr;
    pjo->jo_pjoNextInSrc = pjo->jo_pjoNextInDst = nullptr;
    mdDeleteObject(pjo->mdGetDataType(), pjo);
    return FALSE;
  }
  if (pjo == nullptr) return FALSE;

  CDynamicBody boSrc, boDst;
  boSrc.as_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  boDst.as_qvAbsPlacement = QuatVect::Identity();
  boSrc.bo_iIslandIndex = 0;
  boDst.bo_iIslandIndex = 1;
  pjo->Attach(nullptr, &boSrc, &boDst, QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0)));
  pjo->SetDesiredOrientation(QuatVect(mthAxisAngleToQuaternion(0, 0, 1, 0.7f), Vector3f(0, 0, 0)));
  pjo->WakeIfTargetChanged();

  const INDEX ctMax = pjo->GetMaxEquations();
  SSolverEquations se;
  se.SetupBodies(2);
  se.SetupRows(ctMax);
  std::vector<FLOAT> afForces((size_t)(ctMax > 0 ? ctMax : 1), 1.0f);
  // Apart, turned against each other, and far past every stop.
  const QuatVect aqvSrc[3] = {
    QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)),
    QuatVect(mthAxisAngleToQuaternion(0.6f, 0.0f, 0.8f, 2.0f), Vector3f(0.3f, 0.7f, -0.2f)),
    QuatVect(mthAxisAngleToQuaternion(1, 0, 0, 3.1f), Vector3f(40, -3, 2)),
  };
  for (const QuatVect &qv : aqvSrc) {
    se.ResetRows();
    se.se_fStepTime = 0.01f;
    se.SetBodyState(0, qv);
    se.SetBodyState(1, QuatVect::Identity());
    pjo->SetupEquations(se);
    if (se.se_ctRows < 0 || se.se_ctRows > ctMax || se.se_afBias.size() != (size_t)se.se_ctMaxRows ||
        se.se_mJacobianSrc.size() != (size_t)se.se_ctMaxRows * PHY_ROW_STRIDE) {
      bRowsKept = FALSE;
    }
    pjo->WriteWarmStart(afForces.data(), 0);
    pjo->ReadSolution(afForces.data(), 0);
  }
  pjo->RenderDebug(QuatVect::Identity(), 0xFFFFFFFFUL);
  mdDeleteObject(pjo->mdGetDataType(), pjo);
  return TRUE;
}
