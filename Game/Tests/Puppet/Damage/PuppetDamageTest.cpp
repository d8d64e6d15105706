// A puppet receiving damage: the armour split, cold, protection against the
// kill amount, a death spawner's newborn, character classes and operated
// puppets, a damaged corpse, surface damage and kicks.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Puppet/Fuzz/PuppetDamageFuzzing.h"
#include <random>
#include <vector>

TEST_F(PuppetDamageFixture, ArmourTakesTwoThirdsWithTheRemainderCarried) {
  CDmgTestPuppet *pen = NewPuppet(100, 50);
  // Two thirds of 10 is 20/3, so armour loses 6 with a remainder of 2 and health loses the other
  // 4.
  Hit(pen, 10);
  EXPECT_EQ(pen->en_slHealth.Get(), 96);
  EXPECT_EQ(pen->en_slArmor.Get(), 44);
  EXPECT_EQ(pen->en_slDamageDistributionError, 2);
  // The carried 2 joins the 2 thirds of this hit: 4/3 gives 1 to armour with 1 left over, and
  // health loses nothing.
  Hit(pen, 1);
  EXPECT_EQ(pen->en_slHealth.Get(), 96);
  EXPECT_EQ(pen->en_slArmor.Get(), 43);
  EXPECT_EQ(pen->en_slDamageDistributionError, 1);

  CDmgTestPuppet *penThin = NewPuppet(100, 3);
  // The armour's share would be 20 but there are 3 points, so the other 27 reach health: 100 - 27
  // = 73.
  Hit(penThin, 30);
  EXPECT_EQ(penThin->en_slHealth.Get(), 73);
  EXPECT_EQ(penThin->en_slArmor.Get(), 0);
}

TEST_F(PuppetDamageFixture, NegativeDamageHealsWithoutArmour) {
  CDmgTestPuppet *pen = NewPuppet(100, 10);
  // Lowered after creation to leave room for healing; 100 remains the maximum that the second heal
  // stops at.
  pen->en_slHealth.Set(50);
  Hit(pen, -20);
  EXPECT_EQ(pen->en_slHealth.Get(), 70);
  EXPECT_EQ(pen->en_slArmor.Get(), 10);
  EXPECT_EQ(pen->en_slAccuHeal, 20);
  // The lowest amount heals to the maximum without overflowing anything.
  Hit(pen, std::numeric_limits<SLONG>::min());
  EXPECT_EQ(pen->en_slHealth.Get(), 100);
  // The negated lowest amount does not fit the type and 20 is already stored, so the sum must stop
  // at the largest value instead of wrapping round.
  EXPECT_EQ(pen->en_slAccuHeal, std::numeric_limits<SLONG>::max());
}

TEST_F(PuppetDamageFixture, ScaledDamageIsAtLeastOne) {
  // Extra enemy strength of 900% divides damage to evil puppets by 10.
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_SINGLEPLAYER;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_iExtraEnemyStrength = 900;
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->en_baAlignment = BA_EVIL;
  // 5 / 10 is 0.5, which would truncate to 0; the lower limit turns it into 1.
  Hit(pen, 5);
  EXPECT_EQ(pen->en_slLastDamage, 1);
  EXPECT_EQ(pen->en_slHealth.Get(), 100 - 1);
  Hit(pen, 50);
  // 50 / 10 is 5, so here the limit plays no part.
  EXPECT_EQ(pen->en_slLastDamage, 5);
}

TEST_F(PuppetDamageFixture, ColdDealsNothingButIsReported) {
  // Created before the hits, since it records just the events sent while it is the current
  // interface.
  CRecordingEvents re({"Damaged"});
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Asks for a single report: the cold hit consumes it, so the bullet after it sends nothing.
  pen->ReportDamage();
  Hit(pen, 40, DMT_COLD);
  EXPECT_EQ(pen->en_slHealth.Get(), 100);
  EXPECT_EQ(pen->en_slLastDamage, 0);
  ASSERT_EQ(re.re_aslDamaged.size(), 1u);
  // The reported amount is what was dealt, 0, and not the 40 that came in.
  EXPECT_EQ(re.re_aslDamaged[0], 0);
  // The request is used up.
  Hit(pen, 5);
  EXPECT_EQ(re.re_aslDamaged.size(), 1u);
}

