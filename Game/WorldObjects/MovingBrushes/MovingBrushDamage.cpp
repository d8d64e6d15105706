// The moving brush's damage and destruction: damage that starts it or
// sends its touch event, its health, and its breaking through the model's
// first destruction entry or, without one, into stone debris.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushStones.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"
#include <cmath>

// mbs_iModel indexes this list through the configurations BreakIntoStones loads from it.
// mbrPlanStones picks with a mask of 3, so a fifth entry would never be chosen.
const char *const mbr_astrStoneModels[MBR_STONE_MODELS] = {
  "VEDOContent/BrovikVimo/Models/Generic/Debris/Stones/Stone_01.mdl",
  "VEDOContent/BrovikVimo/Models/Generic/Debris/Stones/Stone_02.mdl",
  "VEDOContent/BrovikVimo/Models/Generic/Debris/Stones/Stone_03.mdl",
  "VEDOContent/BrovikVimo/Models/Generic/Debris/Stones/Stone_04.mdl",
};

namespace {

// How near the viewer the debris of a destruction entry may vanish.
constexpr FLOAT MBR_DEBRIS_MIN_DISTANCE_TO_DISAPPEAR = 50.0f;
// Not quite a third: the stones come out a little smaller than the cube
// root of their share.
constexpr FLOAT MBR_STONE_SIZE_POWER = 0.333f;
// The only character a brush that breaks by the bull gives way to.
const char *const mbr_strBull = "Vazezevi";

// The flag swaps the accepted set rather than widening it: with bByDamager a DMT_EXPLOSION hit
// does not count, and without it a DMT_DAMAGER hit does not.
BOOL MbrCountsAsBreakingDamage(EDamageType eType, BOOL bByDamager) {
  if (bByDamager) return eType == DMT_DAMAGER;
  return eType == DMT_PIERCING || eType == DMT_IMPACT || eType == DMT_EXPLOSION;
}

}  // namespace

// Only works out the stones; BreakIntoStones spawns them. The list is cleared first, so a count of
// 0 or an empty box gives an empty plan, and the division by ctStones never meets zero.
void mbrPlanStones(const Box3f &boxLocal, const QuatVect &qvPlacement, INDEX ctStones, FLOAT fCubeFactor,
                   FLOAT fCandyEffect, std::vector<SMovingBrushStone> &ambs) {
  ambs.clear();
  if (ctStones <= 0 || boxLocal.IsEmpty()) return;
  Box3f boxWorld = Box3f::Empty();
  // Each bit of iCorner picks one axis: 5 is binary 101 and gives x1, y0, z1. All eight corners
  // are needed because turning the box can put its extremes at any of them.
  for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
    const Vector3f vCorner((iCorner & 1) ? boxLocal.x1 : boxLocal.x0, (iCorner & 2) ? boxLocal.y1 : boxLocal.y0,
                           (iCorner & 4) ? boxLocal.z1 : boxLocal.z0);
    boxWorld.Include(qvPlacement.q.Rotate(vCorner) + qvPlacement.v);
  }
  const Vector3f vLocal = boxLocal.Size();
  const Vector3f vWorld = boxWorld.Size();
  // The local box gives the volume, since turning a brush can widen its world box but adds no
  // material. A 4 x 2 x 1 box in 8 stones with a cube factor of 1 has 1 unit of volume per stone,
  // so fSize is 1.
  const FLOAT fSize = std::pow(vLocal.x * vLocal.y * vLocal.z / (FLOAT)ctStones, MBR_STONE_SIZE_POWER) * fCubeFactor;
  const FLOAT fSpread = 1.0f + 0.5f * fCandyEffect;
  ambs.resize((size_t)ctStones);
  for (SMovingBrushStone &mbs : ambs) {
    mbs.mbs_iModel = (INDEX)(mthRandomStep() & 3);
    // Draws from 0 to 1 keep a stone between 10 and 90 percent of the world box: on an axis from
    // 10 to 20 it lies between 11 and 19. For a turned brush that can still be outside its real
    // shape.
    const FLOAT fZ = 0.1f + 0.8f * mthRndF();
    const FLOAT fY = 0.1f + 0.8f * mthRndF();
    const FLOAT fX = 0.1f + 0.8f * mthRndF();
    mbs.mbs_vPosition = Vector3f(boxWorld.x0 + fX * vWorld.x, boxWorld.y0 + fY * vWorld.y, boxWorld.z0 + fZ * vWorld.z);
    const FLOAT fR1 = mthRndF(), fR2 = mthRndF(), fR3 = mthRndF();
    // With fSize 1 and fCandyEffect 2, fSpread is 2; draws from 0 to 1 then give x from -1 to 3, y
    // from 2 to 6 and z from 1 to 5. The candy effect both widens the spray and lifts it.
    mbs.mbs_vLaunchVelocity = Vector3f((2 * fR1 - 1) * fSize * fSpread + 1.0f,
                                       (2 * fR2 - 1) * fSize * fSpread + fCandyEffect + 2.0f,
                                       (2 * fR3 - 1) * fSize * fSpread + 3.0f);
    const FLOAT fH = mthRndF(), fP = mthRndF(), fB = mthRndF();
    mbs.mbs_vLaunchRotationEul = Vector3f(2 * MTH_PI * fH - MTH_PI, 2 * MTH_PI * fP - MTH_PI, 2 * MTH_PI * fB - MTH_PI);
    mbs.mbs_fStretch = 0.5f * fSize;
  }
}

