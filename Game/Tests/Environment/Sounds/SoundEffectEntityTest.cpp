// The sound effect spawned during play in a world whose scheduled calls run
// as the test moves the time: its settings brought into their limits, the
// play at boot and the deletion once the sound has played, the creation from
// a destruction effect's sound record and the values it cannot use. Sounds
// play on a recording (silent) back end.

#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include <limits>
#include <memory>

namespace {

// Adds a recording sound system and the sound effect class to the entity fixture. Time moves only
// when a test calls StepTo, which also runs the calls that have come due, so deletion times can be
// checked exactly.
class SoundEffect : public EntityCommandsFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> se_prss;
  CEntityClass *se_pecSound = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Needs the clock of the base fixture, so it follows the base SetUp. TearDown goes the other
    // way and drops the sound system before the world.
    se_prss = std::make_unique<CRecordingSoundSystem>(Now());
    se_pecSound = RegisterClass("CSoundEffectEntity", "CSoundEffectProperties", 0x13004);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    se_prss.reset();
    EntityCommandsFixture::TearDown();
  }

  // Properties of a sound of that length (none below 0), without random
  // pitch, at (1, 2, 3).
  CSoundEffectProperties *NewProperties(FLOAT fSeconds) {
    CSoundEffectProperties *psep = static_cast<CSoundEffectProperties *>(se_pecSound->CreateProperties());
    psep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    // A negative length leaves the sound null, which is how tests ask for an effect with nothing
    // to play.
    if (fSeconds >= 0.0f) psep->ep_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(fSeconds).Get());
    // The default random pitch of 0.05 would vary the playing time, and with it the moment of
    // deletion that tests compare exactly.
    psep->ep_fRndPitch = 0.0f;
    return psep;
  }
  // Spawned as code spawns it: made and booted at once.
  static CSoundEffectEntity *Spawn(CSoundEffectProperties *psep) {
    // This CreateEntity also boots the entity, while the CEntityProperties version used for placed
    // sounds does not. The qualified name picks between them.
    CSoundEffectEntity *pen = dynamic_cast<CSoundEffectEntity *>(psep->CBaseProperties::CreateEntity());
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // Follows the source without a null test, so it may be used only while the entity still has its
  // source.
  static CSoundChannel &Channel(CSoundEffectEntity *pen) { return *pen->en_hss->ss_pscChannel; }
};

}  // namespace

TEST_F(SoundEffect, PropertiesStartWithTheirDefaults) {
  CSoundEffectProperties *psep = static_cast<CSoundEffectProperties *>(se_pecSound->CreateProperties());
  EXPECT_EQ(psep->ep_pbsSound.Get(), nullptr);
  EXPECT_EQ(psep->ep_fVolume, 1.0f);
  EXPECT_EQ(psep->ep_fPitch, 1.0f);
  EXPECT_EQ(psep->ep_fRndPitch, 0.05f);
  EXPECT_EQ(psep->ep_fHotSpot, 10.0f);
  EXPECT_EQ(psep->ep_fFallOff, 100.0f);
  EXPECT_EQ(psep->ep_iConeAngle, 360);
  EXPECT_EQ(psep->ep_iSoftAngle, 360);
  EXPECT_EQ(psep->ep_fConeVolume, 0.0f);
  EXPECT_EQ(psep->ep_ulSoundFlags, (ULONG)SCF_3D);
  EXPECT_EQ(psep->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
}

// Each setting starts outside its limits: volume 1.5 becomes 1, pitch 20 becomes 10 and hot spot
// -2 becomes 0. Two limits depend on another setting: the fall-off is at least the hot spot and
// the soft angle at least the cone angle, so 30 becomes 90.
TEST_F(SoundEffect, InitialisationClampsTheSettingsAndSetsUpTheChannelWithoutPlaying) {
  CSoundEffectProperties *psep = NewProperties(1.0f);
  psep->ep_fVolume = 1.5f;
  psep->ep_fPitch = 20.0f;
  psep->ep_fRndPitch = 3.0f;
  psep->ep_fHotSpot = -2.0f;
  psep->ep_fFallOff = -5.0f;
  psep->ep_iConeAngle = 90;
  psep->ep_iSoftAngle = 30;
  psep->ep_fConeVolume = 2.0f;
  // The placed form: made without a boot.
  psep->CEntityProperties::CreateEntity();
  CSoundEffectEntity *pen = dynamic_cast<CSoundEffectEntity *>(psep->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psep->ep_fVolume, 1.0f);
  EXPECT_EQ(psep->ep_fPitch, 10.0f);
  EXPECT_EQ(psep->ep_fRndPitch, 3.0f);  // the random pitch is not clamped
  EXPECT_EQ(psep->ep_fHotSpot, 0.0f);
  EXPECT_EQ(psep->ep_fFallOff, 0.0f);
  EXPECT_EQ(psep->ep_iSoftAngle, 90);
  EXPECT_EQ(psep->ep_fConeVolume, 1.0f);
  const CSoundChannel &sc = Channel(pen);
  EXPECT_EQ(sc.sc_fVolume, 1.0f);
  EXPECT_EQ(sc.sc_slInnerConeAngle, 90);
  EXPECT_EQ(sc.sc_slOuterConeAngle, 90);
  EXPECT_EQ(sc.sc_fConeVolume, 1.0f);
  // Creation alone fills in the channel. Playing starts at boot, which this form leaves out, so no
  // deletion is pending either.
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), nullptr);
  EXPECT_EQ(pen->en_hss->GetOwner(), pen);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_pbs.Get(), psep->ep_pbsSound.Get());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  pen->Delete();
}