TEST_F(PuppetDamageFixture, KillAmountAndProtection) {
  struct SCase {
    const char *strName;
    BOOL bInvulnerable;
    BOOL bBoss;
    SLONG slAmount;
    EDamageType dmt;
    BOOL bDies;
  };
  // Invulnerability stops the cheat and the bomb even at the kill amount, but not the killer or
  // the abyss. The boss mark stops the killer too. The amount of 500 exceeds health and armour
  // together, so surviving the bullet is due to protection alone.
  const SCase acases[] = {
    {"killer on invulnerable", TRUE, FALSE, DMG_KILL_AMOUNT, DMT_KILLER, TRUE},
    {"cheat on invulnerable", TRUE, FALSE, DMG_KILL_AMOUNT, DMT_KILL_ALL_CHEAT, FALSE},
    {"bomb on invulnerable", TRUE, FALSE, DMG_KILL_AMOUNT, DMT_BROVIK_BOMB, FALSE},
    {"abyss on invulnerable", TRUE, FALSE, 500, DMT_ABYSS, TRUE},
    {"bullet on invulnerable", TRUE, FALSE, 500, DMT_BULLET, FALSE},
    {"killer on the boss", FALSE, TRUE, DMG_KILL_AMOUNT, DMT_KILLER, FALSE},
    {"cheat on the unprotected", FALSE, FALSE, DMG_KILL_AMOUNT, DMT_KILL_ALL_CHEAT, TRUE},
  };
  for (const SCase &c : acases) {
    // A fresh puppet for each case, as an earlier one may be dead.
    CDmgTestPuppet *pen = NewPuppet(100, 100);
    pen->BeInvulnerable(c.bInvulnerable);
    // Set in each case, to null as well, so the boss of one case does not carry over to the next.
    gi_pwie->en_henBoss = c.bBoss ? pen : nullptr;
    Hit(pen, c.slAmount, c.dmt);
    EXPECT_EQ(pen->IsAlive(), !c.bDies) << c.strName;
    // Health and the alive mark must agree: the dead are below 1 and survivors are not.
    EXPECT_EQ(pen->en_slHealth.Get() < 1, c.bDies) << c.strName;
  }
  gi_pwie->en_henBoss = nullptr;
}

TEST_F(PuppetDamageFixture, DeathSpawnersNewbornIsSafeOnlyInItsBirthTick) {
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  // The flag is what gives the newborn its protection; the last part of the test switches it off.
  pspn->en_bDeathSpawner = TRUE;
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->en_henSpawnerWhoSpawnedMe = pspn;
  pen->en_tmBorn = Now();
  Hit(pen, 10);
  EXPECT_EQ(pen->en_slHealth.Get(), 100);
  // One tick is the smallest step there is, so the protection must end right after the birth tick.
  StepTo(Time{Now().value + 1});
  Hit(pen, 10);
  EXPECT_EQ(pen->en_slHealth.Get(), 90);
  // A plain spawner's newborn is hurt at once.
  pspn->en_bDeathSpawner = FALSE;
  // Born again in the current tick, so the one difference from the first hit is the spawner's
  // flag.
  pen->en_tmBorn = Now();
  Hit(pen, 10);
  EXPECT_EQ(pen->en_slHealth.Get(), 80);
}

TEST_F(PuppetDamageFixture, CharacterClassesAndAlignments) {
  struct SCase {
    const char *strClass;
    const char *strSourceClass;
    const char *strSourceCharacter;
    EBrainAligment baOwn;
    EBrainAligment baSource;
    BOOL bAccepted;
  };
  // With a class set, a shared class normally refuses the damage, as for "Grunt". "Husk" accepts
  // its own class except from "Firecracker" and "Blastman". Evil still hurts evil of another
  // class. With empty classes the alignments decide: good refuses good but accepts evil.
  const SCase acases[] = {
    {"Husk", "Husk", "Husk", BA_EVIL, BA_EVIL, TRUE},
    {"Husk", "Husk", "Firecracker", BA_EVIL, BA_EVIL, FALSE},
    {"Husk", "Husk", "Blastman", BA_EVIL, BA_EVIL, FALSE},
    {"Grunt", "Grunt", "Grunt", BA_EVIL, BA_EVIL, FALSE},
    {"Grunt", "Other", "Other", BA_EVIL, BA_EVIL, TRUE},
    {"", "", "Other", BA_GOOD, BA_GOOD, FALSE},
    {"", "", "Other", BA_GOOD, BA_EVIL, TRUE},
    {"", "", "Other", BA_SEMI_NEUTRAL, BA_HATE_ALL, TRUE},
    {"", "", "Other", BA_NEUTRAL, BA_GOOD, TRUE},
    {"", "", "", BA_GOOD, BA_GOOD, TRUE},  // no source character: always
  };
  for (const SCase &c : acases) {
    CDmgTestPuppet *pen = NewPuppet(100, 0);
    pen->dtp_ppp->pp_idCharacterClass = IDENT(c.strClass);
    pen->en_baAlignment = c.baOwn;
    CDamage dmg;
    dmg.dmg_slAmount = 10;
    dmg.dmg_idSourceCharacter = IDENT(c.strSourceCharacter);
    dmg.dmg_idSourceCharacterClass = IDENT(c.strSourceClass);
    dmg.dmg_slSourceAlignment = c.baSource;
    // Asks the rule directly, so no health changes and a failure concerns acceptance alone.
    EXPECT_EQ(pen->AcceptsDamageFrom(dmg, DMT_BULLET), c.bAccepted) << c.strClass << "/" << c.strSourceCharacter;
  }
}

