#pragma once
// The events of the store services: callbacks (every event of a kind) and
// call results (the one answer to an asynchronous call, by its handle).

#include "Engine/Base/Types.h"

enum StoreEventKind {
  SEK_GAME_OVERLAY_ACTIVATED = 0,  // se_ubFlag: active (never posted: no overlay)
  SEK_LOBBY_JOIN_REQUESTED,        // se_uqID: the lobby, se_uqOther: the friend who invited
  SEK_LOBBY_CREATED,               // call result and callback; se_iResult (STO_RESULT_), se_uqID: the lobby
  SEK_LOBBY_ENTERED,               // se_uqID: the lobby, se_iResult: STO_ENTER_ response
  SEK_P2P_SESSION_REQUEST,         // se_uqOther: the user who asks
  SEK_LOBBY_MATCH_LIST,            // call result and callback; se_iCount: lobbies found
  SEK_LOBBY_DATA_UPDATE,           // se_uqID: the lobby, se_ubFlag: success
  SEK_USER_STATS_RECEIVED,         // se_ulGameID, se_iResult
  SEK_USER_STATS_STORED,           // se_ulGameID, se_iResult
  SEK_USER_ACHIEVEMENT_STORED,     // se_ulGameID
  SEK_LEADERBOARD_FOUND,           // call result; se_uqID: handle (0 when none), se_ubFlag: found, se_ubIOFailure
  SEK_LEADERBOARD_SCORE_UPLOADED,  // call result; se_ubFlag: success, se_ubIOFailure, se_uqID: handle
  SEK_LEADERBOARD_SCORES_DOWNLOADED,  // call result; se_uqID: handle, se_uqOther: entries handle, se_iCount
  SEK_COUNT
};

// Results (SEK_LOBBY_CREATED and others).
#define STO_RESULT_OK 1
#define STO_RESULT_FAIL 2
#define STO_RESULT_NO_CONNECTION 3
#define STO_RESULT_ACCESS_DENIED 15
#define STO_RESULT_TIMEOUT 16
#define STO_RESULT_LIMIT_EXCEEDED 25

// Responses of SEK_LOBBY_ENTERED.
#define STO_ENTER_SUCCESS 1
#define STO_ENTER_DOESNT_EXIST 2
#define STO_ENTER_NOT_ALLOWED 3
#define STO_ENTER_FULL 4
#define STO_ENTER_ERROR 5
#define STO_ENTER_BANNED 6

struct SStoreEvent {
  StoreEventKind se_sekKind = SEK_COUNT;
  UQUAD se_uqCall = 0;   // the call handle of a call result, 0 for a plain callback
  INDEX se_iResult = 0;
  UQUAD se_uqID = 0;
  UQUAD se_uqOther = 0;
  INDEX se_iCount = 0;
  UBYTE se_ubFlag = 0;
  UBYTE se_ubIOFailure = 0;
  ULONG se_ulGameID = 0;
};
