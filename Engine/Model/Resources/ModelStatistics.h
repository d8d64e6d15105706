#pragma once
// The rows model resources give to the statistics report "ModelRelated.csv":
// one header and one row layout for meshes, skeletons, anim sets and model
// configurations alike. Columns of one level each read "[level:value]".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define MDL_STATISTICS_FILE "ModelRelated.csv"

struct SModelStatistics {
  FLOAT ms_fSizeKB = 0.0f;
  INDEX ms_ctAttachments = 0;
  INDEX ms_ctMeshes = 0;
  INDEX ms_ctLODs = 0;
  CString ms_strSurfaces, ms_strVertices, ms_strTriangles, ms_strShaders;
  CString ms_strWeights, ms_strTangents, ms_strUVMaps, ms_strColorMaps;
  INDEX ms_ctSkeletonLODs = 0;
  CString ms_strSkeletonBones;
  INDEX ms_ctAnimSets = 0;
  FLOAT ms_fAnimationsSize = 0.0f;
};

CString mdlFormatStatisticsHeader(void);
CString mdlFormatStatisticsRow(const SModelStatistics &ms);
// Fills the three texts of CResource::GetStatistics: row, header, file.
void mdlSetStatistics(CString astrOut[3], const SModelStatistics &ms);
// The row of an anim set or animation scheme: its stored size, in KB and
// as the animations' size, and the count of anim sets it stands for.
class CResource;
void mdlSetAnimStatistics(CString astrOut[3], CResource *pres, INDEX ctAnimSets);
// Appends "[level:value]" to a column.
void mdlAppendLevelValue(CString &strColumn, INDEX iLevel, INDEX iValue);
