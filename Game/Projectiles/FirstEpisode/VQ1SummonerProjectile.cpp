/*
 * Carries an entity template from the shot's properties to the point of impact and creates the
 * entity there. OnCreate takes the handle over, DoExplosion uses it, and KillWithoutSummoning
 * empties it first, so a null handle means an explosion that summons nothing. The tables at the
 * end declare both classes and their handles to the reflection.
 */
#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Network/NetworkState.h"

CDataType *CVQ1SummonerProjectileProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SummonerProjectileProperties>();
}
CDataType *CVQ1SummonerProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerProjectileEntity>(); }

void CVQ1SummonerProjectileEntity::OnCreate(CEntityProperties *pep) {
  CGenericProjectileEntity::OnCreate(pep);
  // Properties of another class leave the handle unset, and the shot then behaves as a plain
  // generic projectile.
  if (CVQ1SummonerProjectileProperties *pspp = dynamic_cast<CVQ1SummonerProjectileProperties *>(pep)) {
    en_hepSpawnTemplate = pspp->ep_hepSpawnTemplate;
  }
}

CVQ1SummonerProjectileEntity::~CVQ1SummonerProjectileEntity() = default;

IDENT CVQ1SummonerProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_summoner"); }

void CVQ1SummonerProjectileEntity::DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit,
                                               const Vector3f &vHitPoint, const Vector3f &vNormal,
                                               const Vector3f &vImpactDirection, const Vector3f &vFlightDirection) {
  // Only a first explosion summons (a later one finds the model gone), and
  // only where the game has authority.
  CBaseProperties *pbpTemplate = dynamic_cast<CBaseProperties *>(en_hepSpawnTemplate.Get());
  if (en_pre != nullptr && pbpTemplate != nullptr && !netIsClient()) {
    // Only the position is replaced: a template at (0, 0, 5) and a hit at (3, 1, -2) give an
    // entity at (3, 1, -2) with the template's own rotation.
    QuatVect qv = pbpTemplate->GetAbsolutePlacement();
    qv.v = vHitPoint;
    pbpTemplate->SetPlacement(qv);
    pbpTemplate->CreateEntity();
  }
  // Runs last because the test above needs the model still there, and runs on clients too.
  CGenericProjectileEntity::DoExplosion(hhuHit, henHit, vHitPoint, vNormal, vImpactDirection, vFlightDirection);
}

void CVQ1SummonerProjectileEntity::KillWithoutSummoning(void) {
  // Must come before the kill, whose explosion would otherwise still find the template.
  en_hepSpawnTemplate = nullptr;
  OnProjectileKilled();
}

namespace {
constexpr SDeclMember _admSummonerProjectileProperties[] = {
  MD_MEMBER(CVQ1SummonerProjectileProperties, ep_hepSpawnTemplate, mdByIndex(0)).Alias("1"),
};
constexpr SDeclMember _admSummonerProjectile[] = {
  MD_MEMBER(CVQ1SummonerProjectileEntity, en_hepSpawnTemplate, mdByIndex(0)),
};
// The handle type's index 0 is what mdByIndex(0) in both member tables refers to; change them
// together.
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
