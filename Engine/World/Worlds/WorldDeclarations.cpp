// The world, its save data and its save counter as the reflection sees them.
// Member names carry the world's stored IDs as aliases.

#include "Engine/World/Worlds/World.h"
#include "Engine/Reflection/Declare/Declare.h"

// For a member whose object, or whose container's elements, belong to the world. A raw pointer
// without an ownership flag, such as wo_penWorldInfo, only refers to its object.
#define MDF_WORLD_OWNED MDF_OWNS
// For the three lists of placed properties: owned as well, but marked as edit data, so code that
// walks them must cope with empty lists.
#define MDF_WORLD_EDITLIST (MDF_OWNS | MDF_EDITONLY)
// Owned, and left alone by copies: the copy keeps the lists its own
// construction made.
#define MDF_WORLD_OWNEDLIST (MDF_OWNS | MDF_NOTCOPIED)

// These member types are given by name, so unlike _admWorld this table has no links that depend on
// record numbers in _adrWorld.
static constexpr SDeclMember _admWorldSaveData[] = {
  MD_MEMBER(CWorldSaveData, wsd_tmSimTime, "Time"),
  MD_MEMBER(CWorldSaveData, wsd_ulSaveCounter, "ULONG"),
  MD_MEMBER(CWorldSaveData, wsd_strWorldFN, "CString"),
};
// Holds only what the class adds; the inherited part comes through the CResource base named in its
// record.
static constexpr SDeclMember _admWorldSaveCounter[] = {
  MD_MEMBER(CWorldSaveCounter, wsc_ulSaveCounter, "ULONG"),
};
// Each mdByIndex(n) must name the record numbered n in _adrWorld that describes the member's C++
// type: wo_cepProperties uses 2, the CDynamicContainer<CEntityProperties> record, which both
// hidden lists share. An alias is a stored ID, so it has to stay with its member when lines move
// or a member is renamed. wo_pprtReferences and wo_ulBeingDestroyed have no entry, so the
// reflection does not see them.
static constexpr SDeclMember _admWorld[] = {
  MD_MEMBER(CWorld, wo_pwsdSaveData, mdByIndex(0)).Alias("18").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_cenEntities, mdByIndex(1)).Alias("1").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_cepProperties, mdByIndex(2)).Alias("5").Flags(MDF_WORLD_EDITLIST),
  MD_MEMBER(CWorld, wo_cepHidden, mdByIndex(2)).Alias("6").Flags(MDF_WORLD_EDITLIST),
  MD_MEMBER(CWorld, wo_cepPermanentlyHidden, mdByIndex(2)).Alias("21").Flags(MDF_WORLD_EDITLIST),
  MD_MEMBER(CWorld, wo_penWorldInfo, mdByIndex(3)).Alias("7"),
  MD_MEMBER(CWorld, wo_prdRendering, mdByIndex(4)).Alias("2").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_ppdPhysics, mdByIndex(5)).Alias("3").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pcdCollision, mdByIndex(6)).Alias("4").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pvdVisibility, mdByIndex(7)).Alias("20").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_psdScripting, mdByIndex(8)).Alias("8").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pndNavigation, mdByIndex(9)).Alias("15").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pddDecals, mdByIndex(10)).Alias("22").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pmdMacro, mdByIndex(11)).Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_psslSoundList, mdByIndex(12)).Alias("12").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_pmslMovieList, mdByIndex(13)).Alias("13").Flags(MDF_WORLD_OWNEDLIST),
  MD_MEMBER(CWorld, wo_cslSyncLists, mdByIndex(14)).Alias("23").Flags(MDF_WORLD_OWNEDLIST),
  MD_MEMBER(CWorld, wo_plaLightmaps, mdByIndex(15)).Alias("24").Flags(MDF_WORLD_OWNED),
  MD_MEMBER(CWorld, wo_psaStaticAtlas, mdByIndex(16)).Alias("25"),
  MD_MEMBER(CWorld, wo_pwscSaveCounter, mdByIndex(17)).Alias("26"),
  MD_MEMBER(CWorld, wo_ulEntityID, "ULONG").Alias("9"),
  MD_MEMBER(CWorld, wo_vGravity, "Vector3f").Alias("10"),
  MD_MEMBER(CWorld, wo_vDampingCoeff, "FLOAT").Alias("11"),
  MD_MEMBER(CWorld, wo_iGridSubdivision, "INDEX").Alias("16"),
  MD_MEMBER(CWorld, wo_fGridWorldSize, "FLOAT").Alias("17"),
};
// One argument list serves all three hooks, since each takes a single CMetaPointer.
static constexpr SDeclArgument _adaMetaPointer[] = {{"CMetaPointer", "mp"}};
// Links to the method records 18, 19 and 20: mdVerify, mdPreWrite and mdPostCopy.
static constexpr SDeclTypeLink _adtlWorldMethods[] = {mdByIndex(18), mdByIndex(19), mdByIndex(20)};
// The number passed to each record equals its position in the array, counted from 0. Inserting a
// record among them shifts those behind it, so their numbers and the mdByIndex links to them must
// change too: a new type at 18 would move the methods to 19, 20 and 21. The unnumbered class
// records come last.
static constexpr SDeclRecord _adrWorld[] = {
  mdPointerType(0, "CWorldSaveData*", "CWorldSaveData"),
  mdDynamicContainerType(1, "CDynamicContainer<CEntity>", "CEntity"),
  mdDynamicContainerType(2, "CDynamicContainer<CEntityProperties>", "CEntityProperties"),
  mdPointerType(3, "CEntity*", "CEntity"),
  mdPointerType(4, "CRenderingDomain*", "CRenderingDomain"),
  mdPointerType(5, "CPhysicsDomain*", "CPhysicsDomain"),
  mdPointerType(6, "CCollisionDomain*", "CCollisionDomain"),
  mdPointerType(7, "CVisibilityDomain*", "CVisibilityDomain"),
  mdPointerType(8, "CScriptingDomain*", "CScriptingDomain"),
  mdPointerType(9, "CNavigationDomain*", "CNavigationDomain"),
  mdPointerType(10, "CDecalDomain*", "CDecalDomain"),
  mdPointerType(11, "CMacroDomain*", "CMacroDomain"),
  mdPointerType(12, "CSoundSyncList*", "CSoundSyncList"),
  mdPointerType(13, "CMovieSyncList*", "CMovieSyncList"),
  mdDynamicContainerType(14, "CDynamicContainer<CBaseSyncList>", "CBaseSyncList"),
  mdPointerType(15, "CLightmapAtlas*", "CLightmapAtlas"),
  mdSmartPointerType(16, "Ptr<CStaticAtlas>", "CStaticAtlas"),
  mdSmartPointerType(17, "Ptr<CWorldSaveCounter>", "CWorldSaveCounter"),
  MD_METHOD(18, CWorld, mdVerify, "void", _adaMetaPointer),
  MD_METHOD(19, CWorld, mdPreWrite, "void", _adaMetaPointer),
  MD_METHOD(20, CWorld, mdPostCopy, "void", _adaMetaPointer),
  mdStruct<CWorldSaveData>("CWorldSaveData").Members(_admWorldSaveData),
  mdStruct<CWorldSaveCounter>("CWorldSaveCounter").Base("CResource").Members(_admWorldSaveCounter),
  mdStruct<CWorld>("CWorld").Base("CResource").Members(_admWorld).Methods(_adtlWorldMethods),
};
MD_DECLARE_BLOCK("Engine", "World/Worlds", _adrWorld);
