// Players in the game information's slots and the deathmatch rules: frags,
// the frag limit, the closest player, names, attaching and removing,
// broadcast messages, spawn markers and what peers may ask for.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Rules/GameInfo/ScoreBoard.h"
#include "Game/LevelLogic/Spawning/SpawnMarkerEntity.h"
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Tests/Hud/Elements/Match/MatchNoticeSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Starts as a deathmatch to three frags with empty slots. A test calls TwoPlayers or NewPlayer
// when it is ready, so it can change the game type or limit before anyone is attached; until then
// both player pointers are null.
class PlayersDeathmatch : public GameInfoFixture {
protected:
  // Ann is this machine's player (slot 16), Bob a client's (slot 3).
  CPlayerPuppetEntity *pd_ppupAnn = nullptr, *pd_ppupBob = nullptr;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
    gi_pgie->en_gamGameParams.sgp_ctFragsLimit = 3;
  }
  void TwoPlayers(void) {
    pd_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
    pd_ppupBob = NewPlayer(3, "Bob", Vector3f(10, 0, 0));
  }
  // What the player's frags-left notice shows now.
  static std::vector<std::string> FragsNoticeOf(CPlayerPuppetEntity *ppup) {
    auto *pfche = dynamic_cast<CFragsCounterHudElement *>(ppup->en_hheFragsCounter.Get());
    // An expectation does not leave the function, so the null case still needs its own answer
    // below: an empty list.
    EXPECT_NE(pfche, nullptr);
    return pfche != nullptr ? QueuedTexts(pfche->fche_tqTextQueue) : std::vector<std::string>();
  }
  static void ClearFragsNotice(CPlayerPuppetEntity *ppup) {
    if (auto *pfche = dynamic_cast<CFragsCounterHudElement *>(ppup->en_hheFragsCounter.Get())) pfche->ClearTexts();
  }
  // The lines of the player's HUD log, oldest first.
  static std::vector<CString> LogOf(CPlayerPuppetEntity *ppup) {
    std::vector<CString> astr;
    CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
    EXPECT_NE(phud, nullptr);
    // The null test belongs to the loop condition because the expectation above lets the code run
    // on without a HUD.
    for (INDEX i = 0; phud != nullptr && i < phud->hud_ahllLogLines.Count(); i++) {
      astr.push_back(phud->hud_ahllLogLines[i].hll_strLine);
    }
    return astr;
  }
  // The marker is added to the world and placed, but OnCreate is not called on it. Its position is
  // what the spawn tests compare.
  CSpawnMarkerEntity *NewMarker(const Vector3f &vPosition) {
    CSpawnMarkerEntity *pen = new (mdTypeOf<CSpawnMarkerEntity>()) CSpawnMarkerEntity;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pen;
  }
};

// RecordKill takes the killer, the victim, the weapon and the kind of death; the same player twice
// is a suicide. Bob goes to -1, Ann's kill takes her to 1, and Bob's kill brings him back to 0. A
// notice needs the killer to be the leader, which holds for Ann's kill alone.
TEST_F(PlayersDeathmatch, ASuicideCostsAFragAndOnlyTheLeadingKillerHearsTheFragsLeft) {
  CMatchNoticeConfig mnc;
  CLogLines ll(LL_INFO);
  TwoPlayers();
  gi_pgie->RecordKill(pd_ppupBob, pd_ppupBob, IDENT(), DMT_ABYSS);
  EXPECT_EQ(pd_ppupBob->en_slFrags, -1);
  // Ann leads, but Bob killed: no notice.
  EXPECT_TRUE(FragsNoticeOf(pd_ppupAnn).empty());
  gi_pgie->RecordKill(pd_ppupAnn, pd_ppupBob, IDENT("Colt"), DMT_NONE);
  EXPECT_EQ(pd_ppupAnn->en_slFrags, 1);
  // The limit of 3 less Ann's 1 frag.
  EXPECT_EQ(FragsNoticeOf(pd_ppupAnn), (std::vector<std::string>{"2 frags left"}));
  // Emptied so that the next check sees just what Bob's kill adds.
  ClearFragsNotice(pd_ppupAnn);
  gi_pgie->RecordKill(pd_ppupBob, pd_ppupAnn, IDENT(), DMT_NONE);
  EXPECT_EQ(pd_ppupBob->en_slFrags, 0);
  // Ann still leads with 1 against 0, but she is not the killer, so the count is not repeated to
  // her.
  EXPECT_TRUE(FragsNoticeOf(pd_ppupAnn).empty());
  // The kills were told on the console; the list of deaths hears of deaths
  // from the victims' brains.
  EXPECT_TRUE(ll.Has("Bob fell into the abyss.\n"));
  // The weapon is named when there is one; the empty identifier in Bob's kill leaves out the
  // "with" part.
  EXPECT_TRUE(ll.Has("Ann killed Bob with Colt\n"));
  EXPECT_TRUE(ll.Has("Bob killed Ann\n"));
}

