#pragma once
// A joint kind and its template for tests of the joint framework: the point
// rows of the framework, warm-started, and a template that stores an angle
// in degrees.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointTemplate.h"

class CTestPointJoint : public CWarmStartedJoint {
public:
  FLOAT tpj_fAngle = 0.0f;       // radians, from the template
  INDEX tpj_ctSetups = 0;        // SetupEquations calls
  INDEX tpj_ctWarmStarts = 0;    // WriteWarmStart calls
  INDEX tpj_ctSolutions = 0;     // ReadSolution calls
  BOOL tpj_bTargetChanged = FALSE;

  CDataType *mdGetDataType(void) const override;
  INDEX GetMaxEquations(void) const override { return 3; }
  INDEX GetBilateralEquations(void) const override { return 3; }
  INDEX GetWarmStartedRows(void) const override { return 3; }
  void SetupEquations(SSolverEquations &se) override;
  void WriteWarmStart(FLOAT *afForces, INDEX iFirstRow) override;
  void ReadSolution(const FLOAT *afForces, INDEX iFirstRow) override;
  void WakeIfTargetChanged(void) override {
    if (tpj_bTargetChanged) MarkTargetChanged();
    tpj_bTargetChanged = FALSE;
  }
};

class CTestPointJointTemplate : public CJointTemplate {
public:
  FLOAT tpjt_fAngle = 0.0f;      // degrees

  CDataType *mdGetDataType(void) const override;
  CJoint *CreateJoint(void) const override;
};
