// Voice chat of the store environment: the options, the frame's recording
// with its voice activation and sending, received voice played per entry of
// the player table through the manager's own sound list, muting, the
// microphone test, the voice states and the vo_ settings.

#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Platform/Store/StoreVoice.h"
#include "Platform/Tests/Audio/FakeAudioMixer.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

Time vc_tmClock{1000 * TIM_ONESECOND};
Time VoiceTestClock(void) { return vc_tmClock; }
void AdvanceClock(FLOAT fSeconds) { vc_tmClock = vc_tmClock + timFromSeconds(fSeconds); }

// The store environment with the default environment's plain voice: a block
// of "compressed" voice is 16-bit PCM as it plays, so what the tests send is
// what they hear.
class CPlainVoiceEnv : public CSteamGameEnvInterface {
public:
  INDEX pve_ctDecompressions = 0;
  INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer, ULONG ulBufferBytes,
                        ULONG &ulWritten) override {
    pve_ctDecompressions++;
    return CGameEnvInterface::DecompressVoice(pvCompressed, ulCompressedBytes, pvBuffer, ulBufferBytes, ulWritten);
  }
};

// The store's recording, played by the test: each read is a block of
// compressed bytes and the samples it stands for.
class CScriptedRecorder : public IVoiceRecorder {
public:
  struct SRead {
    std::vector<UBYTE> aubCompressed;
    std::vector<SWORD> aswSamples;
  };
  std::deque<SRead> sr_aReads;
  std::vector<std::string> sr_astrCalls;

  void StartRecording(void) override { sr_astrCalls.push_back("start"); }
  void StopRecording(void) override { sr_astrCalls.push_back("stop"); }
  INDEX GetAvailableVoice(ULONG &ulCompressed) override {
    ulCompressed = sr_aReads.empty() ? 0 : (ULONG)sr_aReads.front().aubCompressed.size();
    return ulCompressed > 0 ? STO_VOICE_OK : STO_VOICE_NO_DATA;
  }
  INDEX GetVoice(void *pvCompressed, ULONG ulCompressedSize, ULONG &ulCompressedWritten, void *pvSamples,
                 ULONG ulSamplesSize, ULONG &ulSamplesWritten) override {
    ulCompressedWritten = ulSamplesWritten = 0;
    if (sr_aReads.empty()) return STO_VOICE_NO_DATA;
    const SRead &r = sr_aReads.front();
    if (r.aubCompressed.size() > ulCompressedSize) return STO_VOICE_BUFFER_TOO_SMALL;
    memcpy(pvCompressed, r.aubCompressed.data(), r.aubCompressed.size());
    ulCompressedWritten = (ULONG)r.aubCompressed.size();
    if (pvSamples != nullptr) {
      ulSamplesWritten = (ULONG)std::min<size_t>(r.aswSamples.size() * 2, ulSamplesSize);
      memcpy(pvSamples, r.aswSamples.data(), ulSamplesWritten);
    }
    sr_aReads.pop_front();
    return STO_VOICE_OK;
  }
  void SetSpeaking(BOOL bSpeaking) override { sr_astrCalls.push_back(bSpeaking ? "speaking" : "silent"); }

  // A read of voice whose loudest sample is swPeak, "compressed" as itself.
  void Speak(SWORD swPeak, INDEX ctSamples = 40) {
    SRead r;
    r.aswSamples.assign((size_t)ctSamples, 0);
    r.aswSamples[(size_t)ctSamples / 2] = swPeak;
    r.aubCompressed.resize(r.aswSamples.size() * 2);
    memcpy(r.aubCompressed.data(), r.aswSamples.data(), r.aubCompressed.size());
    sr_aReads.push_back(r);
  }
  std::vector<std::string> TakeCalls(void) {
    std::vector<std::string> astr;
    astr.swap(sr_astrCalls);
    return astr;
  }
};

