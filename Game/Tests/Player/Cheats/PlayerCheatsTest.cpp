// The player's cheat functions: where they run (a client forwards, the
// server acts under its cheat level and only for the sender's own player)
// and what each does to the player.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// A player that notes the damage it receives instead of taking it.
class CPchHitPlayer : public CPlayerPuppetEntity {
public:
  std::vector<CDamage> hp_admgReceived;
  CDataType *mdGetDataType(void) const override;
  void ReceiveDamage(CDamage &dmg) override { hp_admgReceived.push_back(dmg); }
};
// Answers with the test's own type instead of the inherited one; the record below declares it with
// CPlayerPuppetEntity as its base.
CDataType *CPchHitPlayer::mdGetDataType(void) const { return mdTypeOf<CPchHitPlayer>(); }

constexpr SDeclRecord _adrPlayerCheatsTest[] = {
  mdStruct<CPchHitPlayer>("CPchHitPlayer").Base("CPlayerPuppetEntity"),
};

// What a cheat may change of a player.
struct SCheatedState {
  // The recorded hits belong to the state because CPchHitPlayer loses no health when hit: without
  // them GiveHealthCheat(-10) would seem to change nothing.
  size_t cs_ctHits;
  ULONG cs_ulFlags;
  SLONG cs_slHealth, cs_slArmor, cs_slWeapons;
  SLONG cs_aslAmmo[PI_AMMO_COUNT];
  INDEX cs_ctLives;
  INDEX cs_iFlashlight;

  explicit SCheatedState(CPchHitPlayer *ppup) {
    cs_ctHits = ppup->hp_admgReceived.size();
    cs_ulFlags = ppup->en_ulCheatFlags;
    cs_slHealth = ppup->en_slHealth.Get();
    cs_slArmor = ppup->GetArmor();
    cs_slWeapons = ppup->en_piPlayerInventory.pi_ulWeapons.Get();
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) cs_aslAmmo[i] = ppup->en_piPlayerInventory.pi_aslAmmoQuantity[i].Get();
    cs_ctLives = ppup->en_piPlayerInventory.pi_ctLives;
    cs_iFlashlight = ppup->en_flsFlashlight;
  }
  // Compares everything the constructor reads. A new field has to be added in both places, or a
  // change in it would go unseen.
  bool operator==(const SCheatedState &cs) const {
    if (cs_ctHits != cs.cs_ctHits || cs_ulFlags != cs.cs_ulFlags || cs_slHealth != cs.cs_slHealth ||
        cs_slArmor != cs.cs_slArmor || cs_slWeapons != cs.cs_slWeapons || cs_ctLives != cs.cs_ctLives ||
        cs_iFlashlight != cs.cs_iFlashlight) {
      return false;
    }
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) {
      if (cs_aslAmmo[i] != cs.cs_aslAmmo[i]) return false;
    }
    return true;
  }
};

// Each cheat function once, with an argument that changes a fresh player.
struct SCheatCall {
  // The name the network notes when the call is sent, and the one quoted in the warning about a
  // dropped call.
  const char *cc_strFunction;
  std::function<void(CPlayerPuppetEntity *)> cc_fnCall;
};
// Built on first use and shared by several tests. The arguments are chosen against the state
// ResetPlayer leaves: 7 lives differ from its 3, and 10 more health still fits above its 50.
// GiveHealthCheat stands twice, since a negative amount becomes damage while a positive one heals.
const std::vector<SCheatCall> &CheatCalls(void) {
  static const std::vector<SCheatCall> _acc = {
    {"SetCheatFlags", [](CPlayerPuppetEntity *p) { p->SetCheatFlags(PCF_GOD); }},
    {"GiveAllCheat", [](CPlayerPuppetEntity *p) { p->GiveAllCheat(); }},
    {"GiveHealthCheat", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(10); }},
    {"GiveHealthCheat", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(-10); }},
    {"GiveArmorCheat", [](CPlayerPuppetEntity *p) { p->GiveArmorCheat(10); }},
    {"AddLivesCheat", [](CPlayerPuppetEntity *p) { p->AddLivesCheat(2); }},
    {"SetLivesCheat", [](CPlayerPuppetEntity *p) { p->SetLivesCheat(7); }},
  };
  return _acc;
}

