// Cheats: what each cheat level clears and lets through, the flags the
// first local player gets, the one-shot requests, kill-all, the armour
// limits, ghost and fly, and what travels between a client and the server.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

namespace {

// A player puppet with a physics body, as a ghost needs.
class CChtBodilyPlayer : public CPlayerPuppetEntity {
public:
  // Owned and deleted by the destructor. It stays null until NewBodilyPlayer fills it, and
  // GetMechanism returns null until then.
  CMechanism *cbp_pmch = nullptr;
  ~CChtBodilyPlayer() override { delete cbp_pmch; }
  // Reports the test's own type, which exists only once the record in _adrCheatsTest has been
  // declared; SetUp sees to that.
  CDataType *mdGetDataType(void) const override;
  CMechanism *GetMechanism(void) override { return cbp_pmch; }
};
CDataType *CChtBodilyPlayer::mdGetDataType(void) const { return mdTypeOf<CChtBodilyPlayer>(); }

constexpr SDeclRecord _adrCheatsTest[] = {
  mdStruct<CChtBodilyPlayer>("CChtBodilyPlayer").Base("CPlayerPuppetEntity"),
};

// Every cheat console variable and program-wide request, kept and given
// back.
struct SCheatState {
  // The initialisers read the live variables when the fixture is constructed, which is before
  // SetUp changes them. The saved values are therefore those from before the test.
  INDEX cs_iLevel = cht_bEnableCheats;
  // Saved and restored by position: this list and the one in Restore need the same eleven
  // variables in the same order, or one switch would get another's value.
  BOOL cs_abSwitches[11] = {cht_bGod,      cht_bGiveAll,      cht_bTurbo,          cht_bGhost,
                            cht_bFly,      cht_bAutoAim,      cht_bInvisible,      cht_bInfiniteAmmo,
                            cht_bKillAll,  cht_bItemsAndControl, cht_bUnlimitedTimeInPast};
  SLONG cs_slHealth = cht_slGiveHealth, cs_slArmor = cht_slGiveArmor;
  INDEX cs_ctAdd = cht_ctAddLives, cs_ctSet = cht_ctSetLives;
  void Restore(void) const {
    cht_bEnableCheats = cs_iLevel;
    BOOL *apb[11] = {&cht_bGod,      &cht_bGiveAll,     &cht_bTurbo,          &cht_bGhost,
                     &cht_bFly,      &cht_bAutoAim,     &cht_bInvisible,      &cht_bInfiniteAmmo,
                     &cht_bKillAll,  &cht_bItemsAndControl, &cht_bUnlimitedTimeInPast};
    for (INDEX i = 0; i < 11; i++) *apb[i] = cs_abSwitches[i];
    cht_slGiveHealth = cs_slHealth;
    cht_slGiveArmor = cs_slArmor;
    cht_ctAddLives = cs_ctAdd;
    cht_ctSetLives = cs_ctSet;
  }
};

// Leaves out kill-all and give-all, which are requests that a step uses up rather than lasting
// switches; SetAllRequests sets those.
void SetAllSwitches(BOOL b) {
  for (BOOL *pb : {&cht_bGod, &cht_bTurbo, &cht_bGhost, &cht_bFly, &cht_bAutoAim, &cht_bInvisible,
                   &cht_bInfiniteAmmo, &cht_bItemsAndControl, &cht_bUnlimitedTimeInPast}) {
    *pb = b;
  }
}

void SetAllRequests(void) {
  cht_bKillAll = 2;
  cht_bGiveAll = TRUE;
  cht_slGiveHealth = 10;
  cht_slGiveArmor = 10;
  cht_ctAddLives = 1;
  cht_ctSetLives = 3;
}

class Cheats : public GameInfoFixture {
protected:
  SCheatState ch_csSaved;
  // Taken at construction like the cheat variables, so TearDown can undo a state set by a test.
  SNetworkState ch_nsSaved = netGetState();
  CPlayerPuppetEntity *ch_ppup = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // A module stays known for the whole program run. The first test declares it; later ones find
    // it and only declare its blocks again.
    if (modFindModule("CheatsTest") == nullptr) mdDeclareModule("CheatsTest");
    else mdDeclareModuleBlocks("CheatsTest");
    cht_bEnableCheats = 0;
    SetAllSwitches(FALSE);
    cht_bKillAll = 0;
    cht_bGiveAll = FALSE;
    cht_slGiveHealth = cht_slGiveArmor = 0;
    cht_ctAddLives = cht_ctSetLives = 0;
    ch_ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ana", Vector3f(0, 0, 0));
    // Half of the maximum set below, which leaves room for the health requests to show: two of 10
    // give 70.
    ch_ppup->SetHealth(50);
    ch_ppup->SetMaxHealth(100);
    ch_ppup->en_pnfNetFlags |= PNF_ALIVE;
  }
  void TearDown(void) override {
    // Cheat variables and network state belong to the whole program, so they are put back for the
    // tests of other fixtures as well.
    ch_csSaved.Restore();
    netSetState(ch_nsSaved);
    GameInfoFixture::TearDown();
  }
  // One step of the game information at the level.
  void StepAt(INDEX iLevel) {
    // Set before the step, because the step reads the level to decide which switches and requests
    // survive.
    cht_bEnableCheats = iLevel;
    gi_pgie->OnStep();
  }
  // An evil puppet with a brain whose foe manager holds the player as its
  // foe, or nobody.
  CWitFoePuppet *NewEnemy(BOOL bWithFoe, EBrainAligment ba = BA_EVIL) {
    CWitFoePuppet *pen = NewPuppet(ba);
    CWitSightBrain *pbr = new (mdTypeOf<CWitSightBrain>()) CWitSightBrain;
    wldAddEntity(pbr);
    CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    wldAddEntity(pfm);
    pbr->en_henFoeManager = pfm;
    if (bWithFoe) pfm->en_henFoe = ch_ppup;
    pen->en_henBrain = pbr;
    // The world info's list of existing puppets is how kill-all comes to the enemy; the kill-all
    // test empties it between cases.
    gi_pwie->en_cenPuppetsInExisting.Add(pen);
    return pen;
  }
  CChtBodilyPlayer *NewBodilyPlayer(void) {
    CChtBodilyPlayer *ppup = new (mdTypeOf<CChtBodilyPlayer>()) CChtBodilyPlayer;
    wldAddEntity(ppup);
    // One part with one dynamic body is enough: that body is the root aspect whose gravity flag
    // the ghost test reads.
    ppup->cbp_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    CMechanismPart &mp = ppup->cbp_pmch->mch_aptMechanismParts.Push();
    mp.mp_pboBody = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    return ppup;
  }
};

}  // namespace
// Registers the records under the module name that SetUp looks up; the two have to agree.
MD_DECLARE_BLOCK("CheatsTest", "CheatsTest", _adrCheatsTest);

