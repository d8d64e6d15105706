/*
 * Describes the collision domain, its grid and the grid's nodes and links to the reflection system
 * in constant tables. A member names its type by text or, through mdByIndex, by the number of a
 * type row in _adrCollisionDomain, the table that the closing declaration registers.
 */
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admGridNode[] = {
  MD_MEMBER(CGridNode, gnd_aiChild, "INDEX[4]"),
  MD_MEMBER(CGridNode, gnd_iFirstLink, "INDEX"),
};
static constexpr SDeclMember _admGridLink[] = {
  MD_MEMBER(CGridLink, glnk_pHull, mdByIndex(0)),
  MD_MEMBER(CGridLink, glnk_iNextLink, "INDEX"),
};
static constexpr SDeclMember _admCollisionGrid[] = {
  MD_MEMBER(CCollisionGrid, cgd_agndNodes, mdByIndex(1)),
  MD_MEMBER(CCollisionGrid, cgd_aNodesFreeIndices, "CStaticStackArray<INDEX>"),
  MD_MEMBER(CCollisionGrid, cgd_aglnkLinks, mdByIndex(2)),
  MD_MEMBER(CCollisionGrid, cgd_aLinksFreeIndices, "CStaticStackArray<INDEX>"),
  MD_MEMBER(CCollisionGrid, cgd_iGridLevels, "INDEX"),
  MD_MEMBER(CCollisionGrid, cgd_fGridWorldSize, "FLOAT"),
};
// Both lists share type row 3. The grid pointer alone carries MDF_OWNS; the hulls outlive the
// lists.
static constexpr SDeclMember _admCollisionDomain[] = {
  MD_MEMBER(CCollisionDomain, cd_chuHulls, mdByIndex(3)),
  MD_MEMBER(CCollisionDomain, cd_pcgCollisionGrid, mdByIndex(4)).Flags(MDF_OWNS),
  MD_MEMBER(CCollisionDomain, cd_chuActiveHulls, mdByIndex(3)),
};
// The first argument of each type row is the number mdByIndex refers to, so renumbering a row
// means changing the member tables above as well.
static constexpr SDeclRecord _adrCollisionDomain[] = {
  mdPointerType(0, "CHull*", "CHull"),
  mdStaticArrayType(1, "CStaticArray<CGridNode>", "CGridNode"),
  mdStaticArrayType(2, "CStaticArray<CGridLink>", "CGridLink"),
  mdDynamicContainerType(3, "CDynamicContainer<CHull>", "CHull"),
  mdPointerType(4, "CCollisionGrid*", "CCollisionGrid"),
  mdStruct<CGridNode>("CGridNode").Members(_admGridNode),
  mdStruct<CGridLink>("CGridLink").Members(_admGridLink),
  mdStruct<CCollisionGrid>("CCollisionGrid").Base("CObject").Members(_admCollisionGrid),
  mdStruct<CCollisionDomain>("CCollisionDomain").Base("CObject").Members(_admCollisionDomain),
};
MD_DECLARE_BLOCK("Engine", "Physics/Domains/Collision", _adrCollisionDomain);
