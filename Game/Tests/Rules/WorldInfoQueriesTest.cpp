// What level scripts and game code ask the world information about
// players and characters, the ammunition limits, the player list and the
// extra life.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Queries run on gi_pwie and gi_pgie, the world and game information that GameInfoFixture
// supplies. The tests place a few players and puppets at known coordinates and compare the answers
// exactly, so moving one of them changes which side of a range limit it falls on.
class WorldInfoQueries : public GameInfoFixture {
protected:
  // Makes a puppet that the character queries can find. NewPuppet puts it into the world but in no
  // registry, so AddPuppetInExisting has to follow. Placement and kind are set before that call,
  // so the puppet is complete when it is registered.
  CWitFoePuppet *Character(EBrainAligment ba, const Vector3f &v, const char *strKind = "") {
    CWitFoePuppet *pen = NewPuppet(ba);
    pen->wfp_qvPlacement = QuatVect(Quaternion::Identity(), v);
    pen->en_idPuppet = IDENT(strKind);
    gi_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  // Resolves the handles to plain pointers in their order, so one vector comparison checks
  // members, order and count together. A handle that no longer resolves shows up as a null entry
  // and is not skipped.
  static std::vector<CEntity *> Entities(const CStaticStackArray<Handle<CEntity>> &ahen) {
    std::vector<CEntity *> apen;
    for (INDEX i = 0; i < ahen.Count(); i++) apen.push_back(ahen[i].Get());
    return apen;
  }
};

// Names two connected players, one of whom has no puppet yet.
class CNamingEnvironment : public CGameEnvInterface {
public:
  BOOL UsesPlatformSessions(void) override { return TRUE; }
  // Slot 0 has a puppet in the player list test and slot 3 has none. The other slots get an empty
  // name, and the list of three expected there shows that an empty name without a puppet makes no
  // entry.
  void GetPlayerName(CString &strName, INDEX iSlot) override {
    strName = iSlot == 0 ? CString("Ann on the platform") : iSlot == 3 ? CString("Cid joining") : CString();
  }
  void GetPlayerIDText(CString &strText, INDEX iSlot) override { strText = CString::PrintF("id-%1", iSlot); }
  // Slot 3 answers differently from the rest, so the test can tell that the state was asked for
  // the right slot.
  INDEX GetPlayerVoiceState(INDEX iSlot) override { return iSlot == 3 ? 2 : 1; }
};

// Pins down how the two range queries differ at their limit. Ann is 10 from the origin and Bob 4,
// and both queries are asked with a range of 10.
TEST_F(WorldInfoQueries, TheClosestPlayerCountsTheRangeAndPlayersInRangeDoNot) {
  CPlayerPuppetEntity *pplAnn = NewPlayer(0, "Ann", Vector3f(10, 0, 0));
  CPlayerPuppetEntity *pplBob = NewPlayer(1, "Bob", Vector3f(0, 4, 0));
  // An unresolved entity measures from the origin.
  EXPECT_EQ(gi_pwie->GetClosestPlayer(nullptr, 10.0f).Get(), pplBob);
  // Ann at exactly 10 is left out here, because this query takes players strictly nearer than the
  // range.
  EXPECT_EQ(Entities(gi_pwie->GetAllPlayersInRange(nullptr, 10.0f)), std::vector<CEntity *>{pplBob});
  // With Bob at 40, Ann at exactly 10 is the one candidate. The closest-player query accepts a
  // distance equal to the range and returns her; the in-range query returns an empty array.
  pplBob->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 40, 0)));
  EXPECT_EQ(gi_pwie->GetClosestPlayer(nullptr, 10.0f).Get(), pplAnn);
  EXPECT_TRUE(gi_pwie->GetAllPlayersInRange(nullptr, 10.0f).Count() == 0);
  // A negative range has no limit; the entity's own position counts.
  EXPECT_EQ(Entities(gi_pwie->GetAllPlayersInRange(nullptr, -1.0f)), (std::vector<CEntity *>{pplAnn, pplBob}));
  // The measuring point is now this puppet at y 39: Bob at 40 is 1 away, Ann about 40.3. Without a
  // limit Bob wins; with a range of 0.5 nobody qualifies and the handle is null.
  CWitFoePuppet *penNearBob = Character(BA_EVIL, Vector3f(0, 39, 0));
  EXPECT_EQ(gi_pwie->GetClosestPlayer(penNearBob, -1.0f).Get(), pplBob);
  EXPECT_EQ(gi_pwie->GetClosestPlayer(penNearBob, 0.5f).Get(), nullptr);
}

