/*
 * Checks two constant game tables against literal values: the damage type descriptors with their
 * fallback, and the pellet patterns of the two shotguns.
 */
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Weapons/ShotgunPellets.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

TEST(DamageTypes, DescriptorsByType) {
  const SDamageTypeDescriptor &dtdBullet = dmtGetDescriptor(DMT_BULLET);
  EXPECT_STREQ(dtdBullet.dtd_strDestructionCategory, "Bullet");
  EXPECT_EQ(dtdBullet.dtd_fImpulseFactor, 1.0f);
  const SDamageTypeDescriptor &dtdBlunt = dmtGetDescriptor(DMT_BLUNT);
  EXPECT_STREQ(dtdBlunt.dtd_strDestructionCategory, "");
  EXPECT_EQ(dtdBlunt.dtd_fImpulseFactor, 2.0f);
  EXPECT_EQ(dmtGetDescriptor(DMT_EXPLOSION).dtd_fImpulseFactor, 1.5f);
  EXPECT_EQ(dmtGetDescriptor(DMT_DAMAGER).dtd_iDamageType, DMT_DAMAGER);
  // A number without a descriptor still yields a usable reference: the lookup logs a message and
  // answers with a DMT_NONE descriptor whose impulse factor is 0.
  for (INDEX iMissing : {10, 26, 30, 33, 99}) {
    // Made anew for each number and before the lookup, so a message logged for an earlier number
    // cannot satisfy the check below.
    CLogLines ll;
    const SDamageTypeDescriptor &dtd = dmtGetDescriptor(iMissing);
    EXPECT_EQ(dtd.dtd_iDamageType, DMT_NONE) << iMissing;
    EXPECT_EQ(dtd.dtd_fImpulseFactor, 0.0f);
    EXPECT_TRUE(ll.Has("Damage type doesn't have descriptor!\n")) << iMissing;
  }
}

TEST(ShotgunPellets, Patterns) {
  ASSERT_EQ(wpn_patSingleShotgun.Count(), 7);
  ASSERT_EQ(wpn_patDoubleShotgun.Count(), 14);
  EXPECT_EQ(wpn_patSingleShotgun.pat_avPattern[0], Vector2f(-0.06f, 0.02f));
  EXPECT_EQ(wpn_patSingleShotgun.pat_avPattern[6], Vector2f(0.08f, -0.02f));
  EXPECT_EQ(wpn_patDoubleShotgun.pat_avPattern[13], Vector2f(0.12f, -0.045f));
  // The single shotgun's pellets lie in two rows of 3 and 4, the double's in
  // four rows of 3, 4, 3 and 4.
  const struct {
    const CPattern *ppat;
    std::vector<FLOAT> afRows;
  } acases[] = {
    {&wpn_patSingleShotgun, {0.02f, 0.02f, 0.02f, -0.02f, -0.02f, -0.02f, -0.02f}},
    {&wpn_patDoubleShotgun, {0.045f, 0.045f, 0.045f, 0.015f, 0.015f, 0.015f, 0.015f, -0.015f, -0.015f, -0.015f,
                             -0.045f, -0.045f, -0.045f, -0.045f}},
  };
  for (const auto &c : acases) {
    // A fatal check, because the loop below indexes afRows by the pattern's own count and would
    // read past its end if the two differed.
    ASSERT_EQ(c.ppat->Count(), (INDEX)c.afRows.size());
    for (INDEX i = 0; i < c.ppat->Count(); i++) EXPECT_EQ(c.ppat->pat_avPattern[i].y, c.afRows[i]) << i;
  }
}
