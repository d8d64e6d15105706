// The static sound in a world whose scheduled calls and steppers run as the
// test moves the time: its settings brought into their limits, Autoplay
// and the refusals it brings, the states and their timed ends, a macro that
// waits for a fading play, and a client twin fed the server's members.
// Sounds play on a recording (silent) back end.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Macro/Entity/MacroEntity.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Drives a static sound entity through its public calls and checks the state, the sound channel
// and the scheduled call that result. A test fills in a set of properties, lets Place create the
// entity from them, then sends commands or events and moves the time with StepTo or StepBy so that
// due calls and steppers run. The channel belongs to a recording sound system that lives as long
// as one test. Random state and net state are global, so SetUp saves them and TearDown puts them
// back. Properties must be complete before Place, because creation already brings them into their
// limits and may start the sound.
class StaticSound : public EntityCommandsFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> ss_prss;
  CEntityClass *ss_pecSound = nullptr;
  CEntityClass *ss_pecMacro = nullptr;
  SRandomState ss_rsSaved{};
  SNetworkState ss_nsSaved;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Saved because AsClient changes the net state for the whole process. The client twin test
    // also uses this copy to become the server again halfway through.
    ss_nsSaved = netGetState();
    ss_rsSaved = mth_rsRandom;
    // A fixed seed makes random draws, such as the delay before an Autoplay start, the same in
    // each run. It comes after the save, so the state put back is the one from before the test.
    mthSetRandomSeed(3, 5);
    ss_prss = std::make_unique<CRecordingSoundSystem>(Now());
    ss_pecSound = RegisterClass("CStaticSoundEntity", "CStaticSoundProperties", 0x19002);
    ss_pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
  }
  void TearDown(void) override {
    // The sound system goes while the base fixture's world still stands, the reverse of the order
    // in SetUp. The base teardown comes last for the same reason.
    ss_prss.reset();
    mth_rsRandom = ss_rsSaved;
    netSetState(ss_nsSaved);
    EntityCommandsFixture::TearDown();
  }

  // Script-driven properties of a sound of that length, without random pitch.
  CStaticSoundProperties *NewProperties(FLOAT fSeconds) {
    CStaticSoundProperties *pssp = static_cast<CStaticSoundProperties *>(ss_pecSound->CreateProperties());
    pssp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    // A negative length means no sound at all and leaves the pointer null, while 0 gives a real
    // sound that has no length. The tests use both, since the entity must cope with each.
    if (fSeconds >= 0.0f) pssp->ep_pbsSound = Ptr<CBaseSound>(sndtestStaticSound(fSeconds).Get());
    // Autoplay is on by default and would make the entity refuse script commands. The default
    // random pitch of 0.01 would keep tests from comparing the pitch exactly.
    pssp->ep_bAutoPlay = FALSE;
    pssp->ep_fPitchRnd = 0.0f;
    return pssp;
  }
  static CStaticSoundEntity *Place(CStaticSoundProperties *pssp) {
    // The qualified name calls the base class's version directly, past any override. The new
    // entity is then found through ep_penEntity.
    pssp->CEntityProperties::CreateEntity();
    CStaticSoundEntity *pen = dynamic_cast<CStaticSoundEntity *>(pssp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    // The Autoplay test expects this ID in the text of its warnings. It is set only after
    // creation, so initialisation has run without it.
    if (pen != nullptr) pen->en_ulEntityID = 41;
    return pen;
  }
  CStaticSoundEntity *NewSound(FLOAT fSeconds) { return Place(NewProperties(fSeconds)); }
  static CSoundChannel &Channel(CStaticSoundEntity *pen) { return *pen->GetChannel(); }
  // Returns the method scheduled to be called on the entity, or null when nothing is scheduled.
  // The due time goes to ptm when one is given.
  FFunctionThunk Pending(CStaticSoundEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CStaticSoundEntity>(), ptm);
  }
  // Counts from the current time, while StepTo takes an absolute one. Tests that check several
  // moments of one play use StepTo with a saved start, so that steps do not add up.
  void StepBy(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }

  // A booted macro running the program, "sound" naming the entity.
  CMacroEntity *NewMacro(const char *strProgram, CStaticSoundEntity *pen) {
    // The variable "after" is how tests see whether the macro got past a waiting action: After
    // reads 0 until the line behind the action has run, then 1.
    return tstNewMacro(ss_pecMacro, strProgram, {"after"}, "sound", CMetaHandle(pen, mdTypeOf<CStaticSoundEntity>()));
  }
  static INDEX After(CMacroEntity *pme) { return tstMacroVar(pme, "after"); }
  // Stays in force until netSetState is given the saved state, in the test itself or in TearDown.
  static void AsClient(void) { netBeTestClient(); }
};

}  // namespace

