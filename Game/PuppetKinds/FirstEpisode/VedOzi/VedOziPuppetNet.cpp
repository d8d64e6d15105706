// The Ved-Ozi on the network: clients mirror the devil state and the first
// four desired tools.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include <initializer_list>

void CVQ1VedOziPuppetEntity::PrepareNetSync(void) {
  CLeggedPuppetEntity::PrepareNetSync();
  Ptr<CCharacterTool> *apct[VEDOZI_REPLICATED_TOOLS] = {&en_pctDesiredTool0, &en_pctDesiredTool1,
                                                        &en_pctDesiredTool2, &en_pctDesiredTool3};
  const INDEX ctTools = en_adctDesiredCharacterTools.Count();
  for (INDEX i = 0; i < VEDOZI_REPLICATED_TOOLS; i++) {
    *apct[i] = i < ctTools ? en_adctDesiredCharacterTools[i].dct_pctTool : Ptr<CCharacterTool>();
  }
}

void CVQ1VedOziPuppetEntity::ApplyReceivedState(INDEX iArgument) {
  if (en_dsLastDevilState != en_dsDevilState) {
    if (en_dsLastDevilState == DS_NOT_EXISTING && en_dsDevilState == DS_ENEMY) RegisterWithWorldInfo();
    en_dsLastDevilState = en_dsDevilState;
  }
  CLeggedPuppetEntity::ApplyReceivedState(iArgument);
  en_adctDesiredCharacterTools.Clear();
  // Get() moves a pointer to a replaced tool on to its successor.
  for (const Ptr<CCharacterTool> *ppct : {&en_pctDesiredTool0, &en_pctDesiredTool1, &en_pctDesiredTool2,
                                          &en_pctDesiredTool3}) {
    AddDesiredTool(ppct->Get());
  }
}
