// The microphone's level and boost through a mixer that the tests make up:
// devices, lines, controls and the errors each step may give.

#include "Platform/Audio/MicrophoneMixer.h"
#include "Engine/Base/Log/RecentReports.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

#define MMT_MIC_LINE 77
#define MMT_MIC_VOLUME 5
#define MMT_MIC_SWITCH 6

// Mixer 0 with a speaker destination (type 4) fed by a line-in, and a
// recording destination (type 7) fed by a CD line and the microphone.
class CFakeAudioMixer : public IAudioMixer {
public:
  INDEX fam_ctDevices = 1;
  INDEX fam_iOpenError = 0;
  BOOL fam_bMicrophone = TRUE;
  INDEX fam_iControlError = 0;
  INDEX fam_iGetError = 0;
  INDEX fam_iSetError = 0;
  INDEX fam_ctChannels = 2;
  BOOL fam_bOpen = FALSE;
  INDEX fam_ctCloses = 0;
  std::vector<ULONG> fam_aulDestinationsAsked;
  std::map<ULONG, std::vector<ULONG>> fam_mValues;   // by control

  INDEX GetDeviceCount(void) override { return fam_ctDevices; }
  INDEX Open(INDEX iDevice) override {
    EXPECT_EQ(iDevice, 0);
    if (fam_iOpenError != 0) return fam_iOpenError;
    fam_bOpen = TRUE;
    return 0;
  }
  void Close(void) override {
    fam_bOpen = FALSE;
    fam_ctCloses++;
  }
  INDEX GetDestination(ULONG ulType, SAudioMixerLine &aml) override {
    fam_aulDestinationsAsked.push_back(ulType);
    if (ulType != 4 && ulType != 7) return AMX_ERROR_NOTFOUND;
    aml.aml_ulLineID = ulType;
    aml.aml_ulComponentType = ulType;
    aml.aml_ctSources = ulType == 4 ? 1 : 2;
    return 0;
  }
  INDEX GetSource(const SAudioMixerLine &amlDestination, INDEX iSource, SAudioMixerLine &aml) override {
    aml.aml_ctChannels = fam_ctChannels;
    aml.aml_ulLineID = amlDestination.aml_ulLineID * 10 + (ULONG)iSource;
    aml.aml_ulComponentType = AMC_SOURCE_FIRST + 5;
    if (amlDestination.aml_ulLineID == 7 && iSource == 1 && fam_bMicrophone) {
      aml.aml_ulLineID = MMT_MIC_LINE;
      aml.aml_ulComponentType = AMC_SOURCE_MICROPHONE;
    }
    return 0;
  }
  INDEX GetControl(ULONG ulLineID, AudioMixerControlType amct, SAudioMixerControl &amc) override {
    EXPECT_EQ(ulLineID, (ULONG)MMT_MIC_LINE);
    if (fam_iControlError != 0) return fam_iControlError;
    amc.amc_ulControlID = amct == AMCT_VOLUME ? MMT_MIC_VOLUME : MMT_MIC_SWITCH;
    amc.amc_ulMinimum = 0;
    amc.amc_ulMaximum = amct == AMCT_VOLUME ? 65535 : 1;
    return 0;
  }
  INDEX GetValues(const SAudioMixerControl &amc, INDEX ctChannels, ULONG *pulValues) override {
    if (fam_iGetError != 0) return fam_iGetError;
    EXPECT_EQ(ctChannels, fam_ctChannels);
    std::vector<ULONG> &aul = fam_mValues[amc.amc_ulControlID];
    aul.resize((size_t)ctChannels, 9);
    for (INDEX i = 0; i < ctChannels; i++) pulValues[i] = aul[(size_t)i];
    return 0;
  }
  INDEX SetValues(const SAudioMixerControl &amc, INDEX ctChannels, const ULONG *pulValues) override {
    if (fam_iSetError != 0) return fam_iSetError;
    fam_mValues[amc.amc_ulControlID].assign(pulValues, pulValues + ctChannels);
    return 0;
  }
};

// Reports once from a clean list of its own (the console's), and the lists
// as they were afterwards.
class MicrophoneMixer : public testing::Test {
protected:
  BOOL mm_bStartedConsole = FALSE;
  SRecentReports mm_rrSaved;
  void SetUp() override {
    mm_bStartedConsole = conGetCurrentRecentReports() == nullptr;
    if (mm_bStartedConsole) svcStartConsole();
    ASSERT_NE(conGetCurrentRecentReports(), nullptr);
    mm_rrSaved = *conGetCurrentRecentReports();
    conGetCurrentRecentReports()->rr_ctEntries = 0;
  }
  void TearDown() override {
    *conGetCurrentRecentReports() = mm_rrSaved;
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
  fam.fam_ctDevices = 0;
  CMicrophoneMixer mmNone(&fam);
  EXPECT_FALSE(mmNone.SetVolume(1.0f));
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(MicrophoneMixer, TheVolumeSpreadsOverTheBoundsOnEveryChannelAndTheBoostSwitches) {
  CFakeAudioMixer fam;
  {
    CMicrophoneMixer mm(&fam);
    EXPECT_TRUE(mm.IsMicrophoneFound());
    // The search stops at the first microphone line: destination 7.
    EXPECT_EQ(fam.fam_aulDestinationsAsked, (std::vector<ULONG>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(mm.SetVolume(0.5f));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{32767, 32767}));
    EXPECT_TRUE(mm.SetVolume(2.0f));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{65535, 65535}));
    EXPECT_TRUE(mm.SetBoost(TRUE));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{1, 1}));
    EXPECT_TRUE(mm.SetBoost(FALSE));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{0, 0}));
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
    CMicrophoneMixer mmAgain(&fam);
    EXPECT_FALSE(mm.SetVolume(0.5f));
    EXPECT_FALSE(mm.SetBoost(TRUE));
    EXPECT_TRUE(fam.fam_mValues.empty());
  }
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{
                         "Error getting mixer source line info for microphone. Will not be able to control microphone.\n"}));
  {
    CFakeAudioMixer fam;
    fam.fam_iOpenError = 4;
    CMicrophoneMixer mm(&fam);
    EXPECT_FALSE(mm.SetVolume(0.5f));
    EXPECT_EQ(fam.fam_ctCloses, 0);
  }
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Error opening mixer. Will not be able to control microphone.\n"}));
  struct SCase {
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
    fam.*c.piError = AMX_ERROR_NOTFOUND;
    CMicrophoneMixer mm(&fam);
    EXPECT_FALSE(mm.SetVolume(0.25f));
    EXPECT_FALSE(mm.SetBoost(TRUE));
    EXPECT_TRUE(fam.fam_mValues[MMT_MIC_VOLUME].empty() || fam.fam_mValues[MMT_MIC_VOLUME][0] == 9);
    EXPECT_EQ(ll.Take(), (std::vector<std::string>{c.strMessage})) << c.strMessage;
  }
}
