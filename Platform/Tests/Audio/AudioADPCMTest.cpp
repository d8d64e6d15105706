// ADPCM data decoded through SDL's WAV reader.

#include "Platform/Audio/AudioADPCM.h"
#include "Platform/Tests/Audio/AudioTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

// Two blocks are joined to show that each one starts from its own header. A block decodes to 500
// frames: its first two samples come from the header, and the rest hold the second value.
TEST(AudioADPCM, BlocksDecodeToTheirSamples) {
  const std::vector<UBYTE> aubFormat = attADPCMFormat();
  std::vector<UBYTE> aubData = attADPCMBlock(100, 1000);
  const std::vector<UBYTE> aubSecond = attADPCMBlock(-5, -7);
  aubData.insert(aubData.end(), aubSecond.begin(), aubSecond.end());
  SLONG slFrames = 0;
  SWORD *psw = pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), aubData.data(), (SLONG)aubData.size(),
                              slFrames);
  ASSERT_NE(psw, nullptr);
  ASSERT_EQ(slFrames, 1000);
  EXPECT_EQ(psw[0], 100);
  EXPECT_EQ(psw[1], 1000);
  EXPECT_EQ(psw[499], 1000);
  // Frame 500 opens the second block, so nothing of the first block's 1000 carries over.
  EXPECT_EQ(psw[500], -5);
  EXPECT_EQ(psw[999], -7);
  pltFreeDecodedAudio(psw);
}

TEST(AudioADPCM, DataSDLRefusesGivesNothing) {
  const std::vector<UBYTE> aubFormat = attADPCMFormat();
  const std::vector<UBYTE> aubData = attADPCMBlock(0, 0);
  // The count starts at 5 so that the 0 expected below must have been written by the refused call.
  SLONG slFrames = 5;
  // No coefficient table where the record says there is one.
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), 22, aubData.data(), 256, slFrames), nullptr);
  EXPECT_EQ(slFrames, 0);
  // A block alignment too small for the block header.
  std::vector<UBYTE> aubSmall = aubFormat;
  // Bytes 12 and 13 are the format record's block alignment, low byte first.
  aubSmall[12] = 3;
  aubSmall[13] = 0;
  EXPECT_EQ(pltDecodeADPCM(aubSmall.data(), (SLONG)aubSmall.size(), aubData.data(), 256, slFrames), nullptr);
  // Next come a format record cut off at 10 bytes, missing data and data of no length.
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), 10, aubData.data(), 256, slFrames), nullptr);
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), nullptr, 256, slFrames), nullptr);
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), aubData.data(), 0, slFrames), nullptr);
}
