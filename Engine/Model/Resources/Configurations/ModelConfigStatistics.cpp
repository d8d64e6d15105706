// A configuration's row of the resource report and the source files it was
// made from.

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/ModelStatistics.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <vector>

namespace {

// Whether a resource is stored in the configuration's own file (or in none).
BOOL InOwnFile(CResource *pres, const CString &strOwnFile) {
  const CString strFile = pres->GetFileName();
  return strFile.IsEmpty() || strFile == strOwnFile;
}

// aidSeen carries over between calls, so the result is the running total and not the number added:
// {A, B} gives 2, and {B, C} after it gives 3. The surfaces of one level share a list this way,
// and an identifier used by several of them counts once.
INDEX CountDistinct(const IDENT *aid, INDEX ct, std::vector<IDENT> &aidSeen) {
  for (INDEX i = 0; i < ct; i++) {
    BOOL bSeen = FALSE;
    for (const IDENT &id : aidSeen) bSeen |= id == aid[i];
    if (!bSeen) aidSeen.push_back(aid[i]);
  }
  return (INDEX)aidSeen.size();
}

void AddRenderMeshLevels(SModelStatistics &ms, CRenderMesh &rm) {
  // The level count is assigned while the strings below are appended to, so with several meshes
  // the strings cover all those passed in and the count is that of the last.
  ms.ms_ctLODs = rm.rm_aMeshLODs.Count();
  for (INDEX iLOD = 0; iLOD < rm.rm_aMeshLODs.Count(); iLOD++) {
    CRenderMeshLOD &rml = rm.rm_aMeshLODs[iLOD];
    INDEX ctVertices = 0, ctTriangles = 0, ctShaders = 0, ctWeights = 0, ctTangents = 0;
    std::vector<IDENT> aidUVMaps, aidColorMaps;
    for (INDEX iSurface = 0; iSurface < rml.rml_armsSurfaces.Count(); iSurface++) {
      CRenderMeshSurface &rms = rml.rml_armsSurfaces[iSurface];
      ctVertices += rms.rms_ctVertices;
      ctTriangles += rms.rms_ctTriangles;
      if (CShaderPreset *psp = rms.GetShaderPreset()) ctShaders += psp->sc_ascShaderConfigs.Count();
      // The whole surface counts or none of it: with surfaces of 100 and 50 vertices, the second
      // having index 255, ctVertices is 150 and ctWeights 100.
      if (rms.rms_rmepBoneWeights.rmep_ubIndex != 255) ctWeights += rms.rms_ctVertices;
      if (rms.rms_rmepTangents.rmep_ubIndex != 255) ctTangents += rms.rms_ctVertices;
      // The count is clamped to 0 to 8 before it bounds the reads: -1 reads nothing and 12 reads
      // eight identifiers.
      CountDistinct(rms.rms_aidUVMapIDs, std::min<INDEX>(std::max<INDEX>(rms.rms_ctUVMaps, 0), 8), aidUVMaps);
      CountDistinct(rms.rms_aidColorMapIDs, std::min<INDEX>(std::max<INDEX>(rms.rms_ctColorMaps, 0), 8), aidColorMaps);
    }
    mdlAppendLevelValue(ms.ms_strSurfaces, iLOD, rml.rml_armsSurfaces.Count());
    mdlAppendLevelValue(ms.ms_strVertices, iLOD, ctVertices);
    mdlAppendLevelValue(ms.ms_strTriangles, iLOD, ctTriangles);
    mdlAppendLevelValue(ms.ms_strShaders, iLOD, ctShaders);
    mdlAppendLevelValue(ms.ms_strWeights, iLOD, ctWeights);
    mdlAppendLevelValue(ms.ms_strTangents, iLOD, ctTangents);
    mdlAppendLevelValue(ms.ms_strUVMaps, iLOD, (INDEX)aidUVMaps.size());
    mdlAppendLevelValue(ms.ms_strColorMaps, iLOD, (INDEX)aidColorMaps.size());
  }
}

// The source name the editing service gives for the mesh; empty, after one
// code-guard report, without a service or without a mesh.
CString MeshSourceName(CMesh *pmesh) {
  CModelEditingInterface *pmei = mdlGetEditingInterface();
  if (CODEGUARD_CHECK(pmei == nullptr || pmesh == nullptr)) return CString("");
  return pmei->GetMeshSourceName(pmesh);
}

}  // namespace

