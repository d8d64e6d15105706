// Sound sources and channels on the sound system's voices, over the silent
// operations and over the recording back end, and the records of looping
// animation-event sounds.

#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/SyncLists.h"
#include <memory>
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Another kind of script object, which the terminating walk passes over.
class CSstOther : public CScriptObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstOther>(); }
};
constexpr SDeclRecord _adrSoundSourceTest[] = {
  mdStruct<CSstOther>("CSstOther").Base("CScriptObject"),
};
MD_DECLARE_BLOCK("SoundSourceTest", "SoundSourceTest", _adrSoundSourceTest);

Time SstSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

class SoundSource : public testing::Test {
protected:
  Time ss_tmSaved{0};
  CSoundSource *ss_pss = nullptr;
  Ptr<CBaseSound> ss_pbsLong, ss_pbsShort;
  std::unique_ptr<CRecordingSoundSystem> ss_prss;

  void SetUp() override {
    rttDeclareCore("Engine");
    if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
    if (modFindModule("SoundSourceTest") == nullptr) mdDeclareModule("SoundSourceTest");
    ss_tmSaved = tim_tmCurrentTime;
    timSetCurrentTime(SstSeconds(10.0));
  }
  void TearDown() override {
    if (ss_pss != nullptr) ss_pss->DeleteSubtree();
    ss_pbsLong = nullptr;
    ss_pbsShort = nullptr;
    ss_prss.reset();
    timSetCurrentTime(ss_tmSaved);
  }
  // The recording back end with its list as the world's; then the source
  // and two sounds of 2 and 0.5 seconds.
  CRecordingSoundSystem &Start(void) {
    ss_prss = std::make_unique<CRecordingSoundSystem>(SstSeconds(10.0));
    MakeSourceAndSounds();
    return *ss_prss;
  }
  void MakeSourceAndSounds(void) {
    ss_pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(ss_pss, nullptr, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
    ss_pbsLong = sndtestStaticSound(2.0f).Get();
    ss_pbsShort = sndtestStaticSound(0.5f).Get();
  }
  CSoundChannel &Channel(void) { return *ss_pss->ss_pscChannel; }
};

TEST_F(SoundSource, RangeAnglesAndVolumesAreKeptInBounds) {
  Start();
  struct SCase {
    FLOAT fHot, fFall, fCone;
    SLONG slInner, slOuter;
    FLOAT fHotOut, fFallOut, fConeOut;
    SLONG slInnerOut, slOuterOut;
  } acase[] = {
    {5, 2, 1, 360, 360, 5, 5.01f, 1, 360, 360},
    {-1, 0, 1, 360, 360, 0, 0.01f, 1, 360, 360},
    {1, 2, 1, 400, 90, 1, 2, 1, 360, 360},
    {1, 2, 1.5f, -10, 30, 1, 2, 1, 0, 30},
    {1, 2, -0.5f, 90, 45, 1, 2, 0, 90, 90},
    {NAN, NAN, NAN, 0, 360, 0, 0.01f, 1, 0, 360},
    {3, NAN, 0.5f, 0, 360, 3, 3.01f, 0.5f, 0, 360},
  };
  for (const SCase &c : acase) {
    Channel().SetFalloff(c.fHot, c.fFall, c.fCone, c.slInner, c.slOuter);
    EXPECT_FLOAT_EQ(Channel().sc_fHotSpot, c.fHotOut);
    EXPECT_FLOAT_EQ(Channel().sc_fFallOff, c.fFallOut);
    EXPECT_FLOAT_EQ(Channel().sc_fConeVolume, c.fConeOut);
    EXPECT_EQ(Channel().sc_slInnerConeAngle, c.slInnerOut);
    EXPECT_EQ(Channel().sc_slOuterConeAngle, c.slOuterOut);
  }
  ss_pss->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(Channel().sc_fVolume, 1.0f);
  Channel().SetVolume(1.7f);
  EXPECT_FLOAT_EQ(Channel().sc_fVolume, 1.7f);
  Channel().SetPitch(1.0f, 0.0f);
  EXPECT_EQ(Channel().sc_fPitch, 1.0f);
  Channel().SetPitch(2.0f, 0.5f);
  EXPECT_GE(Channel().sc_fPitch, 2.0f / 1.5f);
  EXPECT_LE(Channel().sc_fPitch, 3.0f);
}

TEST_F(SoundSource, AOneShotPlaysForItsDurationAtItsPitchALoopUntilStopped) {
  CRecordingSoundSystem &rss = Start();
  Channel().SetPitch(2.0f, 0.0f);
  ss_pss->Play(ss_pbsLong, 0);
  EXPECT_FLOAT_EQ(Channel().GetDuration(), 1.0f);
  EXPECT_EQ(ss_pbsLong->bs_ctPlayed, 1);
  EXPECT_TRUE(Channel().IsPlaying());
  EXPECT_TRUE(rss.rss_ssl.HasChannel(&Channel()));
  // The list's update gives the voice the channel's pitch; distance and cone
  // are the channel's to apply.
  rss.Update(SstSeconds(10.0));
  const SfxVoice &sv = *sfxGetVoice(Channel().sc_iVoice);
  EXPECT_EQ(sv.sv_fPitch, 2.0f);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_CHANNEL);
  EXPECT_TRUE(sv.sv_ulFlags & SVF_NOTATTENUATED);
  EXPECT_EQ(rss.rss_rsb.Count("CreateDeviceVoice"), 1);
  rss.Pass(SstSeconds(10.99));
  EXPECT_TRUE(Channel().IsPlaying());
  rss.Pass(SstSeconds(11.0));
  EXPECT_FALSE(Channel().IsPlaying());

