// What a puppet does with the bullets of others: whether one rides on it,
// whether a hit shows its effect, and the fly-by sound of a near miss.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>

namespace {
// Sound play flags of a fly-by.
constexpr ULONG FLYBY_PLAY_FLAGS = 2;
}  // namespace

// The null test comes first because an empty rider handle also yields null from Get() and would
// otherwise count as a match.
BOOL CPuppetEntity::IsRider(const CEntity *pen) const {
  if (pen == nullptr) return FALSE;
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    if (en_eaRiders[i].Get() == pen) return TRUE;
  }
  return FALSE;
}

BOOL CPuppetEntity::AllowsHitEffect(const CDamageInflictor &di, EDamageType dmt) {
  (void)di;
  (void)dmt;
  return TRUE;
}

void CPuppetEntity::PlayBulletFlyBy(const Vector3f &vPoint, FLOAT fDistance) {
  (void)fDistance;
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return;
  CBulletParameters *pbp = &pggp->ggp_bpBulletParams;
  const INDEX ctSounds = pbp->bp_absBulletFlyBySounds.Count();
  if (ctSounds <= 0) return;
  // The clamp holds the index inside the array even when the random factor reaches 1. With 4
  // sounds, 0.6 gives 2.4 and so index 2, while 1.0 gives 4 and is pulled back to 3.
  const INDEX iSound = std::clamp((INDEX)(mthRndF() * (FLOAT)ctSounds), (INDEX)0, ctSounds - 1);
  CBaseSound *pbs = pbp->bp_absBulletFlyBySounds[iSound].Get();
  if (pbs == nullptr) return;
  // The parity of the counter picks the source, so two near misses in a row sound from different
  // sources.
  CSoundSource *pss = (en_ctBulletFlyBys % 2 == 0 ? en_hssBulletFlyBy1 : en_hssBulletFlyBy2).Get();
  // The count moves on before the null test, so a missing source costs only its own turn. The mask
  // wraps 0x3FFFFFFF, which is odd, to 0, which keeps the alternation intact.
  en_ctBulletFlyBys = (en_ctBulletFlyBys + 1) & 0x3FFFFFFF;
  if (pss == nullptr) return;
  pss->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPoint));
  // The pitch is spread around 1, from 0.75 up to 1.25.
  pss->SetPitch(0.75f + 0.5f * mthRndF(), 0.0f);
  pss->Play(pbs, FLYBY_PLAY_FLAGS);
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idBulletFlyBy)) {
    const CMetaHandle mh(this, mdGetDataType());
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idBulletFlyBy, "Bullet fly-by", vPoint)->dvp_col = 0xFFFFFF00UL;
  }
}
