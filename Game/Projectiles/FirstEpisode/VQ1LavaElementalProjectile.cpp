/*
 * Flies as a generic projectile and, when it explodes on flat ground, leaves a new lava elemental
 * there. The elemental's parameters, behaviour and foe travel from the properties through OnCreate
 * into the entity, where CreateLavaElemental reads them. IsFlatLandingSpot is asked twice: by
 * GetPiercingVerdict, to decide whether a contact ends the flight, and by DoExplosion, to decide
 * whether an elemental appears. Both must pass it the normal that points into the surface.
 */
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/PuppetKinds/FirstEpisode/LavaElemental/VQ1LavaElementalPuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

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

// This must run before the entity is created, since OnCreate copies the references. If the puppet
// parameters or the behaviour stay empty, the projectile still explodes but DoExplosion makes no
// elemental.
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

CVQ1LavaElementalProjectileEntity::~CVQ1LavaElementalProjectileEntity() = default;

IDENT CVQ1LavaElementalProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_summoner"); }

namespace {
// How upright ground must face to be landed on.
constexpr FLOAT LEP_MIN_UPRIGHT = 0.95f;
// The corners probed lie this far out, in box sizes, from the centre.
constexpr FLOAT LEP_CORNER_SPREAD = 0.6f;
// The ground may lie this much deeper than the tolerance allows and still
// be found (it then fails the span).
constexpr FLOAT LEP_EXTRA_REACH = 0.1f;
}  // namespace

// Remaps the base verdict. A stop on a hull that is not "solid", or on no hull, becomes
// PPV_NOT_PIERCEABLE without a look at the ground; a PPV_NOT_PIERCEABLE from the base becomes a
// stop on a flat spot; other verdicts pass unchanged.
INDEX CVQ1LavaElementalProjectileEntity::GetPiercingVerdict(const SContactNotification &cn) {
  const INDEX iVerdict = CGenericProjectileEntity::GetPiercingVerdict(cn);
  if (iVerdict == PPV_STOP) {
    static const CCollisionCategory caSolid("solid");
    const BOOL bSolid = cn.cn_phuOther != nullptr && cn.cn_phuOther->hu_caCategory == caSolid;
    return bSolid ? PPV_STOP : PPV_NOT_PIERCEABLE;
  }
  if (iVerdict == PPV_NOT_PIERCEABLE) {
    return IsFlatLandingSpot(cn.cn_vPoint, cn.cn_vNormal) ? PPV_STOP : PPV_NOT_PIERCEABLE;
  }
  return iVerdict;
}

