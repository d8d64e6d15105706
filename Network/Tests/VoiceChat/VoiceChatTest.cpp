// Received voice chat: messages read from a peer's bytes, decompressed by
// the game environment and played per player through the manager's own
// sound list; and the voice options applied to the platform.

#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Platform/Tests/Audio/FakeAudioMixer.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The default environment's voice, counting decompressions and the
// recording's starts and stops.
class CCountingGameEnv : public CGameEnvInterface {
public:
  INDEX cge_ctDecompressions = 0;
  std::vector<std::string> cge_astrTransmission;
  INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer, ULONG ulBufferBytes,
                        ULONG &ulWritten) override {
    cge_ctDecompressions++;
    return CGameEnvInterface::DecompressVoice(pvCompressed, ulCompressedBytes, pvBuffer, ulBufferBytes, ulWritten);
  }
  void StartVoiceTransmit(void) override { cge_astrTransmission.push_back("start " + std::to_string(GetActiveUserIndex())); }
  void StopVoiceTransmit(void) override { cge_astrTransmission.push_back("stop " + std::to_string(GetActiveUserIndex())); }
};

class VoiceChat : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> vc_prss;
  CCountingGameEnv vc_cge;
  std::unique_ptr<CVoiceChatManager> vc_pvcm;
  FLOAT vc_fVoiceComm = 0.0f;
  void SetUp() override {
    rttDeclareCore("Engine");
    vc_fVoiceComm = snd_fVoiceCommVolume;
    vc_prss = std::make_unique<CRecordingSoundSystem>();
    vc_prss->rss_rsb.rsb_ctFreeBlocks = sfxGetStreamBlockCountFor(8192);
    genvSetCurrent(&vc_cge);
    vc_pvcm = std::make_unique<CVoiceChatManager>();
  }
  void TearDown() override {
    vc_pvcm.reset();
    genvSetCurrent(nullptr);
    vc_prss.reset();
    snd_fVoiceCommVolume = vc_fVoiceComm;
  }
  // A message as a peer sends it (the type, the player's index, the size,
  // the bytes), unpacked from the datagram as the receiver does.
  static CNMVoiceData Message(UBYTE iPlayer, const std::vector<UBYTE> &aubPayload) {
    std::vector<UBYTE> aub = {NMT_VOICE_DATA, iPlayer, (UBYTE)aubPayload.size()};
    aub.insert(aub.end(), aubPayload.begin(), aubPayload.end());
    const UBYTE *pub = aub.data();
    SLONG slLeft = (SLONG)aub.size();
    CNMVoiceData nmvd;
    EXPECT_TRUE(nmvd.Unpack(pub, slLeft));
    EXPECT_EQ(slLeft, 0);
    return nmvd;
  }
  INDEX Submitted(void) const {
    INDEX ct = 0;
    for (const std::string &str : vc_prss->rss_rsb.rsb_astrCalls) ct += str.rfind("SubmitStreamBlock", 0) == 0;
    return ct;
  }
};

}  // namespace

