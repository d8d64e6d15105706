#pragma once
// The store environment's game-data store: everything as the disk store
// keeps it, except the player profile, which lives in the store's remote
// storage as "PlayerProfile.dat" so that it follows the user. The file's
// bytes are the disk store's profile bytes (a signed stream of the
// profile's metadata), checked before anything of them is read.

#include "Engine/Files/GameData/GameDataManager.h"

#define STEAM_PROFILE_FILE "PlayerProfile.dat"

class CSteamGameDataManagerImp : public CGameDataManagerImp {
public:
  CDataType *mdGetDataType(void) const override;

  // Writes the stack's bytes whole; FALSE (and nothing written) above the
  // maximum profile size, without a running service or on a failed write.
  BOOL SavePlayerProfile(CStreamStack &sstProfile) override;
  // The profile of the remote file once its signature checks out, else the
  // null meta pointer (a missing file says nothing, a bad one is logged).
  CMetaPointer LoadPlayerProfile(void) override;
  // The profile of a remote file's bytes (of at most the maximum size), or
  // the null meta pointer with an error line.
  CMetaPointer ReadProfileBytes(const void *pvBytes, INDEX ctBytes);
};