// A simulation running a world of the name, over the test's own world.
class CPchNamedSimulation : public CSimulation {
public:
  // Reports itself as running without having been started, so a world's name can be tried without
  // loading that world.
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return sim_strWorldName; }
};

// The named world runs while the object lives; the test's world stays
// current throughout.
class CRunningWorldName {
public:
  explicit CRunningWorldName(const char *strWorld) {
    // Its own reference keeps the world alive through the changes of simulation; the destructor
    // gives it back as its last step.
    CSmartObject::AddReference(rwn_pwo);
    rwn_psim = memNewObject<CPchNamedSimulation>();
    rwn_psim->sim_strWorldName = strWorld;
    simSetCurrentSimulation(rwn_psim);
    // Made current again after the change of simulation, so that the test's world is the current
    // one whatever that change did.
    wldSetCurrentWorld(rwn_pwo, TRUE);
  }
  ~CRunningWorldName() {
    // Detached before it is deleted below, since the current simulation would otherwise be freed
    // memory.
    simSetCurrentSimulation(nullptr);
    wldSetCurrentWorld(rwn_pwo, TRUE);
    memDeleteObject(rwn_psim);
    CSmartObject::RemoveReference(rwn_pwo);
  }
  // A copy would delete the simulation and give back the world's reference a second time.
  CRunningWorldName(const CRunningWorldName &) = delete;
  CRunningWorldName &operator=(const CRunningWorldName &) = delete;

private:
  // Initialised before the constructor's body runs, so it holds the world that was current before
  // anything changed.
  CWorld *rwn_pwo = wldGetCurrentWorld();
  CPchNamedSimulation *rwn_psim = nullptr;
};

// A network whose sending always fails.
class CPchBrokenNetwork : public CGitNetwork {
public:
  // Reports the failure through the exception context and notes nothing, whichever function is
  // sent.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &, ULONG, BOOL) override {
    ec.SetErrorF("Connection lost");
  }
};

class PlayerCheats : public GameInfoFixture {
protected:
  // Read when the fixture is constructed, as the network state below is, before SetUp or a test
  // changes the globals.
  INDEX pc_iLevelSaved = cht_bEnableCheats;
  SNetworkState pc_nsSaved = netGetState();
  CPchHitPlayer *pc_ppup = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // A module not yet known is declared whole; for one already known only its blocks are declared
    // again. Either way this comes before mdTypeOf is used to allocate the player.
    if (modFindModule("PlayerCheatsTest") == nullptr) mdDeclareModule("PlayerCheatsTest");
    else mdDeclareModuleBlocks("PlayerCheatsTest");
    cht_bEnableCheats = CHTL_NORMAL;
    // The player of client 3.
    pc_ppup = new (mdTypeOf<CPchHitPlayer>()) CPchHitPlayer;
    wldAddEntity(pc_ppup);
    pc_ppup->OnCreate(nullptr);
    // Slot 3 makes client 3 the owner, while the received calls from client 5 come from somebody
    // else.
    gi_pgie->AttachPlayer(3, dynamic_cast<CPlayerBrainEntity *>(pc_ppup->en_henBrain.Get()), pc_ppup);
    ResetPlayer(pc_ppup);
  }
  void TearDown(void) override {
    cht_bEnableCheats = pc_iLevelSaved;
    netSetState(pc_nsSaved);
    GameInfoFixture::TearDown();
  }
  // Alive at half health, without armour, flags or a flashlight, with the
  // default weapons, no ammunition and 3 lives.
  static void ResetPlayer(CPchHitPlayer *ppup) {
    ppup->hp_admgReceived.clear();
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    ppup->SetMaxHealth(100);
    ppup->SetHealth(50);
    ppup->SetArmor(0);
    ppup->en_ulCheatFlags = 0;
    ppup->en_flsFlashlight = FLS_UNAVAILABLE;
    CPlayerInventory &pi = ppup->en_piPlayerInventory;
    pi.pi_ulWeapons.Set(PI_DEFAULT_WEAPONS);
    // A kind of ammunition that nothing fills keeps this -1, which the test of GiveAllCheat relies
    // on to tell it from a filled one.
    for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(-1);
    pi.pi_ctLives = 3;
  }
  // This machine becomes a client connected as the slot.
  static void BecomeClient(CNetworkInterface &gn, INDEX iClient) {
    // The caller sets gn_bClient on its own object; this function changes just the current
    // interface and the network state.
    netSetNetworkInterface(&gn);
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = TRUE;
    ns.ns_iLocalClient = iClient;
    netSetState(ns);
  }
};

}  // namespace
MD_DECLARE_BLOCK("PlayerCheatsTest", "PlayerCheatsTest", _adrPlayerCheatsTest);

