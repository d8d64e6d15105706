#include "Network/GameEnvInterface.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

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

CString CGameEnvInterface::GetUserIdentifier(void) { return CString::PrintF("%1", GetUserNumber()); }
CString CGameEnvInterface::GetSlotIdentity(INDEX iSlot) { return CString::PrintF("%1", iSlot); }

CGameDataManagerImp *CGameEnvInterface::CreateGameDataManagerImp(void) {
  return new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp;
}