  // A new sound on the channel takes over its voice.
  const INDEX iVoice = Channel().sc_iVoice;
  ss_pss->Play(ss_pbsShort, SCF_LOOPING);
  EXPECT_EQ(Channel().sc_iVoice, iVoice);
  rss.Pass(SstSeconds(11.0));
  rss.Pass(SstSeconds(1000.0));
  EXPECT_TRUE(Channel().IsPlaying());
  Channel().Stop();
  EXPECT_FALSE(Channel().IsPlaying());
  EXPECT_EQ(Channel().sc_pbsPlaying.Get(), nullptr);
  EXPECT_FLOAT_EQ(Channel().GetDuration(), 0.0f);
  EXPECT_EQ(rss.rss_rsb.rsb_ctVoices, 0);
  // The pitch stays with the channel: three seconds at pitch 2 last 1.5.
  Ptr<CStaticSound> pssThree = sndtestStaticSound(3.0f);
  ss_pss->Play(pssThree.Get(), 0);
  EXPECT_FLOAT_EQ(Channel().GetDuration(), 1.5f);
  Channel().Stop();
}

// Ending a loop: the channel stops looping and its active looping voice is
// told to leave the loop at the end of its pass (the mixer's exit).
TEST_F(SoundSource, StoppingALoopClearsTheChannelsFlagAndLetsTheVoiceLeaveItsLoop) {
  CRecordingSoundSystem &rss = Start();
  ss_pss->Play(ss_pbsShort, SCF_LOOPING | SCF_3D);
  rss.Update(SstSeconds(10.0));
  const SfxVoice &sv = *sfxGetVoice(Channel().sc_iVoice);
  ASSERT_EQ(sv.sv_ulFlags & (SVF_PLAYING | SVF_LOOPING), SVF_PLAYING | SVF_LOOPING);
  EXPECT_FALSE(sv.sv_ulFlags & SVF_LEAVELOOP);
  Channel().StopLooping();
  EXPECT_EQ(Channel().sc_ulFlags, (ULONG)SCF_3D);
  EXPECT_EQ(sv.sv_ulFlags & 0x10200000UL, 0x10200000UL);
  EXPECT_EQ(SVF_LEAVELOOP | SVF_TRANSPORTCHANGED, 0x10200000UL);

  // A one-shot voice is left as it is; a stopped channel has none.
  ss_pss->Play(ss_pbsLong, 0);
  rss.Update(SstSeconds(10.5));
  const SfxVoice &svOnce = *sfxGetVoice(Channel().sc_iVoice);
  Channel().StopLooping();
  EXPECT_FALSE(svOnce.sv_ulFlags & SVF_LEAVELOOP);
  Channel().Stop();
  Channel().StopLooping();
  EXPECT_EQ(Channel().sc_iVoice, -1);
}

