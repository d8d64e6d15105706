// The generic projectile: health that damage uses up (a cannon ball also
// shot down by another), its kill that travels from the server only, the
// cannon ball's count of pierced evil puppets and its award, the collision
// category and aim answer by nature, and the repairs of its parameters.
#include "Game/Tests/Projectiles/GenericProjectileSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Network/NetFunctionCaller.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include <string>
#include <vector>

namespace {

using GenericProjectile = GenericProjectileFixture;

// Fills the amount, type and weapon and leaves the other fields, such as the inflictor, as CDamage
// makes them, so the cases turn on these three values.
CDamage Damage(SLONG slAmount, EDamageType dmt = DMT_IMPACT, const char *strWeapon = "") {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = dmt;
  dmg.dmg_idWeapon = IDENT(strWeapon);
  return dmg;
}

}  // namespace

TEST_F(GenericProjectile, HealthIsUsedUpByDamageAndOnlyAPhysicalProjectileWithHealthCanBeKilled) {
  // The damages of a case hit one projectile in order. From 30, a 20 leaves 10 and it lives; 20
  // and 10 leave exactly 0, which already kills. A negative amount heals above the starting
  // health: 30 + 10 - 35 leaves 5, while without the healing the 35 would kill. A starting health
  // of 0 or -1 means that it cannot be killed, not that it is dead, and a magic projectile is not
  // killed even with 30.
  const struct {
    const char *strCase;
    ProjectileNature pn;
    SLONG slHealth;
    std::vector<SLONG> aslDamages;
    BOOL bKilled;
  } aCases[] = {
    {"health 30, damage 20", PN_PHYSICAL, 30, {20}, FALSE},
    {"health 30, damage 20 and 10", PN_PHYSICAL, 30, {20, 10}, TRUE},
    {"health 30, one lethal damage", PN_PHYSICAL, 30, {DMG_KILL_AMOUNT}, TRUE},
    {"health 30, healed first", PN_PHYSICAL, 30, {-10, 35}, FALSE},
    {"health -1", PN_PHYSICAL, -1, {20, DMG_KILL_AMOUNT}, FALSE},
    {"health 0", PN_PHYSICAL, 0, {20, DMG_KILL_AMOUNT}, FALSE},
    {"magic, health 30", PN_MAGIC, 30, {20, DMG_KILL_AMOUNT}, FALSE},
  };
  for (const auto &c : aCases) {
    gpf_pgpp->gpp_pnProjectileNature = c.pn;
    // The cases share one parameter object, so it is written before NewProjectile: the projectile
    // takes its starting health from it at creation, as the check below shows.
    gpf_pgpp->gpp_slHealth = c.slHealth;
    CGenericProjectileEntity *pen = NewProjectile();
    EXPECT_EQ(pen->en_slHealth, c.slHealth) << c.strCase;
    for (const SLONG sl : c.aslDamages) {
      CDamage dmg = Damage(sl);
      pen->ReceiveDamage(dmg);
    }
    // Looks at the pending call without moving the clock. A kill schedules ScriptExplode instead
    // of exploding inside ReceiveDamage, so the projectile still exists here and can be deleted.
    EXPECT_EQ(ExplodesAtNextThink(pen), c.bKilled) << c.strCase;
    pen->Delete();
  }
  // Parameters of another projectile class, or none at all: never killed.
  Ptr<CBaseProjectileParams> pbpp = new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams;
  // The null entry has to come last. NewProjectile takes a null pointer as a request for the
  // fixture's parameters, so the way to get a projectile with none is to clear gpf_pgpp itself,
  // which leaves nothing for a case after it.
  for (CEntityParams *pep : {static_cast<CEntityParams *>(pbpp.Get()), static_cast<CEntityParams *>(nullptr)}) {
    CGenericProjectileEntity *pen = pep != nullptr ? NewProjectile(nullptr, pep) : nullptr;
    if (pen == nullptr) {
      gpf_pgpp = nullptr;
      pen = NewProjectile();
    }
    // Without generic parameters the health falls back to -1, which no damage uses up, the
    // category to the solid one, and no contacts are asked for.
    EXPECT_EQ(pen->en_slHealth, -1);
    CDamage dmg = Damage(DMG_KILL_AMOUNT);
    pen->ReceiveDamage(dmg);
    EXPECT_FALSE(ExplodesAtNextThink(pen));
    EXPECT_EQ(pen->GetCollisionCategory(), IDENT("projectile_solid"));
    EXPECT_FALSE(pen->WantsAllContacts());
    pen->Delete();
  }
}

