// Model configurations: construction, destruction, accessors, the after-read
// conversion of old files, verification and finalisation.

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Builds, reads, queries and tears down the description of one model. A new object starts with an
// anim host of its own, while a read one passes through mdPostRead, which converts old layouts and
// queues CFixModelPostTask, and later through mdVerify, which frees the legacy children set aside
// by the conversion. The accessors go through counted references and mostly answer null, zero or
// an empty name when a link is missing. Fade distances are derived data, computed by the queued
// task after a read and directly after a copy.
CModelConfiguration::CModelConfiguration() : mc_pahAnimHost(mdlNewAnimHost()) { mc_cmiChildren.SetAllocationStep(16); }

CModelConfiguration *CModelConfiguration::CreateObject(void) {
  return new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
}

CModelConfiguration::~CModelConfiguration() {
  // References are dropped here in a fixed order, before the members' own destructors run;
  // mc_parsAnimRemapSet is not in the list and goes with its member destructor.
  mc_pmthMechanisms = nullptr;
  mc_pdhDestructions = nullptr;
  // Editing data belongs to the editor that made it; without one it is
  // left alone.
  if (mc_pemcEdit != nullptr) {
    if (CModelEditingInterface *pmei = mdlGetEditingInterface()) pmei->TakeEditModelConfig(this, mc_pemcEdit);
    mc_pemcEdit = nullptr;
  }
  // Normally empty by now, because mdPostRead hands the legacy children on; entries remain only if
  // that conversion did not run.
  for (INDEX i = 0; i < mc_cmiChildren.Count(); i++) obDeleteObject(mc_cmiChildren[i]);
  mc_cmiChildren.Clear();
  DeleteDroppedChildren();
  mc_pahOLD = nullptr;
  mc_pmaoshAddOns = nullptr;
  mc_pcmdScheme = nullptr;
  mc_pmcchChildrenHolder = nullptr;
  mc_pahAnimHost = nullptr;
  mc_amshMeshes.Clear();
  mc_psklSkeletion = nullptr;
}

CMesh *CModelConfiguration::GetMesh(INDEX iMesh) {
  // An index outside the list would read past it.
  if (iMesh < 0 || iMesh >= mc_amshMeshes.Count()) return nullptr;
  // Reading the reference moves it to a reloaded mesh's successor.
  return mc_amshMeshes[iMesh].mshi_spMesh.Get();
}

void CModelConfiguration::AddMesh(CMesh *pmesh) {
  const INDEX ct = mc_amshMeshes.Count();
  mc_amshMeshes.Resize(ct + 1);
  // The old count is the index of the new last slot. Assigning a fresh instance gives it the
  // defaults whatever Resize left there.
  mc_amshMeshes[ct] = CMeshInstance();
  mc_amshMeshes[ct].mshi_spMesh = pmesh;
}

CSkeleton *CModelConfiguration::GetSkeleton(void) { return mc_psklSkeletion.Get(); }

CModelConfigChildrenHolder *CModelConfiguration::GetChildrenHolder(void) { return mc_pmcchChildrenHolder.Get(); }

BOOL CModelConfiguration::HasMechanism(const IDENT &idName) {
  CMechanismTemplateHolder *pmth = mc_pmthMechanisms.Get();
  // FindTemplate answers with an index, and -1 means no match, so index 0 counts as found.
  return pmth != nullptr && pmth->FindTemplate(idName) != -1;
}

INDEX CModelConfiguration::GetDestructionCount(void) {
  CDestructionHolder *pdh = mc_pdhDestructions.Get();
  if (CODEGUARD_CHECK(pdh == nullptr)) return 0;
  return pdh->dh_cdcConfigs.Count();
}

CDestructionConfig *CModelConfiguration::GetDestruction(INDEX iDestruction) {
  // The count is 0 without a holder, so this test rejects any index then and the dereference below
  // is reached only with a holder present.
  if (iDestruction < 0 || iDestruction >= GetDestructionCount()) return nullptr;
  return mc_pdhDestructions->dh_cdcConfigs[iDestruction];
}

CModelConfigChild *CModelConfiguration::FindAttachment(CModelConfiguration *pmc, const IDENT &idName) {
  if (pmc == nullptr) return nullptr;
  CModelConfigChildrenHolder *pmcch = pmc->mc_pmcchChildrenHolder.Get();
  if (pmcch == nullptr) return nullptr;
  for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) {
    CModelConfigChild *pmcc = pmcch->mcch_cmiChildren[i];
    // Null entries are skipped, and with duplicate names the earliest in the holder wins.
    if (pmcc != nullptr && pmcc->mcc_idName == idName) return pmcc;
  }
  return nullptr;
}

