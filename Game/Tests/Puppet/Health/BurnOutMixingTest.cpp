// A burning-out corpse's materials: mixer edits by unique ID, the "burn out
// power" modifier and the two parts' materials over the burn-out.
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include <gtest/gtest.h>

// Checks the material mixer and the burn-out step on bare objects, with no world or puppet. Mixer
// entries are matched by unique ID alone, so Component() builds both the entries and the probes
// that look for them, and a probe's priority is free. The second test keeps one mixer and one
// modifier through all its steps, so each step starts from the materials the step before it left.
static CMaterialComponent Component(INDEX iUniqueID, INDEX iPriority) {
  CMaterialComponent mc;
  mc.mc_iUniqueID = iUniqueID;
  mc.mc_iPriority = iPriority;
  return mc;
}

TEST(BurnOutMixing, MixerEditsByUniqueID) {
  CMaterialMixer mm;
  // Set by hand so that the adds can be seen to clear it.
  mm.mm_bCached = TRUE;
  matMixerAdd(mm, Component(1, 5));
  matMixerAdd(mm, Component(2, 6));
  matMixerAdd(mm, Component(3, 7));
  EXPECT_FALSE(mm.mm_bCached);
  EXPECT_TRUE(matMixerContains(mm, Component(2, 0)));
  matMixerRemove(mm, Component(1, 0));  // the last one takes its place
  ASSERT_EQ(mm.mm_amcComponents.Count(), 2);
  EXPECT_EQ(mm.mm_amcComponents[0].mc_iUniqueID, 3);
  EXPECT_EQ(mm.mm_amcComponents[0].mc_iPriority, 7);
  // A duplicate and a missing ID each trip the code guard and change nothing.
  dbgRearmCodeGuardSites();
  // Only the difference counts, as the guard count may not start at zero.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  matMixerAdd(mm, Component(3, 9));
  matMixerRemove(mm, Component(42, 0));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  EXPECT_EQ(mm.mm_amcComponents.Count(), 2);
  // Still 7 and not 9: the refused add does not overwrite the entry it collides with.
  EXPECT_EQ(mm.mm_amcComponents[0].mc_iPriority, 7);
}

TEST(BurnOutMixing, PowerAndPartsOverTheBurnOut) {
  CGlobalGameJorrParams ggp;
  ggp.ggp_fBurnOutPart1Duration = 1.0f;
  ggp.ggp_fBurnOutPart2Duration = 1.0f;
  ggp.ggp_mcBurnOutPart1 = Component(101, 0);
  ggp.ggp_mcBurnOutPart2 = Component(102, 0);
  CMaterialMixer mm;
  CConstantShaderModifier *pcsm = pupAddBurnOutModifier(mm);
  ASSERT_NE(mm.mm_psmlModifiers, nullptr);
  EXPECT_EQ(mm.mm_psmlModifiers->Count(), 1);
  EXPECT_EQ(pcsm->csm_idDst, IDENT("burn out power"));
  struct SCase {
    DOUBLE dElapsed;
    FLOAT fValue;
    BOOL bPart1, bPart2;
  };
  // Two parts of 1 s put the changeover m at 1 / (1 + 1) = 0.5. The power falls from 1 to 0 over
  // part 1 and climbs back to 1 over part 2; at exactly m the second material is already in.
  const SCase acases[] = {
    {0.0, 1.0f, TRUE, FALSE},  // u = 0
    {1.0, 0.0f, FALSE, TRUE},  // u = m
    {2.0, 1.0f, FALSE, TRUE},  // u = 1
  };
  for (const SCase &c : acases) {
    pupStepBurnOutMixer(mm, pcsm, c.dElapsed, ggp);
    EXPECT_FLOAT_EQ(static_cast<CShaderArgValFLOAT *>(pcsm->csm_psav)->value, c.fValue) << c.dElapsed;
    EXPECT_EQ(matMixerContains(mm, ggp.ggp_mcBurnOutPart1), c.bPart1) << c.dElapsed;
    EXPECT_EQ(matMixerContains(mm, ggp.ggp_mcBurnOutPart2), c.bPart2) << c.dElapsed;
  }
}
