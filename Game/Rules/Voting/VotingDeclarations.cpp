// The reflection of the voting entity: its properties, its replicated
// members, the vote types, the settings of votes and its script functions
// (a client's requests go to the server; passing and failing run where
// they are called).

#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// Each use expands to two records separated by a comma, the method's function type under iIndex
// and the global entry that refers to the same index. __VA_OPT__ drops the extra comma for methods
// without arguments, such as VotePass. The macro leaves out the final comma, so the table writes
// it.
#define VIE_METHOD(ulTypeFlags, iIndex, Method, dtlReturn, ...)                                                  \
  mdFunctionType<&CVotingInfoEntity::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, "CVotingInfoEntity", #Method,     \
                                                                       dtlReturn).Flags(ulTypeFlags),           \
  mdFunctionGlobal<&CVotingInfoEntity::Method>("CVotingInfoEntity::" #Method, iIndex)

// Requests carry both flags; VotePass and VoteFail are declared with 0 and so are plain local
// calls.
constexpr ULONG _ulToServer = DTF_REMOTECALL | DTF_RELIABLE;
constexpr ULONG _ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;

constexpr SDeclEnumEntry _adeeVotingType[] = {
  {VT_NONE, "VT_NONE", "None"},
  {VT_NEXT_MAP, "VT_NEXT_MAP", "Next map"},
  {VT_CHANGE_MAP, "VT_CHANGE_MAP", "Change map"},
  {VT_MAP_RESTART, "VT_MAP_RESTART", "Map restart"},
  {VT_KICK_PLAYER, "VT_KICK_PLAYER", "Kick player"},
  {VT_TIMEBAN_PLAYER, "VT_TIMEBAN_PLAYER", "Time ban player"},
};

// The individual votes in en_aiVotes and the two deadlines are not declared here, so the
// reflection knows the totals and the open state but not who voted for what or when the vote ends.
constexpr SDeclMember _admVotingInfoEntity[] = {
  MD_MEMBER(CVotingInfoEntity, en_vtVoteTypeInProgress, "EVotingType").Alias("1"),
  MD_MEMBER(CVotingInfoEntity, en_fTimeLeft, "FLOAT").Alias("2"),
  MD_MEMBER(CVotingInfoEntity, en_ctVotesYes, "INDEX").Alias("3"),
  MD_MEMBER(CVotingInfoEntity, en_ctVotesNo, "INDEX").Alias("4"),
  MD_MEMBER(CVotingInfoEntity, en_bVotingOpened, "BOOL").Alias("5"),
  MD_MEMBER(CVotingInfoEntity, en_iPlayerIndex, "INDEX").Alias("6"),
  MD_MEMBER(CVotingInfoEntity, en_ctMinutes, "INDEX").Alias("7"),
  MD_MEMBER(CVotingInfoEntity, en_strChangeMap, "CString").Alias("8"),
  MD_MEMBER(CVotingInfoEntity, en_strDisabledVoteTypes, "CString").Alias("9"),
  MD_MEMBER(CVotingInfoEntity, en_strVoteStarterName, "CString").Alias("10"),
};

// The arguments stand in the order of the C++ parameters, which is also the order in which the
// methods push them. The entity handle pushed ahead of them is not listed.
constexpr SDeclArgument _adaChangeMap[] = {{"CString", "strMap"}, {"INDEX", "iStarter"}};
constexpr SDeclArgument _adaStartVote[] = {{"INDEX", "iType"}, {"INDEX", "iStarter"}, {"INDEX", "iTarget"}};
constexpr SDeclArgument _adaPlayer[] = {{"INDEX", "iPlayer"}};

// The numbers are the iIndex values given to VIE_METHOD below, not positions in the record table,
// where each method takes two places. A method added there needs its own index and a link here.
constexpr SDeclTypeLink _adtlVotingMethods[] = {
  mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7), mdByIndex(8),
};

constexpr SDeclRecord _adrVotingInfo[] = {
  mdEnum<EVotingType>("EVotingType", _adeeVotingType),
  VIE_METHOD(_ulToServer, 3, StartVoteChangeMap, "void", _adaChangeMap),
  VIE_METHOD(_ulToServer, 4, StartVote, "void", _adaStartVote),
  VIE_METHOD(_ulToServer, 5, VoteYes, "void", _adaPlayer),
  VIE_METHOD(_ulToServer, 6, VoteNo, "void", _adaPlayer),
  VIE_METHOD(0, 7, VotePass, "void"),
  VIE_METHOD(0, 8, VoteFail, "void"),
  mdStruct<CVotingInfoProperties>("CVotingInfoProperties").Base("SBaseProperties").Display("Voting info"),
  mdStruct<CVotingInfoEntity>("CVotingInfoEntity").Base("SBaseEntity").Display("Voting info")
    .Members(_admVotingInfoEntity).Methods(_adtlVotingMethods),
  MD_GLOBAL(prj_fVoteDuration, "FLOAT").Flags(_ulSavedCvar),
  MD_GLOBAL(prj_fVotePercentageToPass, "FLOAT").Flags(_ulSavedCvar),
  MD_GLOBAL(prj_fVoteEndDelay, "FLOAT").Flags(_ulSavedCvar),
  MD_GLOBAL(prj_strDisabledVoteTypes, "CString").Flags(_ulSavedCvar),
  MD_GLOBAL(prj_ctTimeBanMinutes, "INDEX").Flags(_ulSavedCvar),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/Voting/VotingInfoEntity", _adrVotingInfo);
