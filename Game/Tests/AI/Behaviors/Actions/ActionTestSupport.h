#pragma once
// For the tests of behaviour actions: the AI control world with brains,
// the generic-behaviour kinds registered so that actions can start them,
// a world information for the hiding spots, a legged puppet that notes its
// mechanism and placement, and the random generator put back afterwards.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"

class CAatLeggedPuppet : public CLeggedPuppetEntity {
public:
  QuatVect alp_qvPlacement = QuatVect::Identity();
  IDENT alp_idMechanism;
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = alp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { alp_qvPlacement = qv; }
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &, ULONG) override {
    alp_idMechanism = idMechanism;
    return TRUE;
  }
};

class BehaviorActionsFixture : public PuppetAIFixture {
protected:
  CTestWorldInfo baf_wi;
  SRandomState baf_rsSaved = mth_rsRandom;

  void SetUp(void) override;
  void TearDown(void) override;

  // The brain of a new puppet with a foe manager.
  CAicBrain *NewBrain(const Vector3f &vPosition = Vector3f(0, 0, 0)) { return BrainOf(NewPuppet(AIC_ALL, vPosition)); }
  // A living legged puppet with a brain and a foe manager.
  CAatLeggedPuppet *NewLeggedPuppet(void);
};
