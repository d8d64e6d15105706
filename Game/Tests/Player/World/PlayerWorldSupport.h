#pragma once
// The local player in a test world on a floor: a game information, a start
// chapter above the floor, and the player's parameters and a box body
// written to files of the test and found under the content's names through
// the replace history.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

#define PIW_PARAMS_FILE "Temp/PlayerInWorld/PlayerPuppet.ep"
#define PIW_MODEL_FILE "Temp/PlayerInWorld/Player.mdl"

class PlayerWorldFixture : public PuppetWorldFixture {
protected:
  CGameInfoEntity *piw_pgie = nullptr;
  CWitChapter *piw_penChapter = nullptr;
  // The written files' resources, held so that the stock keeps them.
  Ptr<CResource> piw_presParams;
  Ptr<CResource> piw_presModel;
  // The game's power-up effects as the sample content ships them (no
  // record has an effect); the database before the test comes back.
  Ptr<CPowerUpEffectDatabase> piw_puedEmpty;
  Ptr<CPowerUpEffectDatabase> piw_puedSaved;

  void SetUp(void) override;
  void TearDown(void) override;
  // The player's model written to the content's name: a box body unless a
  // test asks for another.
  virtual Ptr<CModelConfiguration> NewPlayerModel(void);
  // The rules add the local player; it boots on the chapter and drops to
  // the floor.
  CPlayerPuppetEntity *AddLocalPlayer(void);
};