// Flags of exactly 0 or exactly SCF_LOOPING leave the entity in the world. Any other combination
// in the table deletes it after one playing time, even when looping is among the flags.
TEST_F(SoundEffect, ABootedSoundPlaysAndGoesWhenItHasPlayedUnlessLoopingIsItsOnlyFlag) {
  const struct {
    ULONG ulFlags;
    BOOL bGoes;
  } acase[] = {
    {SCF_3D, TRUE}, {SCF_LOOPING | SCF_3D, TRUE}, {SCF_MUSIC, TRUE}, {0, FALSE}, {SCF_LOOPING, FALSE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.ulFlags);
    // A 2-second sound at pitch 2 plays for a second.
    CSoundEffectProperties *psep = NewProperties(2.0f);
    psep->ep_fPitch = 2.0f;
    psep->ep_ulSoundFlags = c.ulFlags;
    // Taken before the spawn, because the boot happens inside it and the deletion delay counts
    // from that moment.
    const Time tmBoot = Now();
    CSoundEffectEntity *pen = Spawn(psep);
    ASSERT_NE(pen, nullptr);
    // The handle is what gets tested after time has moved: it turns null once the entity is
    // deleted, when the plain pointer may no longer be used.
    const Handle<CEntity> hen(pen);
    const CSoundChannel &sc = Channel(pen);
    EXPECT_EQ(sc.sc_pbsPlaying.Get(), psep->ep_pbsSound.Get());
    EXPECT_EQ(sc.sc_ulFlags, c.ulFlags);
    EXPECT_EQ(sc.sc_fPitch, 2.0f);
    Time tmDelete;
    const FFunctionThunk pf = PendingCall(pen, pen->mdGetDataType(), &tmDelete);
    if (!c.bGoes) {
      EXPECT_EQ(pf, nullptr);
      // Five seconds is well past the one second of play, so a deletion at the end of the sound
      // would have shown. The entity is then removed by hand.
      StepTo(tmBoot + ectDelay(5.0f));
      EXPECT_NE(hen.Get(), nullptr);
      pen->Delete();
      continue;
    }
    // The pending call is recognised by comparing thunk addresses, so it must be ScriptDelete
    // itself and not some other scheduled function.
    ASSERT_EQ(pf, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    // 2 seconds of sound at pitch 2 take 2 / 2 = 1 second.
    EXPECT_EQ(tmDelete, tmBoot + ectDelay(1.0f));
    // Halfway through, the entity must still be there. This catches a deletion that runs too
    // early.
    StepTo(tmBoot + ectDelay(0.5f));
    EXPECT_NE(hen.Get(), nullptr);
    StepTo(tmDelete);
    EXPECT_EQ(hen.Get(), nullptr);
  }
}

TEST_F(SoundEffect, ASpawnedSoundWithoutASoundGoesAtBootAndAPlacedOneStays) {
  // The entity still exists right after the spawn, since a boot without a sound schedules the
  // deletion rather than doing it inside the call. A short step of 0.05 seconds then carries it
  // out.
  CSoundEffectEntity *pen = Spawn(NewProperties(-1.0f));
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  StepTo(Now() + ectDelay(0.05f));
  EXPECT_EQ(hen.Get(), nullptr);

  CSoundEffectProperties *psepPlaced = NewProperties(-1.0f);
  psepPlaced->CEntityProperties::CreateEntity();
  CSoundEffectEntity *penPlaced = dynamic_cast<CSoundEffectEntity *>(psepPlaced->ep_penEntity);
  ASSERT_NE(penPlaced, nullptr);
  // A non-zero ID, given before the boot, makes this a placed entity. Its boot then leaves it in
  // the world although it has no sound to play.
  penPlaced->en_ulEntityID = 12;
  const Handle<CEntity> henPlaced(penPlaced);
  penPlaced->OnBoot();
  StepTo(Now() + ectDelay(0.05f));
  ASSERT_NE(henPlaced.Get(), nullptr);
  EXPECT_EQ(Channel(penPlaced).sc_pbsPlaying.Get(), nullptr);
  // It goes with its world.
  penPlaced->OnShutDown();
  EXPECT_EQ(henPlaced.Get(), nullptr);
}

// A null record makes no entity. With a record, its values are copied into the properties and
// brought into range there: fall-off 4 rises to the hot spot of 12, cone angle -30 becomes 0, soft
// angle 500 becomes 360, and the cone volume that is not a number becomes 0.
TEST_F(SoundEffect, ADestructionSoundRecordMakesTheEntityWithItsRangesWithinTheirLimits) {
  CSoundEffectProperties *psep = static_cast<CSoundEffectProperties *>(se_pecSound->CreateProperties());
  EXPECT_EQ(psep->CreateEffectEntity(nullptr).Get(), nullptr);

  CDFXSound dfxs;
  Ptr<CStaticSound> pbs = sndtestStaticSound(0.5f);
  dfxs.dfxs_pbsSound = pbs.Get();
  dfxs.dfxs_fVolume = 0.25f;
  dfxs.dfxs_fPitch = 1.0f;
  dfxs.dfxs_fRndPitch = 0.0f;
  dfxs.dfxs_fHotSpot = 12.0f;
  dfxs.dfxs_fFallOff = 4.0f;
  dfxs.dfxs_iConeAngle = -30;
  dfxs.dfxs_iSoftAngle = 500;
  dfxs.dfxs_fConeVolume = std::numeric_limits<FLOAT>::quiet_NaN();
  dfxs.dfxs_ulSoundFlags = SCF_LOOPING | SCF_3D;
  dfxs.dfxs_bShowRange = TRUE;
  // The position comes from the properties, so it has to be set before the entity is created.
  psep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, -1)));
  const Handle<CEntity> hen = psep->CreateEffectEntity(&dfxs);
  CSoundEffectEntity *pen = dynamic_cast<CSoundEffectEntity *>(hen.Get());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psep->ep_pbsSound.Get(), pbs.Get());
  EXPECT_EQ(psep->ep_fVolume, 0.25f);
  EXPECT_EQ(psep->ep_fHotSpot, 12.0f);
  EXPECT_EQ(psep->ep_fFallOff, 12.0f);
  EXPECT_EQ(psep->ep_iConeAngle, 0);
  EXPECT_EQ(psep->ep_iSoftAngle, 360);
  EXPECT_EQ(psep->ep_fConeVolume, 0.0f);
  EXPECT_EQ(pen->en_ulSoundFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  const CSoundChannel &sc = Channel(pen);
  // The sound is already playing when CreateEffectEntity returns, so no separate boot is needed
  // here.
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pbs.Get());
  EXPECT_EQ(sc.sc_fVolume, 0.25f);
  EXPECT_EQ(sc.sc_fHotSpot, 12.0f);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(4, 0, -1));
  // One pass of the loop, then it goes.
  StepTo(Now() + ectDelay(0.5f));
  EXPECT_EQ(hen.Get(), nullptr);
  // Deleted only after the handle has shown that the entity made from these properties is gone.
  obDeleteObject(psep);
}

