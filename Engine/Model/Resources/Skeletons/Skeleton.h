#pragma once
// Skeletons (".skl"): the bones of a model in levels of detail, in their
// bind pose. Bone names are the targets animation envelopes address. Each
// level's lookup table (names with indices, ascending by the identifiers'
// values), the parent indices and the root are rebuilt from the names after
// every read and copy and never taken from the file.
//
//   INDEX iLOD = psk->FindLOD(0.0f);                 // the most detailed
//   CSkeletonLOD *plod = psk->GetLOD(iLOD);
//   INDEX iBone = CSkeletonLOD::FindBone(plod, IDENT("Spine"));

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"

// Bits of sb_ulIKFlags: the rotation axes inverse kinematics may use.
enum SkeletonBoneIKFlags : ULONG {
  SIKF_HEADING = 1,
  SIKF_PITCH = 2,
  SIKF_BANKING = 4,
};

class SkeletonBone {
public:
  IDENT sb_idName = IDENT("Unnamed");
  IDENT sb_idParent;                  // empty for a root
  INDEX sb_iParentBone = -1;          // resolved from sb_idParent
  FLOAT sb_fLength = 1.0f;            // along the bone's local -Z
  Vector3f sb_vMinLimit = Vector3f(-3.14159265f, -3.14159265f, -3.14159265f);
  Vector3f sb_vMaxLimit = Vector3f(3.14159265f, 3.14159265f, 3.14159265f);
  ULONG sb_ulIKFlags = 0;             // SkeletonBoneIKFlags
  FLOAT sb_fOffsetLength = 0.0f;
  QuatVect sb_qvRelPlacement = QuatVect::Identity();
  Matrix34f sb_mAbsPlacement = Matrix34f::Identity();
  Matrix34f sb_mInvAbsPlacement = Matrix34f::Identity();

  // Format of the SkeletonBone type in the file last read into this bone.
  SLONG sb_slReadFormat = 5;

  // Bones stored before format 4 take their absolute placement from the
  // inverse they store.
  void mdPostRead(void);
};

class BoneLookup {
public:
  IDENT bl_idBoneName;
  INDEX bl_iBoneIndex = -1;
};

class CSkeletonLOD {
public:
  FLOAT slod_fMaxDistance = 1000000.0f;
  INDEX slod_iRootBone = -1;                          // first bone without a parent name
  ULONG slod_plaPlatform = 0xFFFFFFFFUL;              // EPlatform bits
  CStaticStackArray<SkeletonBone> slod_asbBones;
  CStaticArray<BoneLookup> slod_ablBoneLookupTable;   // not stored

  CSkeletonLOD() { slod_asbBones.SetAllocationStep(16); }

  // Rebuilds the lookup table, the parent indices and the root.
  void RebuildDerivedData(void);
  // The bone index of the name by binary search, or -1; a null level trips
  // the code guard.
  static INDEX FindBone(const CSkeletonLOD *plod, const IDENT &idName);
  // The bone of the name, or null.
  static SkeletonBone *GetBone(CSkeletonLOD *plod, const IDENT &idName);
  // The root bone, null without one; a root index outside the bones or a
  // null level trips the code guard.
  static SkeletonBone *GetRootBone(CSkeletonLOD *plod);
};

class CEditSkeleton : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSkeleton : public CResource {
public:
  CStaticArray<CSkeletonLOD> skl_aslodSkeletonLODs;
  CEditSkeleton *skl_pesEdit = nullptr;  // editing data

  CSkeleton() = default;
  CSkeleton(const CSkeleton &) = delete;
  CSkeleton &operator=(const CSkeleton &) = delete;
  // Hands the editing data to the editing service when one is installed.
  ~CSkeleton() override;
  CDataType *mdGetDataType(void) const override;

  static CSkeleton *CreateObject(void);
  void mdPostRead(void);
  void mdPostCopy(void);
  // Removes, from the last to the first, every level whose platforms share
  // no bit with the mask.
  void Finalize(ULONG ulPlatforms) override;

  // The level with the smallest maximum distance strictly above the
  // distance (and not above 3e38); of equal ones the later; -1 for none.
  INDEX FindLOD(FLOAT fDistance) const;
  // The level at the index; a null skeleton or an index outside the levels
  // trips the code guard and gives null.
  static CSkeletonLOD *GetLOD(CSkeleton *psk, INDEX iLOD);
  // Rebuilds every level's derived data.
  void RebuildDerivedData(void);
};
