#pragma once
// For the tests of the hiding-spot movers: the mover world with a legged
// puppet that stands where the test puts it and notes the mechanism it is
// given, its brain with a foe manager, and hiding spots and proximity
// markers that the fixture frees.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include <vector>

class CHidingSpotProximityMarkerEntity;

class CHsmLeggedPuppet : public CLeggedPuppetEntity {
public:
  QuatVect lp_qvPlacement = QuatVect::Identity();
  IDENT lp_idMechanism;
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = lp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { lp_qvPlacement = qv; }
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &, ULONG) override {
    lp_idMechanism = idMechanism;
    return TRUE;
  }
};

class HidingSpotMoversFixture : public MoverFixture {
protected:
  std::vector<CHidingSpot *> hsm_aphs;

  void SetUp(void) override;
  void TearDown(void) override;

  // A living legged puppet on the floor at the position, with a brain and
  // a foe manager, 1 m wide; it becomes the fixture's brain (mf_pbr).
  CHsmLeggedPuppet *NewLegged(const Vector3f &vPosition);
  // A registered spot at the position, its y axis up.
  CHidingSpot *AddSpot(HidingSpotType hst, const Vector3f &vPosition, FLOAT fWidth = 2.0f);
  // A listed proximity marker at the position.
  CHidingSpotProximityMarkerEntity *AddProximityMarker(const Vector3f &vPosition);
  // The step record as the brain fills it for the puppet.
  void PrepareStepOf(CPuppetEntity *pen);
};
