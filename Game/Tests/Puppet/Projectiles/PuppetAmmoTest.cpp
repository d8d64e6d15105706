// A puppet's own ammunition as scripts set it: any value is kept, a negative
// one makes the fire button's processes unlimited, none left ends the attack
// at its next round.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include <gtest/gtest.h>

namespace {
class PuppetAmmo : public ShootingFixture {};
}  // namespace

TEST_F(PuppetAmmo, ScriptsSetAnyCountAndTheFireButtonsProcessesObeyIt) {
  const struct {
    BOOL bSecondary;  // set through the secondary counter's functions
    INDEX ctSet;
    PlayerFire pf;    // the process's button
    INDEX ctBlasts, ctAfter;
  } acases[] = {
    {FALSE, -1, PF_FIRE01, 2, -1},
    {FALSE, 0, PF_FIRE01, 0, 0},
    {FALSE, -7, PF_FIRE01, 2, -7},
    {FALSE, 1, PF_FIRE01, 1, 0},
    {TRUE, 0, PF_FIRE02, 0, 0},
    {TRUE, -1, PF_FIRE02, 2, -1},
    // The other button's counter is not drawn from.
    {TRUE, 0, PF_FIRE01, 2, 0},
    {FALSE, 123456, PF_FIRE02, 2, 123456},
  };
  for (const auto &c : acases) {
    sf_pen->SetPrimaryAmmo(-1);
    sf_pen->SetSecondaryAmmo(-1);
    if (c.bSecondary) sf_pen->SetSecondaryAmmo(c.ctSet);
    else sf_pen->SetPrimaryAmmo(c.ctSet);
    EXPECT_EQ(c.bSecondary ? sf_pen->GetSecondaryAmmo() : sf_pen->GetPrimaryAmmo(), c.ctSet);
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_pfPlayerFire = c.pf;
    Shooter().rs_astrBlasts.clear();
    sf_pen->Shoot(IDENT("Turret"), 2);
    sf_pen->RunFor(2.0);
    EXPECT_EQ((INDEX)Shooter().rs_astrBlasts.size(), c.ctBlasts) << c.bSecondary << " " << c.ctSet << " " << c.pf;
    EXPECT_EQ(c.bSecondary ? sf_pen->GetSecondaryAmmo() : sf_pen->GetPrimaryAmmo(), c.ctAfter)
      << c.bSecondary << " " << c.ctSet << " " << c.pf;
    EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  }
}