TEST_F(PuppetDamageFixture, OperatedPuppetsHurtEachOtherByTheRules) {
  struct SCase {
    EGameType gt;
    BOOL bFriendlyFire;
    BOOL bAccepted;
  };
  // Deathmatch accepts the hit even with friendly fire off; in a cooperative game that option
  // decides.
  const SCase acases[] = {
    {GT_DEATHMATCH, FALSE, TRUE},
    {GT_COOPERATIVE, FALSE, FALSE},
    {GT_COOPERATIVE, TRUE, TRUE},
  };
  CDmgTestPuppet *penA = NewPuppet(100, 0);
  CDmgTestPuppet *penB = NewPuppet(100, 0);
  CWitEntity *penOperatorA = NewEntity("a", nullptr);
  CWitEntity *penOperatorB = NewEntity("b", nullptr);
  // Two different operators, so that the hit passes between separate players and is not one
  // operator's own.
  penA->en_henOperator = penOperatorA;
  penB->en_henOperator = penOperatorB;
  for (const SCase &c : acases) {
    gi_pgie->en_gamGameParams.sgp_gtGameType = c.gt;
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bFriendlyFire = c.bFriendlyFire;
    CDamage dmg;
    dmg.dmg_slAmount = 10;
    dmg.dmg_henInflictor = penB;
    dmg.dmg_idSourceCharacter = IDENT("Player");
    EXPECT_EQ(penA->AcceptsDamageFrom(dmg, DMT_BULLET), c.bAccepted) << c.gt << " " << c.bFriendlyFire;
  }
}

TEST_F(PuppetDamageFixture, DamagedCorpseBlowsUpByItsParameters) {
  struct SCase {
    SLONG slBlowUp;
    SLONG slAmount;
    BOOL bExplodes;
  };
  // The first field is the threshold. 0 is reached even by a hit of 0, while -1 is not reached by
  // 1000, so a negative value switches blowing up off.
  const SCase acases[] = {
    {0, 0, TRUE},      // any damage, also 0
    {-1, 1000, FALSE},
    {50, 1000, FALSE},  // the model cannot show the destruction
  };
  for (const SCase &c : acases) {
    CDmgTestPuppet *pen = NewPuppet(100, 0);
    pen->dtp_ppp->pp_pdpDeath.pdp_slBlowUpDamage = c.slBlowUp;
    // Zero health and a cleared alive mark make a corpse directly, without the side effects of a
    // real death.
    pen->en_slHealth.Set(0);
    pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    Hit(pen, c.slAmount);
    EXPECT_EQ((pen->en_plfLocalFlags & PLF_EXPLODED) != 0, c.bExplodes) << c.slBlowUp;
  }
  // A corpse still marked alive is reported.
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Here the alive mark stays set, the contradiction that the log line reports.
  pen->en_slHealth.Set(0);
  // Must exist before the hit to catch its log output.
  CLogLines ll;
  Hit(pen, 5);
  EXPECT_TRUE(ll.Has("CPuppetEntity::OnReceiveDamage(): Health is below 0, but puppet is not marked as dead.\n"));
}

