// Model configurations and their records as reflected types, with the
// member identifiers, display names and flags their files use.

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/ReadFormatNoting.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the configuration classes to the reflection system as constant tables, which the block
// at the end hands over in one piece. Member tables name the type of each field, either by a
// string or by mdByIndex with the number of a record in the main array. Method links use the same
// numbers, and the struct records tie members, methods, base and format together. Two read
// operations also note the format of a file in the object being read, which conversion code such
// as CModelConfigChild::mdPostRead relies on.
CDataType *CModelConfiguration::mdGetDataType(void) const { return mdTypeOf<CModelConfiguration>(); }

namespace {

// Each entry gives the value, its identifier and the text to display. This set describes
// mc_ulFlags of a configuration; the MCF_ names of the next table belong to mcc_ulFlags of a
// child, so the two sets must not be mixed despite the shared prefix.
constexpr SDeclEnumEntry _adeeModelConfigFlags[] = {
  {MCF_TRANSLUCENT, "MCF_TRANSLUCENT", "Translucent"},
  {MCF_TRANSPARENT, "MCF_TRANSPARENT", "Transparent"},
};
constexpr SDeclEnumEntry _adeeModelChildFlags[] = {
  {MCF_HIDDEN, "MCF_HIDDEN", "Hidden"},
  {MCF_USEPARENTAQ, "MCF_USEPARENTAQ", "Animated by parent"},
};

// Attached to mcc_idTargetBone in the child's member table below, and so declared before it.
constexpr SDeclHint _adhTargetBone[] = {{"hintlist", "ModelChild_TargetBone"}};

// The Alias strings are the member identifiers used in files, so they stay with their member when
// the table is reordered or a field is renamed. They follow no order, but each is unique within
// its table, and a new member needs one that isn't taken.
constexpr SDeclMember _admMeshModifier[] = {
  MD_MEMBER(CMeshModifier, mm_idSurface, "IDENT").Display("Surface").Alias("1"),
  MD_MEMBER(CMeshModifier, mm_idMeshLOD, "IDENT").Display("MeshLOD").Alias("4"),
  MD_MEMBER(CMeshModifier, mm_ulPlatforms, "EPlatform").Display("Platforms").Alias("6"),
  MD_MEMBER(CMeshModifier, mm_pmtrMaterial, mdByIndex(0)).Display("Material").Alias("3"),
};
// Type 1 is the array record whose element is CMeshModifier, so the entries are described by the
// table above.
constexpr SDeclMember _admMeshModifierList[] = {
  MD_MEMBER(CMeshModifierList, mml_ammModifiers, mdByIndex(1)).Display("Modifiers").Alias("1").Flags(0x30),
};
// The mesh goes through a smart pointer record (2), while the modifier list goes through a plain
// pointer record (3), matching the owned raw pointer in the class.
constexpr SDeclMember _admMeshInstance[] = {
  MD_MEMBER(CMeshInstance, mshi_spMesh, mdByIndex(2)).Display("Mesh").Alias("1").Flags(0xb),
  MD_MEMBER(CMeshInstance, mshi_idName, "IDENT").Display("Name").Alias("3"),
  MD_MEMBER(CMeshInstance, mshi_bHidden, "BOOL").Display("Hidden").Alias("4"),
  MD_MEMBER(CMeshInstance, mshi_pmmlModifiers, mdByIndex(3)).Display("Modifier list").Alias("2").Flags(0x2005),
};
// mcc_bOLD has no display name but must stay listed, since mdPostRead turns the value read from
// old files into MCF_HIDDEN. mcc_slReadFormat isn't a member here; the read operation below sets
// it.
constexpr SDeclMember _admModelConfigChild[] = {
  MD_MEMBER(CModelConfigChild, mcc_idName, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CModelConfigChild, mcc_ulFlags, "ModelChildFlags").Display("Flags").Alias("6"),
  MD_MEMBER(CModelConfigChild, mcc_bOLD, "BOOL").Alias("5"),
  MD_MEMBER(CModelConfigChild, mcc_idTargetBone, "IDENT").Display("Target bone").Alias("2").Hints(_adhTargetBone),
  MD_MEMBER(CModelConfigChild, mcc_qvTargetOffset, "QuatVect").Display("Target offset").Alias("3"),
  MD_MEMBER(CModelConfigChild, mcc_miChild, "CModelInstance").Display("Model instance").Alias("4"),
};
// Container record 4 also serves mc_cmiChildren of the configuration, so a change to it affects
// both.
constexpr SDeclMember _admChildrenHolder[] = {
  MD_MEMBER(CModelConfigChildrenHolder, mcch_cmiChildren, mdByIndex(4)).Display("Children").Alias("1").Flags(0x2030),
};
// The members without a display name, such as mc_pahOLD and mc_cmiChildren, are still part of the
// type and keep their identifiers.
constexpr SDeclMember _admModelConfiguration[] = {
  MD_MEMBER(CModelConfiguration, mc_ulFlags, "ModelConfigFlags").Alias("19"),
  MD_MEMBER(CModelConfiguration, mc_psklSkeletion, mdByIndex(5)).Display("Skeleton").Alias("2").Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_amshMeshes, mdByIndex(6)).Display("Meshes").Alias("3").Flags(0x31),
  MD_MEMBER(CModelConfiguration, mc_pahAnimHost, mdByIndex(7)).Display("Anim host").Alias("18").Flags(0x8),
  MD_MEMBER(CModelConfiguration, mc_pmthMechanisms, mdByIndex(8)).Display("Meshanisms").Alias("10").Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_pdhDestructions, mdByIndex(9)).Display("Destructions").Alias("14").Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_pmcchChildrenHolder, mdByIndex(10)).Display("Children holder").Alias("20")
    .Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_pcmdScheme, mdByIndex(11)).Display("Schemes").Alias("16").Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_pmaoshAddOns, mdByIndex(12)).Display("Addon host").Alias("17").Flags(0xb),
  MD_MEMBER(CModelConfiguration, mc_parsAnimRemapSet, "Ptr<CAnimationRemapSet>").Display("Animation remap set")
    .Alias("21"),
  MD_MEMBER(CModelConfiguration, mc_boxBoundingBox, "Box3f").Alias("1"),
  MD_MEMBER(CModelConfiguration, mc_fFadeOutStart, "FLOAT").Alias("6"),
  MD_MEMBER(CModelConfiguration, mc_fFadeOutEnd, "FLOAT").Alias("7"),
  MD_MEMBER(CModelConfiguration, mc_fMaxDistance, "FLOAT").Alias("12"),
  MD_MEMBER(CModelConfiguration, mc_pemcEdit, mdByIndex(13)).Display("Edit").Alias("13").Flags(0x2100),
  MD_MEMBER(CModelConfiguration, mc_pahOLD, mdByIndex(14)).Alias("9"),
  MD_MEMBER(CModelConfiguration, mc_cmiChildren, mdByIndex(4)).Alias("8").Flags(0x2000),
};

