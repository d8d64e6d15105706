// The sound cues of game objects: voice lines and their ducking, burning
// parts sharing their light and sound, secrets and objectives, the behaviour action's sound, and the
// lists of the menus and the movie player.

#include "Game/AI/Behaviors/Actions/BASound.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/PuppetVoiceLines.h"
#include "Game/States/MenuState.h"
#include "Game/WorldObjects/Destruction/BurningParts.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// Plays the cues of game objects through a recording sound system and checks the state of the
// channels and the volumes of their voices. Times count 2^32 units to the second, and GscSeconds
// rounds to the nearest, so values such as 18.5 are exact. SetUp declares the reflected types
// before it creates the sound system, and the sources made by NewSource are gathered so that
// TearDown can delete them before that system goes. The voice setting and the random state are
// global, so the fixture saves them when it is constructed and puts them back at the end.
Time GscSeconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * 4294967296.0)}; }

class GameObjectSoundCues : public testing::Test {
protected:
  std::unique_ptr<CRecordingSoundSystem> gsc_prss;
  BOOL gsc_bVoicesWas = prj_bVoices;
  SRandomState gsc_rsWas = mth_rsRandom;
  std::vector<CSoundSource *> gsc_apss;

  void SetUp() override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    gsc_prss = std::make_unique<CRecordingSoundSystem>(GscSeconds(10.0));
  }
  void TearDown() override {
    // The sources go while the sound system that serves their channels still exists.
    for (CSoundSource *pss : gsc_apss) pss->DeleteSubtree();
    gsc_apss.clear();
    gsc_prss.reset();
    prj_bVoices = gsc_bVoicesWas;
    mth_rsRandom = gsc_rsWas;
  }
  // A source of the world's list at the origin, without owner or range.
  CSoundSource *NewSource(void) {
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pss, nullptr, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
    // From here on TearDown deletes the source, so a test must not do it itself.
    gsc_apss.push_back(pss);
    return pss;
  }
  // The channel must hold a voice; the tests call Update before they read one.
  static const SfxVoice &Voice(const CSoundSource *pss) { return *sfxGetVoice(pss->ss_pscChannel->sc_iVoice); }
};

TEST_F(GameObjectSoundCues, AVoiceLinePlaysOnlyWithVoicesOnAndThenDucksTheOthers) {
  Ptr<CStaticSound> pbsMusic = sndtestStaticSound(5.0f), pbsLine = sndtestStaticSound(2.0f);
  CSoundSource *pssOther = NewSource();
  pssOther->Play(pbsMusic.Get(), 0);
  CSoundSource *pssVoice = NewSource();
  // Both differ from 1, so the checks below can tell that the voice line resets volume and pitch.
  pssVoice->SetVolume(0.3f);
  pssVoice->SetPitch(2.0f, 0.0f);

  // Undimmed: what the other channel gets with no voice-over playing.
  gsc_prss->Update(GscSeconds(9.9));
  // Measured instead of written down, so the test depends only on the ratio and not on the other
  // factors in the volume.
  const FLOAT fUndimmed = Voice(pssOther).sv_fVolume;
  EXPECT_GT(fUndimmed, 0.0f);

  prj_bVoices = FALSE;
  // A refused line must leave no trace: the channel stays idle and the other source keeps its
  // volume at the next Update.
  EXPECT_FALSE(pupPlayVoiceLine(pssVoice, pbsLine.Get(), TRUE));
  EXPECT_FALSE(pssVoice->ss_pscChannel->IsPlaying());
  gsc_prss->Update(GscSeconds(10.0));
  EXPECT_FLOAT_EQ(Voice(pssOther).sv_fVolume, fUndimmed);

  prj_bVoices = TRUE;
  // With voices on, a last argument of FALSE is still enough to refuse the line.
  EXPECT_FALSE(pupPlayVoiceLine(pssVoice, pbsLine.Get(), FALSE));
  EXPECT_FALSE(pssVoice->ss_pscChannel->IsPlaying());
  ASSERT_TRUE(pupPlayVoiceLine(pssVoice, pbsLine.Get(), TRUE));
  EXPECT_EQ(pssVoice->ss_pscChannel->sc_ulFlags, (ULONG)SCF_VOICEOVER);
  EXPECT_EQ(pssVoice->ss_pscChannel->sc_fVolume, 1.0f);
  EXPECT_EQ(pssVoice->ss_pscChannel->sc_fPitch, 1.0f);
  gsc_prss->Update(GscSeconds(10.1));
  // The line halves the other channel, and the change reaches its voice with the Update.
  EXPECT_FLOAT_EQ(Voice(pssOther).sv_fVolume, fUndimmed * 0.5f);
}