// A network interface that keeps what it is asked to send.
class CKeepingInterface : public CNetworkInterface {
public:
  BOOL ki_bServer = TRUE;
  BOOL ki_bConnected = TRUE;
  std::vector<std::unique_ptr<CNetworkMessage>> ki_apnmSent;
  BOOL IsClient(void) const override { return !ki_bServer; }
  BOOL IsServer(void) const override { return ki_bServer; }
  BOOL IsLocal(void) const override { return FALSE; }
  BOOL IsConnected(void) const override { return ki_bConnected; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void Broadcast(const CNetworkMessage &nm) override { ki_apnmSent.emplace_back(nm.Clone()); }
  template<class T> std::vector<const T *> SentOf(void) const {
    std::vector<const T *> apnm;
    for (const std::unique_ptr<CNetworkMessage> &pnm : ki_apnmSent) {
      if (const T *pt = dynamic_cast<const T *>(pnm.get())) apnm.push_back(pt);
    }
    return apnm;
  }
};

#define VC_LOCAL_USER 0x0110000100000AAAULL
#define VC_OTHER_USER(i) (0x0110000100000B00ULL + (i))

class VoiceChat : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> vc_prss;
  CPlainVoiceEnv vc_env;
  CScriptedRecorder vc_sr;
  CKeepingInterface vc_ki;
  CNetworkInterface *vc_pniBefore = nullptr;
  CVoiceChatManager *vc_pvcm = nullptr;
  FLOAT vc_fVoiceComm = 0.0f;

  void SetUp() override {
    rttDeclareCore("Engine");
    vc_fVoiceComm = snd_fVoiceCommVolume;
    vc_tmClock = Time{1000 * TIM_ONESECOND};
    timSetRealTimeSource(VoiceTestClock);
    vc_prss = std::make_unique<CRecordingSoundSystem>();
    vc_prss->rss_rsb.rsb_ctFreeBlocks = sfxGetStreamBlockCountFor(8192);
    genvSetCurrent(&vc_env);
    vc_pniBefore = netGetNetworkInterface();
    netSetNetworkInterface(&vc_ki);
    vc_env.sgei_pptPlayers = new CSteamPlayerTable;
    vc_pvcm = new CVoiceChatManager(&vc_env, &vc_sr);
    vc_env.sgei_pvcmVoice = vc_pvcm;
  }
  void TearDown() override {
    // As the environment ends: the table (and every voice playback) first.
    delete vc_env.sgei_pptPlayers;
    vc_env.sgei_pptPlayers = nullptr;
    delete vc_pvcm;
    vc_env.sgei_pvcmVoice = nullptr;
    netSetNetworkInterface(vc_pniBefore);
    genvSetCurrent(nullptr);
    vc_prss.reset();
    timSetRealTimeSource(nullptr);
    snd_fVoiceCommVolume = vc_fVoiceComm;
  }
  CSteamPlayerTable &Table(void) { return *vc_env.sgei_pptPlayers; }
  // Voice on, push-to-talk as asked, at the given sensitivity; the calls it
  // made to the recorder are forgotten.
  void Options(BOOL bPushToTalk = FALSE, FLOAT fSensitivity = 0.0f, BOOL bEnabled = TRUE) {
    vc_pvcm->SetVoiceOptions(bEnabled, bPushToTalk, fSensitivity, TRUE, 1.0f, 0.5f);
    vc_sr.TakeCalls();
  }
  CSteamPlayer &Local(INDEX iPlayer = 0) {
    CSteamPlayer &sp = Table().AddOrUpdate(iPlayer, TRUE, VC_LOCAL_USER);
    vc_pvcm->SetLocalPlayer(iPlayer);
    return sp;
  }
  CSteamPlayer &Remote(INDEX iPlayer) { return Table().AddOrUpdate(iPlayer, FALSE, VC_OTHER_USER(iPlayer)); }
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
  // Voice messages sent so far (and forgets every message).
  INDEX TakeVoiceSent(void) {
    const INDEX ct = (INDEX)vc_ki.SentOf<CNMVoiceData>().size();
    vc_ki.ki_apnmSent.clear();
    return ct;
  }
};

}  // namespace