TEST_F(StaticSound, PropertiesStartWithTheirDefaults) {
  // Made straight from the class and not by NewProperties, which would already have changed
  // Autoplay, the random pitch and the placement.
  CStaticSoundProperties *pssp = static_cast<CStaticSoundProperties *>(ss_pecSound->CreateProperties());
  EXPECT_EQ(pssp->ep_pbsSound.Get(), nullptr);
  EXPECT_EQ(pssp->ep_fVolume, 1.0f);
  EXPECT_EQ(pssp->ep_fPitch, 1.0f);
  EXPECT_EQ(pssp->ep_fPitchRnd, 0.01f);
  EXPECT_EQ(pssp->ep_fHotSpot, 10.0f);
  EXPECT_EQ(pssp->ep_fFallOff, 100.0f);
  EXPECT_EQ(pssp->ep_iConeAngle, 360);
  EXPECT_EQ(pssp->ep_iSoftAngle, 360);
  EXPECT_EQ(pssp->ep_fConeVolume, 0.0f);
  EXPECT_EQ(pssp->ep_ulSoundFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  EXPECT_TRUE(pssp->ep_bAutoPlay);
  EXPECT_EQ(pssp->ep_fDelayPlay, 1.0f);
  EXPECT_TRUE(pssp->ep_idParentPart.IsEmpty());
  // The editor's box, and its size that is the fall-off; the hot spot keeps
  // its share.
  EXPECT_EQ(pssp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  // Only x counts, and without its sign: -50 gives a fall-off of 50, and 7 and 9 are ignored. The
  // hot spot was 10 of 100, so it becomes 5 of 50.
  EXPECT_TRUE(pssp->SetEditorSize(Vector3f(-50, 7, 9)));
  EXPECT_EQ(pssp->ep_fFallOff, 50.0f);
  EXPECT_EQ(pssp->ep_fHotSpot, 5.0f);
  Vector3f vSize;
  EXPECT_TRUE(pssp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(50, 50, 50));
  // With an old fall-off of 0 there is no share to keep, as it would need a division by zero. The
  // hot spot becomes 0 instead of a value that is no number.
  pssp->ep_fFallOff = 0.0f;
  EXPECT_TRUE(pssp->SetEditorSize(Vector3f(8, 0, 0)));
  EXPECT_EQ(pssp->ep_fHotSpot, 0.0f);
}

TEST_F(StaticSound, InitialisationBringsTheSettingsIntoTheirLimitsAndWritesThemBack) {
  CStaticSoundProperties *pssp = NewProperties(1.0f);
  pssp->ep_fVolume = 1.5f;
  pssp->ep_fPitch = 0.0f;
  pssp->ep_fPitchRnd = 3.0f;
  pssp->ep_fHotSpot = 10.0f;
  // The fall-off may not lie inside the hot spot. Of the pair 10 and 5 the hot spot stays and the
  // fall-off is raised to 10.
  pssp->ep_fFallOff = 5.0f;
  pssp->ep_iConeAngle = 400;
  // The soft angle is raised to the cone angle after its limit, so it ends at 360 and not at the
  // 400 that was set.
  pssp->ep_iSoftAngle = 90;
  pssp->ep_fConeVolume = -1.0f;
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pssp->ep_fVolume, 1.0f);
  EXPECT_EQ(pssp->ep_fPitch, 0.1f);
  EXPECT_EQ(pssp->ep_fPitchRnd, 1.0f);
  EXPECT_EQ(pssp->ep_fFallOff, 10.0f);
  EXPECT_EQ(pssp->ep_iConeAngle, 360);
  EXPECT_EQ(pssp->ep_iSoftAngle, 360);
  EXPECT_EQ(pssp->ep_fConeVolume, 0.0f);
  // The entity keeps its own copies of the settings, and these must hold the limited values too.
  // The relevant distance is the fall-off, so it follows the raised value of 10.
  EXPECT_EQ(pen->en_fPitch, 0.1f);
  EXPECT_EQ(pen->en_fFallOff, 10.0f);
  EXPECT_EQ(pen->GetRelevantDistance(), 10.0f);
  EXPECT_EQ(pen->en_sssState, SSS_NONE);
  // A soft angle below the cone is raised to it.
  CStaticSoundProperties *psspCone = NewProperties(1.0f);
  psspCone->ep_iConeAngle = 90;
  psspCone->ep_iSoftAngle = 30;
  psspCone->ep_fConeVolume = 0.25f;
  CStaticSoundEntity *penCone = Place(psspCone);
  EXPECT_EQ(psspCone->ep_iSoftAngle, 90);
  const CSoundChannel &sc = Channel(penCone);
  EXPECT_EQ(sc.sc_fHotSpot, 10.0f);
  EXPECT_EQ(sc.sc_fFallOff, 100.0f);
  EXPECT_EQ(sc.sc_fConeVolume, 0.25f);
  EXPECT_EQ(sc.sc_slInnerConeAngle, 90);
  EXPECT_EQ(sc.sc_slOuterConeAngle, 90);
  EXPECT_EQ(penCone->en_hss->GetOwner(), penCone);
  EXPECT_EQ(penCone->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  // Not Autoplay: nothing plays yet, and the state goes to clients.
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), nullptr);
  // The same call gives NEB_NONE for an Autoplay sound, so the net behaviour depends on that
  // option.
  EXPECT_EQ(penCone->GetNetBehavior(), NEB_STATIC);
  EXPECT_TRUE(penCone->IsReplicationParent());

  // The marker: a sphere with a cone below it pointing along +z.
  CEditorPrimitiveRenderable *pre = penCone->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, (INDEX)PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.6f, 0.6f, 0.6f));
  EXPECT_EQ(pre->re_colColor, 0xFF0000FFUL);
  EXPECT_EQ(pre->GetOwner(), penCone);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  auto *preCone = dynamic_cast<CEditorPrimitiveRenderable *>(pre->as_pasFirstChild);
  ASSERT_NE(preCone, nullptr);
  EXPECT_EQ(preCone->re_pdPrimitive.pd_prtType, (INDEX)PRT_CONE);
  EXPECT_EQ(preCone->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(preCone->re_colColor, 0xFF0000FFUL);
  const QuatVect qvCone = preCone->GetRelativePlacement();
  // The offset of 0.3 is half the sphere's size of 0.6.
  EXPECT_EQ(qvCone.v, Vector3f(0.0f, 0.0f, -0.3f));
  // The cone shape points along its own y axis, so its rotation must carry (0, 1, 0) onto (0, 0,
  // 1). The length of the difference is compared with a small tolerance because the rotation is
  // rounded.
  const Vector3f vY = mthQuaternionToMatrix(qvCone.q) * Vector3f(0, 1, 0);
  EXPECT_LT(Length(vY - Vector3f(0, 0, 1)), 1e-5f);
}