TEST_F(PuppetDamageFixture, SurfaceDamageWaitsForDelayAndPeriod) {
  CJorrMaterial *pmat = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  // Keeps the material alive for the whole test, whatever the puppet does with its pointer.
  Ptr<CJorrMaterial> pmatHeld = pmat;
  pmat->sm_slSurfaceDamage = 7;
  pmat->sm_fSurfaceDamageDelay = 1.0f;
  pmat->sm_fSurfaceDamagePeriod = 0.5f;
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // Sets up by hand what a touch would leave behind: a contact and the other side's material.
  pen->en_bTouchedAnything = TRUE;
  pen->en_pmaMaterialTheirs = pmat;
  const Time tmStart = Now();
  pen->ApplySurfaceDamage();  // after a long pause: postponed by the delay
  EXPECT_EQ(pen->en_slHealth.Get(), 100);
  // The first damage is due after delay and period together, 1.0 + 0.5 = 1.5 seconds, so 1.4 is
  // still too early and 1.6 below is late enough. Times count from the start, so the steps do not
  // add up errors.
  StepTo(Time{tmStart.value + ectDelay(1.4f).value});
  pen->ApplySurfaceDamage();
  EXPECT_EQ(pen->en_slHealth.Get(), 100);
  StepTo(Time{tmStart.value + ectDelay(1.6f).value});
  pen->ApplySurfaceDamage();
  EXPECT_EQ(pen->en_slHealth.Get(), 93);
  // Players-only surfaces spare other puppets.
  pmat->sm_bApplyDamageOnPlayersOnly = TRUE;
  // 0.6 seconds after the last damage, longer than the period of 0.5, so another 7 would be due if
  // the surface did not spare this puppet.
  StepTo(Time{tmStart.value + ectDelay(2.2f).value});
  pen->ApplySurfaceDamage();
  EXPECT_EQ(pen->en_slHealth.Get(), 93);
  // Cleared while pmatHeld still holds the material, so the puppet is not left with a pointer to a
  // released one.
  pen->en_pmaMaterialTheirs = nullptr;
}

TEST_F(PuppetDamageFixture, KicksFollowTheKickersAbilities) {
  struct SCase {
    const char *strName;
    FLOAT fMaxSpeed;
    EBrainAligment baKicked;
    BOOL bExplodeWhenCantKick;
    SLONG slKickedHealth;
    BOOL bKickerDies;
  };
  // The kicker runs at 10 m/s into its victim; the ratio is 1.
  const SCase acases[] = {
    {"evil kicks good", 10.0f, BA_GOOD, FALSE, 70, FALSE},
    {"a kicker that cannot move", 0.0f, BA_GOOD, FALSE, 100, FALSE},
    {"evil may not kick evil", 10.0f, BA_EVIL, FALSE, 100, FALSE},
    {"and dies of it", 10.0f, BA_EVIL, TRUE, 100, TRUE},
  };
  for (const SCase &c : acases) {
    CDmgTestPuppet *penKicker = NewPuppet(100, 0);
    // The speed ratio is the speed of approach over this maximum: 10 / 10 is 1, the full kick.
    // With 0 there is no kick at all.
    penKicker->dtp_fMaxSpeed = c.fMaxSpeed;
    penKicker->en_baAlignment = BA_EVIL;
    CKickingAbilities &ka = penKicker->dtp_ppp->pp_kaKickingAbilities;
    ka.ka_bIsKicker = TRUE;
    ka.ka_bExplodeWhenCantKick = c.bExplodeWhenCantKick;
    CDmgTestPuppet *penKicked = NewPuppet(100, 0);
    penKicked->en_baAlignment = c.baKicked;
    CHull *phu = NewHullOf(penKicked);
    SContactNotification cn;
    // The victim is reached through the owner of this hull, not named in the contact itself.
    cn.cn_phuOther = phu;
    cn.cn_vNormal = Vector3f(0, 0, -1);
    // Runs along the contact normal, so the whole 10 m/s counts as approach.
    cn.cn_vVelocityThis = Vector3f(0, 0, -10);
    cn.cn_vPoint = Vector3f(0, 1, -1);
    penKicker->OnTouch(cn);
    // Armour-free: the whole kick of 30 reaches health.
    EXPECT_EQ(penKicked->en_slHealth.Get(), c.slKickedHealth) << c.strName;
    EXPECT_EQ(!penKicker->IsAlive(), c.bKickerDies) << c.strName;
  }
}

