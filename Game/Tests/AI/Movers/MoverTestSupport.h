#pragma once
// For the tests of moving types and the brain's moving step: a test world
// with installed game parameters, a walker that stands where the test puts
// it (speed, medium and flight set by the test), its brain with a foe
// manager and a character behaviour whose "Default" state has land areas,
// and a foe puppet with a brain that the foe manager holds.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Math/Numeric/Random.h"

class CMvtPuppet : public CAicPuppet {
public:
  FLOAT mp_fSpeed = 4.0f;
  INDEX mp_dcMedium = 0;  // DipContent
  BOOL mp_b3D = FALSE;
  CDataType *mdGetDataType(void) const override;
  FLOAT GetBaseSpeed(void) override { return mp_fSpeed; }
  FLOAT GetMaxSpeed(void) override { return mp_fSpeed; }
  INDEX GetMedium(void) override { return mp_dcMedium; }
  BOOL MovesIn3D(void) override { return mp_b3D; }
};

// A mover that counts what the brain tells it and answers what the test sets.
class CMvtCountingMover : public SMoveCharacter {
public:
  INDEX cm_ctGoalsReached = 0;
  INDEX cm_ctSteps = 0;
  CharacterMoverResult cm_cmrAnswer = CMR_OK;
  BOOL cm_bWithoutFoe = FALSE;
  CDataType *mdGetDataType(void) const override;
  BOOL CanWorkWithoutFoe(void) override { return cm_bWithoutFoe; }
  void OnGoalReached(void) override { cm_ctGoalsReached++; }
  CharacterMoverResult MoveStep(void) override {
    cm_ctSteps++;
    const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
    return cmr != CMR_OK ? cmr : cm_cmrAnswer;
  }
};

// A world information whose navigation mesh blocks every straight way.
class CMvtBlockedWorldInfo : public CTestWorldInfo {
public:
  BOOL IsNavigationReady(void) override { return TRUE; }
  BOOL CanMoveDirectly(const Vector3f &, const Vector3f &, FLOAT, FLOAT) override { return FALSE; }
};

class MoverFixture : public PuppetAIFixture {
protected:
  CGlobalGameJorrParams mf_ggp;
  CGlobalGameJorrParams *mf_pggpSaved = nullptr;
  CTestWorldInfo mf_wi;
  SRandomState mf_rsSaved{};
  BOOL mf_bNavigationSaved = FALSE;
  CMvtPuppet *mf_pen = nullptr;
  CAicBrain *mf_pbr = nullptr;
  CMvtPuppet *mf_penFoe = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;

  // The walker at the position with brain, foe manager and a behaviour
  // with a "Default" state; it has touched the floor and has no range.
  CMvtPuppet *NewWalker(const Vector3f &vPosition);
  // A foe puppet with a brain at the position, held by the walker's foe
  // manager as its seen foe.
  CMvtPuppet *SetFoeAt(const Vector3f &vPosition);
  // A land area of the walker's "Default" state, appended (areas are in
  // ascending order); the mover template is owned by the area.
  CCustomBehaviorArea *AddArea(const char *strName, FLOAT fDistance, SMoveCharacter *pmcMover = nullptr);
  CCharacterState *DefaultState(void);
  CFoeManagerEntity *FoeManager(void) { return mf_pbr->GetFoeManager(); }
  // The brain's step record and selection data as a moving step fills them.
  void PrepareStep(void);
  // The time of the game, in seconds.
  void SetSeconds(DOUBLE dSeconds);
  template<class T> static T *NewMover(void) { return new (mdTypeOf<T>()) T; }
  // The brain's clone of the template (the template is deleted).
  template<class T> T *Install(T *pmcTemplate) {
    mf_pbr->SetMover(pmcTemplate, MR_FORCED);
    aiDeleteMover(pmcTemplate);
    return static_cast<T *>(mf_pbr->en_hmcCharacterMover);
  }
};