TEST_F(StaticSound, ValuesReadThatCannotBeUsedTakeTheirDefaultsBeforeTheLimits) {
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CStaticSoundProperties *pssp = NewProperties(1.0f);
  pssp->ep_fVolume = fNaN;
  pssp->ep_fPitch = fNaN;
  // Minus infinity could be brought to the lower limit, and the infinite hot spot below could stay
  // as it is. The expected 0.01 and 10 show that such values are replaced by defaults and not
  // merely limited.
  pssp->ep_fPitchRnd = -fInf;
  pssp->ep_fHotSpot = fInf;
  pssp->ep_fFallOff = fNaN;
  pssp->ep_fConeVolume = fNaN;
  pssp->ep_fDelayPlay = fNaN;
  // Stands for the end of reading and must come before Place. Comparisons with NaN are false, so a
  // limit made of plain comparisons could let one through.
  pssp->mdPostRead();
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pssp->ep_fVolume, 1.0f);
  EXPECT_EQ(pssp->ep_fPitch, 1.0f);
  EXPECT_EQ(pssp->ep_fPitchRnd, 0.01f);
  EXPECT_EQ(pssp->ep_fHotSpot, 10.0f);
  EXPECT_EQ(pssp->ep_fFallOff, 100.0f);
  EXPECT_EQ(pssp->ep_fConeVolume, 0.0f);
  EXPECT_EQ(pssp->ep_fDelayPlay, 1.0f);
  // A saved entity: a state out of range is none, copies within limits.
  pen->en_sssState = (StaticSoundState)7;
  pen->en_sssNetState = (StaticSoundState)-1;
  // Zero is a usable number, so it is not replaced by the default pitch of 1 but raised to the
  // lowest pitch, 0.1. The fade length below is no number and becomes 0, which means no fade.
  pen->en_fPitch = 0.0f;
  pen->en_fFadeInLength = fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_sssState, SSS_NONE);
  EXPECT_EQ(pen->en_sssNetState, SSS_NONE);
  EXPECT_EQ(pen->en_fPitch, 0.1f);
  EXPECT_EQ(pen->en_fFadeInLength, 0.0f);
}

