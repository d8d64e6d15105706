// The world's dynamic music: the musics taken from the properties, the
// switch from tense to fight music, war music that holds against the end of
// a fight, an event music that plays once, the names scripts use, the
// cross-fade of the sources' volumes (at once for a music without a fade
// time), the world reset and what a client follows of the server's music.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays a world information's dynamic music on a recording sound system and checks which music is
// current, how loud its sources are and whether their channels play or pause. SetUp gives each
// music type its own sound, and the tests then switch music through script calls, fighting puppets
// or net state. StepAt brings the simulation clock and the sound system to the same time before
// OnStep selects and fades. TearDown deletes the entities, then the sounds, then the sound system,
// because the musics' voices depend on it.
class WorldInfoMusic : public WorldInfoFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> wm_prss;
  CWitWorldInfo *wm_pwie = nullptr;
  // Indexed by DynamicMusicType, so a test can tell from the pointer whether a music still has its
  // own sound.
  Ptr<CStaticSound> wm_apbs[WORLD_MUSIC_COUNT];
  Time wm_tmStart{0};

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    wm_tmStart = Now();
    wm_prss = std::make_unique<CRecordingSoundSystem>(wm_tmStart);
    // 60 seconds is longer than any time the tests step to, so none of these sounds runs out on
    // its own.
    for (Ptr<CStaticSound> &pbs : wm_apbs) pbs = sndtestStaticSound(60.0f);
    wm_pwie = NewWorldInfo();
    for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) wm_pwie->en_admDynamicMusics[i].dm_pbsMusic = wm_apbs[i].Get();
  }
  void TearDown(void) override {
    // The musics let their voices go before the sound system stops.
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (Ptr<CStaticSound> &pbs : wm_apbs) pbs = nullptr;
    wm_prss.reset();
    WorldInfoFixture::TearDown();
  }
  // The world information's step at that many seconds after the start, with
  // the sound system's clock there too.
  void StepAt(DOUBLE dSeconds) {
    const Time tm = wm_tmStart + simSecondsToTime(dSeconds);
    StepTo(tm);
    wm_prss->Pass(tm);
    wm_pwie->OnStep();
  }
  // A music has several sources, and the active one is looked up at each call. It reads wm_pwie
  // only, not a second world information made by a test.
  CDynamicMusicSource &Source(DynamicMusicType dmt) {
    CDynamicMusic &dm = wm_pwie->en_admDynamicMusics[dmt];
    return dm.dm_admsSources[dm.dm_iActiveSource];
  }
  CSoundChannel &Channel(DynamicMusicType dmt) { return *Source(dmt).dms_pssSource->ss_pscChannel; }
  // An evil puppet that lives in the world's registry and fights.
  CWitFoePuppet *NewFighter(void) {
    CWitFoePuppet *pen = NewPuppet(BA_EVIL);
    // The foe only has to exist for the fighter to count as fighting. It is not added to the
    // registry itself; the fighter is, since the music selection looks there.
    pen->wfp_henFoe = NewPuppet(BA_GOOD);
    wm_pwie->en_cenPuppetsInExisting.Add(pen);
    return pen;
  }
};

TEST_F(WorldInfoMusic, TheMusicsComeFromThePropertiesWithTheirFadeTimes) {
  CWorldInfoProperties *pwip = new (mdTypeOf<CWorldInfoProperties>()) CWorldInfoProperties;
  pwip->ep_pbsFightMusic = wm_apbs[0].Get();
  pwip->ep_fFightMusicVol = 0.7f;
  wm_pwie->InitMusicFromProperties(pwip);
  // Seconds in the order of the music types; the tests of switching below rely on the one second
  // of tense and fight music.
  const FLOAT afFadeIn[WORLD_MUSIC_COUNT] = {2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};
  for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) EXPECT_EQ(wm_pwie->en_admDynamicMusics[i].dm_fFadeInTime, afFadeIn[i]);
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_FIGHT].dm_pbsMusic.Get(), wm_apbs[0].Get());
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_FIGHT].dm_fVolumeMultiplier, 0.7f);
  // Event music lacks the looping flag, which is what lets it end and give way to relaxing music.
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_EVENT].dm_ulFlags, (ULONG)SCF_MUSIC);
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_RELAXING].dm_ulFlags, (ULONG)(SCF_LOOPING | SCF_MUSIC));
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_NO_MUSIC);
  for (const CDynamicMusic &dm : wm_pwie->en_admDynamicMusics) {
    for (const CDynamicMusicSource &dms : dm.dm_admsSources) EXPECT_EQ(dms.dms_pssSource->as_penOwner, wm_pwie);
  }
  // The properties were made by hand for this test and are no longer needed once the musics have
  // taken their values.
  obDeleteObject(pwip);
}

