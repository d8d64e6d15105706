// The puppet's moving sounds, its desired speed and silencing all its
// sounds at once.
#include "Game/Tests/Puppet/Animation/PuppetAnimTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include <gtest/gtest.h>

namespace {

// Puts a bare test puppet next to seven real sound sources and reads the results back from the
// sources' channels and the puppet's own fields. The fixture swaps the global clock and the
// world's sound sync list for its own in SetUp and puts both back in TearDown. One uploaded sound
// serves every scheme term, so the tests tell terms apart by the volume or by whether anything
// plays. A test that expects the moving source to play from a term calls SetScheme first, because
// SetUp gives the model no scheme.
class CPstSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPstSound>(); }
};
constexpr SDeclRecord _adrPuppetSoundsTest[] = {
  mdStruct<CPstSound>("CPstSound").Base("CStaticSound"),
};
// SetUp looks this block up and declares it by name, so the name here and the one there must
// change together.
MD_DECLARE_BLOCK("PuppetSoundsTest", "PuppetSoundsTest", _adrPuppetSoundsTest);

class PuppetSounds : public ::testing::Test {
protected:
  CAnimTestPuppet *ps_pen = nullptr;
  // The list that was current before the test, kept so that TearDown can make it current again.
  CSoundSyncList *ps_psslWorld = nullptr;
  CSoundSyncList *ps_pssl = nullptr;
  Time ps_tmSaved{0};
  // The index is fixed by the handle table in SetUp: 0 is the mouth, 1 the moving source, 2 the
  // alive source and 3 to 6 the numbered ones. Moving() and the mouth test depend on this order.
  CSoundSource *ps_apss[7] = {};
  Ptr<CBaseSound> ps_pbs;

