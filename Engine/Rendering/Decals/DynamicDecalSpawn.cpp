/*
 * Turns a spawn configuration and a placement into a decal in the current world.
 * renAddDynamicDecal settles the size and whether the decal may turn, renAddDecalToWorld finds the
 * group's list and lets the collector cut the geometry, and renRecordDynamicDecal writes the
 * record once there is a target. The lists are built by renSetUpDynamicDecalLists, and a group
 * without a list gets no decals. Within a list, decals own consecutive runs of one shared fragment
 * array; renIsDynamicDecalListSound checks this, and renEmptyUnsoundDecalLists empties the lists
 * that break it.
 */
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/RenderingConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include <algorithm>
#include <cmath>
#include <numbers>

static FDecalCollector *_pfnCollector = renCollectModelDecals;

void renSetDecalCollector(FDecalCollector *pfnCollector) { _pfnCollector = pfnCollector; }
FDecalCollector *renGetDecalCollector(void) { return _pfnCollector; }

// Each decal of an animating spawn gets its own configuration whose material
// layers follow the decal's age; the shared material is left as it is.
static CDecalConfig *AnimatedCopy(CDecalConfig *pdc) {
  // The first layer decides: without a shader, a layer or parameters on the first one, the shared
  // configuration itself is returned.
  CShaderPreset *psp = pdc->dc_pspShader.Get();
  if (psp == nullptr || psp->sc_ascShaderConfigs.Count() < 1) return pdc;
  if (psp->sc_ascShaderConfigs[0].sc_pspParams == nullptr) return pdc;
  CDecalConfig *pdcCopy = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdcCopy->dc_vSize = pdc->dc_vSize;
  pdcCopy->dc_idTextureUVMap = pdc->dc_idTextureUVMap;
  pdcCopy->dc_idShadowUVMap = pdc->dc_idShadowUVMap;
  CShaderPreset *pspCopy = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  pspCopy->CopyFrom(*psp);
  pdcCopy->dc_pspShader = pspCopy;
  static const IDENT idLifeTime = IDENT::FromString("LifeTime");
  for (INDEX i = 0; i < pspCopy->sc_ascShaderConfigs.Count(); i++) {
    CShaderArgs *psa = pspCopy->sc_ascShaderConfigs[i].sc_pspParams;
    if (psa == nullptr) continue;
    CLifeDurationShaderModifier *pldsm = new (mdTypeOf<CLifeDurationShaderModifier>()) CLifeDurationShaderModifier;
    pldsm->ldsm_idSrc = idLifeTime;
    pldsm->ldsm_idDst = idLifeTime;
    // Added straight to the layer's arguments, so the shared material stays untouched only while
    // CopyFrom gives the copy argument objects of its own.
    psa->sa_smlModifiers.Add(pldsm);
  }
  return pdcCopy;
}

void renAddDynamicDecal(CDecalSpawnConfig *pdsc, const Matrix34f &mPlacement, const IDENT &idGroup,
                        BOOL bRandomRotation, FLOAT fWidth, FLOAT fHeight) {
  if (pdsc == nullptr || !prj_bEnableDynamicDecals) return;
  // Held in a Ptr because AnimatedCopy may return a new object that nothing else refers to yet.
  Ptr<CDecalConfig> pdc = pdsc->dsc_pdcDecal.Get();
  if (pdc == nullptr) return;
  if (pdsc->dsc_bAnimates) pdc = AnimatedCopy(pdc);

  const FLOAT fMax = std::max(pdc->dc_vSize.x, pdc->dc_vSize.y);
  // One factor for both sides keeps the proportions. With multipliers 0.5 and 1.5 a random 0.25
  // gives 0.5 + 0.25 * 1.0 = 0.75, and a width of 2 becomes 1.5.
  const FLOAT fFactor = pdsc->dsc_fMinSizeMultiplier +
                        mthRndF() * (pdsc->dsc_fMaxSizeMultiplier - pdsc->dsc_fMinSizeMultiplier);
  const Vector2f vSize(fWidth * fFactor, fHeight * fFactor);
  const Vector3f vRow3(mPlacement.m20, mPlacement.m21, mPlacement.m22);
  Matrix34f mCentred = mPlacement;
  const Vector3f vCentre = mPlacement.Translation() + vRow3 * (fMax * vSize.y / 2.0f);
  mCentred.SetTranslation(vCentre);

  if (dbgIsCategoryActive(dbg_idDynamicDecals)) {
    const Vector3f vDown(-mPlacement.m02, -mPlacement.m12, -mPlacement.m22);
    dbgAddDebugVector(CMetaHandle(), dbg_idDynamicDecals, CString("Dynamic decals"), vCentre, vDown, 0xFFFFFF00UL,
                      0.015f);
  }
  const BOOL bRotate = bRandomRotation && pdsc->dsc_bRandomRotation;
  renAddDecalToWorld(pdc, idGroup, mCentred, vSize, bRotate, pdsc->dsc_vBoxUV, pdsc->dsc_fClipAngle);
}

