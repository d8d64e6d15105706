// The row a mesh gives to "ModelRelated.csv": per level its surfaces,
// vertices, triangles, shaders, weighted and tangent vertices and distinct
// map names.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Resources/ModelStatistics.h"
#include <vector>

namespace {
// Distinct non-empty names among the first ct of every surface's names.
INDEX CountDistinctNames(CRenderMeshLOD &rml, BOOL bColorMaps) {
  // Spans the whole level, so a name used by several surfaces counts once: surfaces with maps {a,
  // b} and {a} give 2.
  std::vector<const char *> astrSeen;
  for (const CRenderMeshSurface &rms : rml.rml_armsSurfaces) {
    const INDEX ct = bColorMaps ? rms.rms_ctColorMaps : rms.rms_ctUVMaps;
    const IDENT *aid = bColorMaps ? rms.rms_aidColorMapIDs : rms.rms_aidUVMapIDs;
    // The second bound keeps the loop inside the name arrays even when a count exceeds
    // RMS_MAX_MAPS.
    for (INDEX i = 0; i < ct && i < RMS_MAX_MAPS; i++) {
      if (aid[i].IsEmpty()) continue;
      const char *str = aid[i].GetName();
      BOOL bSeen = FALSE;
      // Names are compared by address, not by text, so the count relies on equal names having the
      // same GetName pointer.
      for (const char *strSeen : astrSeen) bSeen |= strSeen == str;
      if (!bSeen) astrSeen.push_back(str);
    }
  }
  return (INDEX)astrSeen.size();
}
}  // namespace

void CMesh::GetStatistics(CString astrOut[3]) {
  // Without a render mesh the output strings are left as the caller passed them.
  if (msh_prmRender == nullptr) return;
  CExceptionContext ec;
  const INDEX ctBytes = resMeasureResource_t(ec, this);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  SModelStatistics ms;
  // A failed measurement is logged and gives size 0, and the rest of the row is still filled in.
  // 2560 bytes become 2.5.
  ms.ms_fSizeKB = ec.HasException() ? 0.0f : (FLOAT)((DOUBLE)ctBytes / 1024.0);
  ms.ms_ctMeshes = 1;
  CRenderMesh &rm = *msh_prmRender;
  ms.ms_ctLODs = rm.rm_aMeshLODs.Count();
  for (INDEX iLOD = 0; iLOD < rm.rm_aMeshLODs.Count(); iLOD++) {
    CRenderMeshLOD &rml = rm.rm_aMeshLODs[iLOD];
    INDEX ctVertices = 0, ctTriangles = 0, ctShaders = 0, ctWeights = 0, ctTangents = 0;
    for (CRenderMeshSurface &rms : rml.rml_armsSurfaces) {
      ctVertices += rms.rms_ctVertices;
      ctTriangles += rms.rms_ctTriangles;
      // Goes through GetShaderPreset so that a surface with a master counts the master's shaders.
      CShaderPreset *psp = rms.GetShaderPreset();
      if (psp != nullptr) ctShaders += psp->sc_ascShaderConfigs.Count();
      // Counts the whole surface once the stream is present: a surface of 300 vertices with bone
      // weights adds 300, whatever the weights are.
      if (rms.rms_rmepBoneWeights.IsPresent()) ctWeights += rms.rms_ctVertices;
      if (rms.rms_rmepTangents.IsPresent()) ctTangents += rms.rms_ctVertices;
    }
    mdlAppendLevelValue(ms.ms_strSurfaces, iLOD, rml.rml_armsSurfaces.Count());
    mdlAppendLevelValue(ms.ms_strVertices, iLOD, ctVertices);
    mdlAppendLevelValue(ms.ms_strTriangles, iLOD, ctTriangles);
    mdlAppendLevelValue(ms.ms_strShaders, iLOD, ctShaders);
    mdlAppendLevelValue(ms.ms_strWeights, iLOD, ctWeights);
    mdlAppendLevelValue(ms.ms_strTangents, iLOD, ctTangents);
    mdlAppendLevelValue(ms.ms_strUVMaps, iLOD, CountDistinctNames(rml, FALSE));
    mdlAppendLevelValue(ms.ms_strColorMaps, iLOD, CountDistinctNames(rml, TRUE));
  }
  mdlSetStatistics(astrOut, ms);
}