// The filters combine: a character has to pass kind, alignment and distance. The expected vectors
// follow the order in which the characters were registered.
TEST_F(WorldInfoQueries, CharactersAreFilteredByKindAlignmentAndDistance) {
  CWitFoePuppet *penEvilFar = Character(BA_EVIL, Vector3f(500, 0, 0), "Grunt");
  CWitFoePuppet *penGood = Character(BA_GOOD, Vector3f(1, 0, 0), "Grunt");
  CWitFoePuppet *penEvilNear = Character(BA_EVIL, Vector3f(2, 0, 0), "Spider");
  const std::vector<CEntity *> apenAll{penEvilFar, penGood, penEvilNear};
  // Alignment names match whatever their case: "evil", "GOOD" and "Evil" below all work. The
  // distance of 0 excludes nobody here, since there is no origin to measure from.
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("", "evil", nullptr, 0.0f)), (std::vector<CEntity *>{penEvilFar, penEvilNear}));
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("", "GOOD", nullptr, 0.0f)), std::vector<CEntity *>{penGood});
  // A word that matches no alignment filters nothing, the same as an empty string, so a misspelt
  // name in a script returns everyone and not an empty list.
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("", "Friendly", nullptr, 0.0f)), apenAll);
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("", "", nullptr, 0.0f)), apenAll);
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("Grunt", "", nullptr, 0.0f)), (std::vector<CEntity *>{penEvilFar, penGood}));
  // The distance counts only from an origin that resolves, its end included.
  CWitFoePuppet *penOrigin = Character(BA_NEUTRAL, Vector3f(0, 0, 0), "Origin");
  // The near character stands exactly 2 away and is kept, while the one at 500 drops out. The
  // origin puppet is at distance 0 but neutral, so the alignment filter removes it.
  EXPECT_EQ(Entities(gi_pwie->GetCharacters("", "Evil", penOrigin, 2.0f)), std::vector<CEntity *>{penEvilNear});
  // A comparison with NaN is false, so with an origin that resolves no character counts as near
  // enough.
  EXPECT_TRUE(gi_pwie->GetCharacters("", "Evil", penOrigin, std::numeric_limits<FLOAT>::quiet_NaN()).Count() == 0);
}

// A player is a CPuppetEntity but no CWitFoePuppet, so the narrow class finds one entity and the
// base class finds both.
TEST_F(WorldInfoQueries, EntitiesOfAClassIncludeDerivedOnes) {
  CWitFoePuppet *pen = Character(BA_EVIL, Vector3f(0, 0, 0));
  CPlayerPuppetEntity *ppl = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
  EXPECT_EQ(Entities(gi_pwie->GetAllEntitiesOfClass(IDENT("CWitFoePuppet"))), std::vector<CEntity *>{pen});
  // The order between the two is left open here: the checks are the count and that the player is
  // among them.
  const std::vector<CEntity *> apenPuppets = Entities(gi_pwie->GetAllEntitiesOfClass(IDENT("CPuppetEntity")));
  EXPECT_EQ(apenPuppets.size(), 2u);
  EXPECT_NE(std::find(apenPuppets.begin(), apenPuppets.end(), ppl), apenPuppets.end());
  // A class name that is not declared gives an empty array.
  EXPECT_TRUE(gi_pwie->GetAllEntitiesOfClass(IDENT("CNoSuchClassAnywhere")).Count() == 0);
}

