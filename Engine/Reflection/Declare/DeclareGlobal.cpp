#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include <new>

CDeclaredGlobal::~CDeclaredGlobal() { memDeleteArray(dg_ahntHints); }

FFunctionThunk CDeclaredGlobal::GetThunk(void) const { return reinterpret_cast<FFunctionThunk>(dg_pvAddress); }

const CDataType_Hint *CDeclaredGlobal::FindHint(const char *strName) const {
  return mdFindHint(dg_ahntHints, dg_ctHints, strName);
}

CStaticStackArray<CDeclaredGlobal *> &GetDeclaredGlobals(void) {
  // Lives to the end of the run, like the records it lists.
  static CStaticStackArray<CDeclaredGlobal *> *papdg = nullptr;
  if (papdg == nullptr) {
    papdg = new (memAllocateRaw(sizeof(CStaticStackArray<CDeclaredGlobal *>))) CStaticStackArray<CDeclaredGlobal *>;
    papdg->SetAllocationStep(16);
  }
  return *papdg;
}

void mdRegisterGlobal(CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return;
  GetDeclaredGlobals().Push(pdg);
  mdGetGlobalMetaIndex().Add(pdg->dg_idName, pdg);
  mdNoteDeclarationChange();
}

// A declaration made again (a module's blocks declared once more) names the
// record it made before: the same name, variable or thunk and alias. Such a
// record is refreshed in place, so that the list does not grow with every
// repeat and a console variable keeps the default it was first declared with.
static CDeclaredGlobal *FindRepeatedGlobal(const SDeclGlobal &dg, void *pvAddress) {
  if (dg.dg_strName == nullptr) return nullptr;
  CDeclaredGlobal *pdg = mdFindGlobal(dg.dg_strName);
  if (pdg == nullptr || pdg->dg_pvAddress != pvAddress || pdg->dg_pfObjectCall != dg.dg_pfObjectCall) return nullptr;
  const IDENT idAlias = dg.dg_strAlias != nullptr ? IDENT::FromString(dg.dg_strAlias) : IDENT();
  return pdg->dg_idAlias == idAlias ? pdg : nullptr;
}

CDeclaredGlobal *mdDeclareGlobal(const SDeclGlobal &dg) {
  void *pvAddress = dg.dg_pfThunk != nullptr ? reinterpret_cast<void *>(dg.dg_pfThunk) : dg.dg_pvVariable;
  if (CDeclaredGlobal *pdgOld = FindRepeatedGlobal(dg, pvAddress)) {
    pdgOld->dg_dtlType = mdReadTypeLink(dg.dg_dtlType);
    pdgOld->dg_ulFlags = dg.dg_ulFlags;
    memDeleteArray(pdgOld->dg_ahntHints);
    mdReadHints(dg.dg_adhHints, pdgOld->dg_ctHints, pdgOld->dg_ahntHints);
    mdNoteDeclarationChange();
    return pdgOld;
  }
  CDeclaredGlobal *pdg = new (memAllocate(sizeof(CDeclaredGlobal), nullptr)) CDeclaredGlobal;
  if (dg.dg_strName != nullptr) pdg->dg_idName = IDENT::FromString(dg.dg_strName);
  if (dg.dg_strAlias != nullptr) pdg->dg_idAlias = IDENT::FromString(dg.dg_strAlias);
  pdg->dg_pvAddress = pvAddress;
  pdg->dg_dtlType = mdReadTypeLink(dg.dg_dtlType);
  pdg->dg_pmodModule = mdGetCurrentModule();
  pdg->dg_ulFlags = dg.dg_ulFlags;
  pdg->dg_pfObjectCall = dg.dg_pfObjectCall;
  mdReadHints(dg.dg_adhHints, pdg->dg_ctHints, pdg->dg_ahntHints);
  mdRegisterGlobal(pdg);
  return pdg;
}

CDeclaredGlobal *mdFindGlobal(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  return (CDeclaredGlobal *)mdGetGlobalMetaIndex().Find(IDENT::FromNonNull(strName));
}
