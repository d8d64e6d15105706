#pragma once
// For the tests of how a brain paces its decisions: the mover test world
// with the walker and its brain, the scripting clock at the game's time,
// idle periods of 2 to 4 s, think-point oscillators made for the brain as
// the brain makes them, and the difficulty's think frequency.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// An oscillator that counts the area changes it is told of.
class CPctCountingOscilator : public CThinkPointOscilatorEntity {
public:
  INDEX co_ctAreaChanges = 0;
  CDataType *mdGetDataType(void) const override;
  void RestartAfterAreaChange(void) override {
    co_ctAreaChanges++;
    CThinkPointOscilatorEntity::RestartAfterAreaChange();
  }
};

class PacingFixture : public MoverFixture {
protected:
  CGameInfoEntity *pf_pgi = nullptr;

  void SetUp(void) override;
  // The scripting clock follows the game's time to the seconds.
  void SyncTo(DOUBLE dSeconds) {
    SetSeconds(dSeconds);
    StepTo(Now());
  }
  // An oscillator of the class for the walker's brain, created with its
  // properties and made the brain's behaviour.
  template<class T = CThinkPointOscilatorEntity> T *NewOscilator(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    CThinkPointOscilatorProperties *pep = new (mdTypeOf<CThinkPointOscilatorProperties>()) CThinkPointOscilatorProperties;
    pep->ep_henBrain = mf_pbr;
    pen->OnCreate(pep);
    obDeleteObject(pep);
    mf_pbr->SetBehaviorEntity(pen);
    return pen;
  }
  // The pending think of the oscillator and its time.
  FFunctionThunk PendingThink(CEntity *pen, Time *ptm = nullptr) { return PendingCall(pen, pen->mdGetDataType(), ptm); }
  // The current difficulty's think frequency multiplier, through a game
  // information of the world information.
  void SetThinkFrequency(FLOAT fMultiplier);
};