// The notice covers 1 to 5 inclusive. The rows stand on both sides of each end: 0 and 6 show
// nothing, and neither does a negative count. The wording is the same for one frag as for several.
TEST_F(PlayersDeathmatch, TheFragsCounterShowsOnlyTheLastFive) {
  CMatchNoticeConfig mnc;
  TwoPlayers();
  const struct {
    INDEX ct;
    const char *str;
  } acases[] = {{0, ""}, {1, "1 frags left"}, {5, "5 frags left"}, {6, ""}, {-2, ""}};
  for (const auto &c : acases) {
    ClearFragsNotice(pd_ppupAnn);
    gi_pgie->SpreadCountOfLeftFragsChanged(c.ct);
    const std::vector<std::string> astr = FragsNoticeOf(pd_ppupAnn);
    // An empty queue is compared as an empty string, so one table column can express both a text
    // and no notice.
    EXPECT_EQ(astr.empty() ? std::string() : astr[0], c.str) << c.ct;
  }
}

// With a limit of zero a suicide leaves Ann at -1 and the match open, and Bob's first frag ends
// it.
TEST_F(PlayersDeathmatch, WithFragLimitZeroTheFirstKillOfAnotherWinsAndASuicideDoesNot) {
  gi_pgie->en_gamGameParams.sgp_ctFragsLimit = 0;
  TwoPlayers();
  gi_pgie->RecordKill(pd_ppupAnn, pd_ppupAnn, IDENT(), DMT_KILLER);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  gi_pgie->RecordKill(pd_ppupBob, pd_ppupAnn, IDENT(), DMT_NONE);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, 3);
  // After the winner no kill counts.
  gi_pgie->RecordKill(pd_ppupAnn, pd_ppupBob, IDENT(), DMT_NONE);
  // Still the -1 from the suicide: a kill after the end would have raised it to 0.
  EXPECT_EQ(pd_ppupAnn->en_slFrags, -1);
}

TEST_F(PlayersDeathmatch, KillsCountOnlyInADeathmatch) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  TwoPlayers();
  gi_pgie->RecordKill(pd_ppupAnn, pd_ppupBob, IDENT(), DMT_NONE);
  EXPECT_EQ(pd_ppupAnn->en_slFrags, 0);
}

// Ann at (3, 4, 0) is exactly 5 from the origin, which makes the limit testable: 5.0 includes her,
// 4.99 does not.
TEST_F(PlayersDeathmatch, TheClosestPlayerMayStandExactlyAtTheMaximumDistance) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  pd_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(3, 4, 0));
  EXPECT_EQ(GetClosestPlayerPuppet(Vector3f(0, 0, 0), 5.0f), pd_ppupAnn);
  EXPECT_EQ(GetClosestPlayerPuppet(Vector3f(0, 0, 0), 4.99f), nullptr);
  EXPECT_FLOAT_EQ(GetDistanceToClosestPlayer(Vector3f(0, 0, 0)), 5.0f);
  // Equally near: the lower slot.
  CPlayerPuppetEntity *ppupBob = NewPlayer(3, "Bob", Vector3f(-3, -4, 0));
  // Bob is on the opposite side, also at 5. He was created later, yet slot 3 comes before slot 16,
  // so the order of creation does not matter.
  EXPECT_EQ(GetClosestPlayerPuppet(Vector3f(0, 0, 0), 5.0f), ppupBob);
}

TEST_F(PlayersDeathmatch, NamesAreFoundIgnoringCase) {
  TwoPlayers();
  // The search goes by the puppet's current name, so changing it here is enough. Stored in
  // capitals and searched in small letters, it must still match.
  pd_ppupBob->en_strCurrentPlayerName = "PLAYER";
  EXPECT_EQ(FindPlayerIndexByName("player"), 3);
  EXPECT_EQ(FindPlayerIndexByName("ann"), PLAYER_INDEX_LOCAL);
  EXPECT_EQ(FindPlayerIndexByName("nobody"), -1);
  EXPECT_EQ(GetPlayerNameByIndex(3), "PLAYER");
  // An empty slot gives an empty name, while a name that nobody has gives the index -1.
  EXPECT_TRUE(GetPlayerNameByIndex(5).IsEmpty());
}