// The fight starts its fade at 2.0. At 2.5 both sources stand at 0.5, one rising and one falling,
// and the fight channel gets 0.5 * 0.8 = 0.4. The source's own volume is the fade alone; the
// multiplier is applied only on the way to the channel.
TEST_F(WorldInfoMusic, AFightDuringTenseMusicCrossFadesToFightMusic) {
  wm_pwie->ForceMusic("Tense", nullptr);
  StepAt(1.5);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_TENSE);
  EXPECT_TRUE(Channel(DMT_TENSE).IsPlaying());
  EXPECT_EQ(Channel(DMT_TENSE).sc_fVolume, 1.0f);

  // Nothing switches yet: the fighter is noticed by the next step, which is why the fade counts
  // from 2.0.
  NewFighter();
  EXPECT_TRUE(wm_pwie->PuppetWithFoeExists());
  StepAt(2.0);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_FIGHT);
  EXPECT_TRUE(Channel(DMT_FIGHT).IsPlaying());
  EXPECT_EQ(Channel(DMT_FIGHT).sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_MUSIC));
  // Half way through the fight music's second of fading.
  wm_pwie->SetMusicVolume("fight", 0.8f);
  StepAt(2.5);
  EXPECT_FLOAT_EQ(Source(DMT_FIGHT).dms_fCurrentVolume, 0.5f);
  EXPECT_FLOAT_EQ(Channel(DMT_FIGHT).sc_fVolume, 0.4f);
  EXPECT_FLOAT_EQ(Source(DMT_TENSE).dms_fCurrentVolume, 0.5f);
  // Past the fade the tense music pauses where it was.
  StepAt(3.1);
  // 1.1 seconds into a fade of one second, the volume is held at 1 instead of running past it.
  EXPECT_FLOAT_EQ(Source(DMT_FIGHT).dms_fCurrentVolume, 1.0f);
  EXPECT_EQ(Source(DMT_TENSE).dms_fCurrentVolume, 0.0f);
  EXPECT_TRUE(Channel(DMT_TENSE).IsPaused());
  EXPECT_FALSE(Channel(DMT_FIGHT).IsPaused());
}

TEST_F(WorldInfoMusic, WarMusicOutlastsTheFightForItsMinimumDuration) {
  wm_pwie->ForceMusic("War", nullptr);
  CWitFoePuppet *penFighter = NewFighter();
  // A fight does not replace war music with fight music.
  StepAt(1.0);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_WAR);
  penFighter->wfp_henFoe = nullptr;
  // This step is the first without a foe, and its time is stored as the end of the fight.
  StepAt(5.0);
  EXPECT_EQ(wm_pwie->en_tmLastFoeKilled.value, (wm_tmStart + simSecondsToTime(5.0)).value);
  // 8.5 is already 3.5 seconds after the fight, longer than fight music would wait, so war music
  // follows a longer limit of its own. It still holds at 19.9 and has given way at 20.05.
  for (DOUBLE dSeconds : {8.5, 12.0, 19.9}) {
    StepAt(dSeconds);
    EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_WAR) << dSeconds;
  }
  StepAt(20.05);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_RELAXING);
}

TEST_F(WorldInfoMusic, FightMusicReturnsToRelaxingAFewSecondsAfterTheFight) {
  CWitFoePuppet *penFighter = NewFighter();
  StepAt(0.0);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_FIGHT);
  // A dead fighter fights no more.
  penFighter->en_pnfNetFlags &= ~PNF_ALIVE;
  // The wait begins with the step that first finds no fight, here at 1.0. After 2.9 seconds fight
  // music still plays; after 3.1 it has returned to relaxing.
  StepAt(1.0);
  StepAt(3.9);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_FIGHT);
  StepAt(4.1);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_RELAXING);
}

