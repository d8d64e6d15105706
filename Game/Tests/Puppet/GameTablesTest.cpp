#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Weapons/ShotgunPellets.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

TEST(DamageTypes, DescriptorsByType) {
  const SDamageTypeDescriptor &dtdBullet = dmtGetDescriptor(DMT_BULLET);
  EXPECT_STREQ(dtdBullet.dtd_strDestructionCategory, "Bullet");
  EXPECT_EQ(dtdBullet.dtd_fImpulseFactor, 1.0f);
  const SDamageTypeDescriptor &dtdBlunt = dmtGetDescriptor(DMT_BLUNT);
  EXPECT_STREQ(dtdBlunt.dtd_strDestructionCategory, "");
  EXPECT_EQ(dtdBlunt.dtd_fImpulseFactor, 2.0f);
  EXPECT_EQ(dmtGetDescriptor(DMT_EXPLOSION).dtd_fImpulseFactor, 1.5f);
  EXPECT_EQ(dmtGetDescriptor(DMT_DAMAGER).dtd_iDamageType, DMT_DAMAGER);
  for (INDEX iMissing : {10, 26, 30, 33, 99}) {
    CLogLines ll;
    const SDamageTypeDescriptor &dtd = dmtGetDescriptor(iMissing);
    EXPECT_EQ(dtd.dtd_iDamageType, DMT_NONE) << iMissing;
    EXPECT_EQ(dtd.dtd_fImpulseFactor, 0.0f);
    EXPECT_TRUE(ll.Has("Damage type doesn't have descriptor!\n")) << iMissing;
  }
}

TEST(ShotgunPellets, Patterns) {
  ASSERT_EQ(wpn_avSingleShotgunPellets.Count(), 7);
  ASSERT_EQ(wpn_avDoubleShotgunPellets.Count(), 14);
  EXPECT_EQ(wpn_avSingleShotgunPellets[0], Vector2f(-0.06f, 0.02f));
  EXPECT_EQ(wpn_avSingleShotgunPellets[6], Vector2f(0.08f, -0.02f));
  EXPECT_EQ(wpn_avDoubleShotgunPellets[13], Vector2f(0.12f, -0.045f));
}
