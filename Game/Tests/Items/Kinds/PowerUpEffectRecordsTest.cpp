// The power-up effect database: a record is found only for a power-up.
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>

namespace {

class PowerUpEffectRecords : public GameTypesFixture {};

TEST_F(PowerUpEffectRecords, RecordsOutsideThePowerUpsAreNeverUsed) {
  Ptr<CPowerUpEffectDatabase> pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
  for (const INDEX i : {7, -1, 1000, 2, 2}) pued->pued_cpueEffects.Push().pue_puiPowerUp = (PowerUpIndex)i;
  for (const INDEX i : {7, -1, 1000, -2}) EXPECT_EQ(pued->FindEffect(i), nullptr) << i;
  // The first record of a power-up stands.
  EXPECT_EQ(pued->FindEffect(PUI_BROVIK_JUMP), &pued->pued_cpueEffects[3]);
  EXPECT_EQ(pued->FindEffect(PUI_BROVIK_SPEED), nullptr);
}

}  // namespace