TEST_F(StaticSound, AutoplayPlaysFromTheStartRefusesCommandsAndStartsAgainAtBoot) {
  CStaticSoundProperties *pssp = NewProperties(2.0f);
  pssp->ep_bAutoPlay = TRUE;
  pssp->ep_fVolume = 0.5f;
  pssp->ep_fPitch = 1.5f;
  pssp->ep_fDelayPlay = 3.0f;
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  CSoundChannel &sc = Channel(pen);
  // It plays as soon as it is placed, before any boot and without a change of state: en_sssState
  // is still SSS_NONE further down.
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pssp->ep_pbsSound.Get());
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  EXPECT_EQ(sc.sc_fVolume, 0.5f);
  EXPECT_EQ(sc.sc_fPitch, 1.5f);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);

  CLogLines ll(LL_WARNING);
  pen->PlayOnce();
  // A refused wait returns the unset label, so a macro that called it has nothing to wait for.
  EXPECT_EQ(pen->PlayOnceWait(1.0f, 1.0f), CString(MWL_UNSET_LABEL));
  pen->PlayLooping();
  pen->Stop();
  pen->StopLooping();
  for (const char *strCommand : {"PlayOnce", "PlayOnceWait", "PlayLooping", "Stop", "StopLooping"}) {
    EXPECT_TRUE(ll.Has(std::string("Can't execute macro command \"") + strCommand +
                       "\" on static sound entity (ID 41) that has enabled AutoPlay option.\n"))
      << strCommand;
  }
  // One line for each of the five refused commands. The same count at the end of the test shows
  // that neither the events nor the boot add a warning.
  EXPECT_EQ(ll.Lines().size(), 5u);
  EXPECT_EQ(pen->en_sssState, SSS_NONE);
  EXPECT_TRUE(sc.IsPlaying());
  // A PlayOnce that had been accepted would have left a Stop scheduled here.
  EXPECT_EQ(Pending(pen), nullptr);

  // Events still act.
  pen->HandleEvent(EStop());
  EXPECT_EQ(pen->en_sssState, SSS_STOP);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), nullptr);
  pen->HandleEvent(EStart());
  EXPECT_EQ(pen->en_sssState, SSS_PLAY);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pssp->ep_pbsSound.Get());
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));

  // The boot starts it again within the delay.
  pen->OnBoot();
  Time tmPlay;
  // The boot only schedules Play, at a time drawn from the delay of 3 seconds: now is allowed,
  // exactly 3 seconds later is not.
  ASSERT_EQ(Pending(pen, &tmPlay), &mdMethodThunk<&CStaticSoundEntity::Play>);
  EXPECT_GE(tmPlay, Now());
  EXPECT_LT(tmPlay, Now() + ectDelay(3.0f));
  // Silences the sound before the scheduled time, so that only the scheduled Play can account for
  // it playing afterwards. It also shows that a stop does not cancel that call.
  pen->HandleEvent(EStop());
  StepTo(tmPlay);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pssp->ep_pbsSound.Get());
  EXPECT_EQ(ll.Lines().size(), 5u);
}

