// The summoner's death: the yard purged, the sequence at the death marker
// and its three triggers, each at its moment.
#include "Game/Tests/PuppetKinds/FirstEpisode/Summoner/SummonerWorld.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Adds event targets to the summoner's world, so that a test can see at which tick each death
// trigger arrives.
class SummonerDeath : public SummonerWorldFixture {
protected:
  // A target that notes its events, named by properties.
  CPwtEventTarget *NewTarget(Handle<CEntityProperties> &hep) {
    CPwtEventTarget *pen = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
    wldAddEntity(pen);
    SBaseProperties *pep = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
    pep->ep_penEntity = pen;
    // Handed to the fixture's list, since the summoner's properties hold only a handle to it.
    sw_apep.push_back(pep);
    hep = pep->GetHandle();
    return pen;
  }
  // Stays true once a trigger has come, so a caller that wants the moment must note the first tick
  // it sees.
  static BOOL Triggered(CPwtEventTarget *pen) {
    for (INDEX iEvent : pen->et_aiEvents) {
      if (iEvent == EEID_TRIGGER) return TRUE;
    }
    return FALSE;
  }
};

TEST_F(SummonerDeath, TheTargetsFireWhenDeathStartsWhenTheBodyVanishesAndTwelveSecondsLater) {
  CVQ1SummonerPuppetProperties *pspp = NewStartableProperties();
  CPwtEventTarget *penBegin = NewTarget(pspp->ep_hepBeginDeathTarget);
  CPwtEventTarget *penExplode = NewTarget(pspp->ep_hepExplodeDeathTarget);
  CPwtEventTarget *penEnd = NewTarget(pspp->ep_hepEndDeathTarget);
  CVQ1SummonerMarkerProperties *psmpDeath = NewTeleportChain(1, 0.0f);
  psmpDeath->ep_qvPlacement.v = Vector3f(7, 0, 9);
  // The chain has already made the marker's entity, so the entity is moved along with the
  // properties.
  psmpDeath->GetEntity()->SetPlacement(psmpDeath->ep_qvPlacement);
  pspp->ep_hepDeathMarker = psmpDeath->GetHandle();
  CVQ1SummonerPuppetEntity *pen = NewSummoner(pspp);
  pen->HandleEvent(ETrigger());
  // The first appearance takes 1 s. Only after it is the summoner the boss and vulnerable; an
  // earlier blow would not kill it.
  RunFor(1.1);
  ASSERT_EQ(plf_pwie->en_henBoss.Get(), pen);
  CPuppetEntity *penEnemy = NewEnemy(Vector3f(5, 0.5f, 5), 100);
  // Far outside the yard, to show that the purge is limited to the control area.
  CPuppetEntity *penAway = NewEnemy(Vector3f(300, 0.5f, 5), 100);
  pen->FireSummonerProjectile(pen->en_cenGroup01Templates[0].Get());
  ASSERT_EQ(Projectiles().size(), 1u);

  CDamage dmg;
  dmg.dmg_slAmount = 5000;
  dmg.dmg_eType = DMT_PUNCH;
  dmg.dmg_vDirection = Vector3f(0, 0, 1);
  pen->ReceiveDamage(dmg);
  ASSERT_FALSE(pen->IsAlive());
  // Chanting, and the yard is purged at once.
  EXPECT_EQ(tstNewestAnimState(&pen->en_pre->GetModelInstance()->mi_aqAnimQueue),
            std::vector<std::string>{"Chanting@3/0"});
  EXPECT_FALSE(penEnemy->IsAlive());
  EXPECT_TRUE(penAway->IsAlive());
  // The projectile forgets its template and explodes at the next think.
  ASSERT_EQ(Projectiles().size(), 1u);
  EXPECT_EQ(Projectiles()[0]->en_hepSpawnTemplate.Get(), nullptr);
  // 4 s of chanting, 1.5 s of vanishing, 2 s away, 1 s of appearing.
  const DOUBLE dDeath = Seconds();

  // -1 means not seen yet, which keeps each moment from being overwritten by later ticks.
  DOUBLE dBegin = -1, dExplode = -1, dEnd = -1;
  BOOL bGoneAtExplode = FALSE;
  std::vector<std::string> astrAtBegin;
  // The last trigger is due at 8.5 + 1.75 + 12 = 22.25 s, and the ticks must reach past that. The
  // loop ends early once it has come.
  for (INDEX i = 0; i < 460 && dEnd < 0; i++) {
    Ticks(1);
    if (dBegin < 0 && Triggered(penBegin)) {
      dBegin = Seconds() - dDeath;
      astrAtBegin = tstNewestAnimState(&pen->en_pre->GetModelInstance()->mi_aqAnimQueue);
      EXPECT_TRUE(IsShown(pen));
      EXPECT_EQ(pen->GetPlacement().v, Vector3f(7, 0, 9));
    }
    if (dExplode < 0 && Triggered(penExplode)) {
      dExplode = Seconds() - dDeath;
      bGoneAtExplode = !IsShown(pen);
    }
    if (dEnd < 0 && Triggered(penEnd)) dEnd = Seconds() - dDeath;
  }
  // The four stages add up: 4 + 1.5 + 2 + 1 = 8.5 s.
  EXPECT_NEAR(dBegin, 8.5, 0.06);
  EXPECT_EQ(astrAtBegin, std::vector<std::string>{"Death@3/0"});
  EXPECT_NEAR(dExplode, 8.5 + 1.75, 0.06);
  EXPECT_TRUE(bGoneAtExplode);
  // Measured from the explosion, so a small error in the earlier stages does not add to this one.
  EXPECT_NEAR(dEnd - dExplode, 12.0, 0.06);
}

TEST_F(SummonerDeath, WithoutTargetsOrMarkerTheSequenceRunsToItsEnd) {
  CVQ1SummonerPuppetEntity *pen = NewSummoner(NewStartableProperties());
  pen->HandleEvent(ETrigger());
  RunFor(1.1);
  // Without a death marker the teleport position stays as it is, so a value set by hand shows
  // where the body ends up.
  pen->en_vTeleportPos = Vector3f(1, 0, 2);
  CDamage dmg;
  dmg.dmg_slAmount = 5000;
  dmg.dmg_eType = DMT_PUNCH;
  pen->ReceiveDamage(dmg);
  // Just past the 22.25 s that the whole sequence takes.
  RunFor(23.0);
  // No call left waiting means that the sequence came to its end and did not stall at a missing
  // target.
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
  EXPECT_FALSE(IsShown(pen));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 0, 2));
}

}  // namespace
