#pragma once
// What every breakable model of a level shares when it is hit and broken:
// the damage burst against the health of the current phase, the effects of
// a phase, its shake and life animations, the range damage of a break and
// the bound on a cascade through a chain that loops. Static models, props
// and the other destructibles keep their own bookkeeping members and call
// these with them.
//
//   BOOL bCascade = FALSE;
//   if (dstAccumulateDamageBurst(this, pmc, dmg, en_slAccuDamage, en_tmLastDamage, bCascade, "CMyEntity")) {
//     Destroy(bCascade);
//   }
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"

class CDestructionConfig;
class CEntity;
class CGameStats;
class CModelConfiguration;
class CModelDestructionCustomData;
class CModelRenderable;
struct CDamage;

// Longer chains than this loop back on themselves: the walks give up and a
// cascade stops.
inline constexpr INDEX DST_MAX_DESTRUCTION_PHASES = 100;
// How near the viewer a phase's debris may still vanish.
inline constexpr FLOAT DST_DEBRIS_MIN_DISTANCE_TO_DISAPPEAR = 50.0f;
// Hits closer than this to the previous one belong to the same burst.
inline constexpr FLOAT DST_DAMAGE_BURST_SECONDS = 0.15f;

// The first destruction configuration of the model; null without one.
CDestructionConfig *dstFirstDestructionConfig(CModelConfiguration *pmc);
// The model's destruction data of that configuration; null when it has
// none or of another class.
CModelDestructionCustomData *dstDestructionCustomData(CModelConfiguration *pmc);

// "Model %1 features infinite destruction loop.\n" for the model.
void dstReportLoop(CModelConfiguration *pmc);

// The hit against the current model's first destruction configuration:
// nothing (FALSE) without its destruction data or with a health below 0.
// Otherwise the amount times the body type's multiplier joins the burst
// (which starts over after 0.15 s without hits), the "Model damage" debug
// text shows above the entity, and TRUE is answered when the burst passed
// the health: the burst empties and bCascade tells whether the type breaks
// the following phases too. strClass names the caller in its warnings.
BOOL dstAccumulateDamageBurst(CEntity *pen, CModelConfiguration *pmc, const CDamage &dmg, SLONG &slAccuDamage,
                              Time &tmLastDamage, BOOL &bCascade, const char *strClass);

// Starts the configuration's effects with the record these fill, each as
// the application lets it through.
void dstSpawnPhaseEffects(CDestructionConfig *pdc, CModelRenderable *pmr, FLOAT fModelStretch, CEntity *penOwner,
                          const Vector3f &vVelocity, BOOL bFirstLoop, FLOAT fGravityMultiplier);
// (|x| + |y| + |z|) / 3.
FLOAT dstAverageStretch(const Vector3f &vStretch);

// A new clear state without fade, the configuration's shake animation
// (removed at its end, sort key 1) and its life animation (looping, sort
// key 0), when set. Nothing without a renderable.
void dstPlayPhaseAnimations(CModelRenderable *pmr, const CDestructionConfig *pdc);

// The range damage of the current model's destruction data around the
// entity, the entity the source; FALSE when that deleted the entity.
BOOL dstInflictRangeDamage(CEntity *pen, CModelConfiguration *pmc, const char *strClass);

// The contribution to the game's totals that goes through a death
// spawner: its owner contributes with the flag TRUE; a multi-spawner owner
// is refused with "Multispawner must not be used as death spawner!\n".
// Nothing when the entity is no spawner.
void dstContributeThroughDeathSpawner(CEntity *penDeathSpawner, CGameStats &gs, INDEX iMultiplier);

// Runs phases while each changes the model and cascading goes on; the
// phase answers whether it changed the model. A chain that leads back to
// an earlier model stops after DST_MAX_DESTRUCTION_PHASES phases with the
// loop message for the initial model. Stops as well when the entity is gone.
template<class FnPhase>
void dstRunCascade(CEntity *pen, BOOL bCascade, BOOL bFirstLoop, CModelConfiguration *pmcInitial, FnPhase fnPhase);

// ---- inline

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/Entity.h"

template<class FnPhase>
void dstRunCascade(CEntity *pen, BOOL bCascade, BOOL bFirstLoop, CModelConfiguration *pmcInitial, FnPhase fnPhase) {
  const Handle<CEntity> henThis(pen);
  for (INDEX ctPhases = 1;; ctPhases++) {
    const BOOL bChanged = fnPhase(bFirstLoop);
    if (henThis.Get() == nullptr || !bChanged || !bCascade) return;
    if (ctPhases >= DST_MAX_DESTRUCTION_PHASES) {
      dstReportLoop(pmcInitial);
      return;
    }
    bFirstLoop = FALSE;
  }
}
