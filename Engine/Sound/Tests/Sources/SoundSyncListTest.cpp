// The sound sync list's frame on the recording back end: listeners, fall-off,
// local sounds, voice-over ducking, the environment around the listener, the
// restart of looping channels after loading and stopping.

#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Runs frames of a sound sync list and reads the results from the voices. A test makes looping
// channels with Play, places listeners with Listen and calls Update with a growing time; the
// update turns channel settings, listeners and global volumes into each voice's volume and
// placement. Listeners last for one update, so a test adds them again before each frame that needs
// them. The remaining tests cover the choice of environment, the restart after loading, and
// stopping.
Time SslSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Keeps one recording system, one shared three-second sound and the sources made by Play. The
// remaining fields hold the global sound settings as they were before the test.
class SoundSyncList : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> sl_prss;
  std::vector<CSoundSource *> sl_apss;
  Ptr<CStaticSound> sl_pss;
  FLOAT sl_fEffects = 0, sl_fVoiceOver = 0, sl_fMaster = 0;
  BOOL sl_bEnvFX = FALSE;
  INDEX sl_iEnvironment = 0;

  void SetUp() override {
    rttDeclareCore("Engine");
    // The globals are saved before they are overwritten. Effects and master volume at 1 leave a
    // voice's volume to the channel, distance and cone; the voice-over factor of 0.5 gives ducking
    // a known result.
    sl_fEffects = snd_fEffectsVolume;
    sl_fVoiceOver = sfx_fAttenuationByVoiceOver;
    sl_fMaster = sfx_fMasterVolume;
    sl_bEnvFX = sfx_bEnvFXEnabled;
    sl_iEnvironment = sfx_iChosenEnvironment;
    snd_fEffectsVolume = 1.0f;
    sfx_fAttenuationByVoiceOver = 0.5f;
    sfx_fMasterVolume = 1.0f;
    sl_prss = std::make_unique<CRecordingSoundSystem>();
    sl_pss = sndtestStaticSound(3.0f);
  }
  void TearDown() override {
    // The order matters: the sources go while the list holding their channels still exists, and
    // the sound, whose buffer came from the recording back end, goes before that back end.
    for (CSoundSource *pss : sl_apss) pss->DeleteSubtree();
    sl_pss = nullptr;
    sl_prss.reset();
    snd_fEffectsVolume = sl_fEffects;
    sfx_fAttenuationByVoiceOver = sl_fVoiceOver;
    sfx_fMasterVolume = sl_fMaster;
    sfx_bEnvFXEnabled = sl_bEnvFX;
    sfx_iChosenEnvironment = sl_iEnvironment;
  }
  CSoundSyncList &List(void) { return sl_prss->rss_ssl; }
  // A source at the position, playing the sound looping with the flags.
  CSoundChannel &Play(const Vector3f &vPos, ULONG ulFlags, FLOAT fHotSpot = 2.0f, FLOAT fFallOff = 8.0f,
                      CEntity *penOwner = nullptr) {
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pss, penOwner, nullptr, QuatVect(Quaternion::Identity(), vPos), fHotSpot, fFallOff);
    // Looping keeps the channel playing however far a test moves the time. The source is then
    // recorded in sl_apss, through which TearDown deletes it.
    pss->Play(sl_pss.Get(), ulFlags | SCF_LOOPING);
    sl_apss.push_back(pss);
    return *pss->ss_pscChannel;
  }
  void Listen(const Vector3f &vPos, CEntity *pen = nullptr) {
    List().AddListener(pen, 1.0f, 1.0f, QuatVect(Quaternion::Identity(), vPos), Vector3f(0, 0, 0));
  }
  // Looks the voice up anew by the channel's current index, so the channel must hold a voice:
  // after Stop the index is -1.
  static const SfxVoice &Voice(const CSoundChannel &sc) { return *sfxGetVoice(sc.sc_iVoice); }
};

TEST_F(SoundSyncList, WithoutAListenerPositionedChannelsAreSilentAndOthersHeard) {
  CSoundChannel &sc3D = Play(Vector3f(0, 0, -1), SCF_3D);
  CSoundChannel &scPlain = Play(Vector3f(0, 0, -1), 0);
  scPlain.SetVolume(0.7f);
  sl_prss->Update(SslSeconds(1.0));
  // Silent is not stopped: the positioned channel gets volume 0 but goes on playing, so a listener
  // in a later frame can hear it.
  EXPECT_EQ(Voice(sc3D).sv_fVolume, 0.0f);
  EXPECT_TRUE(sc3D.IsPlaying());
  EXPECT_FLOAT_EQ(Voice(scPlain).sv_fVolume, 0.7f);
  EXPECT_TRUE(Voice(scPlain).sv_ulFlags & SVF_NOTATTENUATED);
  EXPECT_EQ(List().ssl_aslListeners.Count(), 0);
  EXPECT_EQ(List().ssl_tmListTime, SslSeconds(1.0));
}

