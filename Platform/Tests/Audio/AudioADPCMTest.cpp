// ADPCM data decoded through SDL's WAV reader.

#include "Platform/Audio/AudioADPCM.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

void AatPutWord(std::vector<UBYTE> &aub, UWORD uw) {
  aub.push_back((UBYTE)uw);
  aub.push_back((UBYTE)(uw >> 8));
}

// A mono ADPCM format record of 256-byte blocks at 22050 Hz, with the seven
// standard coefficient pairs.
std::vector<UBYTE> AatFormat(void) {
  std::vector<UBYTE> aub;
  AatPutWord(aub, 2);  // tag
  AatPutWord(aub, 1);  // channels
  AatPutWord(aub, 22050);
  AatPutWord(aub, 0);
  AatPutWord(aub, 11155);  // bytes a second
  AatPutWord(aub, 0);
  AatPutWord(aub, 256);  // block alignment
  AatPutWord(aub, 4);    // bits
  AatPutWord(aub, 32);   // extra bytes
  AatPutWord(aub, 500);  // samples per block
  AatPutWord(aub, 7);
  const SWORD aswCoefficients[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  for (SWORD sw : aswCoefficients) AatPutWord(aub, (UWORD)sw);
  return aub;
}

// One block: predictor 0, a delta, the two first samples, then nibbles of 0
// (each sample predicted as the one before).
std::vector<UBYTE> AatBlock(SWORD swFirst, SWORD swSecond) {
  std::vector<UBYTE> aub;
  aub.push_back(0);
  AatPutWord(aub, 16);
  AatPutWord(aub, (UWORD)swSecond);  // sample 1 comes second
  AatPutWord(aub, (UWORD)swFirst);   // sample 2 comes first
  aub.resize(256, 0);
  return aub;
}

}  // namespace

TEST(AudioADPCM, BlocksDecodeToTheirSamples) {
  const std::vector<UBYTE> aubFormat = AatFormat();
  std::vector<UBYTE> aubData = AatBlock(100, 1000);
  const std::vector<UBYTE> aubSecond = AatBlock(-5, -7);
  aubData.insert(aubData.end(), aubSecond.begin(), aubSecond.end());
  SLONG slFrames = 0;
  SWORD *psw = pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), aubData.data(), (SLONG)aubData.size(),
                              slFrames);
  ASSERT_NE(psw, nullptr);
  ASSERT_EQ(slFrames, 1000);
  EXPECT_EQ(psw[0], 100);
  EXPECT_EQ(psw[1], 1000);
  EXPECT_EQ(psw[499], 1000);
  EXPECT_EQ(psw[500], -5);
  EXPECT_EQ(psw[999], -7);
  pltFreeDecodedAudio(psw);
}

TEST(AudioADPCM, DataSDLRefusesGivesNothing) {
  const std::vector<UBYTE> aubFormat = AatFormat();
  const std::vector<UBYTE> aubData = AatBlock(0, 0);
  SLONG slFrames = 5;
  // No coefficient table where the record says there is one.
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), 22, aubData.data(), 256, slFrames), nullptr);
  EXPECT_EQ(slFrames, 0);
  // A block alignment too small for the block header.
  std::vector<UBYTE> aubSmall = aubFormat;
  aubSmall[12] = 3;
  aubSmall[13] = 0;
  EXPECT_EQ(pltDecodeADPCM(aubSmall.data(), (SLONG)aubSmall.size(), aubData.data(), 256, slFrames), nullptr);
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), 10, aubData.data(), 256, slFrames), nullptr);
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), nullptr, 256, slFrames), nullptr);
  EXPECT_EQ(pltDecodeADPCM(aubFormat.data(), (SLONG)aubFormat.size(), aubData.data(), 0, slFrames), nullptr);
}