// AttachPlayer ties three things together: the slot leads to the brain, the brain knows its slot
// number and its puppet, and the puppet leads back to the brain. The checks follow each link in
// both directions.
TEST_F(PlayersDeathmatch, AttachingLinksBrainPuppetAndSlot) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  pd_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  CPlayerBrainEntity *pbr = gi_pgie->GetPlayerBrain(PLAYER_INDEX_LOCAL);
  ASSERT_NE(pbr, nullptr);
  // The brain's name is made from the slot number and is separate from the puppet's current name,
  // which NewPlayer set to "Ann".
  EXPECT_EQ(pbr->en_strPlayerName, "Player16");
  EXPECT_EQ(pbr->en_iPlayer, PLAYER_INDEX_LOCAL);
  EXPECT_EQ(pbr->GetPuppet(), pd_ppupAnn);
  EXPECT_EQ(pd_ppupAnn->en_henBrain.Get(), pbr);
  EXPECT_TRUE(pd_ppupAnn->IsLocalPlayer());
  EXPECT_EQ(gi_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL), pd_ppupAnn);
  EXPECT_EQ(gi_pgie->GetOnlyPlayerPuppet(), pd_ppupAnn);
  EXPECT_EQ(gamGetFirstActivePlayer(), pbr);
  // Slots outside the range change nothing and answer nothing.
  for (INDEX i : {-2, 17, 1000}) {
    // 17 is the first index past the local player's slot 16. Had any of these calls gone through,
    // the brain would carry the wrong slot number, which the check after the loop would show.
    gi_pgie->AttachPlayer(i, pbr, pd_ppupAnn);
    EXPECT_EQ(gi_pgie->GetPlayerBrain(i), nullptr);
  }
  EXPECT_EQ(pbr->en_iPlayer, PLAYER_INDEX_LOCAL);
  EXPECT_EQ(gi_pgie->GetPlayerBrain(-1), nullptr);
}

// Removing the local player's slot, or an index outside the range, does nothing. Removing a
// client's slot deletes the puppet but leaves the brain in the slot.
TEST_F(PlayersDeathmatch, RemovingDeletesAClientsPuppetButNeverTheServersPlayer) {
  TwoPlayers();
  // Handles are used because the puppet may be deleted: a handle then gives null, where the plain
  // pointer would be left dangling.
  const Handle<CEntity> henAnn = Handle<CEntity>(pd_ppupAnn);
  const Handle<CEntity> henBob = Handle<CEntity>(pd_ppupBob);
  for (INDEX i : {PLAYER_INDEX_LOCAL, 17, -1}) gi_pgie->PlayerRemove(i);
  EXPECT_NE(henAnn.Get(), nullptr);
  gi_pgie->PlayerRemove(3);
  EXPECT_EQ(henBob.Get(), nullptr);
  EXPECT_NE(gi_pgie->GetPlayerBrain(3), nullptr);
}

TEST_F(PlayersDeathmatch, CollectingLinksTheWorldsBrainsToTheirSlots) {
  TwoPlayers();
  CPlayerBrainEntity *pbrBob = gi_pgie->GetPlayerBrain(3);
  // Breaks the link from the slot alone; the brain itself stays in the world, where CollectPlayers
  // can find it again.
  gi_pgie->en_ahenPlayers[3] = nullptr;
  gi_pgie->CollectPlayers();
  EXPECT_EQ(gi_pgie->GetPlayerBrain(3), pbrBob);
  EXPECT_EQ(gi_pgie->GetPlayerPuppet(3), pd_ppupBob);
}