INDEX renAddDecalToWorld(CDecalConfig *pdc, const IDENT &idGroup, const Matrix34f &mPlacement, const Vector2f &vSize,
                         BOOL bRandomRotation, const Box2f &boxUV, FLOAT fClipAngle) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr || pwo->wo_pddDecals == nullptr)) return 0;
  CDecalDomain &dd = *pwo->wo_pddDecals;
  CStaticStackArray<CDynamicDecalList> &addl = dd.dd_ddhDecalHolder.ddh_addlLists;
  // Points into the domain's array, so the collector must not add or remove lists before the
  // record is written.
  CDynamicDecalList *pddl = nullptr;
  // Of lists with the same group name the first is used.
  for (INDEX i = 0; i < addl.Count() && pddl == nullptr; i++) {
    if (addl[i].ddl_ddgGroup.dgc_idGroupID == idGroup) pddl = &addl[i];
  }
  if (pddl == nullptr) return 0;
  // Only proposed here: the domain's last identifier moves on in renRecordDynamicDecal. After 41
  // this decal is 42, and if it meets no model the next one is offered 42 again.
  const ULONG ulDecalID = (ULONG)dd.dd_iDecalID + 1;
  // In radians: a random 0.25 is a quarter turn, about 1.57. The number is drawn before the
  // targets are known, so a decal that hits nothing still uses it up.
  const FLOAT fAngle = bRandomRotation ? mthRndF() * 2.0f * std::numbers::pi_v<FLOAT> : 0.0f;
  CStaticStackArray<SDecalTarget> adtTargets;
  if (_pfnCollector != nullptr) {
    _pfnCollector((INDEX)ulDecalID, pdc, mPlacement, boxUV, fClipAngle, fAngle, vSize, adtTargets);
  }
  renRecordDynamicDecal(dd, *pddl, ulDecalID, adtTargets);
  return adtTargets.Count();
}

BOOL renRecordDynamicDecal(CDecalDomain &dd, CDynamicDecalList &ddl, ULONG ulDecalID,
                           const CStaticStackArray<SDecalTarget> &adtTargets) {
  // A decal that decorated nothing leaves no record and uses up no identifier.
  if (adtTargets.Count() == 0) return FALSE;
  // Summed in the wider type and capped, so that large counts cannot wrap to a negative total,
  // which the soundness check would reject. A target's negative count adds 0.
  SQUAD sqTriangles = 0;
  for (INDEX i = 0; i < adtTargets.Count(); i++) sqTriangles += std::max<INDEX>(0, adtTargets[i].dt_ctTriangles);
  const INDEX ctTriangles = (INDEX)std::min<SQUAD>(sqTriangles, 0x7FFFFFFF);
  CDynamicDecal &ddNew = ddl.ddl_addDecals.Push();
  ddNew.dd_ulDecalID = ulDecalID;
  ddNew.dd_tmCreateTime = tim_tmCurrentTime;
  ddNew.dd_ctTriangles = ctTriangles;
  // Taken before the fragments are pushed: with 5 in the list and 2 targets the decal owns 5 and
  // 6, and the next one starts at 7.
  ddNew.dd_iFragmentOffset = ddl.ddl_addfFragments.Count();
  ddNew.dd_ctFragments = adtTargets.Count();
  for (INDEX i = 0; i < adtTargets.Count(); i++) {
    CDynamicDecalFragment &ddf = ddl.ddl_addfFragments.Push();
    ddf.ddf_ulDecalID = ulDecalID;
    ddf.ddf_hmiTarget = adtTargets[i].dt_pmi;
  }
  dd.dd_iDecalID = (INDEX)ulDecalID;
  ddl.ddl_ctDecalTriangles = (INDEX)std::min<SQUAD>((SQUAD)ddl.ddl_ctDecalTriangles + ctTriangles, 0x7FFFFFFF);
  return TRUE;
}