TEST_F(GameObjectSoundCues, NearBurningPointsShareOnePartAndLargeFiresMergeFarther) {
  CBurningParts bps;
  // The content's fire sound stands in for a test sound.
  Ptr<CStaticSound> pbsFire = sndtestStaticSound(1.0f);
  bps.bps_pbsSound = pbsFire.Get();
  EXPECT_EQ(bps.AddBurningPoint(nullptr, nullptr, Vector3f(0, 0, 0), 0.3f, GscSeconds(10.0)), 0);
  // 0.2 lies within the merge radius of 0.25, so the first part is shared and its end moves from
  // 17.5 s to 11 + 7.5 = 18.5 s.
  EXPECT_EQ(bps.AddBurningPoint(nullptr, nullptr, Vector3f(0.2f, 0, 0), 0.4f, GscSeconds(11.0)), 0);
  ASSERT_EQ(bps.bps_abpParts.Count(), 1);
  const SBurningPart &bp = bps.bps_abpParts[0];
  EXPECT_EQ(bp.bp_tmEnd, GscSeconds(18.5));
  ASSERT_NE(bp.bp_pflreLight, nullptr);
  const CSoundChannel &sc = *bp.bp_pssSound->ss_pscChannel;
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D | SCF_VOLUMETRIC));
  EXPECT_FLOAT_EQ(sc.sc_fVolume, 0.7f);
  EXPECT_FLOAT_EQ(sc.sc_fHotSpot, 2.0f);
  EXPECT_FLOAT_EQ(sc.sc_fFallOff, 20.0f);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pbsFire.Get());

  // 0.3 away is a new part; a fire of size 2 then merges within 1.
  EXPECT_EQ(bps.AddBurningPoint(nullptr, nullptr, Vector3f(0, 0.5f, 0), 0.3f, GscSeconds(11.0)), 1);
  EXPECT_FLOAT_EQ(bps.GetMergeRadius(), 0.25f);
  EXPECT_EQ(bps.AddBurningPoint(nullptr, nullptr, Vector3f(0, 3.0f, 0), 2.0f, GscSeconds(11.0)), 2);
  EXPECT_FLOAT_EQ(bps.GetMergeRadius(), 1.0f);
  // 2.1 is 0.9 away from the part at 3.0 and so within the radius of 1 left by the large fire. The
  // small size of this point does not shrink the radius before the search.
  EXPECT_EQ(bps.AddBurningPoint(nullptr, nullptr, Vector3f(0, 2.1f, 0), 0.1f, GscSeconds(11.0)), 2);
  EXPECT_EQ(bps.bps_abpParts.Count(), 3);
  // Taken before Clear, since the parts cannot be read afterwards.
  const Handle<CSoundSource> hss(bp.bp_pssSound);
  bps.Clear();
  EXPECT_EQ(hss.Get(), nullptr);
}