TEST_F(VoiceChat, TheOptionsSetTheVolumeMakeTheListOnceAndStartOrStopTheRecording) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  vc_pvcm->SetVoiceOptions(TRUE, FALSE, 0.0f, TRUE, 1.0f, 0.25f);
  EXPECT_EQ(snd_fVoiceCommVolume, 0.25f);
  CSoundSyncList *pssl = vc_pvcm->vcm_psslList;
  ASSERT_NE(pssl, nullptr);
  EXPECT_TRUE(vc_pvcm->vcm_bVoiceEnabled);
  EXPECT_TRUE(vc_pvcm->vcm_bRecording);
  vc_pvcm->SetVoiceOptions(TRUE, TRUE, 0.0f, TRUE, 1.0f, 0.25f);
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);
  vc_pvcm->SetVoiceOptions(FALSE, FALSE, 0.0f, TRUE, 1.0f, 0.25f);
  EXPECT_EQ(vc_pvcm->vcm_psslList, pssl);
  EXPECT_FALSE(vc_pvcm->vcm_bVoiceEnabled);
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);
  EXPECT_EQ(vc_sr.TakeCalls(), (std::vector<std::string>{"start", "stop", "stop"}));
  // This platform has no mixer: the microphone is not available, silently.
  EXPECT_FALSE(vc_env.IsMicrophoneAvailable());
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(VoiceChat, TheOptionsSetTheMicrophoneThroughTheMixerTheManagerHoldsOpen) {
  CFakeAudioMixer fam;
  pltSetAudioMixer(&fam);
  {
    CVoiceChatManager vcm(&vc_env, &vc_sr);
    EXPECT_TRUE(fam.fam_bOpen);
    vcm.SetVoiceOptions(TRUE, TRUE, 0.0f, TRUE, 0.5f, 0.7f);
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_VOLUME], (std::vector<ULONG>{32767, 32767}));
    EXPECT_EQ(fam.fam_mValues[MMT_MIC_SWITCH], (std::vector<ULONG>{1, 1}));
    EXPECT_TRUE(vcm.vcm_bMicrophoneAvailable);
    // A refused boost only makes the microphone unavailable.
    fam.fam_iSetError = 1;
    vcm.SetVoiceOptions(TRUE, TRUE, 0.0f, FALSE, 0.5f, 0.7f);
    EXPECT_FALSE(vcm.vcm_bMicrophoneAvailable);
    EXPECT_NE(vcm.vcm_psslList, nullptr);
  }
  EXPECT_FALSE(fam.fam_bOpen);
  pltSetAudioMixer(nullptr);
}

TEST_F(VoiceChat, AFirstMessageStartsPlaybackAndLaterOnesOnlyAppend) {
  Options();
  Remote(0);
  CSteamPlayer &sp = Remote(1);
  vc_pvcm->ReceiveVoiceData(Message(1, std::vector<UBYTE>(200, 7)));
  ASSERT_NE(sp.sp_pscVoiceChannel, nullptr);
  CSoundChannel *psc = sp.sp_pscVoiceChannel;
  EXPECT_TRUE(psc->IsPlaying());
  EXPECT_EQ(psc->sc_ulFlags & SCF_VOICECOMM, (ULONG)SCF_VOICECOMM);
  EXPECT_TRUE(vc_pvcm->vcm_psslList->HasChannel(psc));
  EXPECT_EQ(sp.sp_pvssVoice->vss_slDataSize, 200);
  vc_pvcm->ReceiveVoiceData(Message(1, std::vector<UBYTE>(100, 8)));
  EXPECT_EQ(sp.sp_pscVoiceChannel, psc);
  EXPECT_EQ(sp.sp_pvssVoice->vss_slDataSize, 300);
  // The first player said nothing yet.
  EXPECT_EQ(Table().FindByPlayer(0)->sp_pscVoiceChannel, nullptr);
  // The frame's step streams the queued voice to the device voice.
  vc_pvcm->Step();
  EXPECT_EQ(Submitted(), 1);
  EXPECT_EQ(sp.sp_pvssVoice->vss_slDataSize, 0);
  EXPECT_TRUE(psc->IsPlaying());
  // A player who leaves stops playing: its channel leaves the list.
  EXPECT_TRUE(Table().Remove(1));
  // (the channel is gone: compare the pointer only)
  EXPECT_EQ(vc_pvcm->vcm_psslList->ssl_cscChannels.IndexOf(psc), -1);
}

