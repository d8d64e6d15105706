/*
 * Provides a joint that counts the solver-facing calls made on it and leaves the actual rows and
 * warm starting to its base classes. Tests read the counters to see which stages ran; the template
 * creates the joint and passes on its angle.
 */
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Reflection/Declare/Declare.h"

void CTestPointJoint::SetupEquations(SSolverEquations &se) {
  tpj_ctSetups++;
  // The call is already counted here, so a joint without a source body shows a setup but adds no
  // rows.
  if (jo_pboSrc == nullptr) return;
  AddPointRows(se, jo_uwActiveEquation, 0);
}

void CTestPointJoint::WriteWarmStart(FLOAT *afForces, INDEX iFirstRow) {
  tpj_ctWarmStarts++;
  CWarmStartedJoint::WriteWarmStart(afForces, iFirstRow);
}

void CTestPointJoint::ReadSolution(const FLOAT *afForces, INDEX iFirstRow) {
  tpj_ctSolutions++;
  CWarmStartedJoint::ReadSolution(afForces, iFirstRow);
}

CJoint *CTestPointJointTemplate::CreateJoint(void) const {
  CTestPointJoint *pjo = NewJoint<CTestPointJoint>();
  // The template keeps degrees and the joint radians: 180 becomes about 3.1416.
  pjo->tpj_fAngle = phyJointDegreesToRadians(tpjt_fAngle);
  return pjo;
}

CDataType *CTestPointJoint::mdGetDataType(void) const { return mdTypeOf<CTestPointJoint>(); }
CDataType *CTestPointJointTemplate::mdGetDataType(void) const { return mdTypeOf<CTestPointJointTemplate>(); }

namespace {
// Only the angle is declared to reflection; the call counters are not.
constexpr SDeclMember _admTestPointJoint[] = {
  MD_MEMBER(CTestPointJoint, tpj_fAngle, "FLOAT"),
};
constexpr SDeclMember _admTestPointJointTemplate[] = {
  MD_MEMBER(CTestPointJointTemplate, tpjt_fAngle, "FLOAT").Display("Angle"),
};
constexpr SDeclRecord _adrTestJoints[] = {
  mdStruct<CTestPointJoint>("CTestPointJoint").Base("CWarmStartedJoint").Members(_admTestPointJoint),
  mdStruct<CTestPointJointTemplate>("CTestPointJointTemplate").Base("CJointTemplate")
    .Members(_admTestPointJointTemplate),
};
}  // namespace

MD_DECLARE_BLOCK("PhysicsTest", "TestJoints", _adrTestJoints);