TEST_F(PlayerCheats, WithoutCheatsTheServerDoesNothingAndAClientOnlyForwards) {
  // At a normal level each call changes the player, so the checks below
  // are not vacuous.
  for (const SCheatCall &cc : CheatCalls()) {
    // Each cheat starts from the same player, so that the effect of an earlier one can neither
    // hide nor feign a change.
    ResetPlayer(pc_ppup);
    const SCheatedState csBefore(pc_ppup);
    cc.cc_fnCall(pc_ppup);
    EXPECT_FALSE(SCheatedState(pc_ppup) == csBefore) << cc.cc_strFunction;
  }
  // The server at level none: nothing, and nothing sent.
  CGitNetwork gnServer;
  // Installed only now, so the calls made above at the normal level cannot appear in gn_astrSent.
  netSetNetworkInterface(&gnServer);
  cht_bEnableCheats = CHTL_NONE;
  for (const SCheatCall &cc : CheatCalls()) {
    ResetPlayer(pc_ppup);
    const SCheatedState csBefore(pc_ppup);
    cc.cc_fnCall(pc_ppup);
    EXPECT_TRUE(SCheatedState(pc_ppup) == csBefore) << cc.cc_strFunction;
  }
  EXPECT_TRUE(gnServer.gn_astrSent.empty());
  // A client, at any level of its own, sends each call and changes nothing.
  for (INDEX iLevel : {CHTL_NONE, CHTL_DEVELOPERWITHSHORTCUTS}) {
    CGitNetwork gnClient;
    gnClient.gn_bClient = TRUE;
    BecomeClient(gnClient, 3);
    cht_bEnableCheats = iLevel;
    std::vector<std::string> astrExpected;
    for (const SCheatCall &cc : CheatCalls()) {
      ResetPlayer(pc_ppup);
      const SCheatedState csBefore(pc_ppup);
      cc.cc_fnCall(pc_ppup);
      EXPECT_TRUE(SCheatedState(pc_ppup) == csBefore) << cc.cc_strFunction << " " << iLevel;
      // Gathered call by call, so that one comparison checks the number, names and order of what
      // was sent: seven entries, with GiveHealthCheat twice.
      astrExpected.push_back(cc.cc_strFunction);
    }
    EXPECT_EQ(gnClient.gn_astrSent, astrExpected) << iLevel;
    netSetState(pc_nsSaved);
    // gnClient ends with this pass of the loop, so the interface must not go on pointing to it.
    netSetNetworkInterface(nullptr);
  }
}

TEST_F(PlayerCheats, AClientReportsACheatThatCannotReachTheServer) {
  CPchBrokenNetwork bn;
  bn.gn_bClient = TRUE;
  BecomeClient(bn, 3);
  cht_bEnableCheats = CHTL_DEVELOPER;
  for (const SCheatCall &cc : CheatCalls()) {
    ResetPlayer(pc_ppup);
    const SCheatedState csBefore(pc_ppup);
    // Opened anew for each cheat, so that the message of an earlier one cannot satisfy the check.
    CLogLines ll(LL_ERROR);
    cc.cc_fnCall(pc_ppup);
    // The error set by the network has to end in the log: the cheat deals with it itself and does
    // not fall back to acting locally.
    EXPECT_TRUE(ll.Has("Connection lost\n")) << cc.cc_strFunction;
    EXPECT_TRUE(SCheatedState(pc_ppup) == csBefore) << cc.cc_strFunction;
  }
}

