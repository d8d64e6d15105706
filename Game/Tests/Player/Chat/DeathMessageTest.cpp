// The texts and names that tell every player how a player died.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Player/Chat/DeathMessages.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <string>

namespace {

// Checks the sentence and the names that report a player's death, chosen from the damage type, the
// source's kind and category, the inflictor and the weapon. The fixture sets up Ann as the local
// player and Bob as player 3. Compose fills a damage record and has Ann's brain write a text
// template and up to two names into three strings, where the first name belongs to %1 and the
// second to %2. One test takes the whole way through OnPuppetDeath and reads the finished sentence
// from the HUD. The platform class supplies names built from the slot number, so they cannot be
// confused with Ann and Bob.
class CNamingPlatform : public CGameEnvInterface {
public:
  BOOL UsesPlatformSessions(void) override { return TRUE; }
  void GetPlayerName(CString &strName, INDEX iPlayer) override { strName = CString::PrintF("Platform%1", iPlayer); }
};

class DeathMessage : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *dm_ppupAnn = nullptr;
  CPlayerPuppetEntity *dm_ppupBob = nullptr;
  CPlayerBrainEntity *dm_pbrAnn = nullptr;
  // Results of the latest Compose call, which the next call replaces. A test that composes twice
  // must check in between.
  CString dm_strText, dm_strFirst, dm_strSecond;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    dm_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(10, 0, 0));
    dm_ppupBob = NewPlayer(3, "Bob", Vector3f(-10, 0, 0));
    dm_pbrAnn = dynamic_cast<CPlayerBrainEntity *>(dm_ppupAnn->en_henBrain.Get());
  }
  // Ann dies of the damage.
  void Compose(EDamageType eType, const char *strKind = "", const char *strCategory = "",
               CEntity *penKiller = nullptr, const char *strWeapon = "") {
    // With the default arguments the damage has a type but no inflictor, which makes it a death
    // without a killer.
    CDamage dmg;
    dmg.dmg_eType = eType;
    dmg.dmg_idSourceCharacter = IDENT(strKind);
    dmg.dmg_idSourceCharacterClass = IDENT(strCategory);
    dmg.dmg_henInflictor = penKiller;
    dmg.dmg_idWeapon = IDENT(strWeapon);
    dm_pbrAnn->ComposeDeathMessage(dmg, dm_strText, dm_strFirst, dm_strSecond);
  }
  // Gives the template with its key in front of the equals sign, so the cases check the key as
  // well as the wording. The HUD shows the wording alone, with the names filled in.
  std::string Text(void) const { return dm_strText.ConstData(); }
};

TEST_F(DeathMessage, EveryPlayerOfANetworkGameReadsHowThePlayerDied) {
  CGitNetwork net;
  netSetNetworkInterface(&net);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  CDamage dmg;
  dmg.dmg_eType = DMT_BULLET;
  // The category "Player" together with Bob's puppet as inflictor makes this a kill by another
  // player, and the mini gun then selects the wording.
  dmg.dmg_idSourceCharacter = IDENT("Brovik");
  dmg.dmg_idSourceCharacterClass = IDENT("Player");
  dmg.dmg_henInflictor = dm_ppupBob;
  dmg.dmg_idWeapon = IDENT("MiniGun");
  dm_pbrAnn->OnPuppetDeath(dmg);
  CHUD *phud = dm_ppupAnn->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  // Asserted, not just expected, because the next line reads entry 0.
  ASSERT_EQ(phud->hud_ahllLogLines.Count(), 1);
  EXPECT_EQ(phud->hud_ahllLogLines[0].hll_strLine, "Bob poured lead into Ann.");
  // And in this machine's player's list of deaths; Bob's machine lists it
  // on its own.
  auto *ppdhe = dynamic_cast<CPlayerDeathHudElement *>(dm_ppupAnn->en_hhePlayerDeath.Get());
  ASSERT_NE(ppdhe, nullptr);
  ASSERT_EQ(ppdhe->pdhe_apdPlayersDeaths.Count(), 1);
  EXPECT_EQ(ppdhe->pdhe_apdPlayersDeaths[0].pd_strMessage, "Bob poured lead into Ann.");
  auto *ppdheBob = dynamic_cast<CPlayerDeathHudElement *>(dm_ppupBob->en_hhePlayerDeath.Get());
  ASSERT_NE(ppdheBob, nullptr);
  EXPECT_EQ(ppdheBob->pdhe_apdPlayersDeaths.Count(), 0);
  // The network object is a local of this test, so the global pointer must be cleared before it
  // goes out of scope.
  netSetNetworkInterface(nullptr);
}

