// Votes on the server: deciding by share, the delay before a decided vote
// runs, changing a vote, expiry, disabled types, refused targets, and
// requests that come from clients.

#include "Game/Tests/Voting/VotingSupport.h"
#include "Game/Admin/AdminFunctions.h"
#include "Network/Interfaces/BanList.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class VotingInfoEntity : public VotingFixture {};

TEST_F(VotingInfoEntity, ALoneStarterDecidesAtOnceAndTheResultRunsThreeSecondsLater) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  CLogLines ll;
  // A baseline, so the checks below count only the request this vote makes.
  const INDEX ctRequests = NextMapRequests();
  jorrVoteNextMap();
  // A decided vote is closed to voters but stays in progress until its result has run, so the two
  // flags differ here.
  EXPECT_TRUE(vf_pvie->IsVoteInProgress());
  EXPECT_FALSE(vf_pvie->en_bVotingOpened);  // decided by the starter's own yes
  EXPECT_EQ(vf_pvie->en_ctVotesYes, 1);
  EXPECT_STREQ(vf_pvie->en_strVoteStarterName.ConstData(), "Ann");
  EXPECT_TRUE(ll.Has("Current vote state: 1 Yes, 0 No.\n"));
  // 2.9 seconds stop just short of the three second delay; the 0.2 added below make 3.1 and pass
  // it. Each advance steps the voting entity once, after the clock has moved.
  AdvanceReal(2.9f);
  EXPECT_EQ(NextMapRequests(), ctRequests);
  AdvanceReal(0.2f);
  EXPECT_TRUE(ll.Has("Vote passed.\n"));
  EXPECT_EQ(NextMapRequests(), ctRequests + 1);
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
}

// The share must be more than the threshold. The starter's yes is 1 of 2, exactly 0.5, and does
// not pass; Bob's yes makes it 2 of 2 and closes the voting at once.
TEST_F(VotingInfoEntity, HalfThePlayersDoNotPassAVoteAtHalfThreshold) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  // The fixture puts the old threshold back when the test ends.
  prj_fVotePercentageToPass = 0.5f;
  vf_pvie->StartVote(VT_NEXT_MAP, PLAYER_INDEX_LOCAL, -1);
  EXPECT_TRUE(vf_pvie->en_bVotingOpened);
  EXPECT_FALSE(vf_pvie->HasPassed());
  vf_pvie->VoteYes(3);
  EXPECT_TRUE(vf_pvie->HasPassed());
  EXPECT_FALSE(vf_pvie->en_bVotingOpened);
}

TEST_F(VotingInfoEntity, ChangingAVoteMovesOneCountAndRepeatingItNone) {
  for (INDEX i = 0; i < 4; i++) NewPlayer(i, CString::PrintF("P%1", i).ConstData(), Vector3f((FLOAT)i, 0, 0));
  vf_pvie->StartVote(VT_MAP_RESTART, 0, -1);
  // Player 0's yes came with the start, so the counts go from 1 yes and 0 no to 1 and 1. The
  // repeated no adds nothing, and the later change to yes takes the no back: 2 and 0.
  vf_pvie->VoteNo(1);
  vf_pvie->VoteNo(1);
  EXPECT_EQ(vf_pvie->en_ctVotesYes, 1);
  EXPECT_EQ(vf_pvie->en_ctVotesNo, 1);
  vf_pvie->VoteYes(1);
  vf_pvie->VoteYes(1);
  EXPECT_EQ(vf_pvie->en_ctVotesYes, 2);
  EXPECT_EQ(vf_pvie->en_ctVotesNo, 0);
  EXPECT_TRUE(vf_pvie->en_bVotingOpened);  // 2 of 4 is not more than half
}