TEST_F(PlayerCheats, TheServerRunsAReceivedCheatOnlyForTheSendersOwnPlayer) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  struct SCase {
    INDEX iSender;
    BOOL bRuns;
  };
  for (const SCase &c : {SCase{5, FALSE}, SCase{3, TRUE}}) {
    for (const SCheatCall &cc : CheatCalls()) {
      ResetPlayer(pc_ppup);
      const SCheatedState csBefore(pc_ppup);
      CLogLines ll(LL_ALL);
      // Set again for each cheat, because the call uses the mark up. Without it the second cheat
      // would count as made on this machine, and client 5 would not be refused.
      nfc.nfc_bExecutingReceivedCall = TRUE;
      nfc.nfc_iSenderClient = c.iSender;
      cc.cc_fnCall(pc_ppup);
      EXPECT_EQ(!(SCheatedState(pc_ppup) == csBefore), (bool)c.bRuns) << cc.cc_strFunction << " " << c.iSender;
      // The mark of the received call is used up either way.
      EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall);
      // The text names client 5 in both passes. When client 3 sends, the check is that this
      // warning does not appear.
      const std::string strWarning =
        std::string("Call \"") + cc.cc_strFunction + "\" from client 5 is not for its own player; dropped.\n";
      EXPECT_EQ(ll.Has(strWarning.c_str()), !c.bRuns) << cc.cc_strFunction;
    }
  }
  EXPECT_TRUE(gn.gn_astrSent.empty());
}

TEST_F(PlayerCheats, TheFlagsKeepWhatTheLevelAllowsAndTravelAsTheirOwnType) {
  struct SCase {
    INDEX iLevel;
    ULONG ulIn, ulOut;
  };
  // The normal level takes out the bits of 0x5B, so 0xFF leaves 0xA4, and PCF_TURBO goes while
  // PCF_GOD stays. Both developer levels let the given bits through.
  for (const SCase &c : {SCase{CHTL_NORMAL, 0xFF, 0xFF & ~0x5BUL}, SCase{CHTL_NORMAL, PCF_TURBO | PCF_GOD, PCF_GOD},
                         SCase{CHTL_DEVELOPER, 0xFF, 0xFF}, SCase{CHTL_DEVELOPERWITHSHORTCUTS, PCF_GHOST, PCF_GHOST}}) {
    ResetPlayer(pc_ppup);
    cht_bEnableCheats = c.iLevel;
    pc_ppup->SetCheatFlags((PlayerCheatFlags)c.ulIn);
    EXPECT_EQ(pc_ppup->en_ulCheatFlags, c.ulOut) << c.iLevel << " " << c.ulIn;
  }
  // The server's run of a received call reads the flags by their type.
  CExceptionContext ec;
  // The function found by name gives both the argument type checked here and the thunk run further
  // down.
  CDeclaredGlobal *pdg = vmLookUpFunction(ec, "SetCheatFlags", mdTypeOf<CPlayerPuppetEntity>(), FALSE);
  ASSERT_NE(pdg, nullptr);
  CDataType_Function *pdtf = vmGetFunctionType(pdg);
  ASSERT_NE(pdtf, nullptr);
  ASSERT_EQ(pdtf->dtfn_ctArguments, 1);
  EXPECT_STREQ(pdtf->dtfn_afnaArguments[0].fna_dtlType.GetDataType()->GetName().GetName(), "PlayerCheatFlags");
  ResetPlayer(pc_ppup);
  cht_bEnableCheats = CHTL_NORMAL;
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CGenericArgStack as;
  // The object goes onto the stack first and the argument after it; the thunk is given nothing but
  // this stack.
  as.PushPointer(CMetaPointer(mdTypeOf<CPlayerPuppetEntity>(), pc_ppup));
  const PlayerCheatFlags ulFlags = (PlayerCheatFlags)(PCF_GOD | PCF_INFINITE_AMMO | PCF_TURBO);
  as.PushTyped(mdTypeOf<PlayerCheatFlags>(), &ulFlags);
  // These marks make the thunk's call one from client 3, the player's owner. Of the three flags
  // pushed, the normal level drops PCF_TURBO alone.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  netGetFunctionCaller().nfc_iSenderClient = 3;
  pdg->GetThunk()(as);
  EXPECT_EQ(pc_ppup->en_ulCheatFlags, (ULONG)(PCF_GOD | PCF_INFINITE_AMMO));
}

