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

  // A smaller setting drops the oldest times at the next line.
  ccn_iLastLines = 2;
  cl.AddLine("fewer");
  EXPECT_EQ(cl.cl_atmLastLines.Count(), 2);
  EXPECT_EQ(cl.cl_ctLines, 8);
}

// With the setting at 0 or below a line is still kept and still sounds; it
// records no time, and the times kept before stay as they were.
TEST_F(ConsoleLines, WithoutTimesToKeepALineStillSoundsAndTheKeptTimesStay) {
  CRecordingSoundSystem rss(Time{0});
  Ptr<CStaticSound> pbsChat = sndtestStaticSound(1.0f);
  for (INDEX iLastLines : {0, -3}) {
    SCOPED_TRACE(iLastLines);
    CConsoleLines cl;
    cl.cl_presChat = pbsChat.Get();
    CSoundChannel *psc = cl.cl_oslSounds.GetChannel(0);
    ASSERT_NE(psc, nullptr);
    ccn_iLastLines = 5;
    cl.AddLine("timed");
    cl.AddLine("timed too");
    ASSERT_EQ(cl.cl_atmLastLines.Count(), 2);
    const Time atmKept[2] = {cl.cl_atmLastLines[0], cl.cl_atmLastLines[1]};
    psc->Stop();
    ASSERT_FALSE(psc->IsPlaying());

    ccn_iLastLines = iLastLines;
    cl.AddLine("untimed");
    EXPECT_EQ(cl.cl_ctLines, 3);
    ASSERT_EQ(cl.cl_astrLines.Count(), 3);
    EXPECT_STREQ(cl.cl_astrLines[2].ConstData(), "untimed");
    ASSERT_EQ(cl.cl_atmLastLines.Count(), 2);
    EXPECT_EQ(cl.cl_atmLastLines[0], atmKept[0]);
    EXPECT_EQ(cl.cl_atmLastLines[1], atmKept[1]);
    EXPECT_NE(psc->sc_iVoice, -1);
    EXPECT_EQ(psc->sc_pbsPlaying.Get(), pbsChat.Get());
    cl.UpdateSounds(Time{0});
    EXPECT_TRUE(psc->IsPlaying());
  }
}

}  // namespace