TEST_F(SoundSource, OnTheSilentOperationsAOneShotEndsInTheSchedulersNextPass) {
  ASSERT_TRUE(sfxIsSilentBackendInstalled());
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  sfxSetCurrentList(&ssl);
  MakeSourceAndSounds();
  ss_pss->Play(ss_pbsLong, 0);
  EXPECT_TRUE(Channel().IsPlaying());
  sfxUpdateVoices();
  EXPECT_FALSE(Channel().IsPlaying());
  // The channel keeps its voice slot until it lets it go.
  EXPECT_TRUE(sfxGetVoice(Channel().sc_iVoice)->sv_iBuffer != 0);
  Channel().Stop();
  sfxSetCurrentList(nullptr);
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  ss_pss->DeleteSubtree();
  ss_pss = nullptr;
  ss_pbsLong = nullptr;
  ss_pbsShort = nullptr;
  obDeleteObject(&ssl);
}

TEST_F(SoundSource, ASoundThatGetsNoBufferPlaysNothingAndGivesTheOldVoiceBack) {
  CRecordingSoundSystem &rss = Start();
  ss_pss->Play(ss_pbsLong, SCF_LOOPING);
  const INDEX iVoice = Channel().sc_iVoice;
  ASSERT_GE(iVoice, 0);
  rss.rss_rsb.rsb_bRefuseBuffers = TRUE;
  ss_pss->Play(sndtestStaticSound(0.5f).Get(), SCF_LOOPING);
  EXPECT_EQ(Channel().sc_iVoice, -1);
  EXPECT_FALSE(Channel().IsPlaying());
  EXPECT_EQ(sfxGetVoice(iVoice)->sv_iBuffer, 0);
  // A null sound is refused through the code guard; nothing plays.
  ss_pss->Play(nullptr, SCF_LOOPING);
  EXPECT_EQ(Channel().sc_iVoice, -1);
}

TEST_F(SoundSource, EndingAnEventStopsItsSourceAndRemovesOnlyItsRecord) {
  Start();
  CScriptObjectContainer cso;
  CSstOther *pso = memNewTypedObject<CSstOther>(mdTypeOf<CSstOther>());
  cso.Add(pso);
  ss_pss->Play(ss_pbsLong, SCF_LOOPING);
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(ss_pss), cso, 5);
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(ss_pss), cso, 6);
  ASSERT_EQ(cso.Count(), 3);
  // An unknown serial changes nothing.
  sndTerminateAnimEventSound(cso, 7);
  EXPECT_EQ(cso.Count(), 3);
  EXPECT_TRUE(Channel().IsPlaying());
  // The source has one channel: ending the first stops the second sound too.
  sndTerminateAnimEventSound(cso, 5);
  EXPECT_FALSE(Channel().IsPlaying());
  ASSERT_EQ(cso.Count(), 2);
  EXPECT_EQ(cso[0], pso);
  EXPECT_EQ(static_cast<CSoundAnimEventToTerminate *>(cso[1])->saett_ulEvent, 6u);
  // A record whose source is gone goes without stopping anything.
  ss_pss->DeleteSubtree();
  ss_pss = nullptr;
  sndTerminateAnimEventSound(cso, 6);
  EXPECT_EQ(cso.Count(), 1);
}

}  // namespace