TEST_F(PlayerCheats, HealthArmourAndLivesStayWithinTheirLimits) {
  // Normal difficulty: health from a cheat fills up to 200, and so does
  // armour (the health limit).
  struct SCase {
    const char *strCall;
    std::function<void(CPlayerPuppetEntity *)> fnCall;
    // The state after the call, from a start of 50 health, no armour and 3 lives. A column still
    // at its starting value shows that the cheat left it alone.
    SLONG slHealth, slArmor;
    INDEX ctLives;
  };
  // Adding 0x7FFFFFFF would wrap a signed 32-bit sum: 3 lives have to stop at 0x7FFFFFFF and 50
  // health at 200. The lowest value is written as -0x7FFFFFFF - 1 because the literal 0x80000000
  // would be unsigned.
  const SCase acases[] = {
    {"health +10", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(10); }, 60, 0, 3},
    {"health 0", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(0); }, 50, 0, 3},
    {"health +1000", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(1000); }, 200, 0, 3},
    {"health max", [](CPlayerPuppetEntity *p) { p->GiveHealthCheat(0x7FFFFFFF); }, 200, 0, 3},
    {"armour +30", [](CPlayerPuppetEntity *p) { p->GiveArmorCheat(30); }, 50, 30, 3},
    {"armour -30", [](CPlayerPuppetEntity *p) { p->GiveArmorCheat(-30); }, 50, 0, 3},
    {"armour max", [](CPlayerPuppetEntity *p) { p->GiveArmorCheat(0x7FFFFFFF); }, 50, 200, 3},
    {"armour min", [](CPlayerPuppetEntity *p) { p->GiveArmorCheat(-0x7FFFFFFF - 1); }, 50, 0, 3},
    {"lives -5", [](CPlayerPuppetEntity *p) { p->AddLivesCheat(-5); }, 50, 0, 0},
    {"lives +2", [](CPlayerPuppetEntity *p) { p->AddLivesCheat(2); }, 50, 0, 5},
    {"lives max", [](CPlayerPuppetEntity *p) { p->AddLivesCheat(0x7FFFFFFF); }, 50, 0, 0x7FFFFFFF},
    {"set lives -4", [](CPlayerPuppetEntity *p) { p->SetLivesCheat(-4); }, 50, 0, 0},
    {"set lives 9", [](CPlayerPuppetEntity *p) { p->SetLivesCheat(9); }, 50, 0, 9},
  };
  for (const SCase &c : acases) {
    ResetPlayer(pc_ppup);
    c.fnCall(pc_ppup);
    EXPECT_EQ(pc_ppup->en_slHealth.Get(), c.slHealth) << c.strCall;
    EXPECT_EQ(pc_ppup->GetArmor(), c.slArmor) << c.strCall;
    EXPECT_EQ(pc_ppup->en_piPlayerInventory.pi_ctLives, c.ctLives) << c.strCall;
  }
}

TEST_F(PlayerCheats, NegativeHealthIsDamageOfTheDefaultKind) {
  struct SCase {
    SLONG slGiveHealth, slDamage;
  };
  // The most negative amount cannot be negated: it deals the damage that
  // kills.
  for (const SCase &c : {SCase{-10, 10}, SCase{-1, 1}, SCase{-0x7FFFFFFF - 1, DMG_KILL_AMOUNT}}) {
    ResetPlayer(pc_ppup);
    pc_ppup->GiveHealthCheat(c.slGiveHealth);
    // Ends the test when there is no hit, since the first element is read next.
    ASSERT_EQ(pc_ppup->hp_admgReceived.size(), 1u) << c.slGiveHealth;
    const CDamage &dmg = pc_ppup->hp_admgReceived[0];
    EXPECT_EQ(dmg.dmg_slAmount, c.slDamage);
    EXPECT_EQ(dmg.dmg_eType, DMT_NONE);
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), nullptr);
    // The hit is only recorded, so health still at 50 shows that the cheat subtracts nothing
    // besides the damage it deals.
    EXPECT_EQ(pc_ppup->en_slHealth.Get(), 50);
  }
  for (SLONG sl : {0, 10}) {
    ResetPlayer(pc_ppup);
    pc_ppup->GiveHealthCheat(sl);
    EXPECT_TRUE(pc_ppup->hp_admgReceived.empty()) << sl;
  }
}

