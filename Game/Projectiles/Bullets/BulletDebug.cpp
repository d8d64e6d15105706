// What a ray bullet leaves besides its hits: the near-miss sounds of the
// players it passes, its debug drawing and its trail.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletFiringSteps.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>

namespace {
// A player hears a bullet that passes within this distance of its eyes
// and goes on at least this far beyond them.
constexpr FLOAT FLYBY_DISTANCE = 10.0f;
// How long a bullet's hit point stays shown.
constexpr FLOAT BULLET_HIT_SHOWN_SECONDS = 2.0f;

// Each second of simulation its own colour, so that volleys stand apart.
constexpr COLOR aBulletHitColors[8] = {0xFFFF7FFFUL, 0xFF7FFF7FUL, 0xFFFF7F7FUL, 0xFFFFFF7FUL,
                                       0xFF7F7FFFUL, 0xFF7FFFFFUL, 0xFFBF7F1FUL, 0xFFFFBF7FUL};
}  // namespace

void bulPlayFlyBys(const SBulletShot &bs, const Vector3f &vHitPoint, CEntity *penHit) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  const FLOAT fHitDistance = Length(vHitPoint - bs.bs_vOrigin);
  for (INDEX iPlayer = 0; iPlayer < GAME_PLAYER_SLOTS; iPlayer++) {
    CPlayerPuppetEntity *penPlayer = pgie->GetPlayerPuppet(iPlayer);
    if (penPlayer == nullptr || penPlayer == penHit || penPlayer == bs.bs_penOwner) continue;
    const Vector3f vView = penPlayer->GetOriginPlacement(0).v;
    if (fHitDistance - Length(vView - bs.bs_vOrigin) < FLYBY_DISTANCE) continue;
    Vector3f vOffset;
    const FLOAT fDistance = mthGetLineOffset(vView, bs.bs_vOrigin, bs.bs_vDirection, vOffset);
    if (!(fDistance < FLYBY_DISTANCE)) continue;
    penPlayer->PlayBulletFlyBy(vView - vOffset, fDistance);
  }
}

void bulShowBulletDebug(const Vector3f &vRayStart, const Vector3f &vEnd, FLOAT fRayRadius, BOOL bHit) {
  if (!dbgIsDebuggingAllowed()) return;
  const CMetaHandle mh;
  if (bHit && dbgIsCategoryActive(dbg_idBulletHit)) {
    const Time tmNow = prjGetCurrentTime();
    const FLOAT fSeconds = timToSeconds(tmNow);
    const INDEX iColor = std::isfinite(fSeconds) ? (INDEX)((SQUAD)std::floor(fSeconds) & 7) : 0;
    CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mh, IDENT(), dbg_idBulletHit, "Bullet hit", vEnd);
    pdvp->dvp_col = aBulletHitColors[iColor];
    pdvp->do_bTimed = TRUE;
    pdvp->do_tmEnd = timAddTime(tmNow, BULLET_HIT_SHOWN_SECONDS);
  }
  if (dbgIsCategoryActive(dbg_idBulletLines)) {
    CDebugViewLine *pdvl = dbgSetDebugViewLine(mh, CMetaHandle(), IDENT(), dbg_idBulletLines, "Bullet lines",
                                               vRayStart, vEnd, bHit ? 0xFFBFFFFFUL : 0xFFFFBFBFUL);
    if (fRayRadius > 0.0f) pdvl->do_strText = CString(std::to_string(fRayRadius).c_str());
  }
}

void bulLeaveTrail(const SBulletShot &bs, const Vector3f &vRayStart, FLOAT fLength) {
  EBulletTrailType btt = BTT_MOVING;
  switch (bs.bs_btType) {
    case BT_RAY_STATIC_TRAIL: btt = BTT_STATIC; break;
    case BT_ELECTRICITY: btt = BTT_ELECTRICITY; break;
    case BT_RAY_MOVING_TRAIL:
      if (mthRndF() > bs.bs_pshe->en_fTracerProbability) return;
      btt = BTT_MOVING;
      break;
    default: return;
  }
  CBulletTrailProperties *pbtp = new (mdTypeOf<CBulletTrailProperties>()) CBulletTrailProperties;
  pbtp->SetPlacement(QuatVect(mthMatrixToQuaternion(shoRotationFacing(bs.bs_vDirection)), vRayStart));
  // The owner is looked up again: the damage may have removed it.
  pbtp->ep_penShooter = bs.bs_pshe->en_henOwner.Get();
  pbtp->ep_fTargetDistance = fLength;
  pbtp->ep_bttBulletTrailType = btt;
  pbtp->CreateEntity();
  obDeleteObject(pbtp);
}