// Measures how far down the ground lies at the hit point and under four corners, and accepts the
// spot when these depths spread over less than a tenth of the box height. The normal points into
// the surface, so level ground has y = -1, and 0.95 allows a tilt of about 18 degrees.
BOOL CVQ1LavaElementalProjectileEntity::IsFlatLandingSpot(const Vector3f &vPoint, const Vector3f &vNormal) {
  // The negated comparison also refuses a normal that is no number.
  if (!(-vNormal.y >= LEP_MIN_UPRIGHT)) return FALSE;
  if (en_pmch == nullptr) return FALSE;
  Box3f box;
  en_pmch->GetBoundingBox(box);
  if (box.IsEmpty()) return FALSE;
  const Vector3f vSize = box.Size();
  const Vector3f vPos = GetPlacement().v;
  const FLOAT fTolerance = 0.1f * vSize.y;
  // A flat box allows no span at all: nothing lands on it.
  if (!(fTolerance > 0.0f) || !std::isfinite(fTolerance)) return FALSE;
  const FLOAT fDy = vPos.y - vPoint.y;
  // For a box 2 high the tolerance is 0.2; with the hit point 1 below the projectile's position
  // each ray is 0.1 + 0.2 + 1 = 1.3 long. A hit point too far above the position leaves no
  // positive length and is refused.
  const FLOAT fRayLength = LEP_EXTRA_REACH + fTolerance + fDy;
  if (!std::isfinite(fRayLength) || fRayLength <= 0.0f) return FALSE;

  // These are distances downwards, so fLowest belongs to the highest ground. Starting both at fDy
  // makes the hit point one of the samples.
  FLOAT fLowest = fDy, fHighest = fDy;
  // A box 2 wide is probed 1.2 from the centre, beyond its half width of 1. The offsets follow the
  // world axes, whatever the projectile's rotation.
  const FLOAT fdX = LEP_CORNER_SPREAD * vSize.x, fdZ = LEP_CORNER_SPREAD * vSize.z;
  const Vector3f avCorners[4] = {
    Vector3f(vPos.x + fdX, vPos.y, vPos.z + fdZ), Vector3f(vPos.x + fdX, vPos.y, vPos.z - fdZ),
    Vector3f(vPos.x - fdX, vPos.y, vPos.z + fdZ), Vector3f(vPos.x - fdX, vPos.y, vPos.z - fdZ)};
  for (const Vector3f &vFrom : avCorners) {
    CLOSRequest lrq;
    lrq.lrq_henFromEntity = this;
    lrq.TestAlongDirection(vFrom, Vector3f(0, -1, 0), IDENT(), IDENT(), fRayLength);
    const FLOAT fDistance = lrq.lrq_fHitDistance;
    // The limit is on the whole spread, not on each corner's distance from the hit point. With
    // tolerance 0.2 and fDy 1, a corner at 0.9 lowers fLowest, and a next one at 1.15 fails
    // because 1.15 - 0.9 = 0.25, though it is only 0.15 from the hit point.
    if (fDistance < fLowest) {
      if (fHighest - fDistance > fTolerance) return FALSE;
      fLowest = fDistance;
    } else if (fDistance > fHighest) {
      if (fDistance - fLowest > fTolerance) return FALSE;
      fHighest = fDistance;
    }
  }
  return fHighest - fLowest < fTolerance;
}

void CVQ1LavaElementalProjectileEntity::CreateLavaElemental(const Vector3f &vPoint) {
  // Only the heading is kept; pitch and bank become 0, so the elemental starts upright however the
  // projectile was tilted.
  const FLOAT fHeading = mthMatrixToAngles(mthQuaternionToMatrix(GetPlacement().q)).x;
  CVQ1LavaElementalPuppetProperties *pepp =
    new (mdTypeOf<CVQ1LavaElementalPuppetProperties>()) CVQ1LavaElementalPuppetProperties;
  pepp->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), vPoint));
  pepp->ep_pppPuppetParams = en_pppPuppetParams;
  pepp->ep_pcbCharacterBehavior = en_pcbCharacterBehavior;
  pepp->ep_lesStartState = LES_PROJECTILE;
  pepp->ep_bAddedToKilledCount = FALSE;
  CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(pepp->CreateEntity());
  // The properties belong to this method and are deleted whether or not CreateEntity gave a
  // puppet.
  obDeleteObject(pepp);
  if (pen == nullptr || en_henFoe.Get() == nullptr) return;
  if (CBrainEntity *penBrain = dynamic_cast<CBrainEntity *>(pen->en_henBrain.Get())) {
    penBrain->AssignFoe(en_henFoe, 2, -1.0f);
  }
}

void CVQ1LavaElementalProjectileEntity::DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit,
                                                    const Vector3f &vHitPoint, const Vector3f &vNormal,
                                                    const Vector3f &vImpactDirection,
                                                    const Vector3f &vFlightDirection) {
  // Only a first explosion lands (a later one finds the model gone), and
  // only where the game has authority.
  if (en_pre != nullptr && !netIsClient() && en_pppPuppetParams.Get() != nullptr && en_pcbCharacterBehavior.Get() != nullptr &&
      IsFlatLandingSpot(vHitPoint, -vNormal)) {
    // This has to come before the base explosion, after which en_pre is gone and the test above
    // would fail. vNormal points out of the surface here, hence its minus sign in that test.
    CreateLavaElemental(vHitPoint);
  }
  CGenericProjectileEntity::DoExplosion(hhuHit, henHit, vHitPoint, vNormal, vImpactDirection, vFlightDirection);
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
// Both member tables above name these reference types by the numbers 0 to 2, so a renumbering must
// reach both.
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