// These links must match the numbers given to the MD_METHOD records: 16, 17 and 18 are the
// mdGetName methods of the modifier, the mesh instance and the child.
constexpr SDeclTypeLink _adtlMeshModifierMethods[] = {mdByIndex(16)};
constexpr SDeclTypeLink _adtlMeshInstanceMethods[] = {mdByIndex(17)};
constexpr SDeclTypeLink _adtlModelConfigChildMethods[] = {mdByIndex(18)};

constexpr auto _adoModelConfiguration =
  mdl_adoReadNotingFormat<CModelConfiguration, &CModelConfiguration::mc_slReadFormat>;
// Without this operation mcc_slReadFormat would keep its default of 3 for a file of format 2, the
// test for less than 3 in mdPostRead would fail, and the old hidden flag would be lost.
constexpr auto _adoModelConfigChild = mdl_adoReadNotingFormat<CModelConfigChild, &CModelConfigChild::mcc_slReadFormat>;

// mdByIndex refers to the number written in a record, not to its position: 15 isn't used, so
// record 16 stands at position 15. Renumbering a record means changing each reference to it in the
// tables above. The format of CModelConfigChild, 3, is also the default of mcc_slReadFormat and
// the limit tested in mdPostRead, so these have to be raised with care for one another.
constexpr SDeclRecord _adrModelConfigurations[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMeshModifier>", "CMeshModifier"),
  mdSmartPointerType(2, "Ptr<CMesh>", "CMesh"),
  mdPointerType(3, "CMeshModifierList*", "CMeshModifierList"),
  mdDynamicContainerType(4, "CDynamicContainer<CModelConfigChild>", "CModelConfigChild"),
  mdSmartPointerType(5, "Ptr<CSkeleton>", "CSkeleton"),
  mdStaticArrayType(6, "CStaticArray<CMeshInstance>", "CMeshInstance"),
  mdSmartPointerType(7, "Ptr<CAnimHost>", "CAnimHost"),
  mdSmartPointerType(8, "Ptr<CMechanismTemplateHolder>", "CMechanismTemplateHolder"),
  mdSmartPointerType(9, "Ptr<CDestructionHolder>", "CDestructionHolder"),
  mdSmartPointerType(10, "Ptr<CModelConfigChildrenHolder>", "CModelConfigChildrenHolder"),
  mdSmartPointerType(11, "Ptr<CBaseModelScheme>", "CBaseModelScheme"),
  mdSmartPointerType(12, "Ptr<CModelAddonHost>", "CModelAddonHost"),
  mdPointerType(13, "CEditModelConfig*", "CEditModelConfig"),
  mdSmartPointerType(14, "Ptr<CModelAnimHost>", "CModelAnimHost"),
  MD_METHOD(16, CMeshModifier, mdGetName, "CString"),
  MD_METHOD(17, CMeshInstance, mdGetName, "CString"),
  MD_METHOD(18, CModelConfigChild, mdGetName, "CString"),
  mdFlagSet<ModelConfigFlags>("ModelConfigFlags", _adeeModelConfigFlags),
  mdFlagSet<ModelChildFlags>("ModelChildFlags", _adeeModelChildFlags),
  mdStruct<CMeshModifier>("CMeshModifier").Format(3).Members(_admMeshModifier).Methods(_adtlMeshModifierMethods),
  mdStruct<CMeshModifierList>("CMeshModifierList").Format(1).Members(_admMeshModifierList),
  mdStruct<CMeshInstance>("CMeshInstance").Format(3).Members(_admMeshInstance).Methods(_adtlMeshInstanceMethods),
  mdStruct<CModelConfigChild>("CModelConfigChild").Base("CObject").Format(3).Members(_admModelConfigChild)
    .Methods(_adtlModelConfigChildMethods).Operations(mdListOf(_adoModelConfigChild)),
  mdStruct<CModelConfigChildrenHolder>("CModelConfigChildrenHolder").Base("CResource").Format(1)
    .Members(_admChildrenHolder),
  mdStruct<CBaseModelScheme>("CBaseModelScheme").Base("CResource").Format(2),
  mdStruct<CEditModelConfig>("CEditModelConfig").Base("CObject"),
  mdStruct<CFixModelPostTask>("CFixModelPostTask").Base("CResourceTask"),
  mdStruct<CModelConfiguration>("CModelConfiguration").Base("CResource").Format(20).Members(_admModelConfiguration)
    .Operations(mdListOf(_adoModelConfiguration)),
};

}  // namespace

// The array has internal linkage, so it has to be registered from this same source file.
MD_DECLARE_BLOCK("Engine", "Model/Resources/Configurations", _adrModelConfigurations);
