#pragma once
// For the tests of the player brain: a game with a world information and a
// game information (the rules' fixture), the game's collision categories,
// chapters placed where the test says, and a switch that notes the events
// it receives.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include <vector>

class CPbtSwitch : public CVQ1SwitchEntity {
public:
  // The trigger events received and who caused each.
  std::vector<Handle<SBaseEntity>> ps_ahenTriggeredBy;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
};

class PlayerBrainFixture : public GameInfoFixture {
protected:
  void SetUp(void) override;
  void TearDown(void) override;
  // A chapter standing at the placement; it drops no player to the floor.
  CWitChapter *NewChapterAt(const QuatVect &qv);
  // The brain of a new player in the slot.
  CPlayerBrainEntity *NewBrain(INDEX iSlot);
};
