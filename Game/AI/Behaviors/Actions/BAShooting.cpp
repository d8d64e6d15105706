/*
 * Turns a shoot action into a started shooting behaviour. Execute resolves the brain, fills a new
 * property record from the action's fields and the brain's current selection data, and starts the
 * behaviour with it. The count and the choice between standing and moving are drawn anew on each
 * run. The action owns its four curves, so copying, assigning and destroying it handle them one by
 * one.
 */
#include "Game/AI/Behaviors/Actions/BAShooting.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CDataType *CBAShoot::mdGetDataType(void) const { return mdTypeOf<CBAShoot>(); }

// The curve pointers start as null through their default initializers, so the assignment finds no
// old curves to free.
CBAShoot::CBAShoot(const CBAShoot &other) : CBehaviorAction() { *this = other; }

CBAShoot &CBAShoot::operator=(const CBAShoot &other) {
  // Without this test a self-assignment would go on to copy and replace its own curves for
  // nothing.
  if (this == &other) return *this;
  CBehaviorAction::operator=(other);
  // Deep copies, since both actions delete their curves in the destructor and a shared pointer
  // would be deleted twice. The order here must match appgrOwn below, or curves would change
  // places.
  CGraph *apgrCopies[4] = {
    aiCopyCurve(other.sp_pgrShootWhileMovingOverDistanceRatio), aiCopyCurve(other.sp_pgrShootWhileMovingOverAreaRatio),
    aiCopyCurve(other.sp_pgrShootCountMultiplierOverDistanceRatio),
    aiCopyCurve(other.sp_pgrShootCountMultiplierOverAreaRatio)};
  CGraph **appgrOwn[4] = {&sp_pgrShootWhileMovingOverDistanceRatio, &sp_pgrShootWhileMovingOverAreaRatio,
                          &sp_pgrShootCountMultiplierOverDistanceRatio, &sp_pgrShootCountMultiplierOverAreaRatio};
  for (INDEX i = 0; i < 4; i++) {
    aiDeleteCurve(*appgrOwn[i]);
    *appgrOwn[i] = apgrCopies[i];
  }
  as_idShoot = other.as_idShoot;
  sp_ctMinShoots = other.sp_ctMinShoots;
  sp_ctMaxShoots = other.sp_ctMaxShoots;
  return *this;
}

CBAShoot::~CBAShoot() {
  aiDeleteCurve(sp_pgrShootWhileMovingOverDistanceRatio);
  aiDeleteCurve(sp_pgrShootWhileMovingOverAreaRatio);
  aiDeleteCurve(sp_pgrShootCountMultiplierOverDistanceRatio);
  aiDeleteCurve(sp_pgrShootCountMultiplierOverAreaRatio);
}

void CBAShoot::FillProperties(CGBAShootBehaviorProperties &ep, const CActionSelectionData &asd) const {
  ep.ep_idShoot = as_idShoot;
  // In double precision: bounds near the ends of INDEX must not overflow.
  const DOUBLE r1 = aiActionDraw();
  // The added 1 makes the upper bound reachable. With bounds 2 and 5, a draw of 0.5 gives 0.5 * 4
  // + 2 = 4, and 0.99 gives 5.96, cut to 5.
  DOUBLE dCount = std::trunc(r1 * ((DOUBLE)sp_ctMaxShoots - (DOUBLE)sp_ctMinShoots + 1.0) + (DOUBLE)sp_ctMinShoots);
  // The distance curve wins; the area curve is read only when there is no distance curve. A count
  // of 4 with a multiplier of 0.6 gives 2.4, cut to 2.
  if (sp_pgrShootCountMultiplierOverDistanceRatio != nullptr) {
    const FLOAT fMultiplier = aiActionCurveValue(sp_pgrShootCountMultiplierOverDistanceRatio, asd.asd_fDistanceRatio);
    dCount = std::trunc(dCount * fMultiplier);
  } else if (sp_pgrShootCountMultiplierOverAreaRatio != nullptr) {
    dCount = std::trunc(dCount * aiActionCurveValue(sp_pgrShootCountMultiplierOverAreaRatio, asd.asd_fAreaRatio));
  }
  // At least one shot remains even with a multiplier of 0, and the upper limit keeps the
  // conversion to INDEX in range.
  ep.ep_ctConsecutiveShootings = (INDEX)std::clamp(dCount, 1.0, 2147483647.0);

  // Without either curve the probability of moving stays 0.
  FLOAT p = 0.0f;
  if (sp_pgrShootWhileMovingOverDistanceRatio != nullptr) {
    p = aiActionCurveValue(sp_pgrShootWhileMovingOverDistanceRatio, asd.asd_fDistanceRatio);
  } else if (sp_pgrShootWhileMovingOverAreaRatio != nullptr) {
    p = aiActionCurveValue(sp_pgrShootWhileMovingOverAreaRatio, asd.asd_fAreaRatio);
  }
  p = std::clamp(p, 0.0f, 1.0f);
  // Drawn even when the probability is 0, so each call uses up two draws whatever the settings.
  const DOUBLE r2 = aiActionDraw();
  // With p = 0.25 the puppet stops for draws up to 0.75 and keeps moving above that.
  ep.ep_bStopToShoot = (1.0 - (DOUBLE)p) >= r2;
}

INDEX CBAShoot::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAShootBehaviorProperties *pep = new (mdTypeOf<CGBAShootBehaviorProperties>()) CGBAShootBehaviorProperties;
  pep->ep_henBrain = pbr;
  FillProperties(*pep, pbr->en_asd);
  const BOOL bKeepMoving = !pep->ep_bStopToShoot;
  // Unlike a plain 1, the answer is whatever the start of the behaviour reports.
  return aiStartGenericBehavior(pbr, pep, bKeepMoving, FALSE);
}

CString CBAShoot::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + aiParenthesizedOrInvalid(as_idShoot);
}

CString CBAShoot::GetNameText(void) { return CString("Shoot: ") + aiQuoted(as_idShoot); }

namespace {
constexpr SDeclMember _admShoot[] = {
  MD_MEMBER(CBAShoot, as_idShoot, "IDENT").Display("Shoot process name"),
  MD_MEMBER(CBAShoot, sp_pgrShootWhileMovingOverDistanceRatio, mdByIndex(0))
    .Display("Shoot while moving probability (over distance ratio)").Flags(MDF_OWNS),
  MD_MEMBER(CBAShoot, sp_pgrShootWhileMovingOverAreaRatio, mdByIndex(0))
    .Display("Shoot while moving probability (over area ratio)").Flags(MDF_OWNS),
  MD_MEMBER(CBAShoot, sp_ctMinShoots, "INDEX").Display("Min shoot count"),
  MD_MEMBER(CBAShoot, sp_ctMaxShoots, "INDEX").Display("Max shoot count"),
  MD_MEMBER(CBAShoot, sp_pgrShootCountMultiplierOverDistanceRatio, mdByIndex(0))
    .Display("Shoot count multiplier (over distance ratio)").Flags(MDF_OWNS),
  MD_MEMBER(CBAShoot, sp_pgrShootCountMultiplierOverAreaRatio, mdByIndex(0))
    .Display("Shoot count multiplier (over area ratio)").Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrShooting[] = {
  mdPointerType(0, "CGraph*", "CGraph"),
  mdStruct<CBAShoot>("CBAShoot").Base("CBehaviorAction").Display("Shoot").Members(_admShoot),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAShooting", _adrShooting);