// Calls the clearing function directly, without a step, so the requests are not used up and their
// values show what the level alone did. Level 0 keeps god, turbo and auto-aim but clears the rest.
// Level 1 is the reverse for those three: it clears them and the movement switches, but keeps
// infinite ammo and the requests. Levels 2 and 3 keep everything.
TEST_F(Cheats, EachLevelClearsWhatItDoesNotAllow) {
  struct SCase {
    INDEX iLevel;
    BOOL bGodTurboAutoAimStay, bMovementCleared, bRequestsStay;
  };
  for (const SCase &c : {SCase{0, TRUE, TRUE, FALSE}, SCase{1, FALSE, TRUE, TRUE}, SCase{2, TRUE, FALSE, TRUE},
                         SCase{3, TRUE, FALSE, TRUE}}) {
    SCOPED_TRACE(c.iLevel);
    SetAllSwitches(TRUE);
    SetAllRequests();
    cht_bEnableCheats = c.iLevel;
    ResetDisallowedCheats();
    EXPECT_EQ(cht_bGod && cht_bTurbo && cht_bAutoAim, c.bGodTurboAutoAimStay);
    EXPECT_EQ(!cht_bGhost && !cht_bFly && !cht_bInvisible && !cht_bItemsAndControl && !cht_bUnlimitedTimeInPast,
              c.bMovementCleared);
    EXPECT_EQ(cht_bInfiniteAmmo && cht_bKillAll == 2 && cht_bGiveAll && cht_slGiveHealth == 10 &&
                cht_slGiveArmor == 10 && cht_ctAddLives == 1 && cht_ctSetLives == 3,
              c.bRequestsStay);
    // The check above is already false when a single value is cleared, so level 0 needs this
    // second one to show that every value is gone.
    if (!c.bRequestsStay) {
      EXPECT_EQ(cht_bInfiniteAmmo || cht_bKillAll || cht_bGiveAll || cht_slGiveHealth || cht_slGiveArmor ||
                  cht_ctAddLives || cht_ctSetLives,
                0);
    }
  }
}

