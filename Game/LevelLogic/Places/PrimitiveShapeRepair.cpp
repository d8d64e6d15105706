/*
 * Repairs the caller's descriptor in place, the kind first and then each size by itself, so one
 * broken size leaves the other two as they were read.
 */
#include "Game/LevelLogic/Places/PrimitiveShapeRepair.h"
#include "Game/Support/ValueRepairs.h"

void lgcRepairPrimitiveShape(CPrimitiveDesc &pd, const char *strClass, const char *strMember) {
  pd.pd_prtType = (PrimitiveType)gmSafeEnum(pd.pd_prtType, PRT_SPHERE, PRT_ELLIPSOID, PRT_BOX, strClass, strMember);
  pd.pd_fSizeX = gmSafeFloat(pd.pd_fSizeX, 1.0f, strClass, strMember);
  pd.pd_fSizeY = gmSafeFloat(pd.pd_fSizeY, 1.0f, strClass, strMember);
  pd.pd_fSizeZ = gmSafeFloat(pd.pd_fSizeZ, 1.0f, strClass, strMember);
}
