// The player's model: the character chosen in the profile, from the player
// model folder, or the default player model when that one cannot carry a
// player (it has no default mechanism).

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerConstants.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <strings.h>

void CPlayerPuppetEntity::ChangeModel(void) {
  en_strCurrentCharacterModel = en_strMultiPlayerCharacterModel;
  en_pmcInstanceModel = nullptr;
  // The profile names the model by its full path (as the menus write it),
  // older data by its path under the folder.
  const CString strFolder(plr_strModelFolder);
  const BOOL bFull = strncasecmp(en_strCurrentCharacterModel.ConstData(), strFolder.ConstData(),
                                 (size_t)strFolder.Length()) == 0;
  const CString strPath = bFull ? en_strCurrentCharacterModel : strFolder + en_strCurrentCharacterModel;
  Ptr<CModelConfiguration> pmc = resObtainModelConfiguration(strPath.ConstData(), 0);
  if (pmc.Get() == nullptr || !pmc->HasMechanism(GetDefaultMechanismName())) {
    conWarning("Player's model \"%1\" doesn't have default mechanism so default player's model will be used.\n",
               strPath);
    pmc = resObtainModelConfiguration((CString(plr_strModelFolder) + plr_strDefaultModel).ConstData(), 0);
  }
  en_pmcCurrentPlayerModel = pmc;
  if (en_pre != nullptr) en_pre->SetModelConfiguration(pmc.Get());
  ReSetMechanismUpright();
  // A rider sits again on its seat of the new mechanism.
  if (CPuppetEntity *ppuRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get())) ppuRide->ReattachRiders();
}
