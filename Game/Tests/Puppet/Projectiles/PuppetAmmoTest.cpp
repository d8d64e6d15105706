// A puppet's own ammunition as scripts set it: any value is kept, a negative
// one makes the fire button's processes unlimited, none left ends the attack
// at its next round.
#include "Game/Tests/Puppet/Shooting/ShootingFixture.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/SyncLists.h"
#include <gtest/gtest.h>

namespace {
// Each test gives the puppet an ammunition count, ties one turret process to a fire button,
// shoots, runs the game on and then checks the outcome. A process draws from the counter of its
// own button, PF_FIRE01 from the primary and PF_FIRE02 from the secondary. The process list lives
// in the shared puppet parameters, so it is cleared before a new process is added.
class PuppetAmmo : public ShootingFixture {};
}  // namespace

TEST_F(PuppetAmmo, ScriptsSetAnyCountAndTheFireButtonsProcessesObeyIt) {
  const struct {
    BOOL bSecondary;  // set through the secondary counter's functions
    INDEX ctSet;
    PlayerFire pf;    // the process's button
    INDEX ctBlasts, ctAfter;
  } acases[] = {
    {FALSE, -1, PF_FIRE01, 2, -1},
    {FALSE, 0, PF_FIRE01, 0, 0},
    {FALSE, -7, PF_FIRE01, 2, -7},
    {FALSE, 1, PF_FIRE01, 1, 0},
    {TRUE, 0, PF_FIRE02, 0, 0},
    {TRUE, -1, PF_FIRE02, 2, -1},
    // The other button's counter is not drawn from.
    {TRUE, 0, PF_FIRE01, 2, 0},
    {FALSE, 123456, PF_FIRE02, 2, 123456},
  };
  for (const auto &c : acases) {
    // Both counters go back to unlimited first, so a case starts with nothing left over from the
    // one before.
    sf_pen->SetPrimaryAmmo(-1);
    sf_pen->SetSecondaryAmmo(-1);
    if (c.bSecondary) sf_pen->SetSecondaryAmmo(c.ctSet);
    else sf_pen->SetPrimaryAmmo(c.ctSet);
    EXPECT_EQ(c.bSecondary ? sf_pen->GetSecondaryAmmo() : sf_pen->GetPrimaryAmmo(), c.ctSet);
    ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
    stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_pfPlayerFire = c.pf;
    Shooter().rs_astrBlasts.clear();
    // Two rounds are asked for. With 1 round of ammunition one blast leaves and the counter ends
    // at 0; with -7 both leave and it stays -7.
    sf_pen->Shoot(IDENT("Turret"), 2);
    sf_pen->RunFor(2.0);
    EXPECT_EQ((INDEX)Shooter().rs_astrBlasts.size(), c.ctBlasts) << c.bSecondary << " " << c.ctSet << " " << c.pf;
    EXPECT_EQ(c.bSecondary ? sf_pen->GetSecondaryAmmo() : sf_pen->GetPrimaryAmmo(), c.ctAfter)
      << c.bSecondary << " " << c.ctSet << " " << c.pf;
    // An attack cut short for want of ammunition must end in the default state just as a full one
    // does.
    EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT);
  }
}

TEST_F(PuppetAmmo, ARoundWithoutAmmunitionClicksOnThePuppetsNextSoundSource) {
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(Time{10 * TIM_ONESECOND});
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  // The sound list is global, so the old one is kept for the end of the test; the vibro and movie
  // lists are passed back unchanged.
  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, sf_pen, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  // All four handles name one source, so the click is found whichever of them the puppet takes
  // next.
  for (Handle<CSoundSource> *phss : {&sf_pen->en_pss0, &sf_pen->en_pss1, &sf_pen->en_pss2, &sf_pen->en_pss3}) {
    *phss = Handle<CSoundSource>(pss);
  }
  Ptr<CStaticSound> psndClick = sndtestStaticSound(0.5f);
  ps_ggp.ggp_sndNoAmmoClick = psndClick.Get();
  ps_ppp->pp_paPuppetAttack.pa_aspShoot.Clear();
  stpAddTurretProcess(*ps_ppp, 10, 0.1f).sp_pfPlayerFire = PF_FIRE01;
  for (INDEX ctAmmo : {-1, 0}) {
    sf_pen->SetPrimaryAmmo(ctAmmo);
    // Stopped first, so that sound from an earlier pass cannot count as this one's click.
    pss->ss_pscChannel->Stop();
    sf_pen->Shoot(IDENT("Turret"), 1);
    sf_pen->RunFor(0.05);
    EXPECT_EQ(pss->ss_pscChannel->IsPlaying() && pss->ss_pscChannel->sc_pbsPlaying.Get() == psndClick.Get(),
              ctAmmo == 0) << ctAmmo;
    sf_pen->RunFor(2.0);
    EXPECT_EQ(sf_pen->en_psState, PS_DEFAULT) << ctAmmo;
  }
  pss->ss_pscChannel->Stop();
  ps_ggp.ggp_sndNoAmmoClick = nullptr;
  for (Handle<CSoundSource> *phss : {&sf_pen->en_pss0, &sf_pen->en_pss1, &sf_pen->en_pss2, &sf_pen->en_pss3}) {
    *phss = Handle<CSoundSource>();
  }
  // The handles are emptied before their source is deleted, and the saved list is current again
  // before the test's own is deleted.
  pss->DeleteSubtree();
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
  timSetCurrentTime(tmSaved);
}
