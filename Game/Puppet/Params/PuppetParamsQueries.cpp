// What a puppet takes of its parameters for the size of its effects.
#include "Game/Puppet/Entity/PuppetEntity.h"

FLOAT CPuppetEntity::GetEffectStretch(void) const {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->pp_pbpBody.pbp_fStretch * en_fStretch : 1.0f;
}

FLOAT CPuppetEntity::GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->GetMaterialEffectStretch(idMaterialEffectType) * en_fStretch : 1.0f;
}
