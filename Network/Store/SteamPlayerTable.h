#pragma once
// The players of a game with their store identifiers, so that names,
// avatars and voice can address them: fed by CNMPlayerAdd and
// CNMPlayerRemove, and by the local player's own join. On the server a
// newcomer first learns every other player (and its voice state), and the
// others learn of a player's removal.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CSmartObject;
class CSoundChannel;
class CVoiceStreamingSound;

class CSteamPlayer {
public:
  INDEX sp_iPlayer = -1;
  UQUAD sp_uqUser = 0;
  BOOL sp_bLocal = FALSE;
  BOOL sp_bUsingVoice = FALSE;
  BOOL sp_bMutedByUs = FALSE;
  BOOL sp_bHasMutedUs = FALSE;
  CSoundChannel *sp_pscVoiceChannel = nullptr;   // owned; made on the first voice
  Ptr<CVoiceStreamingSound> sp_pvssVoice;
  Ptr<CSmartObject> sp_pAvatar;                  // fetched on the first request

  CSteamPlayer() = default;
  // Stops the voice playback and drops the references.
  ~CSteamPlayer();
  CSteamPlayer(const CSteamPlayer &) = delete;
  CSteamPlayer &operator=(const CSteamPlayer &) = delete;
};

class CSteamPlayerTable {
public:
  CDynamicContainer<CSteamPlayer, true> ppt_cspPlayers;

  CSteamPlayerTable() = default;
  ~CSteamPlayerTable() { Clear(); }
  CSteamPlayerTable(const CSteamPlayerTable &) = delete;
  CSteamPlayerTable &operator=(const CSteamPlayerTable &) = delete;

  CSteamPlayer *FindByPlayer(INDEX iPlayer) const;
  CSteamPlayer *FindByUser(UQUAD uqUser) const;
  CSteamPlayer *FindLocal(void) const;
  // On the server, first sends the newcomer every other player (CNMPlayerAdd,
  // then CNMUsingVoice); then updates the entry of that identifier or adds one.
  CSteamPlayer &AddOrUpdate(INDEX iPlayer, BOOL bLocal, UQUAD uqUser);
  // On the server tells every other remote player; then deletes the entry.
  // FALSE when the player has none.
  BOOL Remove(INDEX iPlayer);
  void Clear(void);
};