TEST_F(VoiceChat, MessagesThatMustNotPlayAreDroppedBeforeDecompression) {
  Options();
  Local(0);
  Remote(2).sp_bMutedByUs = TRUE;
  Remote(3).sp_bHasMutedUs = TRUE;
  Remote(4);
  vc_pvcm->ReceiveVoiceData(Message(0, {1, 2}));      // one's own index
  vc_pvcm->ReceiveVoiceData(Message(2, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(3, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(255, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(9, {1, 2}));
  vc_pvcm->vcm_bMicrophoneTest = TRUE;
  vc_pvcm->ReceiveVoiceData(Message(4, {1, 2}));
  vc_pvcm->vcm_bMicrophoneTest = FALSE;
  vc_pvcm->vcm_bVoiceEnabled = FALSE;
  vc_pvcm->ReceiveVoiceData(Message(4, {1, 2}));
  EXPECT_EQ(vc_env.pve_ctDecompressions, 0);
  for (INDEX iPlayer : {0, 2, 3, 4}) EXPECT_EQ(Table().FindByPlayer(iPlayer)->sp_pscVoiceChannel, nullptr) << iPlayer;
}

TEST_F(VoiceChat, AFailedDecompressionIsLoggedAndTheMessageDropped) {
  Options();
  CSteamPlayer &sp = Remote(1);
  CLogLines ll(LL_ERROR);
  // Half a sample is not voice of this format.
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2, 3}));
  EXPECT_TRUE(ll.Has("Error decompressing Steam voice data (2)!\n"));
  ASSERT_NE(sp.sp_pvssVoice.Get(), nullptr);
  EXPECT_EQ(sp.sp_pvssVoice->vss_slDataSize, 0);
}

TEST_F(VoiceChat, WithoutItsListTheManagerPlaysNothingAndTripsTheGuardOnce) {
  Remote(1);
  vc_pvcm->vcm_bVoiceEnabled = TRUE;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2}));
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2}));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(Table().FindByPlayer(1)->sp_pscVoiceChannel, nullptr);
  EXPECT_EQ(vc_env.pve_ctDecompressions, 0);
}

TEST_F(VoiceChat, VoiceActivationOpensAboveItsThresholdAndPushToTalkSendsEveryRead) {
  struct SCase {
    BOOL bPushToTalk;
    FLOAT fSensitivity;
    SWORD swPeak;
    BOOL bSent;
  } acases[] = {
    // Sensitivity 0: a peak above 0.05 (1638.35 of 32767).
    {FALSE, 0.0f, 1639, TRUE},
    {FALSE, 0.0f, 1638, FALSE},
    {FALSE, 0.0f, -1639, TRUE},
    {FALSE, 0.0f, -32768, TRUE},
    // Sensitivity 0.5: above 0.025 (819.175).
    {FALSE, 0.5f, 820, TRUE},
    {FALSE, 0.5f, 819, FALSE},
    // Sensitivity 1 and push-to-talk send silence too.
    {FALSE, 1.0f, 0, TRUE},
    {TRUE, 0.0f, 0, TRUE},
  };
  Local(3);
  for (const SCase &c : acases) {
    Options(c.bPushToTalk, c.fSensitivity);
    // Well past any hold of an earlier case.
    AdvanceClock(10.0f);
    if (c.bPushToTalk) vc_pvcm->StartVoiceTransmit();
    vc_sr.Speak(c.swPeak);
    vc_pvcm->Step();
    EXPECT_TRUE(vc_sr.sr_aReads.empty());
    const std::vector<const CNMVoiceData *> apnmvd = vc_ki.SentOf<CNMVoiceData>();
    ASSERT_EQ(apnmvd.size(), c.bSent ? 1u : 0u) << c.fSensitivity << " " << c.swPeak;
    if (c.bSent) {
      EXPECT_EQ(apnmvd[0]->nmvd_iPlayer, 3);
      EXPECT_EQ(apnmvd[0]->nmvd_ubSize, 80);
    }
    vc_ki.ki_apnmSent.clear();
  }
}

