// Voice chat over the running store service: speech fed through the
// service's capture hook is activated, compressed and sent by the voice
// step, and a received message of it is decoded and played; silence is not
// sent.

#include "Network/VoiceChat/VoiceChatManager.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamPlayerTable.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The rendezvous port of this file's own, so that parallel test shards do
// not meet.
#define VCS_RENDEZVOUS_PORT 25873

// A network interface of a hosted game that keeps what it is asked to send.
class CHostingInterface : public CNetworkInterface {
public:
  std::vector<std::unique_ptr<CNetworkMessage>> hi_apnmSent;
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void Broadcast(const CNetworkMessage &nm) override { hi_apnmSent.emplace_back(nm.Clone()); }
  std::vector<const CNMVoiceData *> VoiceSent(void) const {
    std::vector<const CNMVoiceData *> apnmvd;
    for (const std::unique_ptr<CNetworkMessage> &pnm : hi_apnmSent) {
      if (const CNMVoiceData *p = dynamic_cast<const CNMVoiceData *>(pnm.get())) apnmvd.push_back(p);
    }
    return apnmvd;
  }
};

// A microphone in real time: a tone of the given amplitude (0: silence),
// as many samples as have passed since the last call.
struct SToneMicrophone {
  DOUBLE tm_dAmplitude = 0.0;
  std::chrono::steady_clock::time_point tm_tpLast = std::chrono::steady_clock::now();
  INDEX tm_iSample = 0;
  INDEX Capture(SWORD *psw, INDEX ctMax) {
    const auto tpNow = std::chrono::steady_clock::now();
    const DOUBLE dSeconds = std::chrono::duration<DOUBLE>(tpNow - tm_tpLast).count();
    INDEX ct = std::min(ctMax, (INDEX)(dSeconds * STO_VOICE_CAPTURE_RATE));
    if (ct <= 0) return 0;
    tm_tpLast = tpNow;
    for (INDEX i = 0; i < ct; i++, tm_iSample++) {
      psw[i] = (SWORD)lround(tm_dAmplitude * sin(2.0 * M_PI * 440.0 * tm_iSample / STO_VOICE_CAPTURE_RATE));
    }
    return ct;
  }
};

class StoreVoiceChat : public testing::Test {
protected:
  std::filesystem::path svc_pathFolder;
  std::unique_ptr<CRecordingSoundSystem> svc_prss;
  std::unique_ptr<CSteamGameEnvInterface> svc_psgei;
  CHostingInterface svc_hi;
  CNetworkInterface *svc_pniBefore = nullptr;
  SToneMicrophone svc_tm;
  FLOAT svc_fVoiceComm = 0.0f;

  void SetUp() override {
    rttDeclareCore("Engine");
    svc_fVoiceComm = snd_fVoiceCommVolume;
    svc_pathFolder = std::filesystem::temp_directory_path() /
                     ("VoiceChatStore" + std::to_string(::getpid()) + "_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(svc_pathFolder);
    std::filesystem::create_directories(svc_pathFolder);
    SStoreSettings sset;
    sset.sset_strFolder = (svc_pathFolder / "Store").string();
    sset.sset_strPersonaName = "Talker";
    sset.sset_uwRendezvousPort = VCS_RENDEZVOUS_PORT;
    std::string strError;
    ASSERT_TRUE(stoStartService(sset, strError)) << strError;
    stoSetVoiceCaptureHook([this](SWORD *psw, INDEX ctMax) { return svc_tm.Capture(psw, ctMax); });
    svc_prss = std::make_unique<CRecordingSoundSystem>();
    svc_prss->rss_rsb.rsb_ctFreeBlocks = sfxGetStreamBlockCountFor(8192);
    svc_pniBefore = netGetNetworkInterface();
    netSetNetworkInterface(&svc_hi);
    svc_psgei = std::make_unique<CSteamGameEnvInterface>();
    svc_psgei->sgei_pptPlayers = new CSteamPlayerTable;
    svc_psgei->sgei_pvcmVoice = new CVoiceChatManager(svc_psgei.get());
    svc_psgei->sgei_pptPlayers->AddOrUpdate(16, TRUE, stoGetService()->GetUserID());
    // Push-to-talk off, at sensitivity 0.
    svc_psgei->SetVoiceOptions(TRUE, FALSE, 0.0f, TRUE, 1.0f, 0.7f);
  }
  void TearDown() override {
    if (svc_psgei != nullptr) {
      delete svc_psgei->sgei_pptPlayers;
      svc_psgei->sgei_pptPlayers = nullptr;
      delete svc_psgei->sgei_pvcmVoice;
      svc_psgei->sgei_pvcmVoice = nullptr;
      svc_psgei.reset();
    }
    netSetNetworkInterface(svc_pniBefore);
    svc_prss.reset();
    stoSetVoiceCaptureHook(FVoiceCaptureHook());
    stoStopService();
    std::filesystem::remove_all(svc_pathFolder);
    snd_fVoiceCommVolume = svc_fVoiceComm;
  }
  // Runs frames of about 20 ms for a time; the voice messages sent.
  INDEX RunFrames(DOUBLE dSeconds) {
    const auto tpEnd = std::chrono::steady_clock::now() + std::chrono::duration<DOUBLE>(dSeconds);
    while (std::chrono::steady_clock::now() < tpEnd) {
      stoGetService()->RunCallbacks();
      svc_psgei->sgei_pvcmVoice->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return (INDEX)svc_hi.VoiceSent().size();
  }
};

}  // namespace

TEST_F(StoreVoiceChat, SpeechIsSentCompressedAndPlaysDecodedSilenceIsNotSent) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  // Silence never opens the voice activation.
  svc_tm.tm_dAmplitude = 0.0;
  EXPECT_EQ(RunFrames(0.3), 0);
  EXPECT_TRUE(svc_psgei->sgei_pvcmVoice->vcm_bRecording);

