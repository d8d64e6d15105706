// A world's sounds end to end: a looping positioned channel of a WAV file in
// a running world, heard by a listener of no owner (as the observer adds one)
// on the recording back end, then saved with the world and restarted when
// the saved game is loaded.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class SimulationSound : public SimulationFixture {
protected:
  FLOAT ss_fEffects = 0, ss_fMaster = 0;
  std::unique_ptr<CSoundTestSigning> ss_psts;
  std::unique_ptr<CRecordingSoundSystem> ss_prss;

  void SetUp() override {
    SimulationFixture::SetUp();
    thrRegisterMainThread();
    svcStartResourceLoader();
    ss_fEffects = snd_fEffectsVolume;
    ss_fMaster = sfx_fMasterVolume;
    snd_fEffectsVolume = 1.0f;
    sfx_fMasterVolume = 1.0f;
    ss_psts = std::make_unique<CSoundTestSigning>();
    ss_prss = std::make_unique<CRecordingSoundSystem>();
    svcStartSound();
  }
  void TearDown() override {
    delete m_psim;
    m_psim = nullptr;
    svcStopSound();
    ss_prss.reset();
    ss_psts.reset();
    snd_fEffectsVolume = ss_fEffects;
    sfx_fMasterVolume = ss_fMaster;
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }
  // The render step's part of a frame: the viewer's listener, then the
  // world's lists at the frame's real time.
  void HearFrom(const Vector3f &vListener) {
    CSoundSyncList *pssl = wldGetSoundSyncList();
    ASSERT_NE(pssl, nullptr);
    pssl->AddListener(nullptr, 1.0f, 1.0f, QuatVect(Quaternion::Identity(), vListener), Vector3f(0, 0, 0));
    wldUpdateSyncLists(Clock());
  }
  static CSoundChannel *OnlyChannel(void) {
    CSoundSyncList *pssl = wldGetSoundSyncList();
    if (pssl == nullptr || pssl->ssl_cscChannels.Count() != 1) return nullptr;
    return pssl->ssl_cscChannels[0];
  }
};

TEST_F(SimulationSound, ALoopingChannelIsHeardByDistanceAndRestartedAfterASavedGame) {
  ASSERT_TRUE(stfWriteFile("Temp/SimulationSound/Loop.wav",
                           stfWave({stfChunk("fmt ", stfPCMFormat(1, 22050)), stfChunk("data", 44100)})));
  WriteEntityWorld("Temp/SimulationSound/Saved.wld", 1, nullptr);
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/SimulationSound/Saved.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  CWorld *pwo = wldGetCurrentWorld();
  ASSERT_NE(pwo, nullptr);
  ASSERT_EQ(wldGetSoundSyncList(), pwo->wo_psslSoundList);

  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CStaticSound>(), "Temp/SimulationSound/Loop.wav", "");
  ASSERT_NE(pres.Get(), nullptr) << ec.GetText();
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, pwo->wo_cenEntities[0], nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)),
                      2.0f, 8.0f);
  pss->Play(static_cast<CBaseSound *>(pres.Get()), SCF_3D | SCF_LOOPING);
  ASSERT_EQ(OnlyChannel(), pss->ss_pscChannel);

  // Five metres away, hot spot 2 and fall-off 8: half the volume, from the
  // channel's side of the listener.
  Frame(0.1);
  HearFrom(Vector3f(0, 0, 0));
  const SfxVoice *psv = sfxGetVoice(pss->ss_pscChannel->sc_iVoice);
  ASSERT_NE(psv, nullptr);
  EXPECT_FLOAT_EQ(psv->sv_fVolume, 0.5f);
  EXPECT_FLOAT_EQ(psv->sv_qvPlacement.v.z, -5.0f);
  Frame(0.1);
  HearFrom(Vector3f(0, 0, 1));
  EXPECT_NEAR(sfxGetVoice(pss->ss_pscChannel->sc_iVoice)->sv_fVolume, 1.0f / 3.0f, 1e-6f);
  EXPECT_FLOAT_EQ(sfxGetVoice(pss->ss_pscChannel->sc_iVoice)->sv_qvPlacement.v.z, -6.0f);

  // The saved game holds the channel with its sound and flags.
  ASSERT_EQ(SaveStateAsFile(m_psim, "Temp/SimulationSound/Restored.wld"), "");
  pss->DeleteSubtree();
  delete m_psim;
  m_psim = nullptr;

  CSavedGame sg;
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/SimulationSound/Restored.wld", &sg, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  CSoundChannel *psc = OnlyChannel();
  ASSERT_NE(psc, nullptr);
  EXPECT_FALSE(psc->IsPlaying());
  EXPECT_EQ(psc->sc_ulFlags, (ULONG)(SCF_3D | SCF_LOOPING));
  EXPECT_EQ(psc->sc_pbsPlaying.Get(), pres.Get());
  CLogLines ll(LL_TRACE);
  Frame(0.1);
  HearFrom(Vector3f(0, 0, 0));
  EXPECT_TRUE(ll.Has("1 sound channels reinitialized.\n"));
  EXPECT_TRUE(psc->IsPlaying());
  EXPECT_FLOAT_EQ(sfxGetVoice(psc->sc_iVoice)->sv_fVolume, 0.5f);
  psc->Stop();
  pres = nullptr;
}

}  // namespace