TEST_F(VoiceChat, ABurstThatStopsKeepsSendingForHalfASecond) {
  Options();
  Local(0);
  const struct {
    FLOAT fAfter;   // seconds after the previous read
    SWORD swPeak;
    BOOL bSent;
  } aSteps[] = {
    {0.0f, 0, FALSE},       // quiet before anything was said
    {0.1f, 5000, TRUE},     // the burst: the hold runs to +0.5 s
    {0.3f, 0, TRUE},
    {0.19f, 0, TRUE},       // 0.49 s after the burst
    {0.02f, 0, FALSE},      // 0.51 s: the hold ran out
    {0.1f, 3000, TRUE},     // a new burst opens it again
    {0.45f, 10, TRUE},
  };
  for (const auto &step : aSteps) {
    AdvanceClock(step.fAfter);
    vc_sr.Speak(step.swPeak);
    vc_pvcm->Step();
    EXPECT_EQ(TakeVoiceSent(), step.bSent ? 1 : 0) << step.fAfter << " " << step.swPeak;
  }
}

TEST_F(VoiceChat, AReadTooLongForAMessageIsTakenAndDroppedSilently) {
  Options(TRUE);
  Local(0);
  vc_pvcm->StartVoiceTransmit();
  CScriptedRecorder::SRead r;
  r.aubCompressed.assign(254, 9);
  r.aswSamples.assign(10, 20000);
  vc_sr.sr_aReads.push_back(r);
  r.aubCompressed.assign(253, 9);
  vc_sr.sr_aReads.push_back(r);
  CLogLines ll(LL_ERROR | LL_WARNING);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  vc_pvcm->Step();
  EXPECT_EQ(vc_sr.sr_aReads.size(), 1u);
  EXPECT_EQ(TakeVoiceSent(), 0);
  // The largest that travels goes out whole on the next frame.
  vc_pvcm->Step();
  const std::vector<const CNMVoiceData *> apnmvd = vc_ki.SentOf<CNMVoiceData>();
  ASSERT_EQ(apnmvd.size(), 1u);
  EXPECT_EQ(apnmvd[0]->nmvd_ubSize, 253);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(VoiceChat, TheStepRecordsOnlyWhileAGameRunsAndAnnouncesTheVoiceOnce) {
  Options();
  EXPECT_TRUE(vc_pvcm->vcm_bRecording);
  // Not in a game: the recording stops.
  netSetNetworkInterface(nullptr);
  vc_pvcm->Step();
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);
  // A client still connecting does not record; once connected it does.
  netSetNetworkInterface(&vc_ki);
  vc_ki.ki_bServer = FALSE;
  vc_ki.ki_bConnected = FALSE;
  vc_pvcm->Step();
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);
  vc_ki.ki_bConnected = TRUE;
  vc_pvcm->Step();
  EXPECT_TRUE(vc_pvcm->vcm_bRecording);
  EXPECT_EQ(vc_sr.TakeCalls(), (std::vector<std::string>{"stop", "start"}));
  // With push-to-talk the step never starts it.
  Options(TRUE);
  vc_pvcm->Step();
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);

  // Voice is sent only once the local player has joined.
  vc_pvcm->StartVoiceTransmit();
  vc_sr.Speak(9000);
  vc_pvcm->Step();
  EXPECT_EQ(TakeVoiceSent(), 0);
  // The local player's voice is announced when it differs, once; its voice
  // carries the index of the table's local entry.
  CSteamPlayer &sp = Table().AddOrUpdate(5, TRUE, VC_LOCAL_USER);
  vc_sr.Speak(9000);
  vc_pvcm->Step();
  vc_pvcm->Step();
  std::vector<const CNMUsingVoice *> apnmuv = vc_ki.SentOf<CNMUsingVoice>();
  ASSERT_EQ(apnmuv.size(), 1u);
  EXPECT_EQ(apnmuv[0]->nmuv_iPlayer, 5);
  EXPECT_EQ(apnmuv[0]->nmuv_uqUser, VC_LOCAL_USER);
  EXPECT_TRUE(apnmuv[0]->nmuv_bUsingVoice);
  EXPECT_TRUE(sp.sp_bUsingVoice);
  const std::vector<const CNMVoiceData *> apnmvd = vc_ki.SentOf<CNMVoiceData>();
  ASSERT_EQ(apnmvd.size(), 1u);
  EXPECT_EQ(apnmvd[0]->nmvd_iPlayer, 5);
  vc_ki.ki_apnmSent.clear();
  Options(TRUE, 0.0f, FALSE);
  vc_pvcm->Step();
  apnmuv = vc_ki.SentOf<CNMUsingVoice>();
  ASSERT_EQ(apnmuv.size(), 1u);
  EXPECT_FALSE(apnmuv[0]->nmuv_bUsingVoice);
}

