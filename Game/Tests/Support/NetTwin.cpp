/*
 * Stands in for the network in replication tests by copying update members straight from one
 * entity to another through reflection. The other two functions set process-wide state, the
 * network role and the game's parameters, which the caller has to restore.
 */
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Network/NetworkState.h"
#include <vector>

BOOL netCopyUpdateMembers(CEntity *penFrom, CEntity *penTo) {
  if (penFrom == nullptr || penTo == nullptr) return FALSE;
  CDataType *pdtClass = penFrom->mdGetDataType();
  // The offsets below are applied to both objects, so the classes must match exactly; a derived
  // class is refused too.
  if (pdtClass == nullptr || pdtClass != penTo->mdGetDataType()) return FALSE;
  std::vector<const CDataType_StructMember *> apstm;
  netGetUpdateMembers(pdtClass, apstm);
  for (const CDataType_StructMember *pstm : apstm) {
    CDataType *pdt = pstm->stm_dtlType.GetDataType();
    const UBYTE *pubFrom = reinterpret_cast<const UBYTE *>(penFrom) + pstm->stm_slOffset;
    UBYTE *pubTo = reinterpret_cast<UBYTE *>(penTo) + pstm->stm_slOffset;
    // Typedefs are skipped only to recognise the kind, so a smart pointer behind a typedef is
    // found as well; the copying still uses the declared type.
    const CDataType *pdtBare = mdSkipTypedefs(pdt);
    if (pdtBare != nullptr && pdtBare->dt_slKind == DTK_SMARTPOINTER) {
      // A copy without an object graph would lose the reference.
      const CMetaPointer mp = mdGetPointerValue(pdt, pubFrom);
      mdSetPointerValue(pdt, pubTo, mp.mp_pdtDataType, mp.mp_pvObject);
      continue;
    }
    mdCopyValue(nullptr, pdt, pubTo, pdt, pubFrom, 0);
  }
  return TRUE;
}

void netBeTestClient(void) {
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_iLocalClient = 1;
  netSetState(ns);
}

CGlobalGameJorrParams *netUseTestAnimOffsetErrors(CGlobalGameJorrParams &ggp) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  ggp.ggp_snpNetworkParams.snp_fIgnoredAnimOffsetError = 0.05f;
  ggp.ggp_snpNetworkParams.snp_fTeleportedAnimOffsetError = 0.5f;
  ggp.ggp_snpNetworkParams.snp_fAnimOffsetErrorMeltingFactor = 5.0f;
  // The parameters are installed by address, so the caller's object must live until the returned
  // ones are put back. With these limits an error of 0.03 s is ignored, 0.2 s is melted and 0.6 s
  // snaps.
  prjSetGlobalGameJorrParams(&ggp);
  return pggpSaved;
}