TEST_F(DeathMessage, AnotherPlayersWeaponNamesTheKillerFirst) {
  // Weapon and damage type decide together: the cannon nukes by explosion but smashes by impact. A
  // weapon without wording of its own, such as the colt, gets the plain "killed", and so does a
  // name written in a different case.
  const struct {
    const char *strWeapon;
    EDamageType eType;
    const char *strText;
  } aCases[] = {
    {"MiniGun", DMT_BULLET, "RORUDeathMessage.PlayerPouredLead=%1 poured lead into %2."},
    {"Sniper", DMT_SNIPER_BULLET, "RORUDeathMessage.PlayerPouredLead=%1 poured lead into %2."},
    {"Colt", DMT_BULLET, "RORUDeathMessage.PlayerKilled=%1 killed %2."},
    {"Chainsaw", DMT_SAWING, "RORUDeathMessage.PlayerCutIntoPieces=%1 cut %2 into pieces."},
    {"RocketLauncher", DMT_EXPLOSION, "RORUDeathMessage.PlayerBlewAway=%1 blew %2 away."},
    {"Cannon", DMT_EXPLOSION, "RORUDeathMessage.PlayerNuked=%1 nuked %2."},
    {"Cannon", DMT_IMPACT, "RORUDeathMessage.PlayerSmashedWithCannon=%1 smashed %2 with a cannon."},
    {"minigun", DMT_BULLET, "RORUDeathMessage.PlayerKilled=%1 killed %2."},  // exact names only
    {"", DMT_BULLET, "RORUDeathMessage.PlayerKilled=%1 killed %2."},
  };
  for (const auto &c : aCases) {
    Compose(c.eType, "Brovik", "Player", dm_ppupBob, c.strWeapon);
    EXPECT_EQ(Text(), c.strText) << c.strWeapon;
    // The killer fills %1 and the victim %2. Swapping them would turn the sentence around without
    // changing the template.
    EXPECT_EQ(dm_strFirst, "Bob") << c.strWeapon;
    EXPECT_EQ(dm_strSecond, "Ann") << c.strWeapon;
  }
}

TEST_F(DeathMessage, DeathsWithoutAKillerOrByOnesOwnPuppetNameOnlyTheVictim) {
  // Drowning and the spike hole read the same in both columns, and an impact has a second wording
  // of its own. In the other rows a death by one's own hand becomes the plain suicide text.
  const struct {
    EDamageType eType;
    const char *strAlone;
    const char *strSuicide;
  } aCases[] = {
    {DMT_DROWNING, "RORUDeathMessage.Drowned=%1 has drowned.", "RORUDeathMessage.Drowned=%1 has drowned."},
    {DMT_BULLET, "RORUDeathMessage.PassedAway=%1 passed away.", "RORUDeathMessage.Suicide=%1 has committed suicide."},
    {DMT_IMPACT, "RORUDeathMessage.Swashed=%1 swashed.", "RORUDeathMessage.WasBlownAway=%1 was blown away."},
    {DMT_CRUSHING, "RORUDeathMessage.Squashed=%1 was squashed.", "RORUDeathMessage.Suicide=%1 has committed suicide."},
    {DMT_HEAT, "RORUDeathMessage.StoodInTheSun=%1 stood in the sun for too long.",
     "RORUDeathMessage.Suicide=%1 has committed suicide."},
    {DMT_ABYSS, "RORUDeathMessage.OverTheEdge=%1 went over the edge.",
     "RORUDeathMessage.Suicide=%1 has committed suicide."},
    {DMT_SPIKESTAB, "RORUDeathMessage.FellIntoSpikeHole=%1 fell into a spike-hole.",
     "RORUDeathMessage.FellIntoSpikeHole=%1 fell into a spike-hole."},
  };
  for (const auto &c : aCases) {
    Compose(c.eType);
    EXPECT_EQ(Text(), c.strAlone) << c.eType;
    EXPECT_EQ(dm_strFirst, "Ann");
    EXPECT_EQ(dm_strSecond, "");
    // The category is "Player" and a weapon is given, yet the inflictor is Ann herself. That must
    // be noticed before the weapon is looked at, or the text would say that Ann blew Ann away.
    Compose(c.eType, "Brovik", "Player", dm_ppupAnn, "RocketLauncher");
    EXPECT_EQ(Text(), c.strSuicide) << c.eType;
    EXPECT_EQ(dm_strFirst, "Ann");
    EXPECT_EQ(dm_strSecond, "");
  }
}

