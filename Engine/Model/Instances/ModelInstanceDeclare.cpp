// Model instances, their mutators and decal holders as reflected types, with
// the member identifiers, display names and flags their files use.

#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Model/Resources/ReadFormatNoting.h"

// These return the type of the exact class, which is how generic code holding only an object gets
// to the member tables below.
CDataType *CModelMutator::mdGetDataType(void) const { return mdTypeOf<CModelMutator>(); }
CDataType *CModelDecalHolder::mdGetDataType(void) const { return mdTypeOf<CModelDecalHolder>(); }
CDataType *CSurfaceDecalHolder::mdGetDataType(void) const { return mdTypeOf<CSurfaceDecalHolder>(); }

namespace {

// Binds the shared read operation to the member that receives the format, mdh_slReadFormat; the
// record of CModelDecalHolder lists it under its operations.
constexpr auto adoModelDecalHolder = mdl_adoReadNotingFormat<CModelDecalHolder, &CModelDecalHolder::mdh_slReadFormat>;

// The aliases are the identifiers used in files and do not follow the order of the rows: the first
// row is "4". Give a new member an unused alias and leave the existing ones alone, or stored data
// will no longer match. mdByIndex(n) names the record numbered n in _adrModelInstances, so
// mdByIndex(0) is the smart pointer to the shader preset.
constexpr SDeclMember _admModelMutator[] = {
  MD_MEMBER(CModelMutator, mm_bForceTranslucent, "BOOL").Alias("4"),
  MD_MEMBER(CModelMutator, mm_bCombineMaterials, "BOOL").Alias("1"),
  MD_MEMBER(CModelMutator, mm_bNoHierarchyMaterials, "BOOL").Alias("5"),
  MD_MEMBER(CModelMutator, mm_pmtrMaterial, mdByIndex(0)).Alias("2"),
  MD_MEMBER(CModelMutator, mm_cmiChildren, mdByIndex(1)).Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CModelMutator, mm_psmlModifiers, mdByIndex(2)).Alias("6").Flags(MDF_OWNS),
};
// The decal holder pointer is the owned part here; the three INDEX members are plain values.
constexpr SDeclMember _admSurfaceDecalHolder[] = {
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshLOD, "INDEX").Alias("1"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshSurface, "INDEX").Alias("2"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshInstance, "INDEX").Alias("4"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_pdh, mdByIndex(3)).Alias("3").Flags(MDF_OWNS),
};
constexpr SDeclMember _admModelDecalHolder[] = {
  MD_MEMBER(CModelDecalHolder, mdh_ctTriangles, "INDEX").Alias("2"),
  MD_MEMBER(CModelDecalHolder, mdh_csdh, mdByIndex(4)).Alias("1").Flags(MDF_OWNS),
};
// mi_presModel has no row, so reflection knows nothing of that unowned pointer. The bone cache has
// one but is marked as neither saved nor copied, since it is borrowed from a pool at run time.
constexpr SDeclMember _admModelInstance[] = {
  MD_MEMBER(CModelInstance, mi_vStretch, "Vector3f").Display("Stretch").Alias("1"),
  MD_MEMBER(CModelInstance, mi_aqAnimQueue, "CModelAnimQueue").Alias("2"),
  MD_MEMBER(CModelInstance, mi_pmcConfiguration, mdByIndex(5)).Display("Model").Alias("3").Flags(0xb),
  MD_MEMBER(CModelInstance, mi_psmlModifiers, mdByIndex(2)).Display("Shader modifiers").Alias("4").Flags(MDF_OWNS),
  MD_MEMBER(CModelInstance, mi_pmepEnvProvider, mdByIndex(6)).Alias("5").Flags(MDF_OWNS),
  MD_MEMBER(CModelInstance, mi_pmmMutator, mdByIndex(7)).Alias("6").Flags(MDF_OWNS),
  MD_MEMBER(CModelInstance, mi_pmicCache, mdByIndex(8)).Alias("7").Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CModelInstance, mi_pmdhDecals, mdByIndex(9)).Alias("8").Flags(MDF_OWNS),
};

// The first argument of the pointer and container records, 0 to 9, is what mdByIndex refers to in
// the tables above. Renumbering or inserting a record means changing those uses too; index 2, for
// example, serves the modifier lists of both the mutator and the instance.
constexpr SDeclRecord _adrModelInstances[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdDynamicContainerType(1, "CDynamicContainer<CModelConfigChild>", "CModelConfigChild"),
  mdPointerType(2, "CShaderModifierList*", "CShaderModifierList"),
  mdPointerType(3, "CDecalHolder*", "CDecalHolder"),
  mdDynamicContainerType(4, "CDynamicContainer<CSurfaceDecalHolder>", "CSurfaceDecalHolder"),
  mdSmartPointerType(5, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(6, "CModelEnvelopeProvider*", "CModelEnvelopeProvider"),
  mdPointerType(7, "CModelMutator*", "CModelMutator"),
  mdPointerType(8, "CModelInstanceCache*", "CModelInstanceCache"),
  mdPointerType(9, "CModelDecalHolder*", "CModelDecalHolder"),
  mdStruct<CModelMutator>("CModelMutator").Format(4).Members(_admModelMutator),
  mdStruct<CSurfaceDecalHolder>("CSurfaceDecalHolder").Format(2).Members(_admSurfaceDecalHolder),
  mdStruct<CModelDecalHolder>("CModelDecalHolder")
    .Format(2)
    .Members(_admModelDecalHolder)
    .Operations(mdListOf(adoModelDecalHolder)),
  mdStruct<CModelInstance>("CModelInstance").Format(6).Members(_admModelInstance),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Instances", _adrModelInstances);