// CreatePlayer puts the new player at the current chapter, here (7, 0, 0). It refuses an occupied
// slot, a running camera sequence and an index outside the range, in each case without creating
// anybody.
TEST_F(PlayersDeathmatch, CreatingNeedsAFreeSlotAndNoCameraSequence) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  CWitChapter *penStart = NewChapter("Start");
  penStart->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 0, 0)));
  gi_pwie->en_henCurrentChapter = penStart;
  gi_pgie->CreatePlayer(PLAYER_INDEX_LOCAL, "Ann");
  CPlayerPuppetEntity *ppup = gi_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL);
  ASSERT_NE(ppup, nullptr);
  EXPECT_EQ(PositionOf(ppup), Vector3f(7, 0, 0));
  // An occupied slot keeps its player.
  gi_pgie->CreatePlayer(PLAYER_INDEX_LOCAL, "Other");
  EXPECT_EQ(gi_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL), ppup);
  // No player joins during a camera sequence.
  CTestCameraEntity *pcamSequence = tstNewTestCamera();
  gi_pwie->en_henCamera = pcamSequence;
  gi_pgie->CreatePlayer(4, "Cam");
  EXPECT_EQ(gi_pgie->GetPlayerBrain(4), nullptr);
  // The camera goes away first, so that the refusals below come from the slot index and not from
  // the sequence.
  gi_pwie->en_henCamera = nullptr;
  // Nor for slots outside the range.
  gi_pgie->CreatePlayer(17, "Out");
  gi_pgie->CreatePlayer(-1, "Out");
  // Ann alone: none of the four refused calls added a player.
  EXPECT_EQ(gi_pgie->CountPlayers(), 1);
}

// The same call is made twice and the game type is the one difference. The text after the "=" is
// shown, with %1 replaced by the first argument. Index -1 and no flags mean that no player's name
// is put in front.
TEST_F(PlayersDeathmatch, ASinglePlayerGameShowsNoBroadcastText) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_SINGLEPLAYER;
  pd_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  gi_pgie->BroadcastLogMessage("RORUTest.Hello=Hello %1", "you", "", -1, 0);
  EXPECT_TRUE(LogOf(pd_ppupAnn).empty());
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  gi_pgie->BroadcastLogMessage("RORUTest.Hello=Hello %1", "you", "", -1, 0);
  EXPECT_EQ(LogOf(pd_ppupAnn), (std::vector<CString>{"Hello you"}));
}

// Substitution happens once. Percent codes inside a player's name or an argument are shown as
// typed; expanding them again would let a chosen name alter the message. The flag puts the name of
// the player in slot 3 in brackets before the text.
TEST_F(PlayersDeathmatch, PlayerNamesOnlyFillTheTexts) {
  TwoPlayers();
  pd_ppupBob->en_strCurrentPlayerName = "%2%1 <STRING";
  gi_pgie->BroadcastLogMessage("RORUTest.Said=said %1", "%1%2", "", 3, BLM_PREFIX_NAME);
  EXPECT_EQ(LogOf(pd_ppupAnn), (std::vector<CString>{"(%2%1 <STRING) said %1%2"}));
}

TEST_F(PlayersDeathmatch, TheJoinedMessageGoesToEveryoneButTheJoiningPlayer) {
  CGitNetwork gn;
  // Installed before any player is created, so the recorded calls and bound slots cover both
  // joins.
  netSetNetworkInterface(&gn);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  // The server's own player joins: it is not told.
  gi_pgie->CreatePlayer(PLAYER_INDEX_LOCAL, "Ann");
  CPlayerPuppetEntity *ppupAnn = gi_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL);
  ASSERT_NE(ppupAnn, nullptr);
  EXPECT_TRUE(LogOf(ppupAnn).empty());
  // A client's request joins that client's own slot, whatever it names.
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // This mark and the sender tell CreatePlayer that the call came from client 5. The request names
  // slot 16, but the sender's number decides, so Bob gets slot 5 and Ann keeps hers.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 5;
  gi_pgie->CreatePlayer(PLAYER_INDEX_LOCAL, "Bob");
  ASSERT_NE(gi_pgie->GetPlayerPuppet(5), nullptr);
  EXPECT_EQ(gi_pgie->GetPlayerPuppet(PLAYER_INDEX_LOCAL), ppupAnn);
  EXPECT_EQ(LogOf(ppupAnn), (std::vector<CString>{"Bob has joined the game.\n"}));
  // The server told the clients, and bound the client's puppet to its slot.
  EXPECT_NE(std::find(gn.gn_astrSent.begin(), gn.gn_astrSent.end(), "AttachPlayer"), gn.gn_astrSent.end());
  EXPECT_NE(std::find(gn.gn_astrSent.begin(), gn.gn_astrSent.end(), "BroadcastLogMessage"), gn.gn_astrSent.end());
  // Just one binding: the server's own player in slot 16 is not bound through the network.
  EXPECT_EQ(gn.gn_aiBoundSlots, (std::vector<INDEX>{5}));
  // A request from no client slot creates nothing.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = -1;
  gi_pgie->CreatePlayer(2, "Eve");
  // Ann and Bob; the request from sender -1 added nobody, although slot 2 was free.
  EXPECT_EQ(gi_pgie->CountPlayers(), 2);
}

