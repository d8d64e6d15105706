#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"

namespace {
struct SElementKind {
  INDEX ek_iSize;
  GfxUsageType ek_gutUsage;
};
constexpr SElementKind _aekElementKinds[RMET_COUNT] = {
  {4, GFX_UBYTE4N}, {4, GFX_SWORD2N}, {8, GFX_SWORD4N}, {4, GFX_FLOAT}, {8, GFX_FLOAT2},
  {12, GFX_FLOAT3}, {16, GFX_FLOAT4}, {2, GFX_UWORD}, {4, GFX_ULONG}, {4, GFX_UBYTE4},
  {4, GFX_COLOR}, {4, GFX_UNDEFINED}, {8, GFX_UNDEFINED},
};
}  // namespace

INDEX mdlGetElementSize(INDEX iTypeCode) {
  return iTypeCode >= 0 && iTypeCode < RMET_COUNT ? _aekElementKinds[iTypeCode].ek_iSize : 0;
}

GfxUsageType mdlGetElementUsage(INDEX iTypeCode) {
  return iTypeCode >= 0 && iTypeCode < RMET_COUNT ? _aekElementKinds[iTypeCode].ek_gutUsage : GFX_UNDEFINED;
}

CRenderMeshSurface::~CRenderMeshSurface() { delete rms_psmlModifiers; }
CRenderMeshLOD::~CRenderMeshLOD() { delete rml_psmlModifiers; }
CRenderMesh::~CRenderMesh() { delete rm_psmlModifiers; }

CRenderMeshLOD *CRenderMesh::FindLOD(FLOAT fDistance) {
  CRenderMeshLOD *prmlFound = nullptr;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < rm_aMeshLODs.Count(); i++) {
    const FLOAT fMax = rm_aMeshLODs[i].rml_fMaxDistance;
    // "<=" lets the later of equal maximum distances win.
    if (fMax > fDistance && fMax <= fBest) {
      fBest = fMax;
      prmlFound = &rm_aMeshLODs[i];
    }
  }
  return prmlFound;
}