TEST_F(StaticSound, PlayOnceStopsAfterTheSoundsOwnLengthAndWithoutASoundStops) {
  CStaticSoundProperties *pssp = NewProperties(2.0f);
  pssp->ep_fPitch = 2.0f;
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  CSoundChannel &sc = Channel(pen);
  pen->PlayOnce();
  EXPECT_EQ(pen->en_sssState, SSS_PLAY_ONCE);
  // The properties still carry the looping flag by default. Playing once takes it off for this
  // play and keeps the others.
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)SCF_3D);
  EXPECT_EQ(sc.sc_fPitch, 2.0f);
  Time tmStop;
  ASSERT_EQ(Pending(pen, &tmStop), &mdMethodThunk<&CStaticSoundEntity::Stop>);
  // The length is not divided by the pitch: at pitch 2 the stop for the 2 second sound still comes
  // after 2 seconds, not after 1.
  EXPECT_EQ(tmStop, Now() + ectDelay(2.0f));
  StepTo(tmStop);
  EXPECT_EQ(pen->en_sssState, SSS_STOP);
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), nullptr);

  for (StaticSoundState sss : {SSS_PLAY_ONCE, SSS_PLAY}) {
    CStaticSoundEntity *penSilent = NewSound(-1.0f);
    // Without a sound there is no length to wait for, so either state turns into SSS_STOP within
    // the same call and schedules nothing.
    penSilent->ChangeState(sss);
    EXPECT_EQ(penSilent->en_sssState, SSS_STOP) << sss;
    EXPECT_EQ(Pending(penSilent), nullptr) << sss;
  }
}

TEST_F(StaticSound, StopLoopingLetsTheRunningPassEnd) {
  CStaticSoundEntity *pen = NewSound(2.0f);
  ASSERT_NE(pen, nullptr);
  CSoundChannel &sc = Channel(pen);
  pen->PlayLooping();
  EXPECT_EQ(pen->en_sssState, SSS_PLAY_LOOPING);
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  // StopLooping works out from this time how far the running pass has got.
  EXPECT_EQ(pen->en_tmStartTime, Now());
  StepBy(4.5f);
  pen->StopLooping();
  Time tmStop;
  ASSERT_EQ(Pending(pen, &tmStop), &mdMethodThunk<&CStaticSoundEntity::Stop>);
  // After 4.5 seconds two passes of 2 seconds are over and the third is 0.5 in, so 1.5 seconds are
  // left. The stop is due 0.05 earlier, at 1.45, which is before a fourth pass could begin.
  EXPECT_NEAR(timToSeconds(tmStop - Now()), 1.45, 1e-3);
  StepTo(tmStop);
  EXPECT_EQ(pen->en_sssState, SSS_STOP);
  EXPECT_FALSE(sc.IsPlaying());

  // A missing or silent sound schedules no stop; the loop goes on.
  for (FLOAT fSeconds : {-1.0f, 0.0f}) {
    CStaticSoundEntity *penNone = NewSound(fSeconds);
    // Only the sound of length 0 is started; the entity without a sound gets StopLooping straight
    // away. In both cases there is no length to divide the elapsed time by, so the state changes
    // but no stop is scheduled.
    if (fSeconds == 0.0f) penNone->PlayLooping();
    StepBy(0.5f);
    penNone->StopLooping();
    EXPECT_EQ(penNone->en_sssState, SSS_STOP_LOOPING);
    EXPECT_EQ(Pending(penNone), nullptr) << fSeconds;
  }
}