// On a client CreatePlayer is sent to the server and creates nothing locally. A method that
// belongs to the server runs on a client only under the received mark, and one mark is good for
// one call, even a call that is then dropped.
TEST_F(PlayersDeathmatch, AClientAsksTheServerAndRunsOnlyWhatTheServerSends) {
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  gi_pgie->CreatePlayer(3, "Bob");
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"CreatePlayer"}));
  EXPECT_EQ(gi_pgie->CountPlayers(), 0);
  // Called directly on a client, a method of the server does nothing.
  gi_pgie->DeclareWinner(3);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  // A received attach with a slot outside the range is dropped.
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->OnCreate(nullptr);
  // The puppet is made by hand up to this point because NewPlayer would also attach it, and the
  // brain must still be without a slot, at -1, for the check below.
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  gi_pgie->AttachPlayer(40, pbr, ppup);
  EXPECT_EQ(pbr->en_iPlayer, -1);
  // The dropped call used up the received mark: nothing else runs on it.
  gi_pgie->DeclareWinner(3);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, -1);
  // Marked anew, the very call that was ignored twice now takes effect.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  gi_pgie->DeclareWinner(3);
  EXPECT_EQ(gi_pgie->en_iWinnerIndex, 3);
}

// Ann at the origin is the other player. The markers are 5, 40 and 20 away from her, so Bob is
// moved to the one at 40.
TEST_F(PlayersDeathmatch, TheDeathmatchBootTakesTheMarkerFarthestFromItsNearestOtherPlayer) {
  TwoPlayers();
  NewMarker(Vector3f(5, 0, 0));
  CSpawnMarkerEntity *penFar = NewMarker(Vector3f(0, 0, 40));
  NewMarker(Vector3f(0, 0, -20));
  CPlayerBrainEntity *pbrBob = gi_pgie->GetPlayerBrain(3);
  pbrBob->BootPlayerInDeathmatch(FALSE);
  EXPECT_EQ(PositionOf(pd_ppupBob), PositionOf(penFar));
  // Equally far: the last one visited.
  CSpawnMarkerEntity *penLast = NewMarker(Vector3f(0, 40, 0));
  pbrBob->BootPlayerInDeathmatch(FALSE);
  EXPECT_EQ(PositionOf(pd_ppupBob), PositionOf(penLast));
}

TEST_F(PlayersDeathmatch, WithoutMarkersThePlayerStandsAtTheDefaultPlace) {
  TwoPlayers();
  CLogLines ll;
  gi_pgie->GetPlayerBrain(3)->BootPlayerInDeathmatch(FALSE);
  EXPECT_TRUE(ll.Has("Spawn marker entity can't be found. Player will be placed on default position.\n"));
  // Bob was created at (10, 0, 0), so standing at the origin shows that he was moved and not just
  // left where he was.
  EXPECT_EQ(PositionOf(pd_ppupBob), Vector3f(0, 0, 0));
}

// Two separate reasons spare a player: looking through a camera, and the period after spawning.
// The second needs a network game, the active period, the difficulty option and no ride; the test
// takes away the option and then the ride condition.
TEST_F(PlayersDeathmatch, PlayersSeeThroughTheirCameraAndAreSparedRightAfterSpawning) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  TwoPlayers();
  CPlayerBrainEntity *pbrBob = gi_pgie->GetPlayerBrain(3);
  EXPECT_FALSE(IsPlayerViewingThroughCamera(pbrBob));
  EXPECT_FALSE(IsPlayerDamageIgnored(pbrBob));
  CTestCameraEntity *pcam = tstNewTestCamera();
  pd_ppupBob->en_henCurrentCamera = pcam;
  EXPECT_EQ(GetPlayerCurrentCamera(pbrBob), pcam);
  EXPECT_TRUE(IsPlayerDamageIgnored(pbrBob));
  pd_ppupBob->en_henCurrentCamera = nullptr;
  // In a network game a player is spared while its spawning period lasts
  // and it rides nothing, as the difficulty options say.
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  pbrBob->en_bInvulnerablePeriodOnBootActive = TRUE;
  EXPECT_TRUE(IsPlayerDamageIgnored(pbrBob));
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bInvulnerableAfterSpawning = FALSE;
  EXPECT_FALSE(IsPlayerDamageIgnored(pbrBob));
  // Switched on again, so that the ride alone is what ends the protection below.
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bInvulnerableAfterSpawning = TRUE;
  pd_ppupBob->en_henRide = NewEntity("ride", nullptr);
  EXPECT_FALSE(IsPlayerDamageIgnored(pbrBob));
}

