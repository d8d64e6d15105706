// The microphone's level and boost through a mixer that the tests make up:
// devices, lines, controls and the errors each step may give.

#include "Platform/Audio/MicrophoneMixer.h"
#include "Platform/Tests/Audio/FakeAudioMixer.h"
#include "Engine/Base/Log/RecentReports.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reports once from a clean list of its own (the console's), and the lists
// as they were afterwards.
class MicrophoneMixer : public testing::Test {
protected:
  BOOL mm_bStartedConsole = FALSE;
  // A full copy, because the list belongs to the console and outlives a single test when the
  // console was already running.
  SRecentReports mm_rrSaved;
  void SetUp() override {
    mm_bStartedConsole = conGetCurrentRecentReports() == nullptr;
    if (mm_bStartedConsole) svcStartConsole();
    ASSERT_NE(conGetCurrentRecentReports(), nullptr);
    mm_rrSaved = *conGetCurrentRecentReports();
    // A message already in the list would not be reported again, so each test has to start from
    // zero entries.
    conGetCurrentRecentReports()->rr_ctEntries = 0;
  }
  void TearDown() override {
    *conGetCurrentRecentReports() = mm_rrSaved;
    // Stops only a console that SetUp started; the list is written back first, while the console
    // still runs.
    if (mm_bStartedConsole) svcStopConsole();
  }
};

}  // namespace

TEST_F(MicrophoneMixer, WithoutASystemMixerTheSettersSayNoWithoutAMessage) {
  CLogLines ll(LL_ALL);
  CMicrophoneMixer mm;
  EXPECT_FALSE(mm.SetVolume(0.5f));
  EXPECT_FALSE(mm.SetBoost(TRUE));
  EXPECT_TRUE(ll.Lines().empty());
  CFakeAudioMixer fam;
  // A mixer that is there but has no devices must be as silent as no mixer at all.
  fam.fam_ctDevices = 0;
  CMicrophoneMixer mmNone(&fam);
  EXPECT_FALSE(mmNone.SetVolume(1.0f));
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(MicrophoneMixer, TheVolumeSpreadsOverTheBoundsOnEveryChannelAndTheBoostSwitches) {
  // Declared outside the inner block so that it outlives the CMicrophoneMixer and can be looked at
  // after that one's destructor has run.
  CFakeAudioMixer fam;
  {
    CMicrophoneMixer mm(&fam);
    // Destination 4 answers as well, but its single source is no microphone, so the search has to
    // go on to source 1 of destination 7.
    EXPECT_TRUE(mm.IsMicrophoneFound());
    // The search stops at the first microphone line: destination 7.
    EXPECT_EQ(fam.fam_aulDestinationsAsked, (std::vector<ULONG>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Half of the bounds 0 to 65535 is 32767.5, and the fraction is dropped: 32767 on both
    // channels.
    EXPECT_TRUE(mm.SetVolume(0.5f));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{32767, 32767}));
    // Above 1 the level is held at the maximum instead of running past the control's bounds.
    EXPECT_TRUE(mm.SetVolume(2.0f));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{65535, 65535}));
    EXPECT_TRUE(mm.SetBoost(TRUE));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{1, 1}));
    EXPECT_TRUE(mm.SetBoost(FALSE));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{0, 0}));
    // The device stays open between the setters and is closed once, when the object goes.
    EXPECT_TRUE(fam.fam_bOpen);
  }
  EXPECT_FALSE(fam.fam_bOpen);
  EXPECT_EQ(fam.fam_ctCloses, 1);
}

TEST_F(MicrophoneMixer, EachFailureIsReportedOnceAndChangesNothing) {
  CLogLines ll(LL_ERROR);
  {
    CFakeAudioMixer fam;
    fam.fam_bMicrophone = FALSE;
    CMicrophoneMixer mm(&fam);
    // A second object meets the same failure, yet the check after the block expects a single line
    // for both.
    CMicrophoneMixer mmAgain(&fam);
    EXPECT_FALSE(mm.SetVolume(0.5f));
    EXPECT_FALSE(mm.SetBoost(TRUE));
    // Without a microphone line the setters give up before they read or write a control.
    EXPECT_TRUE(fam.fam_mValues.empty());
  }
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{
                         "Error getting mixer source line info for microphone. Will not be able to control microphone.\n"}));
  {
    CFakeAudioMixer fam;
    // This message carries no error code, unlike those in the table below.
    fam.fam_iOpenError = 4;
    CMicrophoneMixer mm(&fam);
    EXPECT_FALSE(mm.SetVolume(0.5f));
    EXPECT_EQ(fam.fam_ctCloses, 0);
  }
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Error opening mixer. Will not be able to control microphone.\n"}));
  struct SCase {
    // A pointer to a member lets one loop turn on a different error field in each fresh fake.
    INDEX CFakeAudioMixer::*piError;
    const char *strMessage;
  };
  const SCase acCases[] = {
    {&CFakeAudioMixer::fam_iControlError,
     "Error getting microphone line controls (1024). Will not be able to control microphone.\n"},
    {&CFakeAudioMixer::fam_iGetError,
     "Error getting microphone control details (1024). Will not be able to control microphone.\n"},
    {&CFakeAudioMixer::fam_iSetError,
     "Error setting microphone control details (1024). Will not be able to control microphone.\n"},
  };
  for (const SCase &c : acCases) {
    CFakeAudioMixer fam;
    // Set before the CMicrophoneMixer exists, so that calls made by its constructor meet the error
    // too. The expected texts show this code as 1024.
    fam.*c.piError = AMX_ERROR_NOTFOUND;
    CMicrophoneMixer mm(&fam);
    EXPECT_FALSE(mm.SetVolume(0.25f));
    EXPECT_FALSE(mm.SetBoost(TRUE));
    // Either nothing touched the control, or a read filled it with the 9 of unwritten channels. A
    // write of 0.25 would have left about 16383 there.
    EXPECT_TRUE(fam.fam_mValues[MMT_MIC_VOLUME].empty() || fam.fam_mValues[MMT_MIC_VOLUME][0] == 9);
    // Both setters failed, but one line is expected, and the three texts differ, so no case
    // silences the next.
    EXPECT_EQ(ll.Take(), (std::vector<std::string>{c.strMessage})) << c.strMessage;
  }
}