// Totals such as the number of meshes and animation sets include those from other files, while the
// details and sizes of the parts skip them, so that a shared resource isn't charged to this
// configuration.
void CModelConfiguration::GetStatistics(CString astrOut[3]) {
  const CString strOwnFile = GetFileName();
  SModelStatistics ms;
  {
    CExceptionContext ec;
    const INDEX ctBytes = resMeasureResource_t(ec, this);
    // A failed measurement gives 0 and the rest of the report is still made; 2048 bytes give 2.0.
    ms.ms_fSizeKB = ec.HasException() ? 0.0f : (FLOAT)((DOUBLE)ctBytes / 1024.0);
  }
  if (CModelConfigChildrenHolder *pmcch = GetChildrenHolder()) ms.ms_ctAttachments = pmcch->mcch_cmiChildren.Count();
  ms.ms_ctMeshes = mc_amshMeshes.Count();
  for (INDEX i = 0; i < mc_amshMeshes.Count(); i++) {
    CMesh *pmesh = GetMesh(i);
    if (pmesh == nullptr || !InOwnFile(pmesh, strOwnFile)) continue;
    // Reset so that a mesh without a render mesh doesn't keep the level count of the mesh before
    // it.
    ms.ms_ctLODs = 0;
    if (CRenderMesh *prm = pmesh->GetRenderMesh()) AddRenderMeshLevels(ms, *prm);
  }
  CSkeleton *psk = GetSkeleton();
  if (psk != nullptr && InOwnFile(psk, strOwnFile)) {
    ms.ms_ctSkeletonLODs = psk->skl_aslodSkeletonLODs.Count();
    for (INDEX iLOD = 0; iLOD < psk->skl_aslodSkeletonLODs.Count(); iLOD++) {
      const CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[iLOD];
      // One group per level: its index, its maximum distance and its number of bones.
      ms.ms_strSkeletonBones +=
        CString::PrintF("[%1:(%2m)-%3]", iLOD, slod.slod_fMaxDistance, slod.slod_asbBones.Count());
    }
  }
  if (CAnimHost *pah = GetAnimHost()) {
    ms.ms_ctAnimSets = pah->ah_aasiAnimSets.Count();
    SQUAD sqBytes = 0;
    for (INDEX i = 0; i < pah->ah_aasiAnimSets.Count(); i++) {
      CAnimSet *pas = pah->ah_aasiAnimSets[i].asi_pasAnimSet.Get();
      if (pas == nullptr || !InOwnFile(pas, strOwnFile)) continue;
      // A fresh context for each set keeps one failure from affecting the next; the failed set is
      // logged and left out of the sum.
      CExceptionContext ec;
      const INDEX ctBytes = resMeasureResource_t(ec, pas);
      if (ec.HasException()) {
        conLog("%1\n", ec.GetText());
        continue;
      }
      sqBytes += ctBytes;
    }
    ms.ms_fAnimationsSize = (FLOAT)((DOUBLE)sqBytes / 1000.0);
  }
  mdlSetStatistics(astrOut, ms);
}

void CModelConfiguration::CollectFileNames(CString &strFile, CString &strSources) {
  BOOL bFirst = TRUE;
  for (INDEX i = 0; i < mc_amshMeshes.Count(); i++) {
    CMesh *pmesh = GetMesh(i);
    if (pmesh == nullptr) continue;
    CString strSource = MeshSourceName(pmesh);
    const INDEX iDot = strSource.FindLastChar('.');
    // The dot must come after the last slash to count as an extension: "Models/Oak.obj" becomes
    // "Models/Oak", but "Models/v1.2/Oak" stays whole.
    if (iDot >= 0 && iDot > strSource.FindLastChar('/')) strSource = strSource.Left(iDot);
    // bFirst is cleared after an entry is written, not after each loop pass, so a missing mesh at
    // the start doesn't cause a leading space.
    if (!bFirst) strSources += " ";
    strSources += CString::PrintF("\"%1.lwo\"", strSource);
    bFirst = FALSE;
  }
  // The base method runs last and receives strSources with the mesh names already in it.
  CResource::CollectFileNames(strFile, strSources);
}