TEST_F(StaticSound, AMacroWaitsForAFadingPlayOnce) {
  CStaticSoundProperties *pssp = NewProperties(1.0f);
  pssp->ep_fVolume = 0.8f;
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  CMacroEntity *pme = NewMacro("Macro Main ?\n{\n"
                               "  Action sound.PlayOnceWait(2.0, 2.0)\n"
                               "  after=1\n"
                               "}\n",
                               pen);
  ASSERT_NE(pme, nullptr);
  const Time tmCall = Now();
  // Stepping to the present moves no time but runs what is already due, which here lets the macro
  // reach its waiting action.
  StepTo(tmCall);
  ASSERT_EQ(pen->en_sssState, SSS_PLAY_ONCE_WAIT);
  CSoundChannel &sc = Channel(pen);
  EXPECT_EQ(sc.sc_fVolume, 0.0f);
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)SCF_3D);
  EXPECT_EQ(pen->en_fSoundLength, 1.0f);
  // The macro asked for fades of 2 seconds. Each is cut to the sound's length of 1 second.
  EXPECT_EQ(pen->en_fFadeInLength, 1.0f);
  EXPECT_EQ(pen->en_fFadeOutLength, 1.0f);
  EXPECT_TRUE(pen->IsStepping());
  EXPECT_EQ(After(pme), 0);
  // In over the whole second, out over the whole second: the lower wins.
  const struct {
    FLOAT fAt, fVolume;
  } acase[] = {{0.25f, 0.2f}, {0.5f, 0.4f}, {0.75f, 0.2f}, {0.95f, 0.04f}};
  for (const auto &c : acase) {
    StepTo(tmCall + ectDelay(c.fAt));
    EXPECT_NEAR(sc.sc_fVolume, c.fVolume, 1e-3f) << c.fAt;
    EXPECT_EQ(After(pme), 0) << c.fAt;
  }
  StepTo(tmCall + ectDelay(1.0f));
  EXPECT_EQ(After(pme), 1);
  // A waited play that runs out ends in SSS_NONE, unlike PlayOnce, which ends in SSS_STOP. The
  // stepper that moved the volume is gone as well.
  EXPECT_EQ(pen->en_sssState, SSS_NONE);
  EXPECT_FALSE(pen->IsStepping());

  // A fade of 0 leaves that side at full volume.
  pen->PlayOnceWait(0.0f, 0.5f);
  StepBy(0.1f);
  EXPECT_NEAR(sc.sc_fVolume, 0.8f, 1e-4f);
}

