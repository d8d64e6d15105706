#pragma once
// The rows of the join-game list: the texts a found session shows (its
// values come from another host and are only ever shown as text), the row
// widget that shows them, and the query the cooperative session searches
// share.
//
//   SSessionRowTexts srt = menGetSessionRowTexts(*pes);
//   if (menIsSessionPlayerCountListed(srt.srt_ctPlayers)) {
//     CButtonWidget *pbw = menAddSessionRow(plwList, srt.srt_astrCells, srt.srt_iPing, nullptr);
//   }

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CButtonWidget;
class CEnumeratedSession;
class CStringMap;
class CWidget;

// The most players a session counts, and the largest ping shown.
#define MEN_SESSION_PLAYERS_MAX 16
#define MEN_SESSION_PING_SHOWN_MAX 9999

// The five text cells of a row, in their order, before the ping.
enum ESessionRowCell : INDEX {
  SRC_SERVER = 0,
  SRC_LEVEL = 1,
  SRC_DIFFICULTY = 2,
  SRC_CUSTOMIZED = 3,
  SRC_PLAYERS = 4,
  SRC_COUNT = 5,
};

struct SSessionRowTexts {
  CString srt_astrCells[SRC_COUNT];
  // Players and capacity, each within 0 .. MEN_SESSION_PLAYERS_MAX.
  INDEX srt_ctPlayers = 0;
  INDEX srt_ctCapacity = 0;
  // Within 0 .. MEN_SESSION_PING_SHOWN_MAX.
  INDEX srt_iPing = 0;
};

// The slot counts are read as the signed numbers a host meant: full public
// plus full private slots, clamped to 0 .. 16.
INDEX menCountSessionPlayers(ULONG ulFullPublic, ULONG ulFullPrivate);
// Free public plus free private slots plus the players, clamped to 0 .. 16.
INDEX menCountSessionCapacity(ULONG ulFreePublic, ULONG ulFreePrivate, INDEX ctPlayers);
// The texts of the session's row: "Server" as it stands, the display name
// of the level "Level" names (else "Unknown"), the difficulty with its
// multiplier "%1 (x%2)", "Yes" when "DifficultyCustomized" reads as 1 else
// "No", "%1/%2" of players and capacity; numbers that do not read count 0.
SSessionRowTexts menGetSessionRowTexts(const CEnumeratedSession &es);
// Whether men_ctServerFilterPlayersMin .. men_ctServerFilterPlayersMax
// holds the count.
BOOL menIsSessionPlayerCountListed(INDEX ctPlayers);
// men_ctServerFilterPlayersMin into 1 .. men_ctServerFilterPlayersMax,
// then men_ctServerFilterPlayersMax into the minimum .. 16.
void menNormalizeSessionPlayerFilters(void);
// The ping as shown: a decimal of at most 9999.
CString menGetSessionPingText(ULONG ulPing);

// A row under the parent: a button with six "InfoFont" cells of the
// palette's small size; the first three clip their text. With a ping text
// (the header) the cells are translation keys and the ping cell shows that
// text; without one (a session) the cells show their texts as they are,
// never looked up, and the ping cell the ping (as a number, or as the
// connection-quality widget with prj_bSymbolicPingDisplay).
CButtonWidget *menAddSessionRow(CWidget *pwidParent, const CString (&astrCells)[SRC_COUNT], INDEX iPing,
                                const char *strPingText);

// The query of the cooperative searches from the session filters:
// "QueryName" "Coop", "GameType" "Standard", "GameMode" "Cooperative", the
// filter level's base name as "Level", the difficulty's name for filters 1
// to 6 as "Difficulty", and "DifficultyCustomized" unless its filter is 2
// (any). The map is emptied first.
void menBuildCoopSessionQuery(CStringMap &smQuery);