// Three players keep the vote open: the starter's yes is 1 of 3, too few to pass.
TEST_F(VotingInfoEntity, AnUndecidedVoteExpiresWithoutRunningOrFailing) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  NewPlayer(4, "Cid", Vector3f(6, 0, 0));
  CLogLines ll;
  vf_pvie->StartVote(VT_KICK_PLAYER, PLAYER_INDEX_LOCAL, 3);
  AdvanceReal(prj_fVoteDuration - 1.0f);
  EXPECT_TRUE(vf_pvie->en_bVotingOpened);
  // One second short of the duration plus two more ends one second past it.
  AdvanceReal(2.0f);
  EXPECT_TRUE(ll.Has("Vote time expired.\n"));
  // Expiry is an outcome of its own and is not reported as a failed vote.
  EXPECT_FALSE(ll.Has("Vote failed.\n"));
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
  // Ten more seconds are well past the delay of a passed vote, so a kick that was merely waiting
  // would show up here.
  AdvanceReal(10.0f);
  EXPECT_TRUE(vf_net.vn_aiKicked.empty());
}

TEST_F(VotingInfoEntity, DisabledListsRefuseTheirTypes) {
  // The last row shows that names match whatever their case, their order and the spaces around the
  // separator.
  const struct {
    const char *strList;
    BOOL abEnabled[5];  // next map, change map, restart, kick, time ban
  } aCases[] = {
    {"", {TRUE, TRUE, TRUE, TRUE, TRUE}},
    {"all", {FALSE, FALSE, FALSE, FALSE, FALSE}},
    {"kick;timeban", {TRUE, TRUE, TRUE, FALSE, FALSE}},
    {"Restart ; nextmap", {FALSE, TRUE, FALSE, TRUE, TRUE}},
  };
  for (const auto &c : aCases) {
    vf_pvie->en_strDisabledVoteTypes = c.strList;
    for (INDEX iType = VT_NEXT_MAP; iType <= VT_TIMEBAN_PLAYER; iType++) {
      // The column is the type less one, which relies on the types running from 1 for the next map
      // to 5 for the time ban.
      EXPECT_EQ(vf_pvie->IsVoteTypeEnabled(iType), c.abEnabled[iType - 1]) << c.strList << " type " << iType;
    }
    EXPECT_FALSE(vf_pvie->IsVoteTypeEnabled(VT_NONE));
    // One past the last type: a number outside the range counts as disabled, as no type at all
    // does.
    EXPECT_FALSE(vf_pvie->IsVoteTypeEnabled(6));
  }
  // A disabled type is refused without a word.
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  vf_pvie->en_strDisabledVoteTypes = "kick;timeban";
  vf_pvie->StartVote(VT_KICK_PLAYER, PLAYER_INDEX_LOCAL, 2);
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
}

TEST_F(VotingInfoEntity, TheServerTakesTheDisabledListWhenMade) {
  // Set before OnCreate, which copies the setting into the entity. A second entity is needed
  // because the fixture's own was created before this change.
  prj_strDisabledVoteTypes = "changemap";
  CVotingInfoEntity *pvie = new (mdTypeOf<CVotingInfoEntity>()) CVotingInfoEntity;
  wldAddEntity(pvie);
  pvie->OnCreate(nullptr);
  EXPECT_STREQ(pvie->en_strDisabledVoteTypes.ConstData(), "changemap");
  EXPECT_FALSE(pvie->IsVoteTypeEnabled(VT_CHANGE_MAP));
  EXPECT_TRUE(pvie->IsStepping());
  EXPECT_TRUE(pvie->PrepareForWorldChange());
  EXPECT_EQ(pvie->GetNetBehavior(), NEB_DYNAMIC);
}

TEST_F(VotingInfoEntity, AServersGameInfoMakesItsVotingEntity) {
  // The class is registered before OnCreate, during which the game info makes its voting entity.
  RegisterClass("CVotingInfoEntity", "CVotingInfoProperties", 0x26);
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  pgie->OnCreate(nullptr);
  CVotingInfoEntity *pvie = pgie->GetVotingInfo();
  ASSERT_NE(pvie, nullptr);
  EXPECT_EQ(pvie->mdGetDataType(), mdTypeOf<CVotingInfoEntity>());
  EXPECT_FALSE(pvie->IsVoteInProgress());
  // An idle voting entity has -1 both as its player index and as its time left.
  EXPECT_EQ(pvie->en_iPlayerIndex, -1);
  EXPECT_EQ(pvie->en_fTimeLeft, -1.0f);
}