TEST_F(SoundSyncList, AListenerHearsHalfWayBetweenHotSpotAndFallOffAtHalfVolume) {
  CSoundChannel &sc = Play(Vector3f(0, 0, -5), SCF_3D);
  sc.SetVolume(0.8f);
  snd_fEffectsVolume = 0.5f;
  Listen(Vector3f(0, 0, 0));
  sl_prss->Update(SslSeconds(1.0));
  const SfxVoice &sv = Voice(sc);
  // The distance is 5 between hot spot 2 and fall-off 8, so the distance factor is (8 - 5) / (8 -
  // 2) = 0.5. Multiplied by the channel's 0.8 and the effects volume 0.5, that gives 0.2.
  EXPECT_FLOAT_EQ(sv.sv_fVolume, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(sv.sv_qvPlacement.v.z, -5.0f);
  EXPECT_EQ(sv.sv_fHotSpot, 2.0f);
  // A second listener beyond the fall-off adds nothing.
  Listen(Vector3f(0, 0, 0));
  Listen(Vector3f(0, 0, 100));
  sl_prss->Update(SslSeconds(1.1));
  EXPECT_FLOAT_EQ(Voice(sc).sv_fVolume, 0.5f * 0.8f * 0.5f);
  // Beyond the fall-off: nothing, from far ahead.
  Listen(Vector3f(0, 0, 10));
  // The listeners of the earlier frames are gone; the one at z = 10 is 15 away from the source,
  // past the fall-off of 8.
  sl_prss->Update(SslSeconds(1.2));
  EXPECT_EQ(Voice(sc).sv_fVolume, 0.0f);
  EXPECT_EQ(Voice(sc).sv_qvPlacement.v.z, 10000.0f);
}

TEST_F(SoundSyncList, ConesVolumetricSpreadAndTheListenersTurnShapeWhatIsHeard) {
  // A channel at the origin facing ahead (-z), hot spot 2 and fall-off 8;
  // one listener at the place, turned as given.
  struct SCase {
    const char *strName;
    ULONG ulFlags;
    // The angles are full widths, so the limits lie 45 and 90 degrees off the axis. Between them
    // the volume follows the cosine, not the angle: the listener at 60 degrees has cosine 0.5, and
    // 0.5 / 0.7071 = 0.7071 of the way from 0.2 to 1 gives about 0.766.
    BOOL bCone;              // cone volume 0.2, inner angle 90, outer 180
    Vector3f vListener;
    Quaternion qListener;
    FLOAT fVolume;
    // A volumetric sound moves from straight ahead to its true direction as the distance grows.
    // With the source to the right, distance 1 is heard dead ahead, distance 3 at 45 degrees
    // between the two, and distance 6 at the true place (6, 0, 0).
    Vector3f vHeard;         // the position heard, relative to the listener
  } acase[] = {
    {"in the inner cone", SCF_3D, TRUE, Vector3f(0, 0, -1), Quaternion::Identity(), 1.0f, Vector3f(0, 0, 1)},
    {"behind the cone", SCF_3D, TRUE, Vector3f(0, 0, 1), Quaternion::Identity(), 0.2f, Vector3f(0, 0, -1)},
    {"between the cones", SCF_3D, TRUE, Vector3f(0.8660254f, 0, -0.5f), Quaternion::Identity(),
     0.2f + 0.8f * 0.5f / 0.70710678f, Vector3f(-0.8660254f, 0, 0.5f)},
    {"inside the hot spot, volumetric", SCF_3D | SCF_VOLUMETRIC, FALSE, Vector3f(-1, 0, 0), Quaternion::Identity(),
     1.0f, Vector3f(0, 0, -1)},
    {"half spread, volumetric", SCF_3D | SCF_VOLUMETRIC, FALSE, Vector3f(-3, 0, 0), Quaternion::Identity(),
     5.0f / 6.0f, Vector3f(0.70710678f, 0, -0.70710678f)},
    {"beyond the spread, volumetric", SCF_3D | SCF_VOLUMETRIC, FALSE, Vector3f(-6, 0, 0), Quaternion::Identity(),
     2.0f / 6.0f, Vector3f(6, 0, 0)},
    {"listener turned about", SCF_3D, FALSE, Vector3f(0, 0, -3), Quaternion(0, 1, 0, 0), 5.0f / 6.0f,
     Vector3f(0, 0, -3)},
  };
  INDEX iFrame = 0;
  for (const SCase &c : acase) {
    CSoundChannel &sc = Play(Vector3f(0, 0, 0), c.ulFlags);
    if (c.bCone) sc.SetFalloff(2.0f, 8.0f, 0.2f, 90, 180);
    List().AddListener(nullptr, 1.0f, 1.0f, QuatVect(c.qListener, c.vListener), Vector3f(0, 0, 0));
    // Each case is a frame of its own, 0.1 seconds after the one before.
    sl_prss->Update(SslSeconds(1.0 + 0.1 * iFrame++));
    const SfxVoice &sv = Voice(sc);
    EXPECT_NEAR(sv.sv_fVolume, c.fVolume, 1e-5f) << c.strName;
    EXPECT_NEAR(sv.sv_qvPlacement.v.x, c.vHeard.x, 1e-5f) << c.strName;
    EXPECT_NEAR(sv.sv_qvPlacement.v.y, c.vHeard.y, 1e-5f) << c.strName;
    EXPECT_NEAR(sv.sv_qvPlacement.v.z, c.vHeard.z, 1e-5f) << c.strName;
    // Comes after the checks, since stopping gives up the voice that sv refers to. It also keeps
    // this channel out of the next case's frame.
    sc.Stop();
  }
}

TEST_F(SoundSyncList, ALocalChannelIsHeardOnlyByItsOwnersListener) {
  // No entity exists at these addresses. They are merely two distinct pointers that are not null,
  // used to tell the owner from another viewer.
  CEntity *penOwner = reinterpret_cast<CEntity *>(&sl_fEffects);
  CEntity *penOther = reinterpret_cast<CEntity *>(&sl_fVoiceOver);
  CSoundChannel &sc = Play(Vector3f(0, 0, -1), SCF_3D | SCF_LOCAL, 2.0f, 8.0f, penOwner);
  Listen(Vector3f(0, 0, 0), penOther);
  sl_prss->Update(SslSeconds(1.0));
  EXPECT_EQ(Voice(sc).sv_fVolume, 0.0f);
  Listen(Vector3f(0, 0, 0), penOwner);
  sl_prss->Update(SslSeconds(1.1));
  EXPECT_FLOAT_EQ(Voice(sc).sv_fVolume, 1.0f);
}

TEST_F(SoundSyncList, AVoiceOverAboveATenthDucksTheOthers) {
  CSoundChannel &scOther = Play(Vector3f(0, 0, 0), 0);
  CSoundChannel &scVoice = Play(Vector3f(0, 0, 0), SCF_VOICEOVER);
  // The limit itself does not duck: at 0.1 the other channel stays at 1. At 0.11 it drops to 0.5,
  // the factor set in SetUp, while the voice-over keeps its own volume.
  scVoice.SetVolume(0.1f);
  sl_prss->Update(SslSeconds(1.0));
  EXPECT_FLOAT_EQ(Voice(scOther).sv_fVolume, 1.0f);
  scVoice.SetVolume(0.11f);
  sl_prss->Update(SslSeconds(1.1));
  EXPECT_FLOAT_EQ(Voice(scOther).sv_fVolume, 0.5f);
  EXPECT_FLOAT_EQ(Voice(scVoice).sv_fVolume, 0.11f);
}

TEST_F(SoundSyncList, TheSmallestBoxAroundTheOnlyListenerGivesTheEnvironment) {
  auto NewEnvironment = [](INDEX iType, FLOAT fHalf) {
    CSoundEnvironment *pse = new (mdTypeOf<CSoundEnvironment>()) CSoundEnvironment;
    // The box is relative to the placement at x = 100, so the half sizes 50 and 5 cover x from 50
    // to 150 and from 95 to 105.
    pse->se_boxInfluence = Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
    pse->se_iEnvironment = iType;
    pse->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(100, 0, 0)));
    pse->Activate();
    return pse;
  };
  CSoundEnvironment *pseMountains = NewEnvironment(SFX_ENV_MOUNTAINS, 50.0f);
  CSoundEnvironment *pseCave = NewEnvironment(SFX_ENV_CAVE, 5.0f);
  EXPECT_EQ(List().ssl_aseEnvironments.Count(), 2);
  List().ssl_bSetEFX = TRUE;
  sfx_bEnvFXEnabled = TRUE;
  Listen(Vector3f(101, 0, 0));
  sl_prss->Update(SslSeconds(1.0));
  // x = 101 lies in both boxes, and the smaller one wins although it was activated second.
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_CAVE);
  // On a face counts as inside.
  Listen(Vector3f(105, 5, 0));
  EXPECT_EQ(List().ChooseEnvironment(), SFX_ENV_CAVE);
  // ChooseEnvironment leaves the listeners in the list, unlike an update. Without this the next
  // call would see two listeners and not test the single one at x = 120, which only the larger box
  // contains.
  List().ssl_aslListeners.PopAll();
  Listen(Vector3f(120, 0, 0));
  EXPECT_EQ(List().ChooseEnvironment(), SFX_ENV_MOUNTAINS);
  // Two listeners: the padded cell, whatever boxes there are.
  Listen(Vector3f(101, 0, 0));
  sl_prss->Update(SslSeconds(1.1));
  EXPECT_EQ(sfx_iChosenEnvironment, SFX_ENV_PADDEDCELL);
  pseCave->DeleteSubtree();
  EXPECT_EQ(List().ssl_aseEnvironments.Count(), 1);
  pseMountains->DeleteSubtree();
  EXPECT_EQ(List().ssl_aseEnvironments.Count(), 0);
}