IDENT CModelConfiguration::GetRootBoneName(CModelConfiguration *pmc, FLOAT fDistance) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return IDENT();
  CSkeleton *psk = pmc->mc_psklSkeletion.Get();
  if (psk == nullptr) return IDENT();
  const INDEX iLOD = psk->FindLOD(fDistance);
  // A negative level means the skeleton has none for this distance; it must not reach the array
  // index below.
  if (iLOD < 0) return IDENT();
  SkeletonBone *psb = CSkeletonLOD::GetRootBone(&psk->skl_aslodSkeletonLODs[iLOD]);
  return psb != nullptr ? psb->sb_idName : IDENT();
}

void CModelConfiguration::mdPostRead(void) {
  // Files before format 15 kept the anim host in mc_pahOLD. For format 14 that reference replaces
  // the host made by the constructor, even when it is null; format 15 keeps what was read into
  // mc_pahAnimHost.
  if (mc_slReadFormat < 15) {
    mc_pahAnimHost = mc_pahOLD.Get();
    mc_pahOLD = nullptr;
  }
  if (mc_cmiChildren.Count() > 0) {
    CModelConfigChildrenHolder *pmcch = mc_pmcchChildrenHolder.Get();
    // An existing holder takes precedence: the legacy children are not merged into it but parked
    // in mc_cmiDropped until mdVerify or the destructor deletes them.
    if (pmcch != nullptr) {
      for (INDEX i = 0; i < mc_cmiChildren.Count(); i++) {
        if (mc_cmiChildren[i] != nullptr) mc_cmiDropped.Add(mc_cmiChildren[i]);
      }
    } else {
      pmcch = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
      mc_pmcchChildrenHolder = pmcch;
      for (INDEX i = 0; i < mc_cmiChildren.Count(); i++) {
        if (mc_cmiChildren[i] != nullptr) pmcch->mcch_cmiChildren.Add(mc_cmiChildren[i]);
      }
    }
    // The destructor deletes whatever is still in this list, so it has to be emptied once the
    // children belong to the holder or to the dropped list; otherwise they would be deleted while
    // still in use there.
    mc_cmiChildren.PopAll();
  }
  resAddResourceTask(this, new (mdTypeOf<CFixModelPostTask>()) CFixModelPostTask);
}

void CModelConfiguration::mdPostCopy(void) { mdlCalculateFadeDistances(this); }

void CModelConfiguration::DeleteDroppedChildren(void) {
  for (INDEX i = 0; i < mc_cmiDropped.Count(); i++) obDeleteObject(mc_cmiDropped[i]);
  mc_cmiDropped.Clear();
}

void CModelConfiguration::mdVerify(void) {
  DeleteDroppedChildren();
  const Box3f &box = mc_boxBoundingBox;
  const FLOAT afBox[6] = {box.x0, box.y0, box.z0, box.x1, box.y1, box.z1};
  for (FLOAT f : afBox) {
    // Catches NaN as well as both infinities. The first bad value ends the check, so a box with
    // several gives one error.
    if (!std::isfinite(f)) {
      conError("Model %1 (%2) has invalid bounding box!\n", CString::FromObjectAddress(this, "CModelConfiguration"),
               obGetOwningFileName(this));
      return;
    }
  }
}

void CModelConfiguration::Finalize(ULONG ulPlatforms) {
  for (INDEX i = 0; i < mc_amshMeshes.Count(); i++) {
    // Instances without material overrides have no modifier list and are passed over.
    if (mc_amshMeshes[i].mshi_pmmlModifiers != nullptr) mc_amshMeshes[i].mshi_pmmlModifiers->Finalize(ulPlatforms);
  }
}

CDataType *CFixModelPostTask::mdGetDataType(void) const { return mdTypeOf<CFixModelPostTask>(); }

void CFixModelPostTask::Execute(CResource *pres) {
  if (pres == nullptr) return;
  // The cast is unchecked, so this task may be queued only on a CModelConfiguration, as mdPostRead
  // does.
  mdlCalculateFadeDistances(static_cast<CModelConfiguration *>(pres));
}

CString strFromModelConfigurationName(CResource *pres) {
  if (pres == nullptr || pres->rs_iID == -1) return CString("");
  return pres->GetFileName();
}