TEST_F(GenericProjectile, ACannonBallIsShotDownByAnotherCannonBallWhateverHealthItHasLeft) {
  // Three things must meet: the projectile is a cannon ball, the damage pierces, and its weapon is
  // the cannon. The second, third and fourth rows break the weapon, the type and the kind in turn.
  const struct {
    VQ1ProjectileType sprt;
    EDamageType dmt;
    const char *strWeapon;
    BOOL bKilled;
  } aCases[] = {
    {SPRT_CANNON, DMT_PIERCING, "Cannon", TRUE},
    {SPRT_CANNON, DMT_PIERCING, "RocketLauncher", FALSE},
    {SPRT_CANNON, DMT_EXPLOSION, "Cannon", FALSE},
    {SPRT_NONE, DMT_PIERCING, "Cannon", FALSE},
  };
  // With 1000 health and a damage of 1, 999 remain, so a kill here cannot come from used-up
  // health. The point is taken off whether or not the shot kills.
  gpf_pgpp->gpp_slHealth = 1000;
  for (const auto &c : aCases) {
    gpf_pgpp->gpp_sprtProjectileType = c.sprt;
    CGenericProjectileEntity *pen = NewProjectile();
    CDamage dmg = Damage(1, c.dmt, c.strWeapon);
    pen->ReceiveDamage(dmg);
    EXPECT_EQ(pen->en_slHealth, 999) << c.strWeapon << " " << c.dmt << " " << c.sprt;
    EXPECT_EQ(ExplodesAtNextThink(pen), c.bKilled) << c.strWeapon << " " << c.dmt << " " << c.sprt;
    pen->Delete();
  }
}

TEST_F(GenericProjectile, TheKillGoesFromTheServerToTheClientsAndAClientsCallIsRefused) {
  CGitNetwork net;
  netSetNetworkInterface(&net);
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // The kill takes effect in two places: on the server when it is its own, and on a client when
  // the call was received from the server. A client's own kill does nothing and logs nothing,
  // while a call that reaches the server from a client is refused with a warning.
  const struct {
    const char *strCase;
    BOOL bClient;
    BOOL bReceived;
    INDEX iSender;
    BOOL bExplodes;
    BOOL bSent;
    BOOL bWarned;
  } aCases[] = {
    {"server, its own kill", FALSE, FALSE, -1, TRUE, TRUE, FALSE},
    {"server, a call from client 3", FALSE, TRUE, 3, FALSE, FALSE, TRUE},
    {"client, its own kill", TRUE, FALSE, -1, FALSE, FALSE, FALSE},
    {"client, the server's call", TRUE, TRUE, -1, TRUE, FALSE, FALSE},
  };
  gpf_pgpp->gpp_slHealth = 30;
  for (const auto &c : aCases) {
    net.gn_bClient = FALSE;
    CGenericProjectileEntity *pen = NewProjectile();
    // The projectile is made while the net still says server. The role is switched and the send
    // list emptied afterwards, so what is checked below comes from OnProjectileKilled alone.
    net.gn_bClient = c.bClient;
    net.gn_astrSent.clear();
    CLogLines ll(LL_WARNING);
    // The caller object is shared and the call uses the mark up, so both values are set afresh for
    // each case, right before the call.
    nfc.nfc_bExecutingReceivedCall = c.bReceived;
    nfc.nfc_iSenderClient = c.iSender;
    pen->OnProjectileKilled();
    EXPECT_EQ(ExplodesAtNextThink(pen), c.bExplodes) << c.strCase;
    // One send for the server's own kill and none otherwise: a client that received the call
    // explodes its copy without passing the call on.
    EXPECT_EQ(net.gn_astrSent, c.bSent ? std::vector<std::string>{"OnProjectileKilled"} : std::vector<std::string>{})
      << c.strCase;
    EXPECT_EQ(ll.Has("CGenericProjectileEntity::OnProjectileKilled(): Call from client 3 refused.\n"), c.bWarned)
      << c.strCase;
    // The received-call mark is used up whatever the answer.
    EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall) << c.strCase;
    net.gn_bClient = FALSE;
    pen->Delete();
  }
  // Damage on the server kills through the same call.
  net.gn_bClient = FALSE;
  net.gn_astrSent.clear();
  CGenericProjectileEntity *pen = NewProjectile();
  // 30 health less 30 damage is 0. The send list was emptied before, so its single entry shows
  // that ReceiveDamage kills by way of OnProjectileKilled.
  CDamage dmg = Damage(30);
  pen->ReceiveDamage(dmg);
  EXPECT_TRUE(ExplodesAtNextThink(pen));
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"OnProjectileKilled"});
  pen->Delete();
  // The net lives on this test's stack, so the global pointer to it has to be cleared before the
  // test returns.
  netSetNetworkInterface(nullptr);
}