// ---- damage

BOOL CVQ1MovingBrushEntity::IsDamageable(void) const { return TRUE; }

BOOL CVQ1MovingBrushEntity::CanBeDestroyed(void) const { return en_fHealth > 0.0f; }

BOOL CVQ1MovingBrushEntity::IsDestroyed(void) const { return en_bDestroyed; }

void CVQ1MovingBrushEntity::OnReceiveDamage(CDamage &dmg) {
  // Health has no replication hint in the declarations; en_bDestroyed has one, and that is how the
  // outcome reaches clients.
  if (netIsClient()) return;
  // The events, the damage dealt to the bull and Destroy may all end this brush, so the handle is
  // tested after each of them before a member is read again.
  const Handle<CEntity> henThis(this);
  // A brush that moves on damage takes no loss of health here, even when it is already moving or
  // has no valid marker.
  if (en_bMoveOnDamage) {
    if (!en_bMoving) {
      ApplyBanking();
      if (en_bValidMarker) StartMoving();
    }
    return;
  }
  SBaseEntity *penInflictor = dynamic_cast<SBaseEntity *>(dmg.dmg_henInflictor.Get());
  if (en_tdeSendEventOnDamage != TDE_TOUCHONLY && IsValidActivator(penInflictor)) {
    SMovingBrushCursor mbc;
    WalkCursor(mbc);
    SendEntityEvent(this, mbc.mbc_henTouchEvent.Get(), mbc.mbc_eetTouchEvent, penInflictor);
    if (henThis.Get() == nullptr) return;
    // The inflictor may have gone during the event. Its handle then gives null, where the earlier
    // pointer would dangle.
    penInflictor = dynamic_cast<SBaseEntity *>(dmg.dmg_henInflictor.Get());
  }
  if (en_fHealth < 0.0f) return;
  if (en_bBlowupByBull) {
    CPuppetEntity *penBull = dynamic_cast<CPuppetEntity *>(penInflictor);
    if (penBull == nullptr || strcmp(penBull->en_idPuppet.GetName(), mbr_strBull) != 0) return;
    // From zero, the subtraction below cannot end above 0 for an amount of 0 or more, so the bull
    // breaks the brush in one hit whatever the damage type.
    en_fHealth = 0.0f;
    // The bull goes down with the door.
    penBull->SetHealth(1);
    CDamage dmgBull;
    dmgBull.dmg_henInflictor = this;
    dmgBull.dmg_slAmount = 1;
    dmgBull.dmg_eType = DMT_CRUSHING;
    dmgBull.dmg_vDirection = -dmg.dmg_vDirection;
    dmgBull.dmg_vHitPosition = dmg.dmg_vHitPosition;
    penBull->ReceiveDamage(dmgBull);
    if (henThis.Get() == nullptr) return;
    penInflictor = dynamic_cast<SBaseEntity *>(dmg.dmg_henInflictor.Get());
  } else if (!MbrCountsAsBreakingDamage(dmg.dmg_eType, en_bBlowupByDamager)) {
    return;
  }
  // A brush with 30 health takes two hits of 20: the first leaves 10, the second -10, which calls
  // Destroy. The negative value then turns later hits away at the test above.
  en_fHealth -= (FLOAT)dmg.dmg_slAmount;
  if (en_fHealth > 0.0f) return;
  Destroy(1);
  if (henThis.Get() == nullptr) return;
  SendEntityEvent(this, en_henBlowupEvent.Get(), en_eetBlowupEvent, dynamic_cast<SBaseEntity *>(dmg.dmg_henInflictor.Get()));
}

// ---- destruction

