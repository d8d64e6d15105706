#include "Network/Messages/EntityMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Network/NetObjectDescription.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Entities/Entity.h"

ULONG netRemapServerHandle(ULONG ulServerHandle) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || !netIsClient()) return ulServerHandle;
  return pni->RemapServerHandle(ulServerHandle);
}

CString netGetLocalEntityClassName(ULONG ulLocalHandle) {
  // Only the interface knows which handles are its entities: a handle from a
  // peer may name any object of this machine, or none.
  CNetworkInterface *pni = netGetNetworkInterface();
  CEntity *pen = pni != nullptr ? pni->FindLocalEntity(ulLocalHandle) : nullptr;
  CDataType *pdt = pen != nullptr ? pen->mdGetDataType() : nullptr;
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString("NULL");
}

void CNMCreateEntity::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_CREATE_ENTITY;
  nmce_iTemplate = -1;
  nmce_iModule = -1;
  nmce_iClass = -1;
  nmce_aubUpdate.clear();
}

// The class of a module's resource: the module by its index in the
// connection's table, then the resource with the class's identifier in the
// module's resource file. Empty when it cannot be resolved.
static CString ClassNameOf(INDEX iModule, INDEX iClass) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (CODEGUARD_CHECK(pni == nullptr)) return CString();
  // The table's names come from the server: only a module name is looked
  // up, and modules resolve in the program's own registry.
  const CString strModule = pni->GetModuleName(iModule);
  if (!strHasPrefixNoCase(strModule, "Bin/") || strFindLastNoCase(strModule, ".module") != strModule.Length() - 7 ||
      strFindNoCase(strModule, "..") >= 0) {
    return CString();
  }
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, strModule, 3);
  if (ec.HasException() || prf == nullptr) {
    conLog("%1\n", ec.GetText());
    return CString();
  }
  Ptr<CResource> pres = prf->GetResourceByID(iClass);
  CDataType *pdt = pres != nullptr ? pres->mdGetDataType() : nullptr;
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString();
}

void CNMCreateEntity::DumpFields(void) const {
  conLog("  Handle: %1,   TemplateID: %2\n", fmtOption(nmce_ulEntity, "#X"), nmce_iTemplate);
  const CString strClass = ClassNameOf(nmce_iModule, nmce_iClass);
  if (!strClass.IsEmpty()) {
    conLog("  Entity class: %1,   Module index: %2  Update size: %3\n", strClass, nmce_iModule,
           (INDEX)nmce_aubUpdate.size());
  }
}

void CNMDeleteEntity::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_DELETE_ENTITY;
  nmde_ulEntity = 0;
}

void CNMDeleteEntity::DumpFields(void) const {
  const ULONG ulLocal = netRemapServerHandle(nmde_ulEntity);
  conLog("  Entity: %1 (remapped: %2)   Class: %3\n", nmde_ulEntity, ulLocal, netGetLocalEntityClassName(ulLocal));
}

BOOL CNMUpdateEntity::SetFromEntityUpdate(const Handle<CEntity> &hen) {
  nmue_ulEntity = hen.GetValue();
  nmue_aubUpdate.clear();
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  if (!nuw.IsTooLarge()) nuw.Finish();
  const INDEX ctBytes = nuw.GetLength();
  if (nuw.IsTooLarge() || ctBytes > NM_MAX_UPDATE_BYTES) {
    CEntity *pen = hen.Get();
    const CString strSize = nuw.IsTooLarge() ? CString::PrintF("over %1", (INDEX)NUW_CAPACITY) : CString::FromInt(ctBytes);
    conError("NMUpdateEntity data for entity %1 too large (size: %2, max: %3).\n",
             netDescribeObject(pen != nullptr ? pen->mdGetDataType() : nullptr, pen), strSize, NM_MAX_UPDATE_BYTES);
    return FALSE;
  }
  if (ctBytes == 0) return FALSE;
  nmue_aubUpdate.assign(nuw.GetData(), nuw.GetData() + ctBytes);
  return TRUE;
}

void CNMUpdateEntity::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_UPDATE;
  nmue_ulEntity = 0;
  nmue_aubUpdate.clear();
}

void CNMUpdateEntity::DumpFields(void) const {
  const ULONG ulLocal = netRemapServerHandle(nmue_ulEntity);
  conLog("  Entity: %1 (remapped: %2)   Class: %3\n  Update size: %4\n", nmue_ulEntity, ulLocal,
         netGetLocalEntityClassName(ulLocal), (INDEX)nmue_aubUpdate.size());
}