TEST_F(VoiceChat, VoiceStatesFollowVoiceUseMutingAndTalking) {
  Options();
  CSteamPlayer &spLocal = Local(0);
  spLocal.sp_bUsingVoice = TRUE;
  Remote(1);                                   // uses no voice
  Remote(2).sp_bUsingVoice = TRUE;
  CSteamPlayer &spMuted = Remote(3);
  spMuted.sp_bUsingVoice = TRUE;
  spMuted.sp_bMutedByUs = TRUE;
  CSteamPlayer &spTalking = Remote(4);
  spTalking.sp_bUsingVoice = TRUE;
  // 0.0998 s of voice (11025 samples of two bytes a second).
  for (INDEX i = 0; i < 10; i++) vc_pvcm->ReceiveVoiceData(Message(4, std::vector<UBYTE>(220, 0)));
  const INDEX aiExpected[] = {1, 0, 1, 3, 2, 0};
  for (INDEX iPlayer = 0; iPlayer < 6; iPlayer++) {
    EXPECT_EQ(vc_env.GetPlayerVoiceState(iPlayer), aiExpected[iPlayer]) << iPlayer;
  }
  AdvanceClock(0.09f);
  EXPECT_EQ(vc_env.GetPlayerVoiceState(4), 2);
  AdvanceClock(0.02f);
  EXPECT_EQ(vc_env.GetPlayerVoiceState(4), 1);
  // The local player talks for 0.2 s after each voice it sent.
  vc_sr.Speak(9000);
  vc_pvcm->Step();
  ASSERT_EQ(TakeVoiceSent(), 1);
  AdvanceClock(0.19f);
  EXPECT_EQ(vc_env.GetPlayerVoiceState(0), 2);
  AdvanceClock(0.02f);
  EXPECT_EQ(vc_env.GetPlayerVoiceState(0), 1);
  // With voice off nobody has a voice state.
  Options(FALSE, 0.0f, FALSE);
  for (INDEX iPlayer = 0; iPlayer < 6; iPlayer++) EXPECT_EQ(vc_env.GetPlayerVoiceState(iPlayer), 0) << iPlayer;
}

TEST_F(VoiceChat, MutingMarksTheEntryAndTellsTheOthersWhoMutesWhom) {
  Options();
  Local(0);
  CSteamPlayer &sp = Remote(2);
  vc_env.MutePlayer(2);
  EXPECT_TRUE(sp.sp_bMutedByUs);
  vc_env.UnmutePlayer(2);
  EXPECT_FALSE(sp.sp_bMutedByUs);
  vc_env.MutePlayer(7);   // nobody
  ASSERT_EQ(vc_ki.ki_apnmSent.size(), 2u);
  const CNMVoiceMute *pnmvm = dynamic_cast<const CNMVoiceMute *>(vc_ki.ki_apnmSent[0].get());
  const CNMVoiceUnmute *pnmvu = dynamic_cast<const CNMVoiceUnmute *>(vc_ki.ki_apnmSent[1].get());
  ASSERT_NE(pnmvm, nullptr);
  ASSERT_NE(pnmvu, nullptr);
  EXPECT_EQ(pnmvm->nmvm_uqMuting, VC_LOCAL_USER);
  EXPECT_EQ(pnmvm->nmvm_uqMuted, VC_OTHER_USER(2));
  EXPECT_EQ(pnmvu->nmvm_uqMuting, VC_LOCAL_USER);
  EXPECT_EQ(pnmvu->nmvm_uqMuted, VC_OTHER_USER(2));
}

