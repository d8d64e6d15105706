// The runnable world of a loaded world resource: the world itself or a copy
// filtered by the spawn mask, stamped with where it came from.

#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Game/Project/Running/ProjectInstance.h"
#include <algorithm>
#include <cstring>
#include <unordered_set>

static const char _strSourceStart[] = "{WLD_SRC_FN_START:";
static const char _strSourceEnd[] = ":WLD_SRC_FN_END}";

CString wldGetSourceFileName(const CString &strText) {
  const size_t ctStart = sizeof(_strSourceStart) - 1, ctEnd = sizeof(_strSourceEnd) - 1;
  const char *pchText = strText.ConstData();
  const size_t ctText = strlen(pchText);
  // Both markers whole and apart: a short text cannot share characters
  // between them.
  if (ctText < ctStart + ctEnd) return strText;
  if (!strHasPrefixNoCase(pchText, _strSourceStart)) return strText;
  if (strCompareNoCase(pchText + ctText - ctEnd, _strSourceEnd) != 0) return strText;
  return CString(pchText + ctStart).Left((INDEX)(ctText - ctStart - ctEnd));
}

CString wldMakeSourceFileName(const CString &strFileName) {
  return CString(_strSourceStart) + strFileName + _strSourceEnd;
}

// A world the simulation runs lives in a file of its own without a name.
BOOL simIsRunnableWorldFile(CResourceFile *prf) {
  if (prf == nullptr) return FALSE;
  const CString strName = prf->GetName();
  return strName.IsEmpty() || prf->IsUnnamed();
}

// The entity IDs whose properties the spawn-mask filter drops.
static void NoteFilteredEntities(CWorld *pwo, std::unordered_set<ULONG> &setIDs) {
  const ULONG ulModeBit = 1UL << std::clamp(sim_iGameModeIndex, 0, 2);
  for (INDEX i = 0; i < pwo->wo_cepProperties.Count(); i++) {
    const CEntityProperties *pep = pwo->wo_cepProperties[i];
    if (pep == nullptr || pep->ep_ulEntityID == 0xFFFFFFFFUL) continue;
    if ((pep->ep_ulSpawnMask & ulModeBit) == 0) setIDs.insert(pep->ep_ulEntityID);
  }
}

// A world copied through its reflection: the copy's entities lack what
// they keep in a file but make only when created (renderables, hulls,
// lights, mechanisms).
static CWorld *DuplicateWorld(CWorld *pwo) {
  CWorld *pwoCopy = wldCreateEmptyWorldFile();
  // The copied entities join the current world: the copy.
  wldSetCurrentWorld(pwoCopy, FALSE);
  mdDuplicateObject(CMetaPointer(mdTypeOf<CWorld>(), pwoCopy), mdTypeOf<CWorld>(), pwo);
  return pwoCopy;
}

// The world read back from what it writes, whole, as a load of the level
// makes it, in a new file of its own; the other resources of its file (its
// textures, meshes and scripts) stay shared with the source. Null with the
// reason in the context when the world cannot go through a file (it uses
// resources of files made in memory).
static CWorld *ReadBackWorld_t(CExceptionContext &ec, CWorld *pwo) {
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteResourceWhole_t(ec, strm, pwo);
  strm.SetPos_t(ec, 0);
  if (ec.HasException()) return nullptr;
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CWorld>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    ec.SetErrorF("The copy is no world.");
    return nullptr;
  }
  CWorld *pwoCopy = static_cast<CWorld *>(mp.mp_pvObject);
  CResourceFile *prfCopy = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prfCopy->AssignResourceID(pwoCopy, -1);
  wldSetCurrentWorld(pwoCopy, FALSE);
  return pwoCopy;
}

// A reflected copy would leave the entities without their file-kept parts
// while the copied domains still list the source's hulls: the copy is read
// back instead; a world that cannot go through a file gets the reflected
// one. A world to run is copied whole whatever copies the thread asks for:
// the copy mode goes back afterwards.
static CWorld *CopyWorld(CWorld *pwo) {
  std::unordered_set<ULONG> setDropped;
  if (sim_bSpawnMaskFilter) NoteFilteredEntities(pwo, setDropped);
  ULONG *pulStockOperation = thrGetStockOperationFlag();
  const ULONG ulWasStockOperation = *pulStockOperation;
  *pulStockOperation = 1;
  ULONG &ulCopyMode = mdGetCopyModeFlag();
  const ULONG ulWasCopyMode = ulCopyMode;
  ulCopyMode = 0;
  CWorld *pwoCopy = nullptr;
  {
    CExceptionContext ec;
    pwoCopy = ReadBackWorld_t(ec, pwo);
    if (ec.HasException()) {
      conWarning("CSimulation::PrepareWorld(): World %1 copied without what its entities keep in files: %2\n",
                 pwo->GetFile()->GetName(), ec.GetText());
    }
  }
  if (pwoCopy == nullptr) pwoCopy = DuplicateWorld(pwo);
  ulCopyMode = ulWasCopyMode;
  *pulStockOperation = ulWasStockOperation;
  if (!setDropped.empty()) {
    CStaticStackArray<CEntity *> apenDropped;
    for (INDEX i = 0; i < pwoCopy->wo_cenEntities.Count(); i++) {
      CEntity *pen = pwoCopy->wo_cenEntities[i];
      if (setDropped.count(pen->en_ulEntityID) != 0) apenDropped.Push(pen);
    }
    for (INDEX i = 0; i < apenDropped.Count(); i++) apenDropped[i]->Delete();
  }
  return pwoCopy;
}