  void SetUp(void) override {
    ps_tmSaved = tim_tmCurrentTime;
    atpDeclareTypes();
    // SetUp runs before every test of the process, so the module is declared just the first time.
    if (modFindModule("PuppetSoundsTest") == nullptr) mdDeclareModule("PuppetSoundsTest");
    timSetCurrentTime(Time{10 * TIM_ONESECOND});
    ps_pssl = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
    ps_psslWorld = wldGetSoundSyncList();
    // Just the sound list is replaced; the vibro and movie lists are passed back as they are.
    wldSetCurrentSyncLists(ps_pssl, wldGetVibroSyncList(), wldGetMovieSyncList());
    ps_pen = atpNewPuppet(TRUE, FALSE);
    for (CSoundSource *&pss : ps_apss) {
      pss = new (sndGetSoundSourceDataType()) CSoundSource;
      CSoundSource::Setup(pss, ps_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
    }
    Handle<CSoundSource> *aphss[] = {&ps_pen->en_pssMouth, &ps_pen->en_pssMoving, &ps_pen->en_pssAlive, &ps_pen->en_pss0,
                                     &ps_pen->en_pss1,     &ps_pen->en_pss2,      &ps_pen->en_pss3};
    for (INDEX i = 0; i < 7; i++) *aphss[i] = Handle<CSoundSource>(ps_apss[i]);
    CPstSound *ppst = new (mdTypeOf<CPstSound>()) CPstSound;
    sndtestUpload(ppst, 2.0f);
    ps_pbs = ppst;
  }
  void TearDown(void) override {
    atpDeletePuppet(ps_pen);
    for (CSoundSource *pss : ps_apss) pss->DeleteSubtree();
    ps_pbs = nullptr;
    // The earlier list becomes current before the test's own is deleted, so the global pointer
    // never names a deleted object.
    wldSetCurrentSyncLists(ps_psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
    obDeleteObject(ps_pssl);
    timSetCurrentTime(ps_tmSaved);
  }
  // Gives the puppet's model a sound scheme with the terms at the volume.
  void SetScheme(std::initializer_list<const char *> astrTerms, FLOAT fVolume) {
    // Each call installs a new scheme in place of the last one, so terms from an earlier call are
    // gone. The test for standing still uses this to take "NotMoving" away again.
    CModelConfiguration *pmc = ps_pen->atp_pmr->GetModelInstance()->GetConfiguration();
    CJorrCustomModelData *pcmd = mdlNewCustomModelData();
    pmc->mc_pcmdScheme = pcmd;
    pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
    for (const char *strTerm : astrTerms) {
      CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
      sis.sis_idName = IDENT(strTerm);
      // One weighted sound for each term leaves nothing to chance in the choice.
      CWeightedSound &ws = sis.sis_awsWeightedSounds.Push();
      ws.ws_pbsSound = ps_pbs;
      ws.ws_fVolume = fVolume;
    }
  }
  CSoundChannel *Moving(void) { return ps_apss[1]->ss_pscChannel; }
};

}  // namespace

TEST_F(PuppetSounds, AMissingMovingSoundLeavesFullVolumeAndSilence) {
  // 0.3 is planted so that the 1.0 below proves the call wrote the volume. The first call has no
  // scheme at all, the second has a scheme that lacks the term; both must end the same way.
  ps_pen->en_fMovingSoundVolume = 0.3f;
  ps_pen->StartMovingSound();
  EXPECT_EQ(ps_pen->en_fMovingSoundVolume, 1.0f);
  EXPECT_FALSE(Moving()->IsPlaying());
  SetScheme({"NotMoving"}, 0.5f);
  ps_pen->en_fMovingSoundVolume = 0.3f;
  ps_pen->StartMovingSound();
  EXPECT_EQ(ps_pen->en_fMovingSoundVolume, 1.0f);
  EXPECT_FALSE(Moving()->IsPlaying());
}

// A puppet with a foe falls back to "Moving" when its scheme has no variant (second row), but one
// without a foe never falls back the other way (fourth row).
TEST_F(PuppetSounds, TheMovingSoundPrefersItsFoeVariantAndTakesItsVolume) {
  struct {
    std::initializer_list<const char *> astrTerms;
    BOOL bFoe;
    BOOL bPlays;
  } aCases[] = {
    {{"Moving"}, FALSE, TRUE},
    {{"Moving"}, TRUE, TRUE},
    {{"MovingHasFoe"}, TRUE, TRUE},
    // The foe's variant is only for a puppet with a foe.
    {{"MovingHasFoe"}, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    SetScheme(c.astrTerms, 0.4f);
    ps_pen->en_pnfNetFlags = c.bFoe ? (ULONG)PNF_HAS_FOE : 0UL;
    ps_pen->StartMovingSound();
    EXPECT_EQ(Moving()->IsPlaying(), c.bPlays);
    EXPECT_FLOAT_EQ(ps_pen->en_fMovingSoundVolume, c.bPlays ? 0.4f : 1.0f);
    // Without this stop, a sound left from one row could pass for a sound started by the next.
    Moving()->Stop();
  }
  // Standing still: "NotMoving" replaces what played.
  SetScheme({"Moving", "NotMoving"}, 0.6f);
  ps_pen->StartMovingSound();
  ps_pen->StartNotMovingSound();
  EXPECT_TRUE(Moving()->IsPlaying());
  EXPECT_FLOAT_EQ(ps_pen->en_fMovingSoundVolume, 0.6f);
  // With "NotMoving" gone from the scheme, standing still must stop the sound that is playing and
  // set the volume back to 1.
  SetScheme({"Moving"}, 0.6f);
  ps_pen->StartNotMovingSound();
  EXPECT_FALSE(Moving()->IsPlaying());
  EXPECT_EQ(ps_pen->en_fMovingSoundVolume, 1.0f);
}

TEST_F(PuppetSounds, StopAllSoundsSilencesEverySource) {
  for (CSoundSource *pss : ps_apss) pss->Play(ps_pbs.Get(), 0);
  // All sources must be heard first, or the silence checked below would prove nothing.
  for (CSoundSource *pss : ps_apss) ASSERT_TRUE(pss->ss_pscChannel->IsPlaying());
  ps_pen->StopAllSounds();
  for (CSoundSource *pss : ps_apss) EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
}

TEST_F(PuppetSounds, PlaySoundClampsTheVolumeOnTheMouth) {
  ps_pen->PlaySound(ps_pbs, 3.0f, 1.0f, 0.0f);
  EXPECT_TRUE(ps_apss[0]->ss_pscChannel->IsPlaying());
  EXPECT_EQ(ps_apss[0]->ss_pscChannel->sc_fVolume, 1.0f);
  ps_pen->PlaySound(ps_pbs, -2.0f, 1.0f, 0.0f);
  EXPECT_EQ(ps_apss[0]->ss_pscChannel->sc_fVolume, 0.0f);
}

// The speed is the tempo's length times the maximum speed, and the ratio is that speed over the
// maximum, clamped. (3, 0, 4) has length 5, so at 2 the speed is 10 and the ratio 5 becomes 1.
// When driving, x is ignored and the sign of z dropped: 0.25 times 4 gives 1. A maximum of 0 must
// give 0, not a division by zero.
TEST_F(PuppetSounds, TheDesiredSpeedRatioStaysInZeroToOne) {
  struct {
    EMoveType mt;
    Vector3f vTempo;
    BOOL b3D;
    FLOAT fMaxSpeed;
    FLOAT fSpeed;
    FLOAT fRatio;
  } aCases[] = {
    {MT_NONE, Vector3f(0, 0, 0), FALSE, 5.0f, 0.0f, 0.0f},
    {MT_NONE, Vector3f(3, 0, 4), FALSE, 2.0f, 10.0f, 1.0f},
    {MT_NONE, Vector3f(0.3f, 0, 0.4f), FALSE, 2.0f, 1.0f, 0.5f},
    // Height counts only for a puppet that moves in 3D.
    {MT_NONE, Vector3f(0, 0.5f, 0), FALSE, 2.0f, 0.0f, 0.0f},
    {MT_NONE, Vector3f(0, 0.5f, 0), TRUE, 2.0f, 1.0f, 0.5f},
    // Driving: the drive value is the tempo's z.
    {MT_DRIVE_STEER_LOOK, Vector3f(0.9f, 0, -0.25f), FALSE, 4.0f, 1.0f, 0.25f},
    // A puppet without a speed has no ratio.
    {MT_NONE, Vector3f(1, 0, 0), FALSE, 0.0f, 0.0f, 0.0f},
  };
  for (const auto &c : aCases) {
    ps_pen->en_mtMoveType = c.mt;
    ps_pen->en_vDesiredTempoAbs = c.vTempo;
    ps_pen->atp_bMovesIn3D = c.b3D;
    ps_pen->atp_fMaxSpeed = c.fMaxSpeed;
    EXPECT_FLOAT_EQ(ps_pen->GetDesiredSpeed(), c.fSpeed);
    EXPECT_FLOAT_EQ(ps_pen->GetDesiredSpeedRatio(), c.fRatio);
  }
}

// Each range is chosen on its own: parameters of 2 and -1 on an evil puppet give 2 from the puppet
// and 70 from its side. Zero is a real value and not a request for the side's range, as the last
// row shows.
TEST_F(PuppetSounds, EvilPuppetsTakeTheEvilSoundRanges) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams *pggp = memNewTypedObject<CGlobalGameJorrParams>(mdTypeOf<CGlobalGameJorrParams>());
  pggp->gpp_psrEvil.psr_fPuppetSoundsHotSpot = 7.0f;
  pggp->gpp_psrEvil.psr_fPuppetSoundsFallOff = 70.0f;
  pggp->gpp_psrOther.psr_fPuppetSoundsHotSpot = 3.0f;
  pggp->gpp_psrOther.psr_fPuppetSoundsFallOff = 30.0f;
  prjSetGlobalGameJorrParams(pggp);
  // The puppet's own parameters win over its side's, each unless it is -1.
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  struct {
    EBrainAligment ba;
    BOOL bParams;
    FLOAT fParamsHotSpot;
    FLOAT fParamsFallOff;
    FLOAT fHotSpot;
    FLOAT fFallOff;
  } aCases[] = {{BA_EVIL, FALSE, 0, 0, 7.0f, 70.0f},         {BA_NEUTRAL, FALSE, 0, 0, 3.0f, 30.0f},
                {BA_EVIL, TRUE, -1.0f, -1.0f, 7.0f, 70.0f},  {BA_EVIL, TRUE, 2.0f, -1.0f, 2.0f, 70.0f},
                {BA_NEUTRAL, TRUE, -1.0f, 9.0f, 3.0f, 9.0f}, {BA_NEUTRAL, TRUE, 0.0f, 0.0f, 0.0f, 0.0f}};
  for (const auto &c : aCases) {
    ps_pen->en_baAlignment = c.ba;
    ppp->pp_pfxEffectParams.pfx_fPuppetSoundsHotSpot = c.fParamsHotSpot;
    ppp->pp_pfxEffectParams.pfx_fPuppetSoundsFallOff = c.fParamsFallOff;
    // An empty pointer is the case of a puppet without parameters, where the side's ranges are
    // used alone.
    ps_pen->en_pppPuppetParams = c.bParams ? ppp : Ptr<CPuppetParams>();
    FLOAT fHotSpot = 0, fFallOff = 0;
    ps_pen->GetSoundRanges(fHotSpot, fFallOff);
    EXPECT_EQ(fHotSpot, c.fHotSpot) << c.bParams << " " << c.fParamsHotSpot;
    EXPECT_EQ(fFallOff, c.fFallOff) << c.bParams << " " << c.fParamsFallOff;
  }
  ps_pen->en_pppPuppetParams = Ptr<CPuppetParams>();
  // The saved parameters go back before the test's object is deleted, so the global pointer is not
  // left on freed memory.
  prjSetGlobalGameJorrParams(pggpSaved);
  obDeleteObject(pggp);
}