TEST_F(VoiceChat, TheMicrophoneTestPlaysOnesOwnVoiceBackAndMeasuresIt) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  vc_env.StartMicrophoneTest();   // no sound list yet
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FALSE(vc_pvcm->vcm_bMicrophoneTest);

  Options(TRUE);
  Local(0);
  vc_env.StartMicrophoneTest();
  EXPECT_EQ(vc_sr.TakeCalls(), (std::vector<std::string>{"start", "speaking"}));
  ASSERT_NE(vc_pvcm->vcm_pscTest, nullptr);
  EXPECT_TRUE(vc_pvcm->vcm_pscTest->IsPlaying());
  EXPECT_EQ(vc_pvcm->vcm_pscTest->sc_ulFlags & SCF_VOICECOMM, (ULONG)SCF_VOICECOMM);
  EXPECT_TRUE(vc_pvcm->vcm_psslList->HasChannel(vc_pvcm->vcm_pscTest));
  // The recorded voice plays on the test channel at the receive volume's level, and is not sent.
  vc_sr.Speak(16384, 100);
  const INDEX ctSubmitted = Submitted();
  vc_pvcm->Step();
  EXPECT_NEAR(vc_env.GetMicrophoneLevel(), 16384.0f / 32767.0f * 0.5f, 1e-6f);
  EXPECT_EQ(Submitted(), ctSubmitted + 1);
  EXPECT_EQ(vc_env.pve_ctDecompressions, 1);
  EXPECT_EQ(TakeVoiceSent(), 0);
  // Others are not heard meanwhile.
  Remote(1);
  vc_pvcm->ReceiveVoiceData(Message(1, {1, 2}));
  EXPECT_EQ(Table().FindByPlayer(1)->sp_pscVoiceChannel, nullptr);

  CSoundChannel *pscTest = vc_pvcm->vcm_pscTest;
  vc_env.StopMicrophoneTest();
  EXPECT_FALSE(vc_pvcm->vcm_bMicrophoneTest);
  EXPECT_EQ(vc_env.GetMicrophoneLevel(), 0.0f);
  EXPECT_EQ(vc_pvcm->vcm_pscTest, nullptr);
  EXPECT_EQ(vc_pvcm->vcm_pvssTest.Get(), nullptr);
  EXPECT_EQ(vc_pvcm->vcm_psslList->ssl_cscChannels.IndexOf(pscTest), -1);
  // Push-to-talk is on: the recording stops with the test.
  EXPECT_EQ(vc_sr.TakeCalls(), (std::vector<std::string>{"stop", "silent"}));
}

TEST_F(VoiceChat, PushToTalkRecordsWhileHeldAndOnlyWithPushToTalk) {
  Options(FALSE);
  vc_env.StartVoiceTransmit();
  vc_env.StopVoiceTransmit();
  EXPECT_TRUE(vc_sr.TakeCalls().empty());
  Options(TRUE);
  vc_env.StartVoiceTransmit();
  EXPECT_TRUE(vc_pvcm->vcm_bRecording);
  vc_env.StopVoiceTransmit();
  EXPECT_FALSE(vc_pvcm->vcm_bRecording);
  EXPECT_EQ(vc_sr.TakeCalls(), (std::vector<std::string>{"start", "speaking", "stop", "silent"}));
}

TEST_F(VoiceChat, TheManagerEndsWithChannelsStillPlayingInTheTable) {
  Options();
  Remote(1);
  vc_pvcm->ReceiveVoiceData(Message(1, std::vector<UBYTE>(100, 1)));
  vc_env.StartMicrophoneTest();
  // The manager goes before the table: the entries' playback ends with it.
  delete vc_pvcm;
  vc_pvcm = nullptr;
  vc_env.sgei_pvcmVoice = nullptr;
  EXPECT_EQ(Table().FindByPlayer(1)->sp_pscVoiceChannel, nullptr);
  EXPECT_EQ(Table().FindByPlayer(1)->sp_pvssVoice.Get(), nullptr);
  EXPECT_EQ(vc_sr.TakeCalls().back(), "stop");
}