TEST_F(Cheats, TheLevelFiltersTheFlags) {
  struct SCase {
    INDEX iLevel;
    ULONG ulIn, ulOut;
  };
  // Level 1 lets god through here, although clearing at the same level turns the god switch off: a
  // flag asked for by a client takes this path and not the switch. A negative level counts as 0.
  for (const SCase &c : {SCase{0, 0xFF, 0}, SCase{-1, 0xFF, 0}, SCase{1, 0xFF, PCF_GOD | PCF_INFINITE_AMMO |
                                                                                    PCF_AUTO_AIMING},
                         SCase{1, PCF_GHOST | PCF_FLY, 0}, SCase{2, 0xFF, 0xFF}, SCase{3, PCF_TURBO, PCF_TURBO}}) {
    cht_bEnableCheats = c.iLevel;
    EXPECT_EQ(FilterCheatFlags(c.ulIn), c.ulOut) << c.iLevel;
  }
}

TEST_F(Cheats, AtLevelOneTheMovementAndDeveloperSwitchesGoOffEveryStep) {
  CWitFoePuppet *penEnemy = NewEnemy(TRUE);
  // Everything is set again before the second step, which shows that the clearing happens on each
  // step and not only when the level changes.
  for (INDEX iStep = 0; iStep < 2; iStep++) {
    SetAllSwitches(TRUE);
    SetAllRequests();
    StepAt(1);
    for (BOOL b : {cht_bGhost, cht_bFly, cht_bInvisible, cht_bTurbo, cht_bGod, cht_bAutoAim}) EXPECT_FALSE(b);
    EXPECT_TRUE(cht_bInfiniteAmmo);
    EXPECT_EQ(ch_ppup->en_ulCheatFlags, (ULONG)PCF_INFINITE_AMMO);
    // The requests worked and are used up.
    EXPECT_EQ(cht_bKillAll | cht_bGiveAll | cht_slGiveHealth | cht_slGiveArmor | cht_ctAddLives | cht_ctSetLives, 0);
  }
  // One hit for each step. The test puppet only notes the damage and stays alive, so the second
  // request finds it again.
  EXPECT_EQ(penEnemy->wfp_admgReceived.size(), 2u);
  // Two steps of 10 health and 10 armour each.
  EXPECT_EQ(ch_ppup->CPuppetEntity::GetHealth(), 70);
  EXPECT_EQ(ch_ppup->GetArmor(), 20);
  // Each step asks to add 1 life and to set 3. The result is 3, so the set has the last word;
  // adding after it would give 4.
  EXPECT_EQ(ch_ppup->en_piPlayerInventory.pi_ctLives, 3);
}

