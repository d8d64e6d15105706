// A player that has fallen for a long time with nothing below it left the
// world through a hole: it goes back to the current chapter.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Network/NetworkState.h"

namespace {

constexpr FLOAT PLAYER_FALL_BEFORE_CHECK = 5.0f;  // seconds without floor
constexpr FLOAT PLAYER_FLOOR_RAY_START = 2.0f;
constexpr FLOAT PLAYER_FLOOR_RAY_LENGTH = 1000.0f;

CString PositionText(const Vector3f &v) { return CString::PrintF("(%1, %2, %3)", v.x, v.y, v.z); }

}  // namespace

void CPlayerPuppetEntity::CheckFellOutOfWorld(void) {
  // A flying player (also by the fly cheat) never falls.
  if ((en_maMoveAbilities & MA_FLY) || (en_ulMovementFlags & PMF_FLYING) || netIsClient()) return;
  if (timToSeconds(prjGetCurrentTime() - en_tmLastFloorTouch) < PLAYER_FALL_BEFORE_CHECK) return;
  const Vector3f vPosition = GetPlacement().v;
  CCollisionRayCaster crc;
  crc.SetRay(vPosition + Vector3f(0.0f, PLAYER_FLOOR_RAY_START, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
  crc.SetMaxDistance(PLAYER_FLOOR_RAY_LENGTH);
  crc.SetIgnoredEntity(this);
  crc.SetRayType(CCollisionCategory(PLAYER_COLLISION_TYPE));
  if (crc.CastRay()) return;

  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return;
  CEntity *penChapter = pwie->en_henCurrentChapter.Get();
  if (penChapter == nullptr) {
    conWarning("Player fell outside of world but cannot be teleported to current chapter as current chapter is not "
               "set!\n");
    return;
  }
  QuatVect qvChapter = QuatVect::Identity();
  penChapter->GetPlacement(qvChapter);
  conLog("Player fell outside of world at location %1, teleporting him back to current chapter at location %2!\n",
         PositionText(vPosition), PositionText(qvChapter.v));
  Teleport(qvChapter, TRUE);
  if (en_pbo != nullptr) en_pbo->SetLinearVelocity(Vector3f(0.0f, 0.0f, 0.0f));
}