TEST_F(PuppetDamageFixture, AnySequenceOfHitsKeepsTheNumbersInBounds) {
  CDmgTestPuppet *pen = NewPuppet(100, 50);
  pen->dtp_fMaxSpeed = 10.0f;
  CDmgTestPuppet *penOther = NewPuppet(100, 0);
  CHull *phu = NewHullOf(penOther);
  // Hand-made records: the kill amount, the lowest amount, an unknown type.
  const uint8_t aubCrafted[] = {
    0, 0xFF, 0xFF, 0xFF, 0x7F, 6, 0, 0, 0, 1, 2, 3,
    0, 0x00, 0x00, 0x00, 0x80, 1, 2, 1, 1, 0, 0, 0,
    0, 0x10, 0x00, 0x00, 0x00, 200, 3, 0, 0, 0, 0, 0,
    1, 50, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0x81,
  };
  fuzzResetPuppet(pen);
  // Both puppets are reset before each sequence, so a failure depends on that sequence alone and
  // not on the ones before.
  fuzzResetPuppet(penOther);
  EXPECT_TRUE(fuzzApplyDamageRecords(pen, penOther, phu, aubCrafted, sizeof(aubCrafted)));
  // Sequences from a fixed generator.
  std::mt19937 rng(92);
  for (INDEX iRun = 0; iRun < 200; iRun++) {
    // Records are 12 bytes long, so this makes 1 to 16 whole ones, from 12 to 192 bytes.
    std::vector<uint8_t> aub(12 * (1 + rng() % 16));
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    fuzzResetPuppet(pen);
    fuzzResetPuppet(penOther);
    ASSERT_TRUE(fuzzApplyDamageRecords(pen, penOther, phu, aub.data(), aub.size())) << iRun;
  }
}

TEST_F(PuppetDamageFixture, BrainsHearOfWoundsDamageAndDeath) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->dtp_ppp->pp_phpHealth.php_slWoundedDamage = 25;
  // The running countdown is separate from the parameter it is refilled from, so both are set.
  pen->en_slDamageUntilWound = 25;
  CDmgTestBrain *pbr = new (mdTypeOf<CDmgTestBrain>()) CDmgTestBrain;
  wldAddEntity(pbr);
  // Linked in both directions: the brain knows its puppet here, and the puppet learns of its brain
  // below.
  pbr->en_henPuppet = pen;
  pen->SetBrain(pbr);
  CDmgTestPuppet *penKiller = NewPuppet(100, 0);
  CDmgTestBrain *pbrKiller = new (mdTypeOf<CDmgTestBrain>()) CDmgTestBrain;
  wldAddEntity(pbrKiller);
  penKiller->SetBrain(pbrKiller);

  Hit(pen, 10);  // the countdown falls to 15
  Hit(pen, 20);  // the countdown passes 0: a wound, refilled to 25
  Hit(pen, -5);  // healing counts the wound back up
  // Healing may lift the countdown above the 25 it is refilled to.
  EXPECT_EQ(pen->en_slDamageUntilWound, 25 + 5);
  CDamage dmg;
  // Health stands at 100 - 10 - 20 + 5 = 75, so this hit is fatal.
  dmg.dmg_slAmount = 1000;
  dmg.dmg_henInflictor = penKiller;
  pen->ReceiveDamage(dmg);
  // The wound is told before the damage that caused it. The fatal hit is told as "death", with no
  // "damaged 1000" beside it.
  EXPECT_EQ(pbr->dtb_astrNotes,
            (std::vector<std::string>{"damaged 10", "wounded", "damaged 20", "damaged -5", "death"}));
  EXPECT_EQ(pbrKiller->dtb_astrNotes, std::vector<std::string>{"killed"});
  EXPECT_FALSE(pen->IsAlive());
  // Both handles come from the inflictor in the damage record, which Hit leaves unset.
  EXPECT_EQ(pen->en_henKiller.Get(), penKiller);
  EXPECT_EQ(pen->en_henLastDamager.Get(), penKiller);
}

TEST_F(PuppetDamageFixture, OperatorsGodCheatKeepsPositiveDamageOff) {
  const INDEX iCheatsSaved = cht_bEnableCheats;
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  // The puppet itself carries no cheat flag; the protection has to be found through its operator,
  // the player's brain.
  pen->en_henOperator = ppup->en_henBrain;
  ppup->en_ulCheatFlags |= PCF_GOD;
  struct SCase {
    INDEX iCheats;
    SLONG slAmount;
    SLONG slHealth;
  };
  // One puppet serves all cases and its health carries over: 100 stays, falls to 90 with cheats
  // off, then rises to 95.
  const SCase acases[] = {
    {1, 10, 100},   // god mode under enabled cheats
    {0, 10, 90},    // cheats off: the flag means nothing
    {1, -5, 95},    // healing passes
  };
  for (const SCase &c : acases) {
    cht_bEnableCheats = c.iCheats;
    Hit(pen, c.slAmount);
    EXPECT_EQ(pen->en_slHealth.Get(), c.slHealth) << c.iCheats << " " << c.slAmount;
  }
  // A global setting, put back so that later tests do not run with this one's value.
  cht_bEnableCheats = iCheatsSaved;
}
