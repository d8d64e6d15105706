// Skeletons as reflected types, with the member identifiers their files use.

#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Resources/ReadFormatNoting.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Describes skeletons, their levels and bones to the reflection system, with numbered records 0 to
// 3 for the array and pointer types that members link to through mdByIndex. Bones also get a read
// operation that notes the format they were stored in, which SkeletonBone::mdPostRead needs
// afterwards.
constexpr SDeclEnumEntry _adeeSkeletonBoneIKFlags[] = {
  {SIKF_HEADING, "SIKF_HEADING", "Heading"},
  {SIKF_PITCH, "SIKF_PITCH", "Pitch"},
  {SIKF_BANKING, "SIKF_BANKING", "Banking"},
};

// The parent index has an identifier, but RebuildDerivedData overwrites whatever was read into it.
// sb_slReadFormat is left out, as it describes the file and not the bone.
constexpr SDeclMember _admSkeletonBone[] = {
  MD_MEMBER(SkeletonBone, sb_idName, "IDENT").Alias("1"),
  MD_MEMBER(SkeletonBone, sb_idParent, "IDENT").Alias("2"),
  MD_MEMBER(SkeletonBone, sb_iParentBone, "INDEX").Alias("11"),
  MD_MEMBER(SkeletonBone, sb_fLength, "FLOAT").Alias("3"),
  MD_MEMBER(SkeletonBone, sb_vMinLimit, "Vector3f").Alias("7"),
  MD_MEMBER(SkeletonBone, sb_vMaxLimit, "Vector3f").Alias("8"),
  MD_MEMBER(SkeletonBone, sb_ulIKFlags, "SkeletonBoneIKFlags").Alias("9"),
  MD_MEMBER(SkeletonBone, sb_fOffsetLength, "FLOAT").Alias("6"),
  MD_MEMBER(SkeletonBone, sb_qvRelPlacement, "QuatVect").Alias("4"),
  MD_MEMBER(SkeletonBone, sb_mAbsPlacement, "Matrix34f").Alias("10"),
  MD_MEMBER(SkeletonBone, sb_mInvAbsPlacement, "Matrix34f").Alias("5"),
};
constexpr SDeclMember _admBoneLookup[] = {
  MD_MEMBER(BoneLookup, bl_idBoneName, "IDENT").Alias("1"),
  MD_MEMBER(BoneLookup, bl_iBoneIndex, "INDEX").Alias("2"),
};
// The lookup table is neither saved nor copied; it is rebuilt from the bone names.
constexpr SDeclMember _admSkeletonLOD[] = {
  MD_MEMBER(CSkeletonLOD, slod_fMaxDistance, "FLOAT").Alias("1"),
  MD_MEMBER(CSkeletonLOD, slod_iRootBone, "INDEX").Alias("6"),
  MD_MEMBER(CSkeletonLOD, slod_plaPlatform, "EPlatform").Alias("5"),
  MD_MEMBER(CSkeletonLOD, slod_asbBones, mdByIndex(0)).Display("Bones").Alias("2"),
  MD_MEMBER(CSkeletonLOD, slod_ablBoneLookupTable, mdByIndex(1)).Alias("3").Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admSkeleton[] = {
  MD_MEMBER(CSkeleton, skl_aslodSkeletonLODs, mdByIndex(2)).Display("LODs").Alias("1"),
  MD_MEMBER(CSkeleton, skl_pesEdit, mdByIndex(3)).Alias("2").Flags(MDF_EDITONLY),
};

// Bound to sb_slReadFormat at compile time, so the noted format lands in the bone itself.
constexpr auto _adoSkeletonBone = mdl_adoReadNotingFormat<SkeletonBone, &SkeletonBone::sb_slReadFormat>;

// The bone's format 5 equals the default of sb_slReadFormat, so new bones count as current; the
// two should change together.
constexpr SDeclRecord _adrSkeletons[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<SkeletonBone>", "SkeletonBone"),
  mdStaticArrayType(1, "CStaticArray<BoneLookup>", "BoneLookup"),
  mdStaticArrayType(2, "CStaticArray<CSkeletonLOD>", "CSkeletonLOD"),
  mdPointerType(3, "CEditSkeleton*", "CEditSkeleton"),
  mdFlagSet<SkeletonBoneIKFlags>("SkeletonBoneIKFlags", _adeeSkeletonBoneIKFlags),
  mdStruct<SkeletonBone>("SkeletonBone").Format(5).Members(_admSkeletonBone).Operations(mdListOf(_adoSkeletonBone)),
  mdStruct<BoneLookup>("BoneLookup").Format(1).Members(_admBoneLookup),
  mdStruct<CSkeletonLOD>("CSkeletonLOD").Format(5).Members(_admSkeletonLOD),
  mdStruct<CEditSkeleton>("CEditSkeleton").Base("CObject"),
  mdStruct<CSkeleton>("CSkeleton").Base("CResource").Format(1).Members(_admSkeleton),
};

}  // namespace

// Declares the records above as the block of the skeletons folder.
MD_DECLARE_BLOCK("Engine", "Model/Resources/Skeletons", _adrSkeletons);