// The maximum is the type's base amount times the difficulty's multiplier, cut to the range 0 to
// 999. Bullets have a base of 500: times 0.5 gives 250, times 3 would be 1500 and becomes 999.
TEST_F(WorldInfoQueries, MaximumAmmoFollowsTheMultiplierUpTo999) {
  struct SCase {
    INDEX iType;
    FLOAT fMultiplier;
    INDEX iMax;
  };
  // The edge rows: type 9 and AI_NONE have no maximum and give 0, a NaN multiplier gives 0 and an
  // infinite one gives the cap. NaN and infinity need handling before the conversion to INDEX,
  // which is undefined for them in C++.
  const SCase acase[] = {
    {AI_BULLETS, 3.0f, 999}, {AI_BULLETS, 0.5f, 250}, {AI_BULLETS, 1.0f, 500},  {AI_BROVIK_BOMBS, 1.0f, 3},
    {AI_SHELLS, 1.5f, 150},  {9, 1.0f, 0},            {AI_NONE, 1.0f, 0},       {AI_ROCKETS, 0.0f, 0},
    {AI_ROCKETS, std::numeric_limits<FLOAT>::quiet_NaN(), 0}, {AI_ROCKETS, std::numeric_limits<FLOAT>::infinity(), 999},
  };
  for (const SCase &c : acase) {
    // GetMaxAmmo takes the type alone and finds the multiplier through the current game
    // information, so it is set there before each call.
    gi_pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = c.fMultiplier;
    EXPECT_EQ(GetMaxAmmo(c.iType), c.iMax) << c.iType << " x " << c.fMultiplier;
  }
}

TEST_F(WorldInfoQueries, AmmoTypesAndWeaponsAreDeclaredWithTheirNames) {
  CDataType *pdtAmmo = mdFindDataType(IDENT("AmmoIndex"));
  CDataType *pdtWeapon = mdFindDataType(IDENT("WeaponIndex"));
  ASSERT_NE(pdtAmmo, nullptr);
  ASSERT_NE(pdtWeapon, nullptr);
  // Compares addresses: the lookup by name has to reach the same type object that C++ code gets
  // from mdTypeOf, not a second one with an equal name.
  EXPECT_EQ(pdtAmmo, mdTypeOf<AmmoIndex>());
  EXPECT_EQ(pdtWeapon, mdTypeOf<WeaponIndex>());
}

// Walks one weapon through the rules in order, and the steps build on each other: the infinite
// ammunition option stays on while the game type and later the multiplier change.
TEST_F(WorldInfoQueries, InfiniteAmmunitionLeavesOnlyTheBombCounted) {
  CPlayerAmmo pa;
  // The rocket maximum is 50 at the normal multiplier, so 25 gives a ratio of 0.5. The 80 set
  // below would give 1.6 and is cut to 1.
  pa.pa_aiAmmo[AI_ROCKETS] = 25;
  EXPECT_EQ(GetWeaponAmmoIndex(WI_ROCKET_LAUNCHER), AI_ROCKETS);
  EXPECT_FLOAT_EQ(pa.GetWeaponAmmoRatio(WI_ROCKET_LAUNCHER), 0.5f);
  pa.pa_aiAmmo[AI_ROCKETS] = 80;
  EXPECT_FLOAT_EQ(pa.GetWeaponAmmoRatio(WI_ROCKET_LAUNCHER), 1.0f);
  EXPECT_EQ(GetWeaponAmmoIndex(WI_KNIFE), AI_NONE);
  // Numbers such as 15 and -7 get the same answer as the knife, which uses no ammunition, so a
  // caller need not check the number first.
  EXPECT_EQ(GetWeaponAmmoIndex(15), AI_NONE);
  EXPECT_EQ(GetWeaponAmmoIndex(-7), AI_NONE);
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bInfiniteAmmo = TRUE;
  EXPECT_EQ(GetWeaponAmmoIndex(WI_ROCKET_LAUNCHER), AI_NONE);
  // A ratio of -1 means that nothing is counted for this weapon, which keeps it apart from 0, an
  // empty one.
  EXPECT_FLOAT_EQ(pa.GetWeaponAmmoRatio(WI_ROCKET_LAUNCHER), -1.0f);
  EXPECT_EQ(GetWeaponAmmoIndex(WI_BROVIK_BOMB), AI_BROVIK_BOMBS);
  // A deathmatch counts ammunition whatever the option says.
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  EXPECT_EQ(GetWeaponAmmoIndex(WI_ROCKET_LAUNCHER), AI_ROCKETS);
  // A type whose maximum is 0 is empty.
  gi_pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = 0.0f;
  // The 80 rockets are still held, but a maximum of 0 gives 0 and no division by zero. The game
  // type is still deathmatch; with the infinite option in force the answer would be -1.
  EXPECT_FLOAT_EQ(pa.GetWeaponAmmoRatio(WI_ROCKET_LAUNCHER), 0.0f);
}