TEST_F(VoiceChat, TheOptionsSetTheVolumeMakeTheListOnceAndStartOrStopTheRecording) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  CVoiceOptions vo;
  vo.vo_fVoiceReceiveVolume = 0.25f;
  vc_pvcm->ApplyVoiceOptions(vo);
  EXPECT_EQ(snd_fVoiceCommVolume, 0.25f);
  CSoundSyncList *pssl = vc_pvcm->vcm_psslList;
  ASSERT_NE(pssl, nullptr);
  EXPECT_TRUE(vc_pvcm->vcm_bVoiceChatEnabled);
  vo.vo_bUsingPushToTalk = TRUE;
  vc_pvcm->ApplyVoiceOptions(vo);
  vo.vo_bUsingPushToTalk = FALSE;
  vo.vo_bVoiceEnabled = FALSE;
  vc_pvcm->ApplyVoiceOptions(vo);
  EXPECT_EQ(vc_pvcm->vcm_psslList, pssl);
  EXPECT_FALSE(vc_pvcm->vcm_bVoiceChatEnabled);
  EXPECT_EQ(vc_cge.cge_astrTransmission, (std::vector<std::string>{"start 0", "stop 0", "stop 0"}));
  // This platform has no mixer: the microphone stays as it is, silently.
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(VoiceChat, TheOptionsSetTheMicrophoneThroughTheMixerTheManagerHoldsOpen) {
  CFakeAudioMixer fam;
  pltSetAudioMixer(&fam);
  {
    CVoiceChatManager vcm;
    EXPECT_TRUE(fam.fam_bOpen);
    CVoiceOptions vo;
    vo.vo_fMicSensitivity = 0.5f;
    vo.vo_bMicBoost = TRUE;
    vcm.ApplyVoiceOptions(vo);
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{32767, 32767}));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{1, 1}));
  }
  EXPECT_FALSE(fam.fam_bOpen);
  pltSetAudioMixer(nullptr);
}

TEST_F(VoiceChat, AFirstMessageStartsPlaybackAndLaterOnesOnlyAppend) {
  vc_pvcm->ApplyVoiceOptions(CVoiceOptions());
  vc_pvcm->AddPlayer(0);
  CVoiceChatPlayer &vcp = vc_pvcm->AddPlayer(1);
  EXPECT_EQ(&vc_pvcm->AddPlayer(1), &vcp);
  vc_pvcm->ReceiveVoiceData(Message(1, std::vector<UBYTE>(200, 7)));
  ASSERT_NE(vcp.vcp_pscChannel, nullptr);
  CSoundChannel *psc = vcp.vcp_pscChannel;
  EXPECT_TRUE(psc->IsPlaying());
  EXPECT_EQ(psc->sc_ulFlags & SCF_VOICECOMM, (ULONG)SCF_VOICECOMM);
  EXPECT_TRUE(vc_pvcm->vcm_psslList->HasChannel(psc));
  EXPECT_EQ(vcp.vcp_pvssSound->vss_slDataSize, 200);
  vc_pvcm->ReceiveVoiceData(Message(1, std::vector<UBYTE>(100, 8)));
  EXPECT_EQ(vcp.vcp_pscChannel, psc);
  EXPECT_EQ(vcp.vcp_pvssSound->vss_slDataSize, 300);
  // The first player said nothing yet.
  EXPECT_EQ(vc_pvcm->FindPlayer(0)->vcp_pscChannel, nullptr);
  // The list's frame streams the queued voice to the device voice.
  vc_pvcm->vcm_psslList->Update(Time{(SQUAD)1 << 32});
  EXPECT_EQ(Submitted(), 1);
  EXPECT_EQ(vcp.vcp_pvssSound->vss_slDataSize, 0);
  EXPECT_TRUE(psc->IsPlaying());
}

TEST_F(VoiceChat, MessagesThatMustNotPlayAreDroppedBeforeDecompression) {
  vc_pvcm->ApplyVoiceOptions(CVoiceOptions());
  CVoiceChatPlayer &vcpMuted = vc_pvcm->AddPlayer(2);
  vcpMuted.vcp_bMuted = TRUE;
  CVoiceChatPlayer &vcpBlocked = vc_pvcm->AddPlayer(3);
  vcpBlocked.vcp_bBlocked = TRUE;
  vc_pvcm->AddPlayer(4);
  vc_pvcm->ReceiveVoiceData(Message(2, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(3, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(255, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(9, {1, 2}));
  vc_pvcm->vcm_bLocalVoiceTest = TRUE;
  vc_pvcm->ReceiveVoiceData(Message(4, {1, 2}));
  vc_pvcm->vcm_bLocalVoiceTest = FALSE;
  vc_pvcm->vcm_bVoiceChatEnabled = FALSE;
  vc_pvcm->ReceiveVoiceData(Message(4, {1, 2}));
  EXPECT_EQ(vc_cge.cge_ctDecompressions, 0);
  EXPECT_EQ(vcpMuted.vcp_pscChannel, nullptr);
  EXPECT_EQ(vcpBlocked.vcp_pscChannel, nullptr);
  EXPECT_EQ(vc_pvcm->FindPlayer(4)->vcp_pscChannel, nullptr);
}

TEST_F(VoiceChat, AFailedDecompressionIsLoggedAndTheMessageDropped) {
  vc_pvcm->ApplyVoiceOptions(CVoiceOptions());
  CVoiceChatPlayer &vcp = vc_pvcm->AddPlayer(1);
  CLogLines ll(LL_ERROR);
  // Half a sample is not voice of this format.
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2, 3}));
  EXPECT_TRUE(ll.Has("Error decompressing Steam voice data (2)!\n"));
  ASSERT_NE(vcp.vcp_pvssSound.Get(), nullptr);
  EXPECT_EQ(vcp.vcp_pvssSound->vss_slDataSize, 0);
}

