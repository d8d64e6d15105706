// The sound action with a term: the term of the puppet's sound scheme plays
// on its mouth source.
#include "Game/AI/Behaviors/Actions/BASound.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <memory>

namespace {

// A puppet whose sound scheme the test gives it.
class CSatPuppet : public CPuppetEntity {
public:
  // The Ptr keeps the configuration referenced for as long as the puppet lives, while
  // GetSoundScheme hands out the bare pointer.
  Ptr<CModelConfiguration> sp_pmcScheme;
  CModelConfiguration *GetSoundScheme(void) override { return sp_pmcScheme.Get(); }
};

class SoundAction : public GameTypesFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> sa_prss;
  // Copied when the fixture is constructed and written back in TearDown, so random draws made in
  // the test do not shift those of later tests.
  SRandomState sa_rsSaved = mth_rsRandom;
  CSoundSource *sa_pssMouth = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // The sound system comes before the source that plays through it, and TearDown goes the other
    // way round: first the source, then the system.
    sa_prss = std::make_unique<CRecordingSoundSystem>(Time{10 * TIM_ONESECOND});
    sa_pssMouth = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(sa_pssMouth, nullptr, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  }
  void TearDown(void) override {
    sa_pssMouth->DeleteSubtree();
    sa_prss.reset();
    mth_rsRandom = sa_rsSaved;
  }
};

}  // namespace

TEST_F(SoundAction, ATermPlaysTheSchemesSoundOnTheMouth) {
  // CSatPuppet has no reflected type of its own, so it is created under the type of its base
  // class.
  CSatPuppet *pen = memNewTypedObject<CSatPuppet>(mdTypeOf<CPuppetEntity>());
  CBrainEntity *pbr = memNewTypedObject<CBrainEntity>(mdTypeOf<CBrainEntity>());
  pbr->en_henPuppet = pen;
  pen->en_pssMouth = Handle<CSoundSource>(sa_pssMouth);
  pen->sp_pmcScheme = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  pen->sp_pmcScheme->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Taunt");
  CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
  // With a single entry of weight 1 the weighted choice has just one possible outcome, whatever
  // the draw.
  ws.ws_iWeight = 1;
  ws.ws_pbsSound = sndtestStaticSound(1.0f).Get();
  // The term wins over the action's own sound.
  CBAPlaySound ba;
  ba.bacs_idSoundInScheme = IDENT("Taunt");
  // The action's own sound is a different one, of 2 seconds instead of 1, so the pointer
  // comparison below can tell which of the two was played.
  ba.bacs_pbsSound = sndtestStaticSound(2.0f).Get();
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_TRUE(sa_pssMouth->ss_pscChannel->IsPlaying());
  EXPECT_EQ(sa_pssMouth->ss_pscChannel->sc_pbsPlaying.Get(), ws.ws_pbsSound.Get());
  // Neither term nor sound: nothing plays, and the moment is still handled.
  sa_pssMouth->ss_pscChannel->Stop();
  // The channel was stopped just before, because the sound started by the first action would
  // otherwise still be playing and the last check would fail for the wrong reason.
  CBAPlaySound baNone;
  EXPECT_EQ(baNone.Execute(pbr), 1);
  EXPECT_FALSE(sa_pssMouth->ss_pscChannel->IsPlaying());
  // The mouth source is not deleted with the puppet here; TearDown still uses it and deletes it.
  obDeleteObject(pbr);
  obDeleteObject(pen);
}
