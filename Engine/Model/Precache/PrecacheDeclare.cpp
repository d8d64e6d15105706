// The instance bone cache as a reflected type.

#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the per-instance bone cache to the reflection system, so that mdGetDataType can return
// its type record. The member list names two member types by number, and those numbers are
// resolved by the pointer and array records in the table registered at the end.
CDataType *CModelInstanceCache::mdGetDataType(void) const { return mdTypeOf<CModelInstanceCache>(); }

namespace {

constexpr SDeclMember _admModelInstanceCache[] = {
  MD_MEMBER(CModelInstanceCache, mic_bCacheUsed, "BOOL").Alias("1"),
  MD_MEMBER(CModelInstanceCache, mic_ulQueueAge, "ULONG").Alias("2"),
  MD_MEMBER(CModelInstanceCache, mic_iLastAccess, "INDEX").Alias("3"),
  MD_MEMBER(CModelInstanceCache, mic_tmLastAccess, "Time").Alias("4"),
  MD_MEMBER(CModelInstanceCache, mic_pmiOwner, mdByIndex(0)).Alias("5"),
  MD_MEMBER(CModelInstanceCache, mic_amBoneTransform, mdByIndex(1)).Alias("6"),
};

// The first arguments 0 and 1 are what mdByIndex(0) and mdByIndex(1) refer to above, so both sides
// must be renumbered together.
constexpr SDeclRecord _adrPrecacheTypes[] = {
  mdPointerType(0, "CModelInstance*", "CModelInstance"),
  mdStaticStackArrayType(1, "CStaticStackArray<Matrix34f>", "Matrix34f"),
  mdStruct<CModelInstanceCache>("CModelInstanceCache").Members(_admModelInstanceCache),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/PrecacheTypes", _adrPrecacheTypes);
