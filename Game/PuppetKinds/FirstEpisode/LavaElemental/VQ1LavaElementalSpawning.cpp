// The lava elemental's splitting: a smaller elemental thrown from a bone at
// each wound and two at its death.
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// The half-angle of the throwing cone, 59.4 degrees.
constexpr FLOAT LAVA_THROW_CONE = 1.0367256f;

// One NaN or infinity among the twelve elements rejects the whole matrix, so neither the rotation
// nor the translation taken from it can carry a bad number into the launch.
BOOL IsFiniteMatrix(const Matrix34f &m) {
  const FLOAT af[12] = {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
  return std::all_of(af, af + 12, [](FLOAT f) { return std::isfinite(f); });
}

}  // namespace

// The drawn cone vector is negated first, so the throw goes opposite to it once the bone's
// rotation has been applied. The result has unit length unless the rotated vector is zero or
// extremely short.
Vector3f vq1LavaLaunchDirection(const Matrix33f &mBone, const Vector3f &vCone) {
  const Vector3f vD = mBone * (-vCone);
  const FLOAT fLength = Length(vD);
  // The cap keeps the factor finite: a zero length would divide by zero, and a length below about
  // 3.3e-39 has a reciprocal outside the float range. A zero vector times the cap stays zero.
  const FLOAT fInverse = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  return vD * fInverse;
}

// Picks the bone from the health lost so far, not from a stored counter, so there is no extra
// state to save. With 500 maximum health and a wounded damage of 100, a health of 380 gives 120 /
// 100 = 1, odd, so "Spawnee2"; a health of 290 gives 2 and "Spawnee1" again.
IDENT CVQ1LavaElementalPuppetEntity::GetWoundSpawnBone(void) {
  static const IDENT idSpawnee1("Spawnee1"), idSpawnee2("Spawnee2");
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  const SLONG slWounded = ppp != nullptr ? ppp->pp_phpHealth.php_slWoundedDamage : 0;
  // No wound damage to count by: always the first bone.
  if (slWounded <= 0) return idSpawnee1;
  // Both values are widened before the subtraction so that extreme healths cannot overflow it.
  // Health above the maximum gives a negative loss, which the next line raises to 0.
  const SQUAD sqLost = (SQUAD)GetMaxHealth() - (SQUAD)GetHealth();
  const SQUAD sqCount = std::max(sqLost / (SQUAD)slWounded, (SQUAD)0);
  return (sqCount & 1) ? idSpawnee2 : idSpawnee1;
}

// The handle is taken before the base handler runs, because the entity may be gone when that
// returns. Members are read only while the handle still resolves.
void CVQ1LavaElementalPuppetEntity::OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  const Handle<CEntity> henThis(this);
  CLeggedCharacterEntity::OnDamageReceived(henSourceBrain, slDamage);
  if (henThis.Get() == nullptr || !en_bSpawnOnWound) return;
  SpawnSmallerElemental(GetWoundSpawnBone());
}

// Both throws come before the base class handles the death, and each is followed by a check that
// the elemental still exists.
void CVQ1LavaElementalPuppetEntity::OnDeath(void) {
  if (en_bSpawnOnDeath) {
    const Handle<CEntity> henThis(this);
    SpawnSmallerElemental(IDENT("Spawnee1"));
    if (henThis.Get() == nullptr) return;
    SpawnSmallerElemental(IDENT("Spawnee2"));
    if (henThis.Get() == nullptr) return;
  }
  CLeggedCharacterEntity::OnDeath();
}

// The same properties object serves each throw, so speed, power, placement, inflictor and foe are
// all written again before CreateEntity.
void CVQ1LavaElementalPuppetEntity::SpawnSmallerElemental(const IDENT &idBone) {
  // The server throws; clients get the projectiles from it.
  if (!netHasAuthority()) return;
  const CString strName = GetCharacterName();
  FLOAT fSpeed = 0.0f;
  // The character's name, compared without regard to case, selects the speed. A character with
  // another name throws nothing.
  if (strCompareNoCase(strName.ConstData(), "LavaElementalBig") == 0) {
    fSpeed = 20.0f;
  } else if (strCompareNoCase(strName.ConstData(), "LavaElementalLarge") == 0) {
    fSpeed = 40.0f;
  } else {
    return;
  }

  Matrix34f mBone = en_pre != nullptr ? en_pre->GetBoneAbsoluteMatrix(idBone) : Matrix34f::Identity();
  // A broken model or placement: the elemental's own placement stands in.
  if (!IsFiniteMatrix(mBone)) mBone = GetPlacement().ToMatrix();
  // The cone is given by the cosine of its half-angle, here about 0.509.
  const Vector3f vCone = mthRandomDirectionInCone(std::cos(LAVA_THROW_CONE));
  const Vector3f vDirection = vq1LavaLaunchDirection(mBone.Rotation(), vCone);
  const QuatVect qvLaunch(mthFacingQuaternion(vDirection), mBone.Translation());

  CVQ1LavaElementalProjectileProperties *pepp = en_pepSmallerLavaElementalProjectile;
  if (CODEGUARD_CHECK(pepp == nullptr)) return;
  pepp->bpp_fLaunchVelocity = fSpeed;
  pepp->bpp_fFireingPower = 1.0f;
  pepp->SetPlacement(qvLaunch);
  pepp->bpp_diInflictor = GetIdentity();
  CFoeManagerEntity *pfm = GetBrain() != nullptr ? GetBrain()->GetFoeManager() : nullptr;
  // The projectile gets the foe the elemental's brain has now; without a brain or a foe manager it
  // gets an empty handle.
  pepp->ep_henFoe = pfm != nullptr ? pfm->GetFoe() : Handle<CEntity>();
  pepp->CreateEntity();
}