// Code may ask before a game exists or after it ended. The queries then return null, 0 or AI_NONE,
// and two of them also log.
TEST_F(WorldInfoQueries, WithoutAGameTheQueriesAnswerTheirNeutralValues) {
  gi_pwie->en_henGameInfoEntity = nullptr;
  // The listener has to exist before the first query, as it can hear just what is logged during
  // its life.
  CLogLines ll(LL_INFO | LL_WARNING);
  EXPECT_EQ(gi_pwie->GetPlayer().Get(), nullptr);
  EXPECT_TRUE(ll.Has("Macro function CWorldInfoEntity::GetPlayer() should be called only for debugging purposes.\n"));
  EXPECT_TRUE(ll.Has("WorldInfo::GetPlayer() called but there is no valid game info entity.\n"));
  EXPECT_EQ(gi_pwie->GetAllPlayersInRange(nullptr, -1.0f).Count(), 0);
  EXPECT_EQ(GetWeaponAmmoIndex(WI_TOMMY_GUN), AI_NONE);
  EXPECT_EQ(GetMaxAmmo(AI_BULLETS), 0);
  CStaticStackArray<SPlayerListEntry> aple;
  EXPECT_EQ(CollectPlayerListEntries(aple), 0);
  // Nothing is compared after this call: the point is that it returns without a game information
  // to work with.
  gi_pwie->TerminateClient(0);
  EXPECT_EQ(gi_pwie->GetLastSpawned().Get(), nullptr);
  EXPECT_TRUE(ll.Has("'GetLastSpawned' function is deprecated. You should use script event payload instead!\n"));
}

// Collects the list twice, first without platform names and then with them, to show which fields
// change their source.
TEST_F(WorldInfoQueries, ThePlayerListListsPuppetsThenPlayersStillJoining) {
  CPlayerPuppetEntity *pplAnn = NewPlayer(0, "Ann", Vector3f(1, 2, 3));
  pplAnn->SetHealth(70);
  pplAnn->SetArmor(20);
  pplAnn->en_iPing = 45;
  NewPlayer(PLAYER_INDEX_LOCAL, "Bob", Vector3f(0, 0, 0));
  CStaticStackArray<SPlayerListEntry> aple;
  // An assertion that ends the test, because the lines below index the entries.
  ASSERT_EQ(CollectPlayerListEntries(aple), 2);
  EXPECT_EQ(aple[0].ple_iSlot, 0);
  EXPECT_EQ(aple[0].ple_strName, CString("Ann"));
  // With no platform to ask, the player's name also serves as the identity; below, the platform's
  // "id-0" takes its place.
  EXPECT_EQ(aple[0].ple_strPlatformIdentity, CString("Ann"));
  EXPECT_EQ(aple[0].ple_slHealth, 70);
  EXPECT_EQ(aple[0].ple_slArmor, 20);
  EXPECT_EQ(aple[0].ple_iPing, 45);
  EXPECT_FLOAT_EQ(aple[0].ple_afPosition[2], 3.0f);
  EXPECT_EQ(aple[1].ple_iSlot, PLAYER_INDEX_LOCAL);
  // A platform that names players lists those without a puppet last.
  CNamingEnvironment ne;
  CGameEnvInterface *pgeiSaved = genvGetCurrent();
  genvSetCurrent(&ne);
  aple.Clear();
  const INDEX ctListed = CollectPlayerListEntries(aple);
  // Restored before the count is checked: a failing ASSERT_EQ returns at once and would leave the
  // global pointer on the destroyed local environment.
  genvSetCurrent(pgeiSaved);
  ASSERT_EQ(ctListed, 3);
  EXPECT_EQ(aple[0].ple_strName, CString("Ann on the platform"));
  EXPECT_EQ(aple[0].ple_strPlatformIdentity, CString("id-0"));
  EXPECT_EQ(aple[0].ple_iPlatformState, 1);
  EXPECT_EQ(aple[2].ple_iSlot, 3);
  EXPECT_EQ(aple[2].ple_strName, CString("Cid joining"));
  // A player without a puppet has no health or position to report. Health -1 and a coordinate of
  // 3e38 mark that, where zeros could pass for a dead player at the origin.
  EXPECT_EQ(aple[2].ple_slHealth, -1);
  EXPECT_FLOAT_EQ(aple[2].ple_afPosition[0], 3e38f);
  EXPECT_EQ(aple[2].ple_iPlatformState, 2);
}