TEST_F(WorldInfoMusic, AnEventMusicPlaysOnceThenRelaxingMusicReturns) {
  // Two seconds long, so the event is still playing at 1.0 and over at 2.5.
  Ptr<CStaticSound> pbsEvent = sndtestStaticSound(2.0f);
  wm_pwie->ForceMusic("event", pbsEvent.Get());
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_EVENT].dm_pbsMusic.Get(), pbsEvent.Get());
  EXPECT_EQ(Channel(DMT_EVENT).sc_ulFlags, (ULONG)SCF_MUSIC);
  // An unforced switch does not interrupt it.
  NewFighter()->en_pnfNetFlags &= ~PNF_ALIVE;
  // FALSE makes this an unforced request, which must yield to the event music.
  wm_pwie->SwitchMusic(DMT_TENSE, FALSE);
  StepAt(1.0);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_EVENT);
  EXPECT_TRUE(Channel(DMT_EVENT).IsPlaying());
  StepAt(2.5);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_RELAXING);
  EXPECT_TRUE(Channel(DMT_RELAXING).IsPlaying());
  // Stops the music while the local event sound still exists.
  wm_pwie->StopAllMusic();
}

TEST_F(WorldInfoMusic, ScriptsNameTheMusicsWithoutCaseAndAnUnknownNameChangesNothing) {
  const struct {
    const char *strName;
    DynamicMusicType dmt;
  } acases[] = {
    {"Relaxing", DMT_RELAXING}, {"TENSE", DMT_TENSE}, {"fight", DMT_FIGHT}, {"wAr", DMT_WAR},
    {"Event", DMT_EVENT}, {"continuous", DMT_CONTINUOUS}, {"Battle", DMT_NO_MUSIC}, {"", DMT_NO_MUSIC},
  };
  for (const auto &c : acases) {
    // A new collector for each name keeps the lines of one case out of the next.
    CLogLines ll(LL_WARNING | LL_INFO);
    EXPECT_EQ(wieMusicTypeFromName(c.strName), c.dmt) << c.strName;
    if (c.dmt != DMT_NO_MUSIC) {
      EXPECT_TRUE(ll.Lines().empty()) << c.strName;
      continue;
    }
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
                            "Invalid music type is given in macro: \"" + std::string(c.strName) + "\"\n",
                            "Use: \"Relaxing\", \"Tense\", \"Fight\", \"War\", \"Event\" and \"Continuous\"\n"}));
  }
  wm_pwie->SetMusicVolume("FIGHT", 0.5f);
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_FIGHT].dm_fVolumeMultiplier, 0.5f);
  // With an unknown name each of the three calls must leave the current music, the sounds and the
  // volumes as they were. Only the fight music's 0.5, set by the valid call above, differs from 1
  // in the loop below.
  wm_pwie->SetMusicVolume("Battle", 0.1f);
  wm_pwie->SetMusic("Battle", wm_apbs[0].Get());
  wm_pwie->ForceMusic("Battle", wm_apbs[0].Get());
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_NO_MUSIC);
  for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) {
    EXPECT_EQ(wm_pwie->en_admDynamicMusics[i].dm_pbsMusic.Get(), wm_apbs[i].Get());
    EXPECT_EQ(wm_pwie->en_admDynamicMusics[i].dm_fVolumeMultiplier, i == DMT_FIGHT ? 0.5f : 1.0f);
  }
}

TEST_F(WorldInfoMusic, SetMusicReplacesTheSoundWithoutSwitchingAndNoneKeepsIt) {
  wm_pwie->SetMusic("War", wm_apbs[0].Get());
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_WAR].dm_pbsMusic.Get(), wm_apbs[0].Get());
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_NO_MUSIC);
  // Passing no sound means keeping the present one, not clearing it.
  wm_pwie->SetMusic("War", nullptr);
  EXPECT_EQ(wm_pwie->en_admDynamicMusics[DMT_WAR].dm_pbsMusic.Get(), wm_apbs[0].Get());
  // Without a sound the switch still silences the level.
  wm_pwie->en_admDynamicMusics[DMT_TENSE].dm_pbsMusic = nullptr;
  // The type becomes current although there is nothing to play, so a level can be silenced this
  // way.
  wm_pwie->ForceMusic("Tense", nullptr);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_TENSE);
  EXPECT_FALSE(Channel(DMT_TENSE).IsPlaying());
}

