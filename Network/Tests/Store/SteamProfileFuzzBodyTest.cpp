// The remote-profile fuzz entry's body on a whole signed profile and on cut,
// damaged and random copies of it: cut and random ones give no profile.

#include "Network/Fuzz/RemoteProfileFuzzing.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

TEST(RemoteProfileFuzzBody, OnlyAWholeSignedProfileGivesAProfile) {
  rttDeclareCore("Engine");
  sgntestPrepareKeys();
  CSavedGame sg;
  sg.sg_strIdentifier = "Fuzzed";
  CStreamStack ss;
  CExceptionContext ec;
  savPrepareProfileStack_t(ec, ss, mdTypeOf<CSavedGame>(), &sg, 98304);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CStream &strm = ss.GetBottomStream();
  std::string strBytes((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();

  CLogLines ll;  // keeps the expected error lines out of the output
  const uint8_t *pub = (const uint8_t *)strBytes.data();
  EXPECT_TRUE(netfuzzRemoteProfile(pub, strBytes.size()));
  for (size_t ct = 0; ct < strBytes.size(); ct += 7) {
    // A cut copy in a buffer of its own size.
    const std::vector<uint8_t> aubCut(pub, pub + ct);
    EXPECT_FALSE(netfuzzRemoteProfile(aubCut.data(), aubCut.size())) << ct;
  }
  std::mt19937 rng(124);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    // A damaged copy: a changed byte of the compressed layer's header (its
    // time, its system) still reads, as it changes nothing signed.
    std::vector<uint8_t> aub(pub, pub + strBytes.size());
    aub[rng() % aub.size()] ^= (uint8_t)(1 + rng() % 255);
    netfuzzRemoteProfile(aub.data(), aub.size());
    std::vector<uint8_t> aubRandom((size_t)(rng() % 2000));
    for (uint8_t &ub : aubRandom) ub = (uint8_t)rng();
    EXPECT_FALSE(netfuzzRemoteProfile(aubRandom.data(), aubRandom.size()));
  }
  const std::vector<uint8_t> aubLarge(200000, 0x1F);
  EXPECT_FALSE(netfuzzRemoteProfile(aubLarge.data(), aubLarge.size()));
}
