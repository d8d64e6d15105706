/*
 * Two templates serve argument classes that share member names but no common type for these maps.
 * One copies the whole set member by member, the other picks one of the three textures by kind and
 * passes it on to shaReportStateTexture. Neither keeps any state of its own.
 */
#pragma once
// The normal, detail and gloss maps that several argument classes of the
// set declare alike (sp_ptxNormal, sp_idNormalUVMap, sp_fBumpStrength,
// sp_fNormStretchU ... sp_fNormRotation; sp_ptxDetail ... sp_fDetOffsetV;
// sp_ptxGloss ... sp_fGlosRotation): copying them and reporting them in a
// shader state.

#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Shaders/StandardSetState.h"

// TArgs must have every member named here, with these exact names, or the instantiation does not
// compile. The reverse is not checked: a member added to the argument classes but not listed here
// keeps its old value in sa, so a copy would silently differ from its source.
template<class TArgs> void shaCopyNormalDetailGloss(TArgs &sa, const TArgs &saOther) {
  sa.sp_ptxNormal.CopyFrom(saOther.sp_ptxNormal);
  sa.sp_idNormalUVMap.CopyFrom(saOther.sp_idNormalUVMap);
  sa.sp_fBumpStrength.CopyFrom(saOther.sp_fBumpStrength);
  sa.sp_fNormStretchU.CopyFrom(saOther.sp_fNormStretchU);
  sa.sp_fNormStretchV.CopyFrom(saOther.sp_fNormStretchV);
  sa.sp_fNormOffsetU.CopyFrom(saOther.sp_fNormOffsetU);
  sa.sp_fNormOffsetV.CopyFrom(saOther.sp_fNormOffsetV);
  sa.sp_fNormRotation.CopyFrom(saOther.sp_fNormRotation);
  sa.sp_ptxDetail.CopyFrom(saOther.sp_ptxDetail);
  sa.sp_idDetailUVMap.CopyFrom(saOther.sp_idDetailUVMap);
  sa.sp_fDetStrength.CopyFrom(saOther.sp_fDetStrength);
  sa.sp_fDetStretchU.CopyFrom(saOther.sp_fDetStretchU);
  sa.sp_fDetStretchV.CopyFrom(saOther.sp_fDetStretchV);
  sa.sp_fDetOffsetU.CopyFrom(saOther.sp_fDetOffsetU);
  sa.sp_fDetOffsetV.CopyFrom(saOther.sp_fDetOffsetV);
  sa.sp_ptxGloss.CopyFrom(saOther.sp_ptxGloss);
  sa.sp_idGlossUVMap.CopyFrom(saOther.sp_idGlossUVMap);
  sa.sp_fGlosStretchU.CopyFrom(saOther.sp_fGlosStretchU);
  sa.sp_fGlosStretchV.CopyFrom(saOther.sp_fGlosStretchV);
  sa.sp_fGlosOffsetU.CopyFrom(saOther.sp_fGlosOffsetU);
  sa.sp_fGlosOffsetV.CopyFrom(saOther.sp_fGlosOffsetV);
  sa.sp_fGlosRotation.CopyFrom(saOther.sp_fGlosRotation);
}

// The state of the kinds TMM_NORMALMAP, TMM_DETAILMAP and TMM_GLOSSMASK,
// each texture resolved first; FALSE (the state untouched) for another kind.
template<class TArgs> BOOL shaReportNormalDetailGlossState(TArgs &sa, SShaderState *pss, INDEX iKind) {
  // The result tells the caller whether pss was filled, so it can go on to handle the kinds it
  // knows itself.
  switch (iKind) {
    case TMM_NORMALMAP:
      // The texture reference is resolved at the time of the report, and the stretches and offsets
      // go in the order U, V, U, V.
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxNormal.value), sa.sp_idNormalUVMap.value,
                            sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value, sa.sp_fNormOffsetU.value,
                            sa.sp_fNormOffsetV.value);
      return TRUE;
    case TMM_DETAILMAP:
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxDetail.value), sa.sp_idDetailUVMap.value,
                            sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value, sa.sp_fDetOffsetU.value,
                            sa.sp_fDetOffsetV.value);
      return TRUE;
    case TMM_GLOSSMASK:
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxGloss.value), sa.sp_idGlossUVMap.value,
                            sa.sp_fGlosStretchU.value, sa.sp_fGlosStretchV.value, sa.sp_fGlosOffsetU.value,
                            sa.sp_fGlosOffsetV.value);
      return TRUE;
    // Nothing is written to pss on this path, so whatever the caller put there before stays valid.
    default: return FALSE;
  }
}