TEST_F(Cheats, AtLevelZeroRequestsAreLostAndThePuppetKeepsItsFlags) {
  const INDEX ctLives = ch_ppup->en_piPlayerInventory.pi_ctLives;
  // Put on the puppet by hand. A level 0 step would have to write its flags to change them, so
  // finding them intact shows that it writes none.
  ch_ppup->en_ulCheatFlags = PCF_GOD | PCF_FLY;
  CWitFoePuppet *penEnemy = NewEnemy(TRUE);
  SetAllSwitches(TRUE);
  SetAllRequests();
  StepAt(0);
  EXPECT_EQ(ch_ppup->en_ulCheatFlags, (ULONG)(PCF_GOD | PCF_FLY));
  // These three switches keep their value at level 0 but have no effect, as the puppet's flags
  // above show.
  EXPECT_TRUE(cht_bGod && cht_bTurbo && cht_bAutoAim);
  EXPECT_FALSE(cht_bGhost || cht_bFly || cht_bInvisible || cht_bInfiniteAmmo);
  EXPECT_EQ(cht_bKillAll | cht_bGiveAll | cht_slGiveHealth | cht_slGiveArmor | cht_ctAddLives | cht_ctSetLives, 0);
  EXPECT_TRUE(penEnemy->wfp_admgReceived.empty());
  EXPECT_EQ(ch_ppup->CPuppetEntity::GetHealth(), 50);
  EXPECT_EQ(ch_ppup->GetArmor(), 0);
  EXPECT_EQ(ch_ppup->en_piPlayerInventory.pi_ctLives, ctLives);
}

// The state says this is a connected client, and nothing has marked the game as cheating. The
// level is then forced to 0 before a request can be sent. The client test further down sets the
// mark first for this reason.
TEST_F(Cheats, AGameNeverMarkedAsCheatingTurnsTheLevelOff) {
  netSetNetworkInterface(nullptr);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  cht_bEnableCheats = 2;
  gi_pgie->ApplyCheatRequests();
  EXPECT_EQ(cht_bEnableCheats, 0);
}

TEST_F(Cheats, KillAllSparesFoelessEnemiesUnlessAllAndNeverTheOthers) {
  struct SCase {
    INDEX iRequest;
    BOOL bFoelessKilled, bFighterKilled;
  };
  // Any value but 0 is a request; only 2 asks for all.
  for (const SCase &c : {SCase{1, FALSE, TRUE}, SCase{2, TRUE, TRUE}, SCase{3, FALSE, TRUE}, SCase{5, FALSE, TRUE},
                         SCase{-1, FALSE, TRUE}, SCase{0, FALSE, FALSE}}) {
    SCOPED_TRACE(c.iRequest);
    // Enemies from the previous case are still in the world; without this they would be hit again.
    gi_pwie->en_cenPuppetsInExisting.Clear();
    CWitFoePuppet *penFighter = NewEnemy(TRUE);
    CWitFoePuppet *penFoeless = NewEnemy(FALSE);
    CWitFoePuppet *penDead = NewEnemy(TRUE);
    // Has a foe and an evil alignment, so only the missing alive flag spares it.
    penDead->en_pnfNetFlags &= ~PNF_ALIVE;
    CWitFoePuppet *penBrainless = NewEnemy(TRUE);
    // Without a brain there is no way to its foe, yet it is spared even when 2 asks for the
    // foeless ones too.
    penBrainless->en_henBrain = nullptr;
    // The neutral and the good puppet both have the player as foe, so only their alignment spares
    // them.
    CWitFoePuppet *apenSpared[] = {NewEnemy(TRUE, BA_NEUTRAL), NewEnemy(TRUE, BA_GOOD), penDead, penBrainless};
    cht_bKillAll = c.iRequest;
    StepAt(1);
    EXPECT_EQ(cht_bKillAll, 0);
    EXPECT_EQ(penFighter->wfp_admgReceived.size(), c.bFighterKilled ? 1u : 0u);
    EXPECT_EQ(penFoeless->wfp_admgReceived.size(), c.bFoelessKilled ? 1u : 0u);
    for (CWitFoePuppet *pen : apenSpared) EXPECT_TRUE(pen->wfp_admgReceived.empty());
    if (c.bFighterKilled) {
      const CDamage &dmg = penFighter->wfp_admgReceived[0];
      EXPECT_EQ(dmg.dmg_eType, DMT_KILL_ALL_CHEAT);
      // The largest signed 32-bit amount. The local player is named as the inflictor.
      EXPECT_EQ(dmg.dmg_slAmount, 0x7FFFFFFF);
      EXPECT_EQ(dmg.dmg_henInflictor.Get(), ch_ppup);
    }
  }
}