TEST_F(DeathMessage, OtherKillersAreFoundByExactKindOrCategoryInOrder) {
  // The order of the checks matters: a Vidad of category Reptiloid gets the Reptiloid text, while
  // one of category Beast gets its own, which again depends on the damage type. Kind and category
  // must match exactly, so the lower-case "vidad" and "reptiloid" end at the missing-in-action
  // text.
  const struct {
    const char *strKind, *strCategory;
    EDamageType eType;
    const char *strText;
  } aCases[] = {
    {"GrulkFemale_Flying", "Oculid", DMT_CUT, "RORUDeathMessage.GrulkBite=A Grulk bit %1 to death."},
    {"GrulkMale_Flying_Invisible", "Oculid", DMT_CUT, "RORUDeathMessage.GrulkBite=A Grulk bit %1 to death."},
    {"GrulkFemale", "Oculid", DMT_PUNCH, "RORUDeathMessage.Grulk=%1 was beaten up by a Grulk."},
    {"Vidad", "Reptiloid", DMT_PUNCH, "RORUDeathMessage.Reptiloid=A Reptiloid killed %1."},
    {"Vidad", "Beast", DMT_PUNCH, "RORUDeathMessage.VidadPunch=%1 was ripped apart by a Vidad."},
    {"Vidad", "Beast", DMT_BULLET, "RORUDeathMessage.Vidad=%1 was killed by a Vidad."},
    {"Spider", "Stingman", DMT_PUNCH, "RORUDeathMessage.ArachnoidPunch=%1 was stabbed by an Arachnoid."},
    {"Spider", "Stingman", DMT_BULLET, "RORUDeathMessage.Arachnoid=An Arachnoid poured lead into %1."},
    {"Vazezevi", "Beast", DMT_PUNCH, "RORUDeathMessage.Vazezevi=A horned charger sent %1 flying."},
    {"CannonRotating", "Machine", DMT_EXPLOSION, "RORUDeathMessage.Cannon=A Cannon killed %1."},
    {"VedOzi", "Boss", DMT_CRUSHING, "RORUDeathMessage.VedOzi=Dev Ivu killed %1."},
    {"Rezaradu", "", DMT_EXPLOSION, "RORUDeathMessage.Rezaradu=%1 was -*blown away*- by Rezaradu."},
    {"Lava", "LavaElemental", DMT_HEAT, "RORUDeathMessage.LavaGolem=%1 was killed by a Lava Golem."},
    {"vidad", "reptiloid", DMT_PUNCH, "RORUDeathMessage.Missing=%1 is missing in action."},
    {"Nobody", "Nothing", DMT_BULLET, "RORUDeathMessage.Missing=%1 is missing in action."},
  };
  for (const auto &c : aCases) {
    // The game info merely serves as an inflictor other than Ann. As the category is not "Player",
    // it does not have to be a player puppet.
    Compose(c.eType, c.strKind, c.strCategory, gi_pgie);
    EXPECT_EQ(Text(), c.strText) << c.strKind << " " << c.strCategory;
    EXPECT_EQ(dm_strFirst, "Ann");
    // These templates name the killer in their own words, so no second name is returned.
    EXPECT_EQ(dm_strSecond, "");
  }
}

TEST_F(DeathMessage, APlatformThatNamesPlayersNamesBothByTheirSlots) {
  CNamingPlatform np;
  // The former interface is kept and put back right after the call, since np is a local object and
  // must not stay installed.
  CGameEnvInterface *pgeiWas = genvGetCurrent();
  genvSetCurrent(&np);
  Compose(DMT_BULLET, "Brovik", "Player", dm_ppupBob, "Colt");
  genvSetCurrent(pgeiWas);
  // Bob has slot 3, so the platform's name replaces the one he was created with.
  EXPECT_EQ(dm_strFirst, "Platform3");
  EXPECT_EQ(dm_strSecond, CString::PrintF("Platform%1", PLAYER_INDEX_LOCAL));
}

TEST_F(DeathMessage, WhatCannotBeComposedLeavesTheTextEmptyWithOneCodeGuard) {
  // A guard site reports once until it is rearmed. Without this call a site that had already fired
  // in an earlier test would stay silent and the counts below would be too low.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  // A "Player" killer that is no player puppet.
  Compose(DMT_BULLET, "Brovik", "Player", gi_pgie, "Colt");
  EXPECT_EQ(Text(), "");
  // Null fails at the same site as the wrong entity type above, which has already reported, so two
  // failed calls raise the count by one.
  Compose(DMT_BULLET, "Brovik", "Player", nullptr, "Colt");
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  // A killer whose brain is gone.
  dm_ppupBob->en_henBrain = nullptr;
  Compose(DMT_BULLET, "Brovik", "Player", dm_ppupBob, "Colt");
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2);
  // A brain without its puppet.
  dm_pbrAnn->en_henPuppet = nullptr;
  Compose(DMT_DROWNING);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(dm_strFirst, "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 3);
}

}  // namespace