TEST_F(PlayerCheats, GiveAllHandsOutTheLevelsWeaponsWithFullAmmunition) {
  struct SCase {
    const char *strWorld;
    SLONG slWeapons;
  };
  // Only the world's name differs between the cases. The first two give the smaller set 0x2BFD;
  // the third adds the four bits of 0x5402, which makes 0x7FFF.
  for (const SCase &c : {SCase{"Content/BrovikVimo/Levels/00_Intro/Intro.wld", 0x2BFD},
                         SCase{"Content/Other/ZoziruDemo.wld", 0x2BFD},
                         SCase{"Content/BrovikVimo/Levels/02_Hall/Hall.wld", 0x7FFF}}) {
    SCOPED_TRACE(c.strWorld);
    // Lives for one pass of the loop, so each name is taken away before the next one is set.
    CRunningWorldName rwn(c.strWorld);
    ResetPlayer(pc_ppup);
    CPlayerInventory &pi = pc_ppup->en_piPlayerInventory;
    // Napalm above its maximum; the first episode has no flamer to fill it.
    pi.pi_aslAmmoQuantity[AI_NAPALM].Set(999);
    // A kind that is partly filled has to be topped up to its maximum, not left at 7.
    pi.pi_aslAmmoQuantity[AI_SHELLS].Set(7);
    pc_ppup->GiveAllCheat();
    EXPECT_EQ(pi.pi_ulWeapons.Get(), c.slWeapons);
    for (INDEX iAmmo = 0; iAmmo < PI_AMMO_COUNT; iAmmo++) {
      BOOL bUsed = FALSE;
      // Whether a kind is used is worked out from the weapons now held, so the expected amounts
      // follow the set each world gives.
      for (INDEX iWeapon = 0; iWeapon < WEAPON_COUNT; iWeapon++) {
        bUsed |= pi.HasWeapon(iWeapon) && GetWeaponAmmoIndex(iWeapon) == iAmmo;
      }
      // Ammunition for a held weapon is full. Napalm comes down from 999 to its maximum even
      // without a weapon for it, and other unused kinds keep their -1.
      const SLONG slExpected = bUsed ? GetMaxAmmo(iAmmo) : iAmmo == AI_NAPALM ? GetMaxAmmo(AI_NAPALM) : -1;
      EXPECT_EQ(pi.pi_aslAmmoQuantity[iAmmo].Get(), slExpected) << iAmmo;
    }
    EXPECT_EQ(pc_ppup->en_flsFlashlight, FLS_OFF);
  }
  // A flashlight already on stays on.
  ResetPlayer(pc_ppup);
  pc_ppup->en_flsFlashlight = FLS_PLAINLIGHT;
  pc_ppup->GiveAllCheat();
  EXPECT_EQ(pc_ppup->en_flsFlashlight, FLS_PLAINLIGHT);
  // No CRunningWorldName is alive here, so the full set is also what a player gets without a named
  // world running.
  EXPECT_EQ(pc_ppup->en_piPlayerInventory.pi_ulWeapons.Get(), 0x7FFF);
}

TEST_F(PlayerCheats, ChangingTheCheatLevelWarnsAboutTheScore) {
  const CDeclaredGlobal *pdg = mdFindGlobal("cht_bEnableCheats");
  ASSERT_NE(pdg, nullptr);
  CLogLines ll(LL_ALL);
  // Runs the handlers directly instead of assigning a new level.
  cvarRunChangeHandlers(pdg);
  EXPECT_TRUE(ll.Has("Using cheats will invalidate your score for this level and achievements won't be awarded for "
                     "the remainder of the game.\n"));
}
