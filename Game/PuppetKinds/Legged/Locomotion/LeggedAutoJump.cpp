// The automatic jump: a legged puppet that walks into a low obstacle, or to
// a gap it can cross, jumps by itself as high as it needs. Three rays of its
// own collision type look for room above, room beyond and a floor to land
// on.
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// The unit horizontal part of a vector; zero when shorter than 0.01.
Vector3f FlatUnit(const Vector3f &v) {
  const Vector3f vFlat(v.x, 0.0f, v.z);
  const FLOAT fLength = Length(vFlat);
  return fLength >= 0.01f && std::isfinite(fLength) ? vFlat * (1.0f / fLength) : Vector3f(0, 0, 0);
}

}  // namespace

void CLeggedPuppetEntity::AutoJump(const Vector3f &vTempo) {
  // 1. Walking into a wall, ready to jump.
  CEntity *penWall = en_henTouchedWall.Get();
  if (!(vTempo.y < 0.1f) || penWall == nullptr || !en_bJumpButtonReleased) return;
  if (mdIsDerivedFrom(penWall->mdGetDataType(), mdTypeOf<CPropEntity>())) return;
  if (en_ppPuppetPose == PP_FALL || en_ppPuppetPose == PP_CROUCH || en_ppPuppetPose == PP_FLY) return;
  // 2.
  const Vector3f vDir = FlatUnit(vTempo);
  const Vector3f vWall = FlatUnit(en_vWallContact);
  if (Length(vDir) == 0.0f || Length(vWall) == 0.0f || Dot(vDir, vWall) < 0.01f) return;
  // 3. How high a jump reaches; without gravity, jump or speed there is
  // nothing to work it out from.
  const CWorld *pwo = wldGetCurrentWorld();
  const FLOAT fG = pwo != nullptr ? std::fabs(pwo->GetGravity().y) : 0.0f;
  const FLOAT fVj = GetJumpSpeed();
  const FLOAT fMaxSpeed = GetMaxSpeed();
  if (!(fG > 0.0f) || !(fVj > 0.0f) || !(fMaxSpeed > 0.0f) || !std::isfinite(fG) || !std::isfinite(fMaxSpeed)) return;
  FLOAT fH = fVj * fVj / (2.0f * fG);
  const CMaterialAttributes *pmaWall = en_pmaWall.Get();
  if (pmaWall != nullptr && mdIsDerivedFrom(pmaWall->mdGetDataType(), mdTypeOf<CJorrMaterial>())) {
    const FLOAT fBooster = static_cast<const CJorrMaterial *>(pmaWall)->sm_fAutoJumpHeightBooster;
    if (fBooster > 0.0f) fH = std::max(fH, fBooster);
    if (fBooster < 0.0f) fH = std::min(fH, -fBooster);
  }
  if (!(fH > 0.0f) || !std::isfinite(fH)) return;
  FLOAT fFall = GetFallHeight();
  if (fFall < 0.0f) fFall = -1e6f;

  // 4. Up, over, down.
  const IDENT idType = GetCollisionCategoryName();
  const Vector3f vPos = GetPlacement().v;
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = Handle<CBaseEntity>(this);
  lrq.TestAlongDirection(vPos, Vector3f(0, 1, 0), idType, idType, fH);
  if (lrq.lrq_phlHitHull.Get() != nullptr) return;
  const Vector3f vTop = vPos + Vector3f(0, fH, 0);
  const FLOAT fOver = 1.5f * Length(Vector3f(en_vWallContact.x, 0.0f, en_vWallContact.z));
  lrq.Reset();
  lrq.lrq_henFromEntity = Handle<CBaseEntity>(this);
  lrq.TestAlongDirection(vTop, vWall, idType, idType, fOver);
  if (lrq.lrq_phlHitHull.Get() != nullptr) return;
  const Vector3f vBeyond = vTop + vWall * fOver;
  const FLOAT fDown = fFall > 0.0f ? fH + fFall : fH;
  lrq.Reset();
  lrq.lrq_henFromEntity = Handle<CBaseEntity>(this);
  lrq.TestAlongDirection(vBeyond, Vector3f(0, -1, 0), idType, idType, fDown);
  if (lrq.lrq_phlHitHull.Get() == nullptr) return;
  if (!FloorAllowsJump(lrq.lrq_psmHitMaterial.Get(), -lrq.lrq_vHitNormal)) return;

  // 5. The height of the jump.
  const FLOAT fE = lrq.lrq_fHitDistance;
  FLOAT fTy = en_fAutoJumpTempoY;
  if (fE >= fH) {
    // A gap: long enough in the air to cross the puppet's own size.
    const Vector3f vSize = en_boxCachedMechBoundingBox.Size();
    const FLOAT fX = std::max(vSize.x, vSize.z) / (fMaxSpeed * Length(vDir));
    fTy = lgdClamp(fG * 0.5f * fX / fVj * 1.1f, 0.0f, 1.0f);
  } else {
    const FLOAT fB = std::min(fH - fE, fH);
    if (std::fabs(fB) >= 0.01f) fTy = lgdClamp(std::sqrt(2.0f * fG * std::max(fB, 0.01f)) / fVj * 1.1f, 0.0f, 1.0f);
  }
  en_henTouchedWall = nullptr;
  if (std::isfinite(fTy)) en_fAutoJumpTempoY = std::max(en_fAutoJumpTempoY, fTy);
}
