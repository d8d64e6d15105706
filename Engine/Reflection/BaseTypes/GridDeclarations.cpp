/*
 * Declares a 2D grid to the reflection as arrays that refer to each other by index instead of by
 * pointer. A node has four child indices and the index of its first link; a link names an entry
 * and the next link, which forms a chain. Free nodes, links and entries are kept as index lists
 * beside the arrays.
 */
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admGridNode[] = {
  MD_MEMBER(CGridNode2D, gn_aiChild, mdByIndex(0)),
  MD_MEMBER(CGridNode2D, gn_iFirstLink, "INDEX"),
};
static constexpr SDeclMember _admGridLink[] = {
  MD_MEMBER(CGridLink2D, gl_iEntry, "INDEX"),
  MD_MEMBER(CGridLink2D, gl_iNextLink, "INDEX"),
};
// Has the same range and sublevel members as CGridEntry2D, plus ge_iValue.
static constexpr SDeclMember _admNewGridEntry[] = {
  MD_MEMBER(CNewGridEntry2D, ge_ix0, "INDEX"),
  MD_MEMBER(CNewGridEntry2D, ge_ix1, "INDEX"),
  MD_MEMBER(CNewGridEntry2D, ge_iy0, "INDEX"),
  MD_MEMBER(CNewGridEntry2D, ge_iy1, "INDEX"),
  MD_MEMBER(CNewGridEntry2D, ge_iValue, "INDEX"),
  MD_MEMBER(CNewGridEntry2D, ge_iSubLevel, "INDEX"),
};
static constexpr SDeclMember _admGridEntry[] = {
  MD_MEMBER(CGridEntry2D, ge_ix0, "INDEX"),
  MD_MEMBER(CGridEntry2D, ge_ix1, "INDEX"),
  MD_MEMBER(CGridEntry2D, ge_iy0, "INDEX"),
  MD_MEMBER(CGridEntry2D, ge_iy1, "INDEX"),
  MD_MEMBER(CGridEntry2D, ge_iSubLevel, "INDEX"),
};
// The three free lists share type record 2. The live entries use record 4 (CNewGridEntry2D), while
// gg_aOLD uses record 5, whose CGridEntry2D elements have no value member.
static constexpr SDeclMember _admGenericGrid[] = {
  MD_MEMBER(CGenericGrid2D, gg_agnNodes, mdByIndex(1)),
  MD_MEMBER(CGenericGrid2D, gg_aiFreeNodes, mdByIndex(2)),
  MD_MEMBER(CGenericGrid2D, gg_aglLinks, mdByIndex(3)),
  MD_MEMBER(CGenericGrid2D, gg_aiFreeLinks, mdByIndex(2)),
  MD_MEMBER(CGenericGrid2D, gg_aglEntries, mdByIndex(4)),
  MD_MEMBER(CGenericGrid2D, gg_aiFreeEntries, mdByIndex(2)),
  MD_MEMBER(CGenericGrid2D, gg_iGridLevels, "INDEX"),
  MD_MEMBER(CGenericGrid2D, gg_fGridWorldSize, "FLOAT"),
  MD_MEMBER(CGenericGrid2D, gg_aOLD, mdByIndex(5)),
};
// One dimension of four elements. It has to agree with the count 4 and the name "INDEX[4]" in
// record 0.
static constexpr SLONG _aslQuadrants[] = {4};
// Record 6 is mdPostRead, the only method linked to the grid.
static constexpr SDeclTypeLink _adtlGridMethods[] = {mdByIndex(6)};
static constexpr SDeclRecord _adrGenericGrid[] = {
  mdArrayType(0, "INDEX[4]", "INDEX", 4, _aslQuadrants),
  mdStaticArrayType(1, "CStaticArray<CGridNode2D>", "CGridNode2D"),
  mdStaticStackArrayType(2, "CStaticStackArray<INDEX>", "INDEX"),
  mdStaticArrayType(3, "CStaticArray<CGridLink2D>", "CGridLink2D"),
  mdStaticArrayType(4, "CStaticArray<CNewGridEntry2D>", "CNewGridEntry2D"),
  mdStaticArrayType(5, "CStaticArray<CGridEntry2D>", "CGridEntry2D"),
  MD_METHOD(6, CGenericGrid2D, mdPostRead, "void"),
  mdStruct<CGridNode2D>("CGridNode2D").Members(_admGridNode),
  mdStruct<CGridLink2D>("CGridLink2D").Members(_admGridLink),
  mdStruct<CNewGridEntry2D>("CNewGridEntry2D").Members(_admNewGridEntry),
  mdStruct<CGridEntry2D>("CGridEntry2D").Members(_admGridEntry),
  mdStruct<CGenericGrid2D>("CGenericGrid2D").Base("CObject").Members(_admGenericGrid).Methods(_adtlGridMethods),
};
MD_DECLARE_BLOCK("Engine", "Base/Grid", _adrGenericGrid);