TEST_F(Cheats, ArmourRequestsStayWithinZeroAndTheHealthLimit) {
  // The largest and the smallest 32-bit value. The smallest is written as a subtraction because
  // its positive half does not fit the type. The second request starts from whatever armour the
  // first one left.
  for (SLONG sl : {(SLONG)0x7FFFFFFF, (SLONG)(-0x7FFFFFFF - 1)}) {
    cht_slGiveArmor = sl;
    StepAt(1);
    EXPECT_GE(ch_ppup->GetArmor(), 0);
    EXPECT_LE(ch_ppup->GetArmor(), ch_ppup->GetHealthLimit());
  }
}

TEST_F(Cheats, TurningGhostOnClearsFlyAndOffKeepsAFlyerFlying) {
  // SetCheatFlags passes its flags through the level filter, and below level 2 both ghost and fly
  // would be removed before they had any effect.
  cht_bEnableCheats = 2;
  CChtBodilyPlayer *ppup = NewBodilyPlayer();
  CBody *pbd = ppup->cbp_pmch->GetRootAspect();
  ppup->SetCheatFlags(PCF_FLY);
  EXPECT_EQ(ppup->en_ulMovementFlags, (ULONG)PMF_FLYING);
  // Asked for both at once, the puppet keeps only ghost. Gravity goes off on the body, and the
  // flying movement it already had stays.
  ppup->SetCheatFlags((PlayerCheatFlags)(PCF_FLY | PCF_GHOST));
  EXPECT_EQ(ppup->en_ulCheatFlags, (ULONG)PCF_GHOST);
  EXPECT_TRUE(pbd->as_ulFlags & ASF_NOGRAVITY);
  EXPECT_EQ(ppup->en_ulMovementFlags, (ULONG)PMF_FLYING);
  // Going straight from ghost to fly gives the body its gravity back but keeps the movement
  // flying.
  ppup->SetCheatFlags(PCF_FLY);
  EXPECT_FALSE(pbd->as_ulFlags & ASF_NOGRAVITY);
  EXPECT_EQ(ppup->en_ulMovementFlags, (ULONG)PMF_FLYING);
  ppup->SetCheatFlags(PCF_GHOST);
  // With neither flag left, the flying movement ends as well.
  ppup->SetCheatFlags((PlayerCheatFlags)0);
  EXPECT_EQ(ppup->en_ulMovementFlags, 0UL);
  // Without a body a ghost changes nothing of how the puppet moves.
  ch_ppup->SetCheatFlags(PCF_GHOST);
  // The flag itself is still stored; only the movement part is left out.
  EXPECT_EQ(ch_ppup->en_ulCheatFlags, (ULONG)PCF_GHOST);
  EXPECT_EQ(ch_ppup->en_ulMovementFlags, 0UL);
}

// All switches are off, so the mask is 0. The first step sends it even so and wipes the god flag
// set by hand. The second step has the same mask and sends nothing, so the flag survives. Turbo
// then changes the mask, and the new one replaces all the puppet's flags, god included.
TEST_F(Cheats, TheFirstStepSendsTheMaskAndAnUnchangedOneNothing) {
  ch_ppup->en_ulCheatFlags = PCF_GOD;
  StepAt(2);
  EXPECT_EQ(ch_ppup->en_ulCheatFlags, 0UL);
  ch_ppup->en_ulCheatFlags = PCF_GOD;
  StepAt(2);
  EXPECT_EQ(ch_ppup->en_ulCheatFlags, (ULONG)PCF_GOD);
  cht_bTurbo = TRUE;
  StepAt(2);
  EXPECT_EQ(ch_ppup->en_ulCheatFlags, (ULONG)PCF_TURBO);
}

