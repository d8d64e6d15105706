// The player's strength power-up chooses the strong grab and throw values
// for the throw at hand; the parameters every puppet of the kind shares
// stay as they were.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include <gtest/gtest.h>

namespace {
class ThrowStrength : public InventoryFixture {};
}  // namespace

TEST_F(ThrowStrength, TheStrengthPowerUpChoosesTheStrongValuesWithoutChangingTheSharedOnes) {
  const Ptr<CPuppetParams> pppSaved = if_ppup->en_pppPuppetParams;
  if_ppup->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  CObjectManipulation &om = if_ppup->en_pppPuppetParams->pp_omObjectManipulation;
  om.om_ompNormal.omp_fMaxThrowVelocity = 20.0f;
  om.om_ompOnProteins.omp_fMaxThrowVelocity = 45.0f;
  EXPECT_FALSE(if_ppup->IsOnProteins());
  EXPECT_EQ(if_ppup->GetObjectManipulationParams(), &om.om_ompNormal);
  const Time tmStrengthSaved = Inventory().pi_atmPowerUp[PUI_BROVIK_STRENGTH];
  Inventory().pi_atmPowerUp[PUI_BROVIK_STRENGTH] = Seconds(9.0);
  EXPECT_TRUE(if_ppup->IsOnProteins());
  EXPECT_EQ(if_ppup->GetObjectManipulationParams(), &om.om_ompOnProteins);
  EXPECT_EQ(om.om_ompNormal.omp_fMaxThrowVelocity, 20.0f);
  Inventory().pi_atmPowerUp[PUI_BROVIK_STRENGTH] = tmStrengthSaved;
  if_ppup->en_pppPuppetParams = pppSaved;
}