// The order of repair and limits shows in the results. Pitch -infinity ends at its default of 1,
// not at a lower limit, and the infinite hot spot becomes 10 first, so it does not pull the
// fall-off of 100 up with it.
TEST_F(SoundEffect, ValuesReadThatCannotBeUsedTakeTheirDefaultsBeforeTheLimits) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CSoundEffectProperties *psep = NewProperties(1.0f);
  psep->ep_fVolume = fNaN;
  psep->ep_fPitch = -fInf;
  psep->ep_fRndPitch = fNaN;
  psep->ep_fHotSpot = fInf;
  psep->ep_fFallOff = fNaN;
  psep->ep_fConeVolume = fNaN;
  // Stands in for the end of a read and must come before the spawn, which applies the limits and
  // starts the sound.
  psep->mdPostRead();
  CSoundEffectEntity *pen = Spawn(psep);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(psep->ep_fVolume, 1.0f);
  EXPECT_EQ(psep->ep_fPitch, 1.0f);
  EXPECT_EQ(psep->ep_fRndPitch, 0.05f);
  EXPECT_EQ(psep->ep_fHotSpot, 10.0f);
  EXPECT_EQ(psep->ep_fFallOff, 100.0f);
  EXPECT_EQ(psep->ep_fConeVolume, 0.0f);
  EXPECT_EQ(Channel(pen).sc_fFallOff, 100.0f);
  pen->Delete();
}

// Looping as the only flag means no deletion is scheduled for the end of play, and the sound lasts
// 5 seconds. An entity gone after 0.05 seconds can therefore only have been removed by the
// restore.
TEST_F(SoundEffect, ASoundRestoredFromASavedGameCannotGoOnAndGoes) {
  CSoundEffectProperties *psep = NewProperties(5.0f);
  psep->ep_ulSoundFlags = SCF_LOOPING;
  CSoundEffectEntity *pen = Spawn(psep);
  ASSERT_NE(pen, nullptr);
  const Handle<CEntity> hen(pen);
  // What a saved game leaves of it: no source.
  pen->en_hss->DeleteSubtree();
  // The cleared handle is what OnAfterRestore meets: with no source left to play on, it schedules
  // the deletion instead of starting the sound again.
  pen->en_hss = nullptr;
  pen->OnAfterRestore();
  StepTo(Now() + ectDelay(0.05f));
  EXPECT_EQ(hen.Get(), nullptr);
}
