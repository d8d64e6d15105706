// Skeletons: level choice, bone lookup and the data rebuilt after reading.

#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <utility>

// Completes skeletons after reading or copying, finds bones and levels in them, and drops the
// levels that a platform does not need. Each level rebuilds a sorted name table first and then
// resolves parents through it, so FindBone gives right answers only after RebuildDerivedData has
// run on the current names.
void SkeletonBone::mdPostRead(void) {
  // The read format starts at 5, so a bone that never came from a file keeps its placement; one
  // read in format 3 gets the inverse of its stored inverse.
  if (sb_slReadFormat < 4) sb_mAbsPlacement = mthInvertRigidMatrix(sb_mInvAbsPlacement);
}

void CSkeletonLOD::RebuildDerivedData(void) {
  const INDEX ctBones = slod_asbBones.Count();
  slod_ablBoneLookupTable.Clear();
  slod_ablBoneLookupTable.New(ctBones);
  for (INDEX i = 0; i < ctBones; i++) {
    slod_ablBoneLookupTable[i].bl_idBoneName = slod_asbBones[i].sb_idName;
    slod_ablBoneLookupTable[i].bl_iBoneIndex = i;
  }
  // The order must be the one FindBone searches by, and the table must be sorted before the loop
  // below calls it. Being stable, the sort keeps equal names in index order: if bones 2 and 5
  // share a name, FindBone gives 2.
  std::stable_sort(slod_ablBoneLookupTable.begin(), slod_ablBoneLookupTable.end(),
                   [](const BoneLookup &bl1, const BoneLookup &bl2) {
                     return mdlIdentValueLess(bl1.bl_idBoneName, bl2.bl_idBoneName);
                   });
  slod_iRootBone = -1;
  for (INDEX i = 0; i < ctBones; i++) {
    SkeletonBone &sb = slod_asbBones[i];
    // A bone named as its own parent would make a loop of one.
    sb.sb_iParentBone = sb.sb_idParent == sb.sb_idName ? -1 : FindBone(this, sb.sb_idParent);
    // The root is chosen by an empty parent name, not by a parent index of -1, which a bone with
    // an unknown parent name also has.
    if (slod_iRootBone == -1 && sb.sb_idParent.IsEmpty()) slod_iRootBone = i;
  }
}

INDEX CSkeletonLOD::FindBone(const CSkeletonLOD *plod, const IDENT &idName) {
  if (CODEGUARD_CHECK(plod == nullptr)) return -1;
  if (idName.IsEmpty()) return -1;
  const BoneLookup *pblFirst = plod->slod_ablBoneLookupTable.sa_pItems;
  if (pblFirst == nullptr) return -1;
  const BoneLookup *pblEnd = pblFirst + plod->slod_ablBoneLookupTable.Count();
  const BoneLookup *pbl = std::lower_bound(pblFirst, pblEnd, idName, [](const BoneLookup &bl, const IDENT &id) {
    return mdlIdentValueLess(bl.bl_idBoneName, id);
  });
  // The search yields the first entry not less than the name, which may be a different name.
  if (pbl == pblEnd || pbl->bl_idBoneName != idName) return -1;
  return pbl->bl_iBoneIndex;
}

SkeletonBone *CSkeletonLOD::GetBone(CSkeletonLOD *plod, const IDENT &idName) {
  const INDEX iBone = FindBone(plod, idName);
  if (iBone < 0 || iBone >= plod->slod_asbBones.Count()) return nullptr;
  return &plod->slod_asbBones[iBone];
}

SkeletonBone *CSkeletonLOD::GetRootBone(CSkeletonLOD *plod) {
  if (CODEGUARD_CHECK(plod == nullptr)) return nullptr;
  if (plod->slod_iRootBone == -1) return nullptr;
  if (CODEGUARD_CHECK(plod->slod_iRootBone < 0 || plod->slod_iRootBone >= plod->slod_asbBones.Count())) return nullptr;
  return &plod->slod_asbBones[plod->slod_iRootBone];
}

CDataType *CSkeleton::mdGetDataType(void) const { return mdTypeOf<CSkeleton>(); }
CDataType *CEditSkeleton::mdGetDataType(void) const { return mdTypeOf<CEditSkeleton>(); }

CSkeleton *CSkeleton::CreateObject(void) { return new (mdTypeOf<CSkeleton>()) CSkeleton; }

CSkeleton::~CSkeleton() {
  // Editing data belongs to the editor that made it; without one it is
  // left alone.
  if (skl_pesEdit != nullptr) {
    if (CModelEditingInterface *pmei = mdlGetEditingInterface()) pmei->TakeEditSkeleton(this, skl_pesEdit);
    skl_pesEdit = nullptr;
  }
  skl_aslodSkeletonLODs.Clear();
}

void CSkeleton::RebuildDerivedData(void) {
  for (INDEX i = 0; i < skl_aslodSkeletonLODs.Count(); i++) skl_aslodSkeletonLODs[i].RebuildDerivedData();
}

void CSkeleton::mdPostRead(void) { RebuildDerivedData(); }

// The lookup table is excluded from copying, so a copy has to build its own.
void CSkeleton::mdPostCopy(void) { RebuildDerivedData(); }

// With maximum distances 10, 50 and 50, a distance of 10 gives level 2 and a distance of 50 gives
// -1.
INDEX CSkeleton::FindLOD(FLOAT fDistance) const {
  INDEX iBest = -1;
  FLOAT fBest = 3e38f;
  for (INDEX i = 0; i < skl_aslodSkeletonLODs.Count(); i++) {
    const FLOAT fMax = skl_aslodSkeletonLODs[i].slod_fMaxDistance;
    if (fMax > fDistance && fMax <= fBest) {
      fBest = fMax;
      iBest = i;
    }
  }
  return iBest;
}

CSkeletonLOD *CSkeleton::GetLOD(CSkeleton *psk, INDEX iLOD) {
  if (CODEGUARD_CHECK(psk == nullptr || iLOD < 0 || iLOD >= psk->skl_aslodSkeletonLODs.Count())) return nullptr;
  return &psk->skl_aslodSkeletonLODs[iLOD];
}

void CSkeleton::Finalize(ULONG ulPlatforms) {
  CStaticArray<CSkeletonLOD> &aslod = skl_aslodSkeletonLODs;
  INDEX ctKept = 0;
  for (INDEX i = 0; i < aslod.Count(); i++) {
    if ((aslod[i].slod_plaPlatform & ulPlatforms) != 0) ctKept++;
  }
  if (ctKept == aslod.Count()) return;
  CStaticArray<CSkeletonLOD> aslodKept;
  aslodKept.New(ctKept);
  INDEX iKept = 0;
  for (INDEX i = 0; i < aslod.Count(); i++) {
    if ((aslod[i].slod_plaPlatform & ulPlatforms) == 0) continue;
    // Moving takes each level's table and indices along, so no rebuild is needed. Levels change
    // their index, though, when an earlier one is dropped.
    aslodKept[iKept++] = std::move(aslod[i]);
  }
  aslod = std::move(aslodKept);
}
