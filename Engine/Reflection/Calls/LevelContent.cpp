/*
 * Tests a global record's own flags, then its resolved type.
 */
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

BOOL mdIsCallableFromLevelContent(const CDeclaredGlobal *pdg) {
  // Either console bit alone refuses, so MDGF_CONSOLEVAR without MDGF_CONSOLEMARK fails too.
  if (pdg == nullptr || (pdg->dg_ulFlags & (MDGF_CONSOLEVAR | MDGF_CONSOLEMARK)) != 0) return FALSE;
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  return pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION && (pdt->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT)) != 0;
}