void renSetUpDynamicDecalLists(CDecalDomain &dd) {
  CStaticStackArray<CDynamicDecalList> &addl = dd.dd_ddhDecalHolder.ddh_addlLists;
  addl.Clear();
  CDecalGroupHolder *pdgh = renGetCurrentDecalGroups();
  if (pdgh == nullptr) return;
  for (INDEX i = 0; i < pdgh->dgh_adgcGroups.Count(); i++) {
    addl.Push().ddl_ddgGroup = pdgh->dgh_adgcGroups[i];
  }
}

void renSetUpCurrentWorldDecals(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr || pwo->wo_pddDecals == nullptr)) return;
  renSetUpDynamicDecalLists(*pwo->wo_pddDecals);
}

BOOL renIsDynamicDecalListSound(const CDynamicDecalList &ddl) {
  const INDEX ctFragments = ddl.ddl_addfFragments.Count();
  SQUAD sqNext = 0;
  for (INDEX i = 0; i < ddl.ddl_addDecals.Count(); i++) {
    const CDynamicDecal &dd = ddl.ddl_addDecals[i];
    // Negative counts are refused first, so that sqNext never moves back, and the range is checked
    // before the loop reads the fragments. Counts 2 and 3 need offsets 0 and 2 and an array of
    // exactly 5; a list without decals must have no fragments.
    if (dd.dd_ctTriangles < 0 || dd.dd_ctFragments < 0) return FALSE;
    if (dd.dd_iFragmentOffset != sqNext) return FALSE;
    if (sqNext + dd.dd_ctFragments > ctFragments) return FALSE;
    for (INDEX f = dd.dd_iFragmentOffset; f < dd.dd_iFragmentOffset + dd.dd_ctFragments; f++) {
      if (ddl.ddl_addfFragments[f].ddf_ulDecalID != dd.dd_ulDecalID) return FALSE;
    }
    sqNext += dd.dd_ctFragments;
  }
  return sqNext == ctFragments;
}

INDEX renEmptyUnsoundDecalLists(CDecalDomain &dd) {
  CStaticStackArray<CDynamicDecalList> &addl = dd.dd_ddhDecalHolder.ddh_addlLists;
  INDEX ctEmptied = 0;
  for (INDEX i = 0; i < addl.Count(); i++) {
    CDynamicDecalList &ddl = addl[i];
    if (!renIsDynamicDecalListSound(ddl)) {
      conWarning("Dynamic decal list '%1' is inconsistent and has been emptied.\n", ddl.ddl_ddgGroup.dgc_idGroupID);
      // Both arrays go together: fragments left without decals would fail the same check again.
      ddl.ddl_addDecals.Clear();
      ddl.ddl_addfFragments.Clear();
      ddl.ddl_ctDecalTriangles = 0;
      ctEmptied++;
      continue;
    }
    // The soundness check does not look at the stored total, so it is rebuilt from the records,
    // whose counts are known here not to be negative.
    SQUAD sqTriangles = 0;
    for (INDEX d = 0; d < ddl.ddl_addDecals.Count(); d++) sqTriangles += ddl.ddl_addDecals[d].dd_ctTriangles;
    ddl.ddl_ctDecalTriangles = (INDEX)std::min<SQUAD>(sqTriangles, 0x7FFFFFFF);
  }
  return ctEmptied;
}
