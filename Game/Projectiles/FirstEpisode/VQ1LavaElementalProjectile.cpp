#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1LavaElementalProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1LavaElementalProjectileProperties>();
}
CDataType *CVQ1LavaElementalProjectileEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1LavaElementalProjectileEntity>();
}

CString vq1LavaProjectileParamsFile(const CString &strCharacter) {
  return CString("Content/BrovikVimo/Databases/Projectiles/") + strCharacter + ".ep";
}
CString vq1LavaPuppetParamsFile(const CString &strCharacter) {
  return CString("Content/BrovikVimo/Databases/Puppets/Enemies/") + strCharacter + ".ep";
}
CString vq1LavaBehaviorFile(const CString &strCharacter) {
  return CString("Content/BrovikVimo/Databases/Behaviors/Enemies/") + strCharacter + ".cb";
}

namespace {
// The loaded resource of the class; null (with the loader's error) for a
// missing file, and null for another class. Not pure: a level naming a
// character whose files are gone still plays.
template<class T> Ptr<T> ObtainOf(const CString &strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<T>(), 0, FALSE, TRUE, 3, strFile.ConstData(), "");
  return Ptr<T>(dynamic_cast<T *>(pres.Get()));
}
}  // namespace

void CVQ1LavaElementalProjectileProperties::SetUpForCharacter(const CString &strCharacter) {
  ep_pgppProjectileParams = ObtainOf<CEntityParams>(vq1LavaProjectileParamsFile(strCharacter));
  ep_pppPuppetParams = ObtainOf<CPuppetParams>(vq1LavaPuppetParamsFile(strCharacter));
  ep_pcbCharacterBehavior = ObtainOf<CCharacterBehavior>(vq1LavaBehaviorFile(strCharacter));
}

void CVQ1LavaElementalProjectileEntity::OnCreate(CEntityProperties *pep) {
  CGenericProjectileEntity::OnCreate(pep);
  if (CVQ1LavaElementalProjectileProperties *plpp = dynamic_cast<CVQ1LavaElementalProjectileProperties *>(pep)) {
    en_henFoe = plpp->ep_henFoe;
    en_pppPuppetParams = plpp->ep_pppPuppetParams;
    en_pcbCharacterBehavior = plpp->ep_pcbCharacterBehavior;
  }
}

namespace {
constexpr SDeclMember _admLavaProjectileProperties[] = {
  MD_MEMBER(CVQ1LavaElementalProjectileProperties, ep_henFoe, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CVQ1LavaElementalProjectileProperties, ep_pppPuppetParams, mdByIndex(1)).Alias("2"),
  MD_MEMBER(CVQ1LavaElementalProjectileProperties, ep_pcbCharacterBehavior, mdByIndex(2)).Alias("3"),
};
constexpr SDeclMember _admLavaProjectile[] = {
  MD_MEMBER(CVQ1LavaElementalProjectileEntity, en_henFoe, mdByIndex(0)),
  MD_MEMBER(CVQ1LavaElementalProjectileEntity, en_pppPuppetParams, mdByIndex(1)),
  MD_MEMBER(CVQ1LavaElementalProjectileEntity, en_pcbCharacterBehavior, mdByIndex(2)),
};
constexpr SDeclRecord _adrLavaProjectile[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CPuppetParams>", "CPuppetParams"),
  mdSmartPointerType(2, "Ptr<CCharacterBehavior>", "CCharacterBehavior"),
  mdStruct<CVQ1LavaElementalProjectileProperties>("CVQ1LavaElementalProjectileProperties")
    .Base("CGenericProjectileProperties").Display("VQ1 Lava elemental projectile").Members(_admLavaProjectileProperties),
  mdStruct<CVQ1LavaElementalProjectileEntity>("CVQ1LavaElementalProjectileEntity").Base("CGenericProjectileEntity")
    .Display("VQ1 Lava elemental projectile").Members(_admLavaProjectile),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile",
                 _adrLavaProjectile);
