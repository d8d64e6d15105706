#pragma once
// A camera for tests: its values are members the test sets, its placement
// and velocity are its own, and it counts the calls of its render, break,
// stop and damage operations. Stopping it also takes it off the world info.
//
//   CTestCameraEntity *pcam = tstNewTestCamera();  // in the current world
//   pwie->SetCamera(pcam);

#include "Game/Environment/Cameras/CameraEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CTestCameraEntity : public CCameraEntity {
public:
  FLOAT tc_fAspect = 0.0f;
  FLOAT tc_fFOV = 90.0f;
  FLOAT tc_fFocus = 0.0f;
  COLOR tc_colFade = 0;
  QuatVect tc_qvPlacement = QuatVect::Identity();
  Vector3f tc_vVelocity = Vector3f(0, 0, 0);
  INDEX tc_ctBreak1 = 0, tc_ctBreak2 = 0, tc_ctStops = 0, tc_ctOnBreak = 0, tc_ctDamage = 0, tc_ctRenders = 0;

  CDataType *mdGetDataType(void) const override;
  void RenderView(void) override {
    tc_ctRenders++;
    CCameraEntity::RenderView();
  }
  void UserBreak1(void) override { tc_ctBreak1++; }
  void UserBreak2(void) override { tc_ctBreak2++; }
  void StopCameraInternal(void) override;
  void TriggerOnBreak(void) override { tc_ctOnBreak++; }
  FLOAT GetAspectRatio(void) override { return tc_fAspect; }
  FLOAT GetFOV(void) override { return tc_fFOV; }
  FLOAT GetFocus(void) override { return tc_fFocus; }
  COLOR GetFadeColor(void) override { return tc_colFade; }
  void OnDamage(void) override { tc_ctDamage++; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = tc_qvPlacement; }
  using CEntity::GetPlacement;
  void GetLinearVelocity(Vector3f &vVelocity) override { vVelocity = tc_vVelocity; }
};

// Declares the test camera's class (once per process, again after the
// reflection was reset).
void tstDeclareTestCamera(void);
// A new test camera added to the current world.
CTestCameraEntity *tstNewTestCamera(void);