  // Speech at a quarter of full scale goes out, each message within its size.
  svc_tm.tm_dAmplitude = 8000.0;
  const INDEX ctSent = RunFrames(0.5);
  ASSERT_GT(ctSent, 3);
  ULONG ulCompressed = 0;
  for (const CNMVoiceData *pnmvd : svc_hi.VoiceSent()) {
    EXPECT_EQ(pnmvd->nmvd_iPlayer, 16);
    EXPECT_GT(pnmvd->nmvd_ubSize, 0);
    ulCompressed += pnmvd->nmvd_ubSize;
  }
  // Far smaller than the speech as 16-bit samples at 11025 Hz.
  EXPECT_LT(ulCompressed, (ULONG)(0.5 * 11025 * 2 * 0.25));

  // Played on another player's voice, it decodes to speech of that loudness.
  CSteamPlayer &spOther = svc_psgei->sgei_pptPlayers->AddOrUpdate(3, FALSE, stoGetService()->GetUserID() + 1);
  CVoiceChatManager &vcm = *svc_psgei->sgei_pvcmVoice;
  SLONG slDecoded = 0;
  FLOAT fPeak = 0.0f;
  for (const CNMVoiceData *pnmvd : svc_hi.VoiceSent()) {
    CNMVoiceData nmvd = *pnmvd;
    nmvd.nmvd_iPlayer = 3;
    const SLONG slBefore = spOther.sp_pvssVoice.Get() != nullptr ? spOther.sp_pvssVoice->vss_slDataSize : 0;
    vcm.ReceiveVoiceData(nmvd);
    ASSERT_NE(spOther.sp_pvssVoice.Get(), nullptr);
    const SLONG slAdded = spOther.sp_pvssVoice->vss_slDataSize - slBefore;
    slDecoded += slAdded;
    fPeak = std::max(fPeak, vcmPeakLevel(vcm.vcm_aubSamples, (ULONG)slAdded));
  }
  EXPECT_GT(slDecoded, 0);
  EXPECT_EQ(slDecoded % 2, 0);
  EXPECT_GT(fPeak, 0.15f);
  EXPECT_LT(fPeak, 0.4f);
  EXPECT_EQ(svc_psgei->GetPlayerVoiceState(3), 0);   // announced no voice yet
  spOther.sp_bUsingVoice = TRUE;
  EXPECT_EQ(svc_psgei->GetPlayerVoiceState(3), 2);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(StoreVoiceChat, DamagedVoiceIsLoggedWithTheDecodersAnswerAndNotPlayed) {
  CSteamPlayer &spOther = svc_psgei->sgei_pptPlayers->AddOrUpdate(3, FALSE, stoGetService()->GetUserID() + 1);
  CLogLines ll(LL_ERROR);
  CNMVoiceData nmvd;
  const UBYTE aubDamaged[] = {200, 1, 2, 3};   // a frame longer than the block
  nmvd.SetVoiceData(3, sizeof(aubDamaged), aubDamaged);
  svc_psgei->sgei_pvcmVoice->ReceiveVoiceData(nmvd);
  EXPECT_TRUE(ll.Has("Error decompressing Steam voice data (2)!\n"));
  ASSERT_NE(spOther.sp_pvssVoice.Get(), nullptr);
  EXPECT_EQ(spOther.sp_pvssVoice->vss_slDataSize, 0);
}
