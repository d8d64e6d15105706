#include "Network/GameEnvInterface.h"

static CGameEnvInterface genv_geiDefault;
static CGameEnvInterface *genv_pgeiCurrent = nullptr;

CGameEnvInterface *genvGetCurrent(void) { return genv_pgeiCurrent != nullptr ? genv_pgeiCurrent : &genv_geiDefault; }
void genvSetCurrent(CGameEnvInterface *pgei) { genv_pgeiCurrent = pgei; }

CSmartObject *genvGetUserAvatarTexture(INDEX iUser) { return genvGetCurrent()->GetUserAvatarTexture(iUser); }
