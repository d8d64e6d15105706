#include "Network/GameEnvInterface.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <cstring>

static CGameEnvInterface genv_geiDefault;
static CGameEnvInterface *genv_pgeiCurrent = nullptr;

CGameEnvInterface *genvGetCurrent(void) { return genv_pgeiCurrent != nullptr ? genv_pgeiCurrent : &genv_geiDefault; }
void genvSetCurrent(CGameEnvInterface *pgei) { genv_pgeiCurrent = pgei; }

CSmartObject *genvGetUserAvatarTexture(INDEX iUser) { return genvGetCurrent()->GetUserAvatarTexture(iUser); }
INDEX genvGetActiveUserIndex(void) { return genvGetCurrent()->GetActiveUserIndex(); }

CString CGameEnvInterface::GetUserDataFolder(BOOL &bPerUser) {
  bPerUser = TRUE;
  return filGetUserDataFolder();
}

INDEX CGameEnvInterface::DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                         ULONG ulBufferBytes, ULONG &ulWritten) {
  ulWritten = 0;
  if (ulCompressedBytes > ulBufferBytes) return GEV_VOICE_BUFFERTOOSMALL;
  if (ulCompressedBytes % 2 != 0) return GEV_VOICE_DATACORRUPTED;
  if (ulCompressedBytes > 0) memcpy(pvBuffer, pvCompressed, ulCompressedBytes);
  ulWritten = ulCompressedBytes;
  return GEV_VOICE_OK;
}

CString CGameEnvInterface::GetUserIdentifier(void) { return CString::PrintF("%1", GetUserNumber()); }
CString CGameEnvInterface::GetSlotIdentity(INDEX iSlot) { return CString::PrintF("%1", iSlot); }

CGameDataManagerImp *CGameEnvInterface::CreateGameDataManagerImp(void) {
  return new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp;
}