TEST_F(WorldInfoMusic, AMusicWithoutFadeTimeIsAtItsVolumeAtOnce) {
  // Zero and negative times are both taken as no fade, so neither may be used as a divisor.
  for (FLOAT fFadeIn : {0.0f, -1.0f}) {
    wm_pwie->ForceMusic("Relaxing", nullptr);
    StepAt(3.0);
    wm_pwie->en_admDynamicMusics[DMT_TENSE].dm_fFadeInTime = fFadeIn;
    wm_pwie->ForceMusic("Tense", nullptr);
    // Checked before any step: ForceMusic itself sets the new music to 1 and the old one to 0. The
    // incoming music's fade time therefore governs both.
    EXPECT_EQ(Source(DMT_TENSE).dms_fCurrentVolume, 1.0f) << fFadeIn;
    EXPECT_EQ(Channel(DMT_TENSE).sc_fVolume, 1.0f);
    EXPECT_EQ(Source(DMT_RELAXING).dms_fCurrentVolume, 0.0f);
    // No time passes here, so the volumes stay; the step is what pauses the silenced relaxing
    // music.
    StepAt(3.0);
    EXPECT_EQ(Source(DMT_TENSE).dms_fCurrentVolume, 1.0f);
    EXPECT_EQ(Channel(DMT_TENSE).sc_fVolume, 1.0f);
    EXPECT_TRUE(Channel(DMT_RELAXING).IsPaused());
  }
}

TEST_F(WorldInfoMusic, AWorldResetStartsTheRelaxingMusicAfresh) {
  CWitChapter *penChapter = NewChapter("A");
  wm_pwie->ForceMusic("Continuous", nullptr);
  wm_pwie->srvResetWorldToChapter(penChapter, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusic, DMT_RELAXING);
  EXPECT_FALSE(Channel(DMT_CONTINUOUS).IsPlaying());
  // The reset drops the old music to 0 without a step or a cross-fade.
  EXPECT_EQ(Source(DMT_CONTINUOUS).dms_fCurrentVolume, 0.0f);
  EXPECT_TRUE(Channel(DMT_RELAXING).IsPlaying());
  EXPECT_EQ(Channel(DMT_RELAXING).sc_penOwner, wm_pwie);
}

TEST_F(WorldInfoMusic, AClientFollowsTheServersMusic) {
  wm_pwie->ForceMusic("War", nullptr);
  wm_pwie->SetMusicVolume("War", 0.3f);
  // Copies the current type, its sound and its volume multiplier into the net fields, from which
  // ReadNetState works on the other side.
  wm_pwie->WriteNetState();
  EXPECT_EQ(wm_pwie->en_dmtCurrentMusicNet, DMT_WAR);
  EXPECT_EQ(wm_pwie->en_pbsCurrentMusicNet.Get(), wm_apbs[DMT_WAR].Get());
  EXPECT_EQ(wm_pwie->en_fCurrentMusicVolumeMultiplierNet, 0.3f);

  // The net fields are filled by hand instead of being sent. SetUp gave this second world
  // information no sounds, so the one it ends up with must come from the net field.
  CWitWorldInfo *pwieClient = NewWorldInfo();
  pwieClient->en_dmtCurrentMusicNet = DMT_WAR;
  pwieClient->en_pbsCurrentMusicNet = wm_apbs[0].Get();
  pwieClient->en_fCurrentMusicVolumeMultiplierNet = 0.3f;
  pwieClient->ReadNetState();
  EXPECT_EQ(pwieClient->en_dmtCurrentMusic, DMT_WAR);
  EXPECT_EQ(pwieClient->en_admDynamicMusics[DMT_WAR].dm_pbsMusic.Get(), wm_apbs[0].Get());
  EXPECT_EQ(pwieClient->en_admDynamicMusics[DMT_WAR].dm_fVolumeMultiplier, 0.3f);
  // A type from outside the six changes nothing; none stops the music.
  pwieClient->en_dmtCurrentMusicNet = (DynamicMusicType)77;
  // 77 would index far outside the array of musics, so it has to be rejected before any lookup.
  pwieClient->ReadNetState();
  EXPECT_EQ(pwieClient->en_dmtCurrentMusic, DMT_WAR);
  pwieClient->en_dmtCurrentMusicNet = DMT_NO_MUSIC;
  // Stopping keeps the sound of the war music in place; only its playing ends.
  pwieClient->ReadNetState();
  EXPECT_EQ(pwieClient->en_dmtCurrentMusic, DMT_NO_MUSIC);
  EXPECT_EQ(pwieClient->en_admDynamicMusics[DMT_WAR].dm_pbsMusic.Get(), wm_apbs[0].Get());
  EXPECT_FALSE(pwieClient->en_admDynamicMusics[DMT_WAR].dm_admsSources[0].dms_pssSource->ss_pscChannel->IsPlaying());
}

}  // namespace
