/*
 * Turns one SModelStatistics into a line of the shared report and supplies the matching header and
 * file name. Callers fill the struct, using mdlAppendLevelValue for columns with a value per
 * level, and pass it to mdlSetStatistics. Fields a resource does not fill keep their zero or empty
 * defaults, so different kinds of resource share one table.
 */
#include "Engine/Model/Resources/ModelStatistics.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Resources/Resource.h"

// One placeholder for each of the sixteen columns. Header and row both use it, so a new column
// needs a placeholder here and an argument at the same position, with the same width, in both
// functions.
#define MS_TEMPLATE "%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14,%15,%16"

CString mdlFormatStatisticsHeader(void) {
  return CString::PrintF(
    MS_TEMPLATE, fmtOption("Size [KB]", "9"), fmtOption("Attachments", "12"), fmtOption("Meshes", "7"),
    fmtOption("LODs", "7"), fmtOption("Surfaces [LOD:n]", "41"), fmtOption("Vertices [LOD:n]", "42"),
    fmtOption("Triangles [LOD:n]", "43"), fmtOption("Shaders [LOD:n]", "41"), fmtOption("Weights [LOD:n]", "41"),
    fmtOption("Tangents [LOD:n]", "42"), fmtOption("UVMaps [LOD:n]", "40"), fmtOption("ColorMaps [LOD:n]", "43"),
    fmtOption("Skeleton LODs", "14"), fmtOption("Skeleton Bones [LOD:(MaxDist)-NBones]", "62"),
    fmtOption("AnimSets", "9"), fmtOption("Animations Size", "16"));
}

CString mdlFormatStatisticsRow(const SModelStatistics &ms) {
  return CString::PrintF(
    MS_TEMPLATE, fmtOption(ms.ms_fSizeKB, "9.2f"), fmtOption(ms.ms_ctAttachments, "12"),
    fmtOption(ms.ms_ctMeshes, "7"), fmtOption(ms.ms_ctLODs, "7"), fmtOption(ms.ms_strSurfaces, "41"),
    fmtOption(ms.ms_strVertices, "42"), fmtOption(ms.ms_strTriangles, "43"), fmtOption(ms.ms_strShaders, "41"),
    fmtOption(ms.ms_strWeights, "41"), fmtOption(ms.ms_strTangents, "42"), fmtOption(ms.ms_strUVMaps, "40"),
    fmtOption(ms.ms_strColorMaps, "43"), fmtOption(ms.ms_ctSkeletonLODs, "14"),
    fmtOption(ms.ms_strSkeletonBones, "62"), fmtOption(ms.ms_ctAnimSets, "9"),
    fmtOption(ms.ms_fAnimationsSize, "16.2f"));
}

void mdlSetStatistics(CString astrOut[3], const SModelStatistics &ms) {
  astrOut[0] = mdlFormatStatisticsRow(ms);
  astrOut[1] = mdlFormatStatisticsHeader();
  astrOut[2] = MDL_STATISTICS_FILE;
}

void mdlAppendLevelValue(CString &strColumn, INDEX iLevel, INDEX iValue) {
  // Repeated calls build up the column: level 0 with 120, then level 1 with 60, gives
  // "[0:120][1:60]".
  strColumn += CString::PrintF("[%1:%2]", iLevel, iValue);
}

void mdlSetAnimStatistics(CString astrOut[3], CResource *pres, INDEX ctAnimSets) {
  CExceptionContext ec;
  const INDEX ctBytes = resMeasureResource_t(ec, pres);
  // A failed measurement only warns; the row is still written with the size that was returned.
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  SModelStatistics ms;
  ms.ms_fSizeKB = (FLOAT)((DOUBLE)ctBytes / 1024.0);
  ms.ms_ctAnimSets = ctAnimSets;
  // The two sizes use different divisors: 2048 bytes show as 2.00 in the KB column and as 2.05
  // here.
  ms.ms_fAnimationsSize = (FLOAT)((DOUBLE)ctBytes / 1000.0);
  mdlSetStatistics(astrOut, ms);
}
