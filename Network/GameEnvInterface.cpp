/*
 * Gives the rest of the program one route to the platform's services and supplies the answers used
 * when no platform is present. Each free function that makes a service request looks up the
 * current environment again and forwards to its virtual method, so a replacement takes effect from
 * the next call. The methods below are the fallback behaviour, which a derived environment
 * overrides one by one.
 */
#include "Network/GameEnvInterface.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

static CGameEnvInterface genv_geiDefault;
// Null stands for the built-in default, so callers of genvGetCurrent need no null check.
static CGameEnvInterface *genv_pgeiCurrent = nullptr;

CGameEnvInterface *genvGetCurrent(void) { return genv_pgeiCurrent != nullptr ? genv_pgeiCurrent : &genv_geiDefault; }
// Only the pointer is stored and the previous environment is not deleted. Whoever sets one must
// keep it alive until it is replaced or reset with null.
void genvSetCurrent(CGameEnvInterface *pgei) { genv_pgeiCurrent = pgei; }

CSmartObject *genvGetUserAvatarTexture(INDEX iUser) { return genvGetCurrent()->GetUserAvatarTexture(iUser); }
INDEX genvGetActiveUserIndex(void) { return genvGetCurrent()->GetActiveUserIndex(); }
CString genvGetPlatformLanguage(void) { return genvGetCurrent()->GetPlatformLanguage(); }
void genvStartupHook(void) { genvGetCurrent()->StartupHook(); }
void genvAwardAchievement(INDEX iUser, const char *strName) { genvGetCurrent()->AwardAchievement(iUser, strName); }
INDEX genvLeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX ctMaxEntries) {
  return genvGetCurrent()->LeaderboardWrite(iUser, strBoard, smRecord, ctMaxEntries);
}
INDEX genvGetLeaderboardWriteStatus(INDEX iHandle) { return genvGetCurrent()->GetLeaderboardWriteStatus(iHandle); }

void CGameEnvInterface::AwardAchievement(INDEX iUser, const char *strName) {
  (void)iUser;
  conInfo("Default GameEnv: Achievement '%1' earned.\n", strName);
}

INDEX CGameEnvInterface::LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord,
                                          INDEX ctMaxEntries) {
  (void)iUser;
  (void)strBoard;
  (void)smRecord;
  (void)ctMaxEntries;
  // 0 is a valid handle here, not a failure; the default status query answers GEV_WRITE_SUCCEEDED
  // for it at once.
  return 0;
}

CString CGameEnvInterface::GetUserDataFolder(BOOL &bPerUser) {
  bPerUser = TRUE;
  return filGetUserDataFolder();
}

INDEX CGameEnvInterface::DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                         ULONG ulBufferBytes, ULONG &ulWritten) {
  // Cleared first so that both error returns report no bytes written.
  ulWritten = 0;
  // Size is tested before wholeness: 5 bytes for a 4-byte buffer give GEV_VOICE_BUFFERTOOSMALL,
  // while 3 bytes for an 8-byte buffer give GEV_VOICE_DATACORRUPTED.
  if (ulCompressedBytes > ulBufferBytes) return GEV_VOICE_BUFFERTOOSMALL;
  if (ulCompressedBytes % 2 != 0) return GEV_VOICE_DATACORRUPTED;
  // An empty block succeeds with 0 written and skips memcpy, which must not get null pointers even
  // for a zero length.
  if (ulCompressedBytes > 0) memcpy(pvBuffer, pvCompressed, ulCompressedBytes);
  ulWritten = ulCompressedBytes;
  return GEV_VOICE_OK;
}

// GetUserNumber is virtual, so overriding it alone also changes this text; the default gives "0".
CString CGameEnvInterface::GetUserIdentifier(void) { return CString::PrintF("%1", GetUserNumber()); }
CString CGameEnvInterface::GetSlotIdentity(INDEX iSlot) { return CString::PrintF("%1", iSlot); }

CGameDataManagerImp *CGameEnvInterface::CreateGameDataManagerImp(void) {
  return new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp;
}