TEST_F(StaticSound, AWaitOnADeletedOrDestroyedSoundDoesNotHang) {
  CStaticSoundEntity *pen = NewSound(5.0f);
  ASSERT_NE(pen, nullptr);
  CMacroEntity *pme = NewMacro("Macro Main ?\n{\n"
                               "  Action sound.PlayOnceWait(0.0, 0.0)\n"
                               "  after=1\n"
                               "}\n",
                               pen);
  ASSERT_NE(pme, nullptr);
  StepTo(Now());
  EXPECT_EQ(After(pme), 0);
  pen->Delete();
  // Far less than the 5 seconds of the sound, so the macro can only have gone on because the
  // deletion ended its wait.
  StepBy(0.05f);
  EXPECT_EQ(After(pme), 1);

  // Destroyed, only a stop is taken, and a wait is not begun.
  CStaticSoundEntity *penDestroyed = NewSound(5.0f);
  penDestroyed->PlayLooping();
  // Unlike Delete, this leaves the entity in place, so its state and channel can still be read
  // below.
  penDestroyed->Destroy(0);
  EXPECT_TRUE(penDestroyed->en_bDestroyed);
  EXPECT_EQ(penDestroyed->en_sssState, SSS_STOP);
  EXPECT_EQ(Channel(penDestroyed).sc_pbsPlaying.Get(), nullptr);
  penDestroyed->HandleEvent(EStart());
  EXPECT_EQ(penDestroyed->PlayOnceWait(1.0f, 1.0f), CString(MWL_UNSET_LABEL));
  EXPECT_EQ(penDestroyed->en_sssState, SSS_STOP);
  EXPECT_EQ(Channel(penDestroyed).sc_pbsPlaying.Get(), nullptr);
}

TEST_F(StaticSound, AClientTwinFollowsTheServersStateOnceAndIgnoresWhatCannotBeUsed) {
  CStaticSoundEntity *pen = NewSound(2.0f);
  CStaticSoundEntity *penTwin = NewSound(2.0f);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(penTwin, nullptr);
  pen->PlayLooping();
  // Copies the current state into the member that is sent. Without this call the twin would
  // receive the old one.
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_sssNetState, SSS_PLAY_LOOPING);
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  // The twin is in the same process, so the role has to be switched before it applies what it was
  // sent.
  AsClient();
  penTwin->ApplyReceivedState(0);
  CSoundChannel &sc = Channel(penTwin);
  EXPECT_EQ(penTwin->en_sssState, SSS_PLAY_LOOPING);
  EXPECT_EQ(sc.sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  EXPECT_TRUE(sc.IsPlaying());
  // A restart would set a new start time. Half a second passes before the second apply so that the
  // two times would differ.
  const Time tmStarted = penTwin->en_tmStartTime;
  // The same state again starts nothing.
  StepBy(0.5f);
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_tmStartTime, tmStarted);

  // A fade or a state that the server cannot have sent is passed over.
  netSetState(ss_nsSaved);
  pen->PlayOnceWait(0.25f, 0.5f);
  pen->PrepareNetSync();
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  AsClient();
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_sssState, SSS_PLAY_ONCE_WAIT);
  EXPECT_EQ(penTwin->en_fFadeInLength, 0.25f);
  // Written straight into the twin's members, as if they had just been received. The last usable
  // fades, 0.25 and 0.5, must come back, and state 9 must leave the current state alone.
  penTwin->en_fFadeInLength = std::numeric_limits<FLOAT>::quiet_NaN();
  penTwin->en_fFadeOutLength = -std::numeric_limits<FLOAT>::infinity();
  penTwin->en_sssNetState = (StaticSoundState)9;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_fFadeInLength, 0.25f);
  EXPECT_EQ(penTwin->en_fFadeOutLength, 0.5f);
  EXPECT_EQ(penTwin->en_sssState, SSS_PLAY_ONCE_WAIT);
}

