/*
 * Keeps the fire on one target as a list of burning points, along with the renderable that shows
 * it. OnCreate hangs the renderable under the target's model, AddBurningPoint renews or adds
 * points as hits arrive, and OnDelete takes the renderable down again. The points live in the
 * entity itself, so they are kept even when no renderable could be made.
 */
#include "Game/Environment/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/WorldObjects/Destruction/BurningParts.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

CVQ1FlameEntity::CVQ1FlameEntity() { en_cfhdHitPoints.SetAllocationStep(16); }

CDataType *CVQ1FlameEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameEntity>(); }
CDataType *CVQ1FlameProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameProperties>(); }

void CVQ1FlameEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_tmStart = tim_tmCurrentTime;
  CVQ1FlameProperties *pfp = dynamic_cast<CVQ1FlameProperties *>(pep);
  CBaseEntity *penTarget = pfp != nullptr ? dynamic_cast<CBaseEntity *>(pfp->ep_penTarget) : nullptr;
  CModelRenderable *pmr = penTarget != nullptr ? penTarget->GetModelRenderable() : nullptr;
  // Missing properties, a target that is no CBaseEntity and a target without a model all end here,
  // with en_pre still null.
  if (pmr == nullptr) return;
  en_pre = new (mdTypeOf<CVQ1FlameRenderable>()) CVQ1FlameRenderable;
  en_pre->as_penOwner = this;
  en_pre->SetAbsolutePlacement(pmr->GetAbsolutePlacement());
  en_pre->SetParent(pmr);
  en_pre->Activate();
}

void CVQ1FlameEntity::OnDelete(void) {
  // The target's model lets go of a child it does not own, so it is ours
  // to delete whether the target still lives or not.
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  // Cleared so that a repeated call does not delete the renderable twice.
  en_pre = nullptr;
  SBaseEntity::OnDelete();
}

void CVQ1FlameEntity::AddBurningPoint(const CDamageInflictor &di, const Vector3f &vPoint, FLOAT fPropagationSpeed) {
  // A speed that is not a number leaves the largest one seen.
  if (fPropagationSpeed > en_fFlamePropagationSpeed) en_fFlamePropagationSpeed = fPropagationSpeed;
  en_diInflictor = di;
  const Time tmNow = tim_tmCurrentTime;
  en_tmStart = tmNow;
  const Time tmEnd = timAddTime(tmNow, VQ1_FLAME_BURN_TIME);
  // Taken after the speed was raised above, so a faster surface already sets the merge radius for
  // its own hit.
  const FLOAT fRadius = CBurningParts::MergeRadiusFor(en_fFlamePropagationSpeed);
  INDEX iNearest = -1;
  FLOAT fNearest2 = 0.0f;
  for (INDEX i = 0; i < en_cfhdHitPoints.Count(); i++) {
    const Vector3f vD = en_cfhdHitPoints[i].fhp_vPosition - vPoint;
    const FLOAT fD2 = Dot(vD, vD);
    // The first point is taken whatever its distance; on a tie the earlier one stays.
    if (iNearest < 0 || fD2 < fNearest2) iNearest = i, fNearest2 = fD2;
  }
  // Squares are compared, which spares the root: with a radius of 1, a point 0.8 away gives 0.64
  // and is merged. A point exactly at the radius is not, and a radius of 0 merges nothing.
  if (iNearest >= 0 && fNearest2 < fRadius * fRadius) {
    // Only the end moves; place and hit time stay. A point hit at 10 s and again at 14 s burns
    // from 10 s to 21.5 s.
    en_cfhdHitPoints[iNearest].fhp_tmEnd = tmEnd;
    return;
  }
  CVQ1FlameHitPoint &fhp = en_cfhdHitPoints.Push();
  fhp.fhp_vPosition = vPoint;
  fhp.fhp_tmHit = tmNow;
  fhp.fhp_tmEnd = tmEnd;
}

static constexpr SDeclMember _admFlameHitPoint[] = {
  MD_MEMBER(CVQ1FlameHitPoint, fhp_vPosition, "Vector3f"),
  MD_MEMBER(CVQ1FlameHitPoint, fhp_tmHit, "Time"),
  MD_MEMBER(CVQ1FlameHitPoint, fhp_tmEnd, "Time"),
};
static constexpr SDeclMember _admFlameProperties[] = {
  MD_MEMBER(CVQ1FlameProperties, ep_penTarget, mdByIndex(1)),
};
static constexpr SDeclMember _admFlameEntity[] = {
  MD_MEMBER(CVQ1FlameEntity, en_diInflictor, "CDamageInflictor"),
  MD_MEMBER(CVQ1FlameEntity, en_tmStart, "Time"),
  MD_MEMBER(CVQ1FlameEntity, en_fFlamePropagationSpeed, "FLOAT"),
  MD_MEMBER(CVQ1FlameEntity, en_cfhdHitPoints, mdByIndex(0)),
};
// Numbers 0 and 1 are the types that the member tables name through mdByIndex.
static constexpr SDeclRecord _adrFlameEntity[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CVQ1FlameHitPoint>", "CVQ1FlameHitPoint"),
  mdPointerType(1, "CEntity*", "CEntity"),
  mdStruct<CVQ1FlameHitPoint>("CVQ1FlameHitPoint").Members(_admFlameHitPoint),
  mdStruct<CVQ1FlameProperties>("CVQ1FlameProperties").Base("SBaseProperties").Members(_admFlameProperties),
  mdStruct<CVQ1FlameEntity>("CVQ1FlameEntity").Base("SBaseEntity").Members(_admFlameEntity),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/VQ1FlameEntity", _adrFlameEntity);
