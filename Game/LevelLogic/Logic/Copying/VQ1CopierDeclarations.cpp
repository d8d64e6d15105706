// The copier and its placed record as the reflection sees them.
#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1CopierProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1CopierProperties>(); }
CDataType *CVQ1CopierEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CopierEntity>(); }

namespace {
// The copy must stay out of saving and copying: ClearTargetCopy deletes it, so two records holding
// the same pointer would delete it twice.
constexpr SDeclMember _admCopierProperties[] = {
  MD_MEMBER(CVQ1CopierProperties, ep_hepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CVQ1CopierProperties, ep_pepTargetCopy, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1CopierProperties, ep_bSpawnEffect, "BOOL").Display("Spawn Effect"),
  MD_MEMBER(CVQ1CopierProperties, ep_bTelefrag, "BOOL").Display("Telefrag"),
};
// The spawn copy is owned in the same way and is made again in OnAfterRestore. The marker is only
// kept from being copied, since it carries the placement.
constexpr SDeclMember _admCopier[] = {
  MD_MEMBER(CVQ1CopierEntity, en_pre, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1CopierEntity, en_pepTarget, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1CopierEntity, en_bSpawnEffect, "BOOL"),
};
// The leading number of each handle or pointer record is what mdByIndex names in the member tables
// above, so renumbering one means changing both.
constexpr SDeclRecord _adrCopier[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(1, "CEntityProperties*", "CEntityProperties"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(3, "SBaseProperties*", "SBaseProperties"),
  mdStruct<CVQ1CopierProperties>("CVQ1CopierProperties").Base("SBaseProperties").Display("VQ1 Copier")
    .Members(_admCopierProperties),
  mdStruct<CVQ1CopierEntity>("CVQ1CopierEntity").Base("SBaseEntity").Members(_admCopier),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/Copying/VQ1CopierEntity", _adrCopier);