TEST_F(StaticSound, TheRangeIsDrawnTranslucentAsConesAlongTheSoundOrAsSpheres) {
  for (INDEX iCone : {90, 360}) {
    SCOPED_TRACE(iCone);
    // A new recording device for each pass, so the draws and blend states of the first cannot
    // satisfy the checks of the second.
    CCurrentDevice cd;
    CStaticSoundProperties *pssp = NewProperties(1.0f);
    pssp->ep_fHotSpot = 4.0f;
    pssp->ep_fFallOff = 20.0f;
    pssp->ep_iConeAngle = iCone;
    pssp->ep_iSoftAngle = 360;
    CStaticSoundEntity *pen = Place(pssp);
    ASSERT_NE(pen, nullptr);
    pen->RenderDebugTranslucent3D();
    EXPECT_TRUE(cd->gd_bAlphaBlend);
    EXPECT_EQ(cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
    EXPECT_EQ(cd->gd_gbBlendDst, GFX_INV_SRC_ALPHA);
    EXPECT_GE(cd->rd_ardDraws.size(), 2u);
    EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(1, 2, 3));
    // The shapes' y axis lies along +z for the cones.
    EXPECT_NEAR(cd->gd_mObject.m21, iCone < 360 ? 1.0f : 0.0f, 1e-5f);
    pen->Delete();
  }
}

TEST_F(StaticSound, TheSoundAndItsMarkerHangOnTheParentsPart) {
  SHandModel hm;
  // An ASSERT that fails inside the helper leaves only the helper. The wrapper ends this test too,
  // before hm is used half filled.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CStaticSoundProperties *pssp = NewProperties(1.0f);
  pssp->ep_idParentPart = IDENT("Hand");
  pssp->ep_pepParent = hm.hm_psmp;
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  // Links the entity to its parent: it turns the parent's properties into the parent's entity and
  // hangs source and marker on the named part.
  pen->OnUpdateProperties(pssp);
  EXPECT_EQ(pen->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_hss->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(pen->en_hre->as_pasParent, hm.hm_pasPart);
  // The boot hangs them again where the parent says.
  pen->en_hss->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_hss->as_pasParent, hm.hm_pasPart);
  pssp->ep_pepParent = nullptr;

  // Without a parent they stay where they are.
  CStaticSoundProperties *psspAlone = NewProperties(1.0f);
  // A part's name alone has no effect, since there is no parent on which to look for it.
  psspAlone->ep_idParentPart = IDENT("Hand");
  CStaticSoundEntity *penAlone = Place(psspAlone);
  penAlone->OnUpdateProperties(psspAlone);
  penAlone->OnBoot();
  EXPECT_EQ(penAlone->en_henParent.Get(), nullptr);
  EXPECT_EQ(penAlone->en_hss->as_pasParent, nullptr);
  // The sound goes before the parent, because its source and marker hang on the parent's part.
  pen->Delete();
  hm.hm_pen->Delete();
}

TEST_F(StaticSound, ARestoredSoundMakesItsSourceAndMarkerAgainAndLoopsOn) {
  CStaticSoundProperties *pssp = NewProperties(2.0f);
  // Registered for the length of this test only; the last line takes the properties out again.
  wldRegisterEntityProperties(pssp, FALSE);
  CStaticSoundEntity *pen = Place(pssp);
  ASSERT_NE(pen, nullptr);
  pen->PlayLooping();
  // What a saved game leaves of it: neither source nor marker.
  pen->en_hss->DeleteSubtree();
  pen->en_hss = nullptr;
  pen->en_hre->DeleteSubtree();
  pen->en_hre = nullptr;
  // The state saved in the entity, not a new command, decides what plays: it was looping, so the
  // new channel must loop again.
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_hss.Get(), nullptr);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(Channel(pen).sc_fFallOff, 100.0f);
  EXPECT_EQ(Channel(pen).sc_ulFlags, (ULONG)(SCF_LOOPING | SCF_3D));
  EXPECT_TRUE(Channel(pen).IsPlaying());
  // Restored twice, nothing is made again.
  CSoundSource *pss = pen->en_hss.Get();
  // Creation depends on the source being absent, so a second call must leave the same pointer in
  // place.
  pen->OnAfterRestore();
  EXPECT_EQ(pen->en_hss.Get(), pss);
  wldRemoveEntityProperties(pssp);
}