TEST_F(SoundSyncList, AfterLoadingLoopingChannelsAreRestarted) {
  CSoundChannel &scLoop = Play(Vector3f(0, 0, 0), 0);
  // As a saved game gives the channel back: its sound and flags without a
  // voice.
  sfxReleaseVoice(scLoop.sc_iVoice);
  scLoop.sc_iVoice = -1;
  ASSERT_FALSE(scLoop.IsPlaying());
  // Marks the list so that the next update starts its looping channels again; that update also
  // clears ssl_bMustInitialize.
  List().mdPostRead();
  CLogLines ll(LL_TRACE);
  sl_prss->Update(SslSeconds(1.0));
  EXPECT_TRUE(ll.Has("1 sound channels reinitialized.\n"));
  EXPECT_TRUE(scLoop.IsPlaying());
  EXPECT_FALSE(List().ssl_bMustInitialize);
  // Repeated and null entries of a read list go.
  List().ssl_cscChannels.Add(&scLoop);
  // The list now holds the channel twice and a null; mdPostRead reduces these three entries to
  // one.
  List().ssl_cscChannels.Add(nullptr);
  List().mdPostRead();
  EXPECT_EQ(List().ssl_cscChannels.Count(), 1);
}

TEST_F(SoundSyncList, StoppingTwiceTakesTheVoicesOffOnce) {
  Play(Vector3f(0, 0, 0), 0);
  // The update comes before the count is taken, so that the channel's voice is on the device and
  // the first Stop has one to release.
  sl_prss->Update(SslSeconds(1.0));
  const INDEX ctReleased = sl_prss->rss_rsb.Count("ReleaseDeviceVoice");
  List().Stop();
  EXPECT_TRUE(List().ssl_bSuspended);
  EXPECT_EQ(sl_prss->rss_rsb.Count("ReleaseDeviceVoice"), ctReleased + 1);
  List().Stop();
  EXPECT_EQ(sl_prss->rss_rsb.Count("ReleaseDeviceVoice"), ctReleased + 1);
  // Suspension lasts until the next update, which needs no separate call to resume.
  sl_prss->Update(SslSeconds(1.1));
  EXPECT_FALSE(List().ssl_bSuspended);
}

TEST_F(SoundSyncList, StoppingAChannelOutsideItsListChangesNothing) {
  CSoundChannel &sc = Play(Vector3f(0, 0, 0), 0);
  CSoundChannel &scOther = Play(Vector3f(0, 0, 0), 0);
  List().RemoveChannel(&sc);
  // Counted after the removal, so that only a report raised by Stop itself would show. The second
  // channel proves that the list's other entries are left alone.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  sc.Stop();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  EXPECT_EQ(List().ssl_cscChannels.Count(), 1);
  EXPECT_TRUE(List().HasChannel(&scOther));
}

}  // namespace