TEST_F(VoiceChat, TheVoiceSettingsDefaultAsDesignedAreSavedAndApplyWhenChanged) {
  const struct {
    const char *strName;
    DOUBLE dDefault;
    DOUBLE dValue;
  } aSettings[] = {
    {"vo_bVoiceEnabled", 1, (DOUBLE)vo_bVoiceEnabled},
    {"vo_bUsingPushToTalk", 1, (DOUBLE)vo_bUsingPushToTalk},
    {"vo_fMicSensitivity", 0.0, vo_fMicSensitivity},
    {"vo_bMicBoost", 1, (DOUBLE)vo_bMicBoost},
    {"vo_fVoiceTransmitVolume", 1.0, vo_fVoiceTransmitVolume},
    {"vo_fVoiceReceiveVolume", 0.7f, vo_fVoiceReceiveVolume},
  };
  for (const auto &s : aSettings) {
    EXPECT_EQ(s.dValue, s.dDefault) << s.strName;
    const CDeclaredGlobal *pdg = mdFindGlobal(s.strName);
    ASSERT_NE(pdg, nullptr) << s.strName;
    EXPECT_NE(pdg->dg_ulFlags & MDGF_SAVED, 0u) << s.strName;
  }
  // A change through the console reaches the environment's voice.
  const FLOAT fWas = vo_fVoiceReceiveVolume;
  const BOOL bPushWas = vo_bUsingPushToTalk;
  vo_fVoiceReceiveVolume = 0.3f;
  vo_bUsingPushToTalk = FALSE;
  cvarRunChangeHandlers(mdFindGlobal("vo_fVoiceReceiveVolume"));
  EXPECT_EQ(snd_fVoiceCommVolume, 0.3f);
  EXPECT_FALSE(vc_pvcm->vcm_bPushToTalk);
  EXPECT_TRUE(vc_pvcm->vcm_bRecording);
  vo_fVoiceReceiveVolume = fWas;
  vo_bUsingPushToTalk = bPushWas;
  voUpdateVoiceOptions();
  EXPECT_EQ(snd_fVoiceCommVolume, 0.7f);
  EXPECT_TRUE(vc_pvcm->vcm_bPushToTalk);
  // What the ini file and the command line set (without change handlers)
  // applies by the end of the program's start.
  const FLOAT fSensitivityWas = vo_fMicSensitivity;
  vo_fMicSensitivity = 0.25f;
  vc_env.OnApplicationInitialized();
  vo_fMicSensitivity = fSensitivityWas;
  EXPECT_EQ(vc_pvcm->vcm_fSensitivity, 0.25f);
}

TEST(VoiceChatMessages, TheStoreEnvironmentMakesThePlayerAndVoiceMessages) {
  CSteamGameEnvInterface sgei;
  const struct {
    INDEX iType;
    const std::type_info *pti;
  } aTypes[] = {
    {NMT_PLAYER_ADD, &typeid(CNMPlayerAdd)},     {NMT_PLAYER_REMOVE, &typeid(CNMPlayerRemove)},
    {NMT_VOICE_MUTE, &typeid(CNMVoiceMute)},     {NMT_VOICE_UNMUTE, &typeid(CNMVoiceUnmute)},
    {NMT_VOICE_DATA, &typeid(CNMVoiceData)},     {NMT_USING_VOICE, &typeid(CNMUsingVoice)},
    {31, nullptr}, {38, nullptr}, {NMT_KEEPALIVE, nullptr}, {-1, nullptr},
  };
  for (const auto &t : aTypes) {
    std::unique_ptr<CNetworkMessage> pnm(sgei.CreateNetworkMessage(t.iType));
    if (t.pti == nullptr) {
      EXPECT_EQ(pnm, nullptr) << t.iType;
      continue;
    }
    ASSERT_NE(pnm, nullptr) << t.iType;
    EXPECT_EQ(typeid(*pnm), *t.pti) << t.iType;
    EXPECT_EQ(pnm->nm_ulType, (ULONG)t.iType);
  }
}

TEST(VoiceChatMessages, WithoutTheServiceTheStoreDecodesNothing) {
  CSteamGameEnvInterface sgei;
  const UBYTE aubIn[] = {1, 2, 3, 4};
  UBYTE aubOut[16] = {};
  ULONG ulWritten = 7;
  EXPECT_NE(sgei.DecompressVoice(aubIn, sizeof(aubIn), aubOut, sizeof(aubOut), ulWritten), GEV_VOICE_OK);
  EXPECT_EQ(ulWritten, 0u);
  // Without its manager every voice operation is neutral.
  EXPECT_EQ(sgei.GetPlayerVoiceState(0), 0);
  EXPECT_FALSE(sgei.IsMicrophoneAvailable());
  EXPECT_EQ(sgei.GetMicrophoneLevel(), 0.0f);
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