void CVQ1MovingBrushEntity::OnDestroy(INDEX iReason) {
  SBaseEntity::OnDestroy(iReason);
  en_bDestroyed = TRUE;
  en_pbo = nullptr;
  // The flag and the body handle are already updated at this point, so a brush without a visible
  // model still counts as destroyed; it just makes no sound and no debris.
  if (en_pecoModel == nullptr || en_pecoModel->IsHidden()) return;
  ReopenPortals();
  en_bBlockingVisibility = FALSE;
  en_bMoving = FALSE;
  StopSource(en_pssFollowSound);

  CModelRenderable *pmr = GetModelRenderable();
  CModelConfiguration *pmc = en_pecoModel->GetModelConfiguration();
  if (pmc != nullptr && sndGetSchemeSound(pmc, IDENT("Destruction")) != nullptr) {
    // The source is made when first needed and kept in the member. Default parameters stand in
    // when the project has none.
    if (en_pssDestruction == nullptr) {
      const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
      const CGlobalGameJorrParams ggpDefault;
      const CGlobalGameJorrParams &ggp = pggp != nullptr ? *pggp : ggpDefault;
      en_pssDestruction = new (sndGetSoundSourceDataType()) CSoundSource;
      CSoundSource::Setup(en_pssDestruction, this, pmr, QuatVect::Identity(), ggp.ggp_fDestructionSoundHotSpot,
                          ggp.ggp_fDestructionSoundFallOff);
    }
    sndPlaySchemeSound(pmc, IDENT("Destruction"), en_pssDestruction);
  }

  // The configuration belongs to the model, which hiding may let go.
  const Ptr<CModelConfiguration> pmcKept(pmc);
  CDestructionConfig *pdc = CStaticModelEntity::GetFirstDestructionConfig(pmc);
  // The parts must be asked while the mechanism still exists, so this comes before
  // RemoveMechanism.
  if (CMechanism *pmch = GetMechanism()) {
    for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
      if (CAspect *pas = pmch->GetPartAspect(i)) pas->WakeUpSurroundings();
    }
  }
  en_pecoModel->Hide();
  CStaticModelEntity::RemoveMechanism(en_pecoModel);

  if (pdc != nullptr) {
    // The debris takes one stretch for all axes, the mean of the absolute values: (2, -1, 3) gives
    // 2. Without fabs a mirrored axis would cancel part of another.
    const Vector3f vStretch = en_pecoModel->GetStretch();
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = pmr;
    dep.dep_fModelStretch = (std::fabs(vStretch.x) + std::fabs(vStretch.y) + std::fabs(vStretch.z)) / 3.0f;
    dep.dep_penOwner = this;
    dep.dep_vVelocity = Vector3f(0, 0, 0);
    dep.dep_bFirstLoopInCascade = TRUE;
    dep.dep_fGravityMultiplier = pggp != nullptr ? pggp->ggp_fStaticModelDebrisGravityMultiplier
                                                 : CGlobalGameJorrParams().ggp_fStaticModelDebrisGravityMultiplier;
    dep.dep_fMinDistanceToDisappear = MBR_DEBRIS_MIN_DISTANCE_TO_DISAPPEAR;
    pdc->Spawn(&dep);
    return;
  }
  BreakIntoStones();
}

void CVQ1MovingBrushEntity::BreakIntoStones(void) {
  if (en_ctDebrises <= 0) return;
  // These pointers hold the configurations until the last stone is out. One that could not be
  // obtained stays null, and the stones that picked it are skipped.
  Ptr<CModelConfiguration> apmcStones[MBR_STONE_MODELS];
  for (INDEX i = 0; i < MBR_STONE_MODELS; i++) {
    apmcStones[i] = resObtainModelConfiguration(strSkipFileNameMarker(mbr_astrStoneModels[i]), 0);
  }
  Box3f boxLocal;
  GetBoundingBox(boxLocal);
  QuatVect qvPlacement;
  GetPlacement(qvPlacement);
  std::vector<SMovingBrushStone> ambs;
  mbrPlanStones(boxLocal, qvPlacement, en_ctDebrises, en_fCubeFactor, en_fCandyEffect, ambs);
  const Handle<CEntity> henThis(this);
  for (const SMovingBrushStone &mbs : ambs) {
    CModelConfiguration *pmcStone = apmcStones[mbs.mbs_iModel].Get();
    if (pmcStone == nullptr) continue;
    // The properties serve one stone only: they lend their defaults to the launch record, create
    // the effect and are deleted before the handle is tested, so the early return leaves none
    // behind.
    CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
    pdp->SetPlacement(QuatVect(Quaternion::Identity(), mbs.mbs_vPosition));
    // The launch record with the properties' own defaults.
    CDebrisLaunchParams dlp;
    dlp.dlp_pmcDebrisModel = pmcStone;
    dlp.dlp_vLaunchVelocityRel = mbs.mbs_vLaunchVelocity;
    dlp.dlp_vLaunchRotationEul = mbs.mbs_vLaunchRotationEul;
    dlp.dlp_fStretch = mbs.mbs_fStretch;
    dlp.dlp_fLifeTime = pdp->ep_fLifeTime;
    dlp.dlp_dcCollision = DC_COLLIDE_WITH_SOLIDS;
    dlp.dlp_dtDebrisToughness = DT_NEVER_BREAKS;
    dlp.dlp_bExplodeOnTimer = pdp->ep_bExplodeOnTimer;
    dlp.dlp_bIgnoreCollisionWithOwner = pdp->ep_bIgnoreCollisionWithOwner;
    dlp.dlp_bEnableExplodingOnSubstitute = pdp->ep_bEnableExplodingOnSubstitute;
    dlp.dlp_bNeverDisappears = FALSE;
    dlp.dlp_bFleshDebris = pdp->ep_bFleshDebris;
    dlp.dlp_fGravityMultiplier = 1.0f;
    pdp->ep_colColor = en_colDebrises;
    pdp->CreateEffectEntity(dlp);
    obDeleteObject(pdp);
    // The next pass reads en_colDebrises, which needs the brush to be there still.
    if (henThis.Get() == nullptr) return;
  }
}