// One call is granted and two are refused, each refused one for its own reason.
TEST_F(WorldInfoQueries, EveryPlayerGetsALifeUnlessStatisticsAreFrozenOrInADeathmatch) {
  CPlayerPuppetEntity *pplAnn = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
  CPlayerPuppetEntity *pplBob = NewPlayer(PLAYER_INDEX_LOCAL, "Bob", Vector3f(0, 0, 0));
  // The lives are read first and compared as differences, so the test does not depend on the
  // starting number.
  const INDEX ctAnn = pplAnn->en_piPlayerInventory.pi_ctLives;
  const INDEX ctBob = pplBob->en_piPlayerInventory.pi_ctLives;
  SetTime(7.0f);
  gi_pgie->AddLifeToAllPlayers(TRUE);
  EXPECT_EQ(pplAnn->en_piPlayerInventory.pi_ctLives, ctAnn + 1);
  EXPECT_EQ(pplBob->en_piPlayerInventory.pi_ctLives, ctBob + 1);
  EXPECT_TRUE(pplBob->en_bLifeAddedByScore);
  // The time of the award is stored along with the score flag, and it is the simulation time of
  // the call.
  EXPECT_EQ(pplBob->en_tmLifeAdded.value, Now().value);
  gi_pgie->en_gsGameStats.gs_bFrozenStatistic.Set(1);
  gi_pgie->AddLifeToAllPlayers(FALSE);
  // Unfrozen again before the next call, so that the deathmatch is the one reason left for
  // refusing it.
  gi_pgie->en_gsGameStats.gs_bFrozenStatistic.Set(0);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  gi_pgie->AddLifeToAllPlayers(FALSE);
  // Covers both refused calls at once: either of them adding a life would make this ctAnn + 2.
  EXPECT_EQ(pplAnn->en_piPlayerInventory.pi_ctLives, ctAnn + 1);
}

// Follows one call through three roles: a server that sends and runs it, a client calling on its
// own, and a client running what it received.
TEST_F(WorldInfoQueries, AnExtraLifeGoesFromTheServerToEveryClient) {
  CPlayerPuppetEntity *ppl = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
  const INDEX ctLives = ppl->en_piPlayerInventory.pi_ctLives;
  CGitNetwork net;
  netSetNetworkInterface(&net);
  ppl->OnAddLife(FALSE);
  // The server sends the call and also runs it locally, hence the extra life checked next.
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"OnAddLife"});
  EXPECT_EQ(ppl->en_piPlayerInventory.pi_ctLives, ctLives + 1);
  // A client runs it only when the server sent it.
  net.gn_bClient = TRUE;
  ppl->OnAddLife(FALSE);
  EXPECT_EQ(ppl->en_piPlayerInventory.pi_ctLives, ctLives + 1);
  // Marks the following call as one that came from the server; without the mark the client ignored
  // the same method just above.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  ppl->OnAddLife(TRUE);
  EXPECT_EQ(ppl->en_piPlayerInventory.pi_ctLives, ctLives + 2);
  EXPECT_TRUE(ppl->en_bLifeAddedByScore);
  // Still the one message from the server: running a received call does not send it on.
  EXPECT_EQ(net.gn_astrSent.size(), 1u);
}

TEST_F(WorldInfoQueries, APlayerWhoLeavesLosesThePuppetAndOthersAreTold) {
  CPlayerPuppetEntity *pplAnn = NewPlayer(2, "Ann", Vector3f(0, 0, 0));
  // A handle resolves to null once its entity is deleted, so it can be asked after the puppet has
  // gone, when the plain pointer is no longer valid.
  const Handle<CEntity> hplAnn(pplAnn);
  gi_pwie->TerminateClient(2);
  EXPECT_EQ(hplAnn.Get(), nullptr);
  // A slot without a puppet changes nothing.
  gi_pwie->TerminateClient(5);
  gi_pwie->SetLastSpawner(gi_pwie);
  EXPECT_EQ(gi_pwie->en_henLastSpawnerThatSpawned.Get(), gi_pwie);
}

}  // namespace