TEST_F(GenericProjectile, ACannonBallCountsEachEvilPuppetOnceAndTheTenthAwardsTheCannonExpertOnce) {
  // Awards go only to a game nobody tampered with: the process-wide mark is
  // cleared meanwhile.
  struct SUntampered {
    // The exchange reads the old mark and clears it in one atomic step; the destructor puts it
    // back on each way out of the test.
    ULONG ut_ulSaved = syn_ulTampered.exchange(0);
    ~SUntampered() { syn_ulTampered.store(ut_ulSaved); }
  } ut;
  CPlayerPuppetEntity *ppl = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  gpf_pgpp->gpp_sprtProjectileType = SPRT_CANNON;
  CGenericProjectileEntity *pen = NewProjectile(ppl);
  CLogLines ll(LL_INFO);
  // The award is seen through its log line. The same ll listens to the end of the test, so its
  // counts run on over all the balls fired below.
  const char *strAward = "Default GameEnv: Achievement 'CannonExpert' earned.\n";
  // Good and neutral puppets and things that are not puppets do not count.
  pen->OnPierced(NewPuppet(BA_GOOD));
  pen->OnPierced(NewPuppet(BA_NEUTRAL));
  pen->OnPierced(gi_pwie);
  pen->OnPierced(nullptr);
  EXPECT_EQ(pen->en_eaPiercedEntities.Count(), 0);
  std::vector<CWitFoePuppet *> apen;
  // Nine to stop just short of the award, a tenth to reach it, and an eleventh to show that going
  // past ten does not award again.
  for (INDEX i = 0; i < 11; i++) apen.push_back(NewPuppet(BA_EVIL));
  for (INDEX i = 0; i < 9; i++) {
    pen->OnPierced(apen[i]);
    // The second pierce of the same puppet must not count: 18 calls leave 9. Counting calls
    // instead would reach ten in the fifth round.
    pen->OnPierced(apen[i]);
  }
  EXPECT_EQ(pen->en_eaPiercedEntities.Count(), 9);
  EXPECT_EQ(ll.Count(LL_INFO, strAward), 0);
  // At nine, a puppet already counted does not tip the balance; the tenth different one does.
  pen->OnPierced(apen[0]);
  pen->OnPierced(apen[9]);
  EXPECT_EQ(pen->en_eaPiercedEntities.Count(), 10);
  EXPECT_EQ(ll.Count(LL_INFO, strAward), 1);
  pen->OnPierced(apen[10]);
  pen->OnPierced(apen[9]);
  EXPECT_EQ(pen->en_eaPiercedEntities.Count(), 11);
  EXPECT_EQ(ll.Count(LL_INFO, strAward), 1);

  // Another kind counts nothing; a ball of another player, or of nobody,
  // awards nothing to this machine.
  gpf_pgpp->gpp_sprtProjectileType = SPRT_NONE;
  CGenericProjectileEntity *penOther = NewProjectile(ppl);
  for (CWitFoePuppet *ppup : apen) penOther->OnPierced(ppup);
  EXPECT_EQ(penOther->en_eaPiercedEntities.Count(), 0);
  gpf_pgpp->gpp_sprtProjectileType = SPRT_CANNON;
  CPlayerPuppetEntity *pplRemote = NewPlayer(1, "Bob", Vector3f(5, 0, 0));
  // The casts give both entries one type, which the braced list needs. These balls still count all
  // 11 puppets; it is the award that is held back, so the log total stays at 1.
  for (CEntity *penInflictor : {static_cast<CEntity *>(pplRemote), static_cast<CEntity *>(nullptr)}) {
    CGenericProjectileEntity *penBall = NewProjectile(penInflictor);
    for (CWitFoePuppet *ppup : apen) penBall->OnPierced(ppup);
    EXPECT_EQ(penBall->en_eaPiercedEntities.Count(), 11);
  }
  EXPECT_EQ(ll.Count(LL_INFO, strAward), 1);
}

TEST_F(GenericProjectile, TheNatureGivesTheCategoryAndOnlyEnemiesPhysicalProjectilesCanBeAimedAt) {
  // The category follows the nature alone, while aiming needs a physical projectile and an evil
  // shooter. The alignment comes from the puppet passed as the inflictor.
  const struct {
    ProjectileNature pn;
    EBrainAligment ba;
    const char *strCategory;
    BOOL bAimable;
  } aCases[] = {
    {PN_PHYSICAL, BA_EVIL, "projectile_solid", TRUE},
    {PN_PHYSICAL, BA_GOOD, "projectile_solid", FALSE},
    {PN_MAGIC, BA_EVIL, "projectile_magic", FALSE},
    {PN_MAGIC, BA_GOOD, "projectile_magic", FALSE},
  };
  for (const auto &c : aCases) {
    gpf_pgpp->gpp_pnProjectileNature = c.pn;
    CGenericProjectileEntity *pen = NewProjectile(NewPuppet(c.ba));
    EXPECT_EQ(pen->GetCollisionCategory(), IDENT(c.strCategory)) << c.pn << " " << c.ba;
    EXPECT_EQ(pen->IsAimable(), c.bAimable) << c.pn << " " << c.ba;
    pen->Delete();
  }
}