// An existing copy, followed to its successor, when it still runs from a
// file of its own and was made from the same source; else none.
static CWorld *ReobtainCopy(CWorld *pwoExisting, CWorld *pwo, const CString &strSource) {
  CWorld *pwoCopy = Ptr<CWorld>(pwoExisting).Get();
  if (pwoCopy == nullptr || pwoCopy == pwo || !simIsRunnableWorldFile(pwoCopy->GetFile())) return nullptr;
  const CWorldSaveData *pwsd = pwoCopy->wo_pwsdSaveData;
  if (pwsd == nullptr || strCompareNoCase(wldGetSourceFileName(pwsd->wsd_strWorldFN), strSource) != 0) return nullptr;
  return pwoCopy;
}

// A world run in place leaves the file it was loaded into, which the stock
// shares under the world's name: the next load of that name then reads the
// file afresh instead of the running world, and the simulation frees the
// world's own file when it stops. The world moves into the existing copy's
// file when one is given (its earlier content goes), else into a new file.
static void MoveIntoRunnableFile(CWorld *pwo, CWorld *pwoExisting, const CString &strSource) {
  CResourceFile *prfLoaded = pwo->GetFile();
  if (simIsRunnableWorldFile(prfLoaded)) return;
  CWorld *pwoCopy = ReobtainCopy(pwoExisting, pwo, strSource);
  for (INDEX i = 0; i < prfLoaded->rf_crsShared.Count(); i++) {
    if (CBaseTexture *ptx = dynamic_cast<CBaseTexture *>(prfLoaded->rf_crsShared[i])) ptx->KeepContent();
  }
  resBeginExclusiveStockAccess();
  ULONG *pulStockOperation = thrGetStockOperationFlag();
  const ULONG ulWasStockOperation = *pulStockOperation;
  *pulStockOperation = 1;
  CResourceFile *prfRun = nullptr;
  if (pwoCopy != nullptr) {
    prfRun = pwoCopy->GetFile();
    // The copy's content goes at once unless something still holds it; then
    // its file of its own waits for the stock's clean-up.
    CResourceFile *prfOld = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prfOld->AdoptAllContents(prfRun);
    if (pwoCopy->so_ctReferences <= 0) obDeleteObject(prfOld);
  } else {
    prfRun = new (mdTypeOf<CResourceFile>()) CResourceFile;
  }
  prfRun->AdoptAllContents(prfLoaded);
  // The proxies of the name must not hand the running world out again.
  resRevertProxiesOf(pwo);
  obDeleteObject(prfLoaded);
  *pulStockOperation = ulWasStockOperation;
  resEndExclusiveStockAccess();
}

CWorld *CSimulation::PrepareWorld(CWorld *pwo, CWorld *pwoExisting) {
  CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
  if (CODEGUARD_CHECK(prf == nullptr)) return nullptr;
  const CString strFile = prf->GetName();
  if (prf->rf_ulFileFlags & RFF_NEEDSREINIT) {
    conError("World %1 needs to be reinitialized before running simulation on it.\n", strFile);
    IProjectInstance *ppi = sysGetCurrentInstance();
    if (sim_bNotifyEnvironment && ppi != nullptr) {
      ppi->OnMessage("Message.Simulation.WrongWorldVersion", CVariantList());
    }
  }

  // The source record: the source world's own, else a new one naming the
  // file.
  CWorldSaveData wsdSource;
  if (const CWorldSaveData *pwsdOwn = CWorld::GetSourceInfo(pwo)) {
    wsdSource = *pwsdOwn;
  } else {
    CWorldSaveCounter *pwsc = pwo->wo_pwscSaveCounter.Get();
    wsdSource.wsd_tmSimTime = Time{0};
    wsdSource.wsd_ulSaveCounter = pwsc != nullptr ? pwsc->wsc_ulSaveCounter : 0xFFFFFFFFUL;
    wsdSource.wsd_strWorldFN = wldMakeSourceFileName(strFile);
  }

  const INDEX iInPlace = sim_iInPlace >= 0 ? sim_iInPlace : sim_iRunWorldInPlace;
  CWorld *pwoResult = nullptr;
  sim_bRunsInPlace = iInPlace != 0 && !sim_bSpawnMaskFilter;
  if (sim_bRunsInPlace) {
    MoveIntoRunnableFile(pwo, pwoExisting, wldGetSourceFileName(wsdSource.wsd_strWorldFN));
    pwoResult = pwo;
  } else {
    pwoResult = CopyWorld(pwo);
  }

  CWorldSaveData *pwsdResult = CWorld::GetSourceInfo(pwoResult);
  if (pwsdResult == nullptr) pwsdResult = CWorld::ResetSourceInfo(pwoResult);
  if (pwsdResult != nullptr) *pwsdResult = wsdSource;
  return pwoResult;
}
