// Destruction configurations and their holder as reflected types. The
// aliases are the member numbers destruction files were written with.

#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The two members flagged MDF_OWNS are the ones ~CDestructionConfig deletes; flag and destructor
// must agree on ownership. The model carries no such flag, being held through a counted pointer.
constexpr SDeclMember _admDestructionConfig[] = {
  MD_MEMBER(CDestructionConfig, dc_idName, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CDestructionConfig, dc_bKeepOriginalModel, "BOOL").Display("Keep original model"),
  MD_MEMBER(CDestructionConfig, dc_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CDestructionConfig, dc_bIgnoreCollisionWithOwner, "BOOL").Display("Ignore collision with owner"),
  MD_MEMBER(CDestructionConfig, dc_idShakeAnimation, "IDENT").Display("Shake animation"),
  MD_MEMBER(CDestructionConfig, dc_idLifeAnimation, "IDENT").Display("Life animation"),
  MD_MEMBER(CDestructionConfig, dc_plaPlatform, "EPlatform").Display("Platform"),
  // The reader takes only objects of the member's class here: custom data
  // of any other class refuses the file.
  MD_MEMBER(CDestructionConfig, dc_pdcCustomData, mdByIndex(1)).Alias("4").Flags(MDF_OWNS),
  MD_MEMBER(CDestructionConfig, dc_cdeEffects, "CDynamicContainer<CBaseDFX>").Flags(MDF_OWNS),
};
// The configurations belong to the holder. The edit data is the editor's, so it stays out of files
// and copies: a copied pointer would have two holders releasing the same object.
constexpr SDeclMember _admDestructionHolder[] = {
  MD_MEMBER(CDestructionHolder, dh_cdcConfigs, mdByIndex(2)).Flags(MDF_OWNS),
  MD_MEMBER(CDestructionHolder, dh_pedhEditData, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The first four records are the types the members above reach by mdByIndex: 0 the model pointer,
// 1 the custom data pointer, 2 the list of configurations, 3 the edit data pointer. Each number
// also equals the record's place in the array, so insert new records after them or renumber the
// members as well.
constexpr SDeclRecord _adrDestruction[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(1, "CDestructionData*", "CDestructionData"),
  mdDynamicContainerType(2, "CDynamicContainer<CDestructionConfig>", "CDestructionConfig"),
  mdPointerType(3, "CEdtDestructionHolder*", "CEdtDestructionHolder"),
  mdStruct<CDestructionData>("CDestructionData").Base("CObject").Format(1),
  mdStruct<CDestructionConfig>("CDestructionConfig").Base("CObject").Members(_admDestructionConfig),
  mdStruct<CEdtDestructionHolder>("CEdtDestructionHolder").Base("CObject"),
  mdStruct<CDestructionHolder>("CDestructionHolder").Base("CResource").Members(_admDestructionHolder),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Model/Resources/Configurations/Destruction", _adrDestruction);