TEST_F(VotingInfoEntity, RefusalsAreLogLines) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  CLogLines ll;
  // A client that is not there and the -1 of a missing target are refused with the same line,
  // hence the count of 2 below. The next map vote further down takes -1 because it needs no
  // target.
  vf_pvie->StartVote(VT_KICK_PLAYER, PLAYER_INDEX_LOCAL, 17);
  vf_pvie->StartVote(VT_TIMEBAN_PLAYER, PLAYER_INDEX_LOCAL, -1);
  EXPECT_EQ(ll.Count(LL_ALL, "Invalid client index.\n"), 2);
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
  vf_pvie->StartVote(VT_NEXT_MAP, PLAYER_INDEX_LOCAL, -1);
  jorrVoteChangeMap("Content/Other.wld");
  EXPECT_TRUE(ll.Has("Couldn't start new vote since vote is already in progress.\n"));
  // The refused request leaves the running vote as it was.
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NEXT_MAP);
}

TEST_F(VotingInfoEntity, APassedTimeBanBansTheTargetsAddressAndKicksIt) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  // Ann is the only player, so her own yes decides the vote at once and 3.5 seconds are enough for
  // the result to run.
  vf_pvie->StartVote(VT_TIMEBAN_PLAYER, PLAYER_INDEX_LOCAL, 7);
  AdvanceReal(3.5f);
  EXPECT_EQ(vf_net.vn_aiKicked, std::vector<INDEX>{7});
  // The network reports the client's address with a port, while the ban is looked up by the
  // address alone.
  EXPECT_TRUE(serIsTemporarilyBanned("10.0.0.7"));
  EXPECT_EQ(vf_pvie->en_ctMinutes, prj_ctTimeBanMinutes);
}

TEST_F(VotingInfoEntity, AClientsRequestsSpeakOnlyForItsOwnSlot) {
  // With four players the starter's yes is 1 of 4, so the vote is still open when client 6 votes.
  for (INDEX i : {2, 5, 6, 7}) NewPlayer(i, CString::PrintF("P%1", i).ConstData(), Vector3f((FLOAT)i, 0, 0));
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // Client 5 starts a vote naming the server's slot as the starter.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  // While a received call runs, the sender's slot replaces the player index in the arguments.
  nfc.nfc_iSenderClient = 5;
  vf_pvie->StartVote(VT_NEXT_MAP, PLAYER_INDEX_LOCAL, -1);
  // A slot holds 1 for yes, 0 for no and -1 while it has not voted.
  EXPECT_EQ(vf_pvie->en_aiVotes[5], 1);
  EXPECT_EQ(vf_pvie->en_aiVotes[PLAYER_INDEX_LOCAL], -1);
  EXPECT_STREQ(vf_pvie->en_strVoteStarterName.ConstData(), "P5");
  // Client 6 votes no in client 2's name.
  nfc.nfc_bExecutingReceivedCall = TRUE;
  // The flag is raised anew for each simulated request because handling one lowers it, as the last
  // check shows for VoteNo.
  nfc.nfc_iSenderClient = 6;
  vf_pvie->VoteNo(2);
  EXPECT_EQ(vf_pvie->en_aiVotes[6], 0);
  EXPECT_EQ(vf_pvie->en_aiVotes[2], -1);
  EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall);
}

TEST_F(VotingInfoEntity, OnAClientRequestsGoToTheServerAndOnlyVotesCountLocally) {
  NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  NewPlayer(4, "Cid", Vector3f(6, 0, 0));
  vf_net.gn_bClient = TRUE;
  // Emptied so that the list compared at the end holds only the calls made from here on.
  vf_net.gn_astrSent.clear();
  // On a client a start is only sent to the server; the local state stays untouched.
  vf_pvie->StartVote(VT_NEXT_MAP, 3, -1);
  EXPECT_FALSE(vf_pvie->IsVoteInProgress());
  // The replicated state opened a vote; this client's yes counts on its copy.
  vf_pvie->en_vtVoteTypeInProgress = VT_NEXT_MAP;
  vf_pvie->en_bVotingOpened = TRUE;
  vf_pvie->VoteYes(3);
  // Only this yes is counted, since the start did not run here and so added no vote for the
  // starter. The vote is sent to the server as well.
  EXPECT_EQ(vf_pvie->en_ctVotesYes, 1);
  EXPECT_EQ(vf_net.gn_astrSent, (std::vector<std::string>{"StartVote", "VoteYes"}));
}

}  // namespace
