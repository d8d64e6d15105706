// The game console's lines: their times, kept for the newest few, and the
// chat sound each line plays on the console's one channel.

#include "Console/ConsoleLines.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

class ConsoleLines : public testing::Test {
protected:
  INDEX cl_iLastLinesWas = ccn_iLastLines;
  void SetUp() override { rttDeclareCore("Engine"); }
  void TearDown() override { ccn_iLastLines = cl_iLastLinesWas; }
};

TEST_F(ConsoleLines, TwoLinesInOneFramePlayTheChatSoundTwiceOnOneChannelAndTheNewestTimesAreKept) {
  CRecordingSoundSystem rss(Time{0});
  CConsoleLines cl;
  CSoundChannel *psc = cl.cl_oslSounds.GetChannel(0);
  ASSERT_NE(psc, nullptr);
  // The console plays into its own list, not the world's.
  EXPECT_EQ(psc->sc_hsslList.Get(), cl.cl_oslSounds.osl_psslList);
  Ptr<CStaticSound> pbsChat = sndtestStaticSound(1.0f);
  cl.cl_presChat = pbsChat.Get();

  cl.AddLine("first");
  const SFXHANDLE iVoice = psc->sc_iVoice;
  EXPECT_NE(iVoice, -1);
  cl.AddLine("second");
  // The second play took the first one's voice over: one channel, one voice.
  EXPECT_EQ(psc->sc_iVoice, iVoice);
  EXPECT_EQ(psc->sc_pbsPlaying.Get(), pbsChat.Get());
  EXPECT_EQ(psc->sc_ulFlags, 0u);
  EXPECT_EQ(rss.rss_rsb.Count("StopVoice"), 0);
  EXPECT_EQ(cl.cl_oslSounds.osl_psslList->ssl_cscChannels.Count(), 1);
  cl.UpdateSounds(Time{0});
  EXPECT_TRUE(psc->IsPlaying());

  for (INDEX i = 0; i < 5; i++) cl.AddLine("more");
  EXPECT_EQ(cl.cl_ctLines, 7);
  EXPECT_EQ(cl.cl_astrLines.Count(), 7);
  EXPECT_STREQ(cl.cl_astrLines[1].ConstData(), "second");
  EXPECT_EQ(cl.cl_atmLastLines.Count(), 5);

  // A smaller setting drops the oldest times at the next line; none keeps none.
  ccn_iLastLines = 2;
  cl.AddLine("fewer");
  EXPECT_EQ(cl.cl_atmLastLines.Count(), 2);
  ccn_iLastLines = 0;
  cl.AddLine("none");
  EXPECT_EQ(cl.cl_atmLastLines.Count(), 0);
  EXPECT_EQ(cl.cl_ctLines, 9);
}

}  // namespace
