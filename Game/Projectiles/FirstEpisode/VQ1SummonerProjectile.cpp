#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1SummonerProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SummonerProjectileProperties>();
}
CDataType *CVQ1SummonerProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerProjectileEntity>(); }

void CVQ1SummonerProjectileEntity::OnCreate(CEntityProperties *pep) {
  CGenericProjectileEntity::OnCreate(pep);
  if (CVQ1SummonerProjectileProperties *pspp = dynamic_cast<CVQ1SummonerProjectileProperties *>(pep)) {
    en_hepSpawnTemplate = pspp->ep_hepSpawnTemplate;
  }
}

namespace {
constexpr SDeclMember _admSummonerProjectileProperties[] = {
  MD_MEMBER(CVQ1SummonerProjectileProperties, ep_hepSpawnTemplate, mdByIndex(0)).Alias("1"),
};
constexpr SDeclMember _admSummonerProjectile[] = {
  MD_MEMBER(CVQ1SummonerProjectileEntity, en_hepSpawnTemplate, mdByIndex(0)),
};
constexpr SDeclRecord _adrSummonerProjectile[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStruct<CVQ1SummonerProjectileProperties>("CVQ1SummonerProjectileProperties").Base("CGenericProjectileProperties")
    .Display("VQ1 Summoner projectile").Members(_admSummonerProjectileProperties),
  mdStruct<CVQ1SummonerProjectileEntity>("CVQ1SummonerProjectileEntity").Base("CGenericProjectileEntity")
    .Display("VQ1 Summoner projectile").Members(_admSummonerProjectile),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile",
                 _adrSummonerProjectile);
