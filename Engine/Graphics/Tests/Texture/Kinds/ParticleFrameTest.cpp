// The frame of an animated particle texture at an age: the period, the
// random start and the wrap.
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include <gtest/gtest.h>

namespace {

TEST(ParticleEffectTexture, FramesFollowAgeRateAndRandomStart) {
  CParticleEffectTexture pet;
  pet.pet_ctXFrames = 4;
  pet.pet_ctYFrames = 2;
  struct SCase { FLOAT fPeriod; BOOL bRnd; FLOAT fAge, fRnd; INDEX iFrame; } acase[] = {
    {0.0f, FALSE, 5.0f, 0.5f, 0},   // no period: the first frame
    {0.0f, TRUE, 5.0f, 0.45f, 3},   // ... or a random one: 8 x 0.45 = 3.6 gives 3
    {0.5f, FALSE, 1.2f, 0.0f, 2},   // 2.4 frames in: frame 2 (x - 0.5 rounded)
    {0.5f, FALSE, -3.0f, 0.0f, 0},  // negative ages count as 0
    {0.5f, FALSE, 4.6f, 0.0f, 1},   // 9.2 frames wrap to 1
    {0.5f, TRUE, 0.1f, 0.4f, 3},    // advanced by 3 frames (1.5 s): 3.2 frames in
  };
  for (const SCase &c : acase) {
    pet.pet_fFramePeriod = c.fPeriod;
    pet.pet_bRndStartFrame = c.bRnd;
    pet.mdPostRead();
    EXPECT_EQ(pet.GetFrame(c.fAge, c.fRnd), c.iFrame) << c.fPeriod << " " << c.fAge;
  }
  pet.pet_ctXFrames = 1;
  pet.pet_ctYFrames = 1;
  EXPECT_EQ(pet.GetFrame(100.0f, 0.9f), 0);
  // Sheets past the frame limit hold one frame.
  pet.pet_ctXFrames = 1 << 20;
  pet.pet_ctYFrames = 1 << 20;
  EXPECT_EQ(pet.GetFrame(100.0f, 0.9f), 0);
}

}  // namespace