TEST_F(Cheats, AClientSendsItsRequestsAndRunsNoneItself) {
  // Without this mark a connected client's level would drop to 0 and nothing would be sent.
  gi_pgie->en_gsGameStats.gs_bCheating.Set(1);
  // Slot 3 matches the local client index set below, which makes this the client's own player.
  CPlayerPuppetEntity *ppup = NewPlayer(3, "Bo", Vector3f(1, 0, 0));
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  cht_bGod = TRUE;
  cht_slGiveArmor = 50;
  cht_bKillAll = 1;
  StepAt(1);
  StepAt(1);
  // Two steps but one call of each kind: in the second step the mask is unchanged and the requests
  // are used up.
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"SetCheatFlags", "OnKillAllCheat", "GiveArmorCheat"}));
  EXPECT_EQ(ppup->en_ulCheatFlags, 0UL);
  EXPECT_EQ(ppup->GetArmor(), 0);
}

TEST_F(Cheats, TheServerAppliesAClientsRequestOnlyToThatClientsPlayer) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CPlayerPuppetEntity *ppupClient = NewPlayer(3, "Bo", Vector3f(1, 0, 0));
  // The flag is raised again before each call below, so each one counts as received whatever the
  // previous call did to it.
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  cht_bEnableCheats = 1;
  // Level 1 on the server keeps the god flag a client asks for.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 3;
  // The server filters with its own level: at 1 god passes and ghost is dropped.
  ppupClient->SetCheatFlags((PlayerCheatFlags)(PCF_GOD | PCF_GHOST));
  EXPECT_EQ(ppupClient->en_ulCheatFlags, (ULONG)PCF_GOD);
  // Another client may not give the server's player armour.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 5;
  // Level 1 would allow the request, so it fails only because client 5 does not own this player.
  ch_ppup->GiveArmorCheat(100);
  EXPECT_EQ(ch_ppup->GetArmor(), 0);
  // At level 0 the server runs nobody's request.
  cht_bEnableCheats = 0;
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 3;
  // Sender 3 does own this player, so here the level alone stops the request.
  ppupClient->GiveArmorCheat(100);
  EXPECT_EQ(ppupClient->GetArmor(), 0);
}

TEST_F(Cheats, TheCheatMenuListsTheChaptersAndResetsToOne) {
  CWitChapter *pchStart = NewChapter("Start", "the gate");
  CWitChapter *pchHall = NewChapter("Hall", "the hall");
  Link({pchStart, pchHall});
  gi_pwie->en_henFirstChapter = pchStart;
  CStaticStackArray<CString> astrNames;
  gamGetChapterNames(astrNames);
  // Stops the test on a wrong count, since the lines below index the array.
  ASSERT_EQ(astrNames.Count(), 2);
  EXPECT_STREQ(astrNames[0].ConstData(), "Start");
  EXPECT_STREQ(astrNames[1].ConstData(), "Hall");
  // Outside a cheating game the reset is asked for and does nothing.
  gi_pwie->en_henCurrentChapter = pchHall;
  // TRUE only says that chapter 0, Start, was asked for. The game is not marked as cheating, so
  // the current chapter stays Hall.
  EXPECT_TRUE(gamCheatResetLevelToChapter(0));
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pchHall);
}

// A step at level 0 leaves the game unmarked; a single step at level 1 is enough to mark it.
TEST_F(Cheats, TheSystemKeysMayCheatOnceTheGameIsMarkedAsCheating) {
  StepAt(0);
  EXPECT_FALSE(gi_pgie->AllowsCheating());
  StepAt(1);
  EXPECT_TRUE(gi_pgie->AllowsCheating());
}
