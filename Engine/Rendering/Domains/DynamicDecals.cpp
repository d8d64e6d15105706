/*
 * Repairs the triangle counts of a decal list after a read and declares the decal records, lists
 * and holder to reflection. The declarations build on one another, from group settings, decals and
 * fragments up to the list and then the holder of lists.
 */
#include "Engine/Rendering/Domains/DynamicDecals.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CDynamicDecalList::mdGetDataType(void) const { return mdTypeOf<CDynamicDecalList>(); }

// Negative decal counts become 0 while the sum is taken, and the list's total is replaced only if
// it or some decal was negative. Decals of 5, -3 and 7 with a total of 9 become 5, 0 and 7 with a
// total of 12. A total that is not negative but disagrees with sound decals stays as read.
void CDynamicDecalList::mdPostRead(void) {
  BOOL bNegative = ddl_ctDecalTriangles < 0;
  // The sum is 64 bits wide so that many large counts cannot overflow it before it is limited to
  // the INDEX range below.
  SQUAD sqTriangles = 0;
  for (INDEX i = 0; i < ddl_addDecals.Count(); i++) {
    CDynamicDecal &dd = ddl_addDecals[i];
    if (dd.dd_ctTriangles < 0) {
      dd.dd_ctTriangles = 0;
      bNegative = TRUE;
    }
    // Added after the correction above, so a negative count contributes 0.
    sqTriangles += dd.dd_ctTriangles;
  }
  if (!bNegative) return;
  conWarning("CDynamicDecalList::mdPostRead(): Decal group '%1' of %2 has a negative triangle count; its decals "
             "are counted again.\n",
             ddl_ddgGroup.dgc_idGroupID.GetName(), mdGetCurrentReadStreamName());
  // A sum beyond 0x7FFFFFFF is stored as that value, which keeps the total from turning negative
  // again.
  ddl_ctDecalTriangles = (INDEX)std::min<SQUAD>(sqTriangles, 0x7FFFFFFF);
}
CDataType *CDynamicDecalHolder::mdGetDataType(void) const { return mdTypeOf<CDynamicDecalHolder>(); }

static constexpr SDeclMember _admDecalGroupConfig[] = {
  MD_MEMBER(CDecalGroupConfig, dgc_idGroupID, "IDENT").Display("Decal group"),
  MD_MEMBER(CDecalGroupConfig, dgc_ctMaxDecals, "INDEX").Display("Max count (-1 for unlimited)"),
  MD_MEMBER(CDecalGroupConfig, dgc_fLifeTime, "FLOAT").Display("Life time (-1 for unlimited)"),
};
static constexpr SDeclMember _admDynamicDecal[] = {
  MD_MEMBER(CDynamicDecal, dd_ulDecalID, "ULONG"),
  MD_MEMBER(CDynamicDecal, dd_tmCreateTime, "Time"),
  MD_MEMBER(CDynamicDecal, dd_ctTriangles, "INDEX"),
  MD_MEMBER(CDynamicDecal, dd_iFragmentOffset, "INDEX"),
  MD_MEMBER(CDynamicDecal, dd_ctFragments, "INDEX"),
};
// The target's type is a template instance, so it is given as index 0, the handle record in the
// table below, rather than by a plain name.
static constexpr SDeclMember _admDynamicDecalFragment[] = {
  MD_MEMBER(CDynamicDecalFragment, ddf_ulDecalID, "ULONG"),
  MD_MEMBER(CDynamicDecalFragment, ddf_hmiTarget, mdByIndex(0)),
};
static constexpr SDeclMember _admDynamicDecalList[] = {
  MD_MEMBER(CDynamicDecalList, ddl_ddgGroup, "CDecalGroupConfig"),
  MD_MEMBER(CDynamicDecalList, ddl_ctDecalTriangles, "INDEX"),
  MD_MEMBER(CDynamicDecalList, ddl_addDecals, mdByIndex(1)),
  MD_MEMBER(CDynamicDecalList, ddl_addfFragments, mdByIndex(2)),
};
static constexpr SDeclMember _admDynamicDecalHolder[] = {
  MD_MEMBER(CDynamicDecalHolder, ddh_addlLists, mdByIndex(3)),
};
// The numbers 0 to 3 are what the mdByIndex links in the member tables above refer to. Renumbering
// or reordering these four records means changing those links as well.
static constexpr SDeclRecord _adrDynamicDecals[] = {
  mdHandleType(0, "Handle<CModelInstance>", "CModelInstance"),
  mdStaticStackArrayType(1, "CStaticStackArray<CDynamicDecal>", "CDynamicDecal"),
  mdStaticStackArrayType(2, "CStaticStackArray<CDynamicDecalFragment>", "CDynamicDecalFragment"),
  mdStaticStackArrayType(3, "CStaticStackArray<CDynamicDecalList>", "CDynamicDecalList"),
  mdStruct<CDecalGroupConfig>("CDecalGroupConfig").Members(_admDecalGroupConfig),
  mdStruct<CDynamicDecal>("CDynamicDecal").Members(_admDynamicDecal),
  mdStruct<CDynamicDecalFragment>("CDynamicDecalFragment").Members(_admDynamicDecalFragment),
  mdStruct<CDynamicDecalList>("CDynamicDecalList").Format(2).Members(_admDynamicDecalList),
  mdStruct<CDynamicDecalHolder>("CDynamicDecalHolder").Members(_admDynamicDecalHolder),
};
MD_DECLARE_BLOCK("Engine", "Rendering/DynamicDecals", _adrDynamicDecals);