TEST_F(GenericProjectile, AnEffectTermMakesTheProjectileWantAllContacts) {
  // Either term is enough. Both are written in each case because the parameters carry over from
  // the case before.
  const struct {
    const char *strHit;
    const char *strRoll;
    BOOL bWants;
  } aCases[] = {{"", "", FALSE}, {"Bump", "", TRUE}, {"", "Roll", TRUE}, {"Bump", "Roll", TRUE}};
  for (const auto &c : aCases) {
    gpf_pgpp->gpp_idHitEffectTerm = IDENT(c.strHit);
    gpf_pgpp->gpp_idRollEffectTerm = IDENT(c.strRoll);
    CGenericProjectileEntity *pen = NewProjectile();
    EXPECT_EQ(pen->WantsAllContacts(), c.bWants) << c.strHit << "/" << c.strRoll;
    pen->Delete();
  }
}

TEST_F(GenericProjectile, AKindOrNatureOutsideItsValuesIsRepairedAfterReadingAndReportedOnce) {
  // Reports are remembered beyond a single object, so one made earlier could silence those counted
  // here. They are forgotten again at the end, so that this test does not silence a later one.
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  for (INDEX i = 0; i < 2; i++) {
    // The two passes try a value above the valid ones and one below: 6 and -2 for the kind, 2 and
    // -1 for the nature.
    gpf_pgpp->gpp_sprtProjectileType = (VQ1ProjectileType)(i == 0 ? 6 : -2);
    gpf_pgpp->gpp_pnProjectileNature = (ProjectileNature)(i == 0 ? 2 : -1);
    gpf_pgpp->mdScriptPostRead();
    EXPECT_EQ(gpf_pgpp->gpp_sprtProjectileType, SPRT_NONE);
    EXPECT_EQ(gpf_pgpp->gpp_pnProjectileNature, PN_PHYSICAL);
  }
  for (const VQ1ProjectileType sprt : {SPRT_NONE, SPRT_BEAST_PROJECTILE, SPRT_CANNON}) {
    gpf_pgpp->gpp_sprtProjectileType = sprt;
    // Magic, because it is not what a repair falls back to: a needless repair would turn it into
    // physical and be noticed.
    gpf_pgpp->gpp_pnProjectileNature = PN_MAGIC;
    gpf_pgpp->mdScriptPostRead();
    EXPECT_EQ(gpf_pgpp->gpp_sprtProjectileType, sprt);
    EXPECT_EQ(gpf_pgpp->gpp_pnProjectileNature, PN_MAGIC);
  }
  INDEX ctReports = 0;
  for (const std::string &str : ll.Lines()) {
    if (str.find("CGenericProjectileParams") != std::string::npos) ctReports++;
  }
  // Two passes over two bad fields make four repairs but two reports, as the second pass repairs
  // in silence.
  EXPECT_EQ(ctReports, 2);
  gmForgetValueRepairReports();
}

TEST_F(GenericProjectile, AKilledProjectileExplodesAtTheNextThinkAndALaterKillDoesNotPutOffItsRemoval) {
  gpf_pgpp->gpp_slHealth = 30;
  CGenericProjectileEntity *pen = NewProjectile();
  ASSERT_NE(pen->en_pre, nullptr);
  // The handle turns null once the entity is deleted, while pen would then dangle, so the last
  // check goes through the handle.
  const Handle<CEntity> hen(pen);
  CDamage dmg = Damage(30);
  pen->ReceiveDamage(dmg);
  Time tmThink{0};
  ASSERT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmThink), &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
  EXPECT_EQ(tmThink, Now() + ectDelay(0.00001f));
  // Well past the 0.00001 s of the scheduled call, so the explosion has run. The entity outlives
  // it: the model is gone and the pending call is now the deletion.
  StepTo(Now() + ectDelay(0.05f));
  ASSERT_EQ(hen.Get(), pen);
  EXPECT_EQ(pen->en_pre, nullptr);
  Time tmRemoval{0};
  ASSERT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmRemoval), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  // Shot again while its explosion's remains wait for removal.
  CDamage dmgAgain = Damage(DMG_KILL_AMOUNT, DMT_PIERCING, "Cannon");
  // Tries both ways into a kill, damage and the direct call. If either scheduled ScriptExplode
  // again, it would take the place of the pending deletion and the remains would stay longer.
  pen->ReceiveDamage(dmgAgain);
  pen->OnProjectileKilled();
  Time tmAfter{0};
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tmAfter), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  EXPECT_EQ(tmAfter, tmRemoval);
  StepTo(tmRemoval);
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_EQ(hen.Get(), nullptr);
}