TEST_F(GameObjectSoundCues, SecretsAndObjectivesPlayTheirSoundAsMusic) {
  Ptr<CStaticSound> pbsFound = sndtestStaticSound(1.0f), pbsDone = sndtestStaticSound(1.0f),
                    pbsFailed = sndtestStaticSound(1.0f);
  CSoundSource *pss = NewSource();
  ASSERT_TRUE(llPlaySecretFoundSound(pss, pbsFound.Get()));
  EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), pbsFound.Get());
  EXPECT_EQ(pss->ss_pscChannel->sc_ulFlags, (ULONG)SCF_MUSIC);
  const struct {
    BOOL bAccomplished;
    CBaseSound *pbs;
  } aCases[] = {{TRUE, pbsDone.Get()}, {FALSE, pbsFailed.Get()}};
  for (const auto &c : aCases) {
    // The same source is used again each time, so the sound found on its channel has to be the one
    // just chosen by the flag.
    ASSERT_TRUE(llPlayObjectiveSound(pss, pbsDone.Get(), pbsFailed.Get(), c.bAccomplished));
    EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get(), c.pbs);
    EXPECT_EQ(pss->ss_pscChannel->sc_ulFlags, (ULONG)SCF_MUSIC);
  }
  // A missing sound or a missing source is answered with FALSE.
  EXPECT_FALSE(llPlayObjectiveSound(pss, pbsDone.Get(), nullptr, FALSE));
  EXPECT_FALSE(llPlaySecretFoundSound(nullptr, pbsFound.Get()));
}

TEST_F(GameObjectSoundCues, ABehaviourActionWithoutATermPlaysItsSoundOnTheMouth) {
  CPuppetEntity *pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  CBrainEntity *pbr = memNewTypedObject<CBrainEntity>(mdTypeOf<CBrainEntity>());
  // The action gets only the brain; it reaches the mouth through this puppet, so both links have
  // to be set before Execute.
  pbr->en_henPuppet = pen;
  CSoundSource *pssMouth = NewSource();
  pen->en_pssMouth = Handle<CSoundSource>(pssMouth);
  Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  CBAPlaySound ba;
  ba.bacs_pbsSound = pbs.Get();
  ba.bacs_fVolume = 0.4f;
  ba.bacs_fPitch = 1.5f;
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_EQ(pssMouth->ss_pscChannel->sc_pbsPlaying.Get(), pbs.Get());
  EXPECT_FLOAT_EQ(pssMouth->ss_pscChannel->sc_fVolume, 0.4f);
  EXPECT_FLOAT_EQ(pssMouth->ss_pscChannel->sc_fPitch, 1.5f);
  // A term goes to the puppet's scheme, which a puppet without a model
  // lacks: nothing new plays, and the moment still counts as handled.
  pssMouth->ss_pscChannel->Stop();
  ba.bacs_idSoundInScheme = IDENT("Taunt");
  EXPECT_EQ(ba.Execute(pbr), 1);
  EXPECT_FALSE(pssMouth->ss_pscChannel->IsPlaying());
  // Without a brain the result is 0, unlike the 1 for a moment that was handled without a sound.
  EXPECT_EQ(ba.Execute(nullptr), 0);
  // The mouth's source is not deleted here; it belongs to the fixture's list.
  obDeleteObject(pbr);
  obDeleteObject(pen);
}

TEST_F(GameObjectSoundCues, AMenuSoundOutputHasEightChannelsAndTheMoviePlayerHasItsOwnLists) {
  {
    CMenuSoundOutput mso;
    ASSERT_TRUE(mso.mso_oslSounds.IsCreated());
    EXPECT_EQ(mso.mso_oslSounds.osl_apscChannels.Count(), MS_SOUND_CHANNELS);
    EXPECT_NE(mso.mso_pvslVibrations, nullptr);
    // The menu has a list of its own, apart from the one of the sound system.
    EXPECT_NE(mso.mso_oslSounds.osl_psslList, &gsc_prss->rss_ssl);
  }
  CJorrMoviePlayer jmp;
  ASSERT_NE(jmp.jmp_pmslMovies, nullptr);
  ASSERT_TRUE(jmp.jmp_oslSounds.IsCreated());
  EXPECT_EQ(jmp.jmp_pmslMovies->msl_cmcMovies.Count(), 0);
  EXPECT_EQ(jmp.jmp_oslSounds.osl_psslList->ssl_cscChannels.Count(), 0);
  EXPECT_EQ(jmp.jmp_tmStarted, Time{0});
  EXPECT_FALSE(jmp.IsPlaying());
}

}  // namespace
