// Where a player created by the rules finds its parameters: the player's
// parameter file of the content.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerConstants.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"

BOOL plrIsContentFileAvailable(const char *strFile) {
  return filFileExists(resRemapFileName(strFile).ConstData());
}

Ptr<CPuppetParams> CPlayerPuppetEntity::LoadParamsByName(const IDENT &idPuppet) {
  if (!idPuppet.IsEmpty()) return CLeggedPuppetEntity::LoadParamsByName(idPuppet);
  // Checked first: a missing file is no error, the puppet just has no parameters.
  if (!plrIsContentFileAvailable(plr_strParamsFile)) return Ptr<CPuppetParams>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CPlayerPuppetParams>(), 0, TRUE, TRUE, 3, plr_strParamsFile, "");
  return Ptr<CPuppetParams>(dynamic_cast<CPuppetParams *>(pres.Get()));
}