TEST_F(PlayersDeathmatch, AnEntityAsksForItsPlayerOrTheClosestOne) {
  TwoPlayers();
  CWitEntity *pen = NewEntity("near Bob", nullptr);
  // A player passed as the second argument is returned as it is, although Ann is nearer to the
  // entity.
  EXPECT_EQ(GetPlayerOrClosestPlayer(pen, pd_ppupBob), pd_ppupBob);
  // Not a player: the closest one to the entity (which stands at the origin).
  EXPECT_EQ(GetPlayerOrClosestPlayer(pen, pen), pd_ppupAnn);
  // Null is treated like an entity that is no player: the choice falls back to the closest one,
  // Ann at distance 0 against Bob at 10.
  EXPECT_EQ(GetPlayerOrClosestPlayer(pen, nullptr), pd_ppupAnn);
}

TEST_F(PlayersDeathmatch, TheClosestHidingSpotIsTheNearestRegisteredOne) {
  // Asked before anything is registered: an empty list answers null.
  EXPECT_EQ(GetClosestHidingSpot(Vector3f(0, 0, 0)), nullptr);
  CHidingSpot *phsFar = memNewObject<CHidingSpot>();
  CHidingSpot *phsNear = memNewObject<CHidingSpot>();
  phsFar->hs_qvAbsPlacement.v = Vector3f(0, 0, 9);
  phsNear->hs_qvAbsPlacement.v = Vector3f(0, 0, -3);
  phsFar->RegisterWithWorld();
  phsNear->RegisterWithWorld();
  // From the origin the spots are 9 and 3 away; from (0, 0, 8) they are 1 and 11 away. The answer
  // changes with the position, so it depends neither on the order of registration nor on being
  // closest to the origin.
  EXPECT_EQ(GetClosestHidingSpot(Vector3f(0, 0, 0)), phsNear);
  EXPECT_EQ(GetClosestHidingSpot(Vector3f(0, 0, 8)), phsFar);
  // The test created the spots and deletes them itself, while the world they registered with still
  // exists.
  memDeleteObject(phsFar);
  memDeleteObject(phsNear);
}

// The score board's order: slot order, and in a deathmatch frags first and
// fewer deaths on equal frags.
class ScoreBoard : public GameInfoFixture {
protected:
  // Joins the names into one string, so that with one-letter names a whole ranking can be compared
  // at once. The null pushed first must be gone after sorting, since the loop dereferences every
  // entry.
  std::string NamesInOrder(void) {
    CStaticStackArray<CPlayerPuppetEntity *> appup;
    appup.Push(nullptr);  // the list is filled anew
    SortPlayersByScore(appup);
    std::string str;
    for (INDEX i = 0; i < appup.Count(); i++) str += appup[i]->en_strCurrentPlayerName.ConstData();
    return str;
  }
  void Score(CPlayerPuppetEntity *ppup, SLONG slFrags, SLONG slDeaths) {
    ppup->en_slFrags = slFrags;
    ppup->en_slDeaths = slDeaths;
  }
};

// C leads with 12 frags. Among the three with 10, B and D have 3 deaths and come before A with 5,
// and E is last with -1. In a cooperative game the scores are ignored and slots 0, 2, 5, 7 and 16
// give the order.
TEST_F(ScoreBoard, DeathmatchRanksByFragsThenFewerDeathsAndOtherGamesKeepSlotOrder) {
  Score(NewPlayer(0, "A", Vector3f(0, 0, 0)), 10, 5);
  Score(NewPlayer(2, "B", Vector3f(2, 0, 0)), 10, 3);
  Score(NewPlayer(5, "C", Vector3f(4, 0, 0)), 12, 9);
  Score(NewPlayer(7, "D", Vector3f(6, 0, 0)), 10, 3);
  Score(NewPlayer(PLAYER_INDEX_LOCAL, "E", Vector3f(8, 0, 0)), -1, 0);
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  // B and D tie in both and keep their slot order.
  EXPECT_EQ(NamesInOrder(), "CBDAE");
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  EXPECT_EQ(NamesInOrder(), "ABCDE");
}

TEST_F(ScoreBoard, WithoutPlayersTheListIsEmpty) {
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
  // Even with no players, the null entry put in beforehand must be removed, or reading its name
  // would fail.
  EXPECT_EQ(NamesInOrder(), "");
}

}  // namespace