TEST_F(VoiceChat, WithoutItsListTheManagerPlaysNothing) {
  vc_pvcm->AddPlayer(1);
  vc_pvcm->vcm_bVoiceChatEnabled = TRUE;
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2}));
  EXPECT_EQ(vc_pvcm->FindPlayer(1)->vcp_pscChannel, nullptr);
  EXPECT_EQ(vc_cge.cge_ctDecompressions, 0);
}

TEST(VoiceChatData, AMessageCarriesTheBytesItsSizeNamesAndDecompressionStaysInItsBuffer) {
  CExceptionContext ec;
  CStream strm;
  const UBYTE aubTwo[] = {NMT_VOICE_DATA, 0xFF, 3, 10, 11, 12, NMT_VOICE_DATA, 5, 2, 99};
  strm.CreateMemoryStream_t(ec, aubTwo, sizeof(aubTwo));
  CNMVoiceData nmvd;
  nmvd.Read_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  EXPECT_EQ(nmvd.nmvd_iPlayer, 255);
  EXPECT_EQ(nmvd.nmvd_ubSize, 3);
  EXPECT_EQ(nmvd.nmvd_aubData[2], 12);
  // A size beyond what the packet carries fails.
  nmvd.Read_t(ec, strm);
  EXPECT_TRUE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "Corrupted data buffer - invalid message.\n");
  ec.ClearException();
  CStream strmShort;
  strmShort.CreateMemoryStream_t(ec, aubTwo, 1);
  nmvd.Read_t(ec, strmShort);
  EXPECT_TRUE(ec.HasException());
  ec.ClearException();
  // What a message writes, it reads back.
  CStream strmOut;
  strmOut.CreateMemoryStream();
  CNMVoiceData nmvdOut;
  const UBYTE aubVoice[] = {7, 42};
  nmvdOut.SetVoiceData(5, 2, aubVoice);
  nmvdOut.Write_t(ec, strmOut);
  strmOut.SetPos_t(ec, 0);
  nmvd.Read_t(ec, strmOut);
  EXPECT_EQ(nmvd.nmvd_iPlayer, 5);
  EXPECT_EQ(nmvd.nmvd_aubData[1], 42);

  CGameEnvInterface gei;
  std::vector<UBYTE> aubIn(0xB002, 1), aubOut(0xB000, 0);
  ULONG ulWritten = 77;
  EXPECT_EQ(gei.DecompressVoice(aubIn.data(), 0xB002, aubOut.data(), 0xB000, ulWritten), GEV_VOICE_BUFFERTOOSMALL);
  EXPECT_EQ(ulWritten, 0u);
  EXPECT_EQ(gei.DecompressVoice(aubIn.data(), 0xB000, aubOut.data(), 0xB000, ulWritten), GEV_VOICE_OK);
  EXPECT_EQ(ulWritten, 0xB000u);
  EXPECT_EQ(aubOut[0xAFFF], 1);
}
