// Collision meshes as reflected types, with the member names mesh files use.

#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Reflection/Declare/Declare.h"

// The accessors are not virtual, so the class named in the calling code decides which type comes
// back.
CDataType *CCollisionMeshSurface::mdGetDataType(void) const { return mdTypeOf<CCollisionMeshSurface>(); }
CDataType *CCollisionMeshNode::mdGetDataType(void) const { return mdTypeOf<CCollisionMeshNode>(); }
CDataType *CCollisionMesh::mdGetDataType(void) const { return mdTypeOf<CCollisionMesh>(); }
CDataType *CCollisionMeshEdge::mdGetDataType(void) const { return mdTypeOf<CCollisionMeshEdge>(); }

namespace {

// mdByIndex(0) names the record numbered 0 in _adrCollisionMeshes, the material pointer.
// Renumbering a record there without changing the index here would give the member another type.
constexpr SDeclMember _admCollisionMeshSurface[] = {
  MD_MEMBER(CCollisionMeshSurface, cms_bDoubleSided, "BOOL"),
  MD_MEMBER(CCollisionMeshSurface, cms_pmaAttributes, mdByIndex(0)),
};
// All four members are 16 bits wide, and the split packs two values: 0x5000 gives axis 1 (0x5000
// >> 14) and split value 0x1000, while 0xC000 and above mark a leaf.
constexpr SDeclMember _admCollisionMeshNode[] = {
  MD_MEMBER(CCollisionMeshNode, mnd_uwSplitOffset, "UWORD"),
  MD_MEMBER(CCollisionMeshNode, mnd_uwFrontNodeIndex, "UWORD"),
  MD_MEMBER(CCollisionMeshNode, mnd_ctTriCount, "UWORD"),
  MD_MEMBER(CCollisionMeshNode, mnd_iFirstTri, "UWORD"),
};
// cm_iCheck has no entry, so its value does not travel with the reflected members. IsQueryable
// refuses only CMC_BROKEN, so a mesh still at CMC_UNCHECKED can pass it; that is why the structure
// check has to run after reading.
constexpr SDeclMember _admCollisionMesh[] = {
  MD_MEMBER(CCollisionMesh, cm_avPositions, mdByIndex(1)),
  MD_MEMBER(CCollisionMesh, cm_auwIndices, mdByIndex(2)),
  MD_MEMBER(CCollisionMesh, cm_aulIndices, mdByIndex(3)),
  MD_MEMBER(CCollisionMesh, cm_aubSurfaceIndices, mdByIndex(4)),
  MD_MEMBER(CCollisionMesh, cm_acmsSurfaces, mdByIndex(5)),
  MD_MEMBER(CCollisionMesh, cm_aubEdgeVtxBits, mdByIndex(6)),
  MD_MEMBER(CCollisionMesh, cm_aNodes, mdByIndex(7)),
  MD_MEMBER(CCollisionMesh, cm_aiTriangles, mdByIndex(8)),
  MD_MEMBER(CCollisionMesh, cm_boxMesh, "Box3f"),
  MD_MEMBER(CCollisionMesh, cm_bUseRenderingGeometry, "BOOL"),
  MD_MEMBER(CCollisionMesh, cm_ubVtxBufferIndex, "UBYTE"),
  MD_MEMBER(CCollisionMesh, cm_ulPositionsOffset, "ULONG"),
  MD_MEMBER(CCollisionMesh, cm_ulNormalsOffset, "ULONG"),
  MD_MEMBER(CCollisionMesh, cm_ctVertices, "INDEX"),
};

// Each name is written out beside its value, so an enumerator added to eEdgeType needs an entry
// here too.
constexpr SDeclEnumEntry _adeeEdgeType[] = {
  {ETY_INVALID, "ETY_INVALID", nullptr},   {ETY_CONVEX, "ETY_CONVEX", nullptr},
  {ETY_CONCAVE, "ETY_CONCAVE", nullptr},   {ETY_INTERIOR, "ETY_INTERIOR", nullptr},
  {ETY_BOUNDARY, "ETY_BOUNDARY", nullptr},
};
constexpr SDeclMember _admCollisionMeshEdge[] = {
  MD_MEMBER(CCollisionMeshEdge, cme_iVtx0, "INDEX"),
  MD_MEMBER(CCollisionMeshEdge, cme_iVtx1, "INDEX"),
  MD_MEMBER(CCollisionMeshEdge, cme_iTri, "INDEX"),
  MD_MEMBER(CCollisionMeshEdge, cme_etyType, "eEdgeType"),
  MD_MEMBER(CCollisionMeshEdge, cme_ubEdgeInTriangle, "UBYTE"),
  MD_MEMBER(CCollisionMeshEdge, cme_bProcessed, "BOOL"),
};

// The leading number of the pointer and container records is what mdByIndex refers to, and it
// equals the record's position here, so an insertion among them would break that match. Numbers 4
// and 6 both hold UBYTE but differ in container: cm_aubEdgeVtxBits is a CStaticStackArray,
// cm_aubSurfaceIndices a CStaticArray.
constexpr SDeclRecord _adrCollisionMeshes[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdStaticArrayType(1, "CStaticArray<Vector3f>", "Vector3f"),
  mdStaticArrayType(2, "CStaticArray<UWORD>", "UWORD"),
  mdStaticArrayType(3, "CStaticArray<ULONG>", "ULONG"),
  mdStaticArrayType(4, "CStaticArray<UBYTE>", "UBYTE"),
  mdStaticArrayType(5, "CStaticArray<CCollisionMeshSurface>", "CCollisionMeshSurface"),
  mdStaticStackArrayType(6, "CStaticStackArray<UBYTE>", "UBYTE"),
  mdStaticArrayType(7, "CStaticArray<CCollisionMeshNode>", "CCollisionMeshNode"),
  mdStaticArrayType(8, "CStaticArray<INDEX>", "INDEX"),
  mdStruct<CCollisionMeshSurface>("CCollisionMeshSurface").Members(_admCollisionMeshSurface),
  mdStruct<CCollisionMeshNode>("CCollisionMeshNode").Members(_admCollisionMeshNode),
  mdStruct<CCollisionMesh>("CCollisionMesh").Members(_admCollisionMesh),
  mdEnum<eEdgeType>("eEdgeType", _adeeEdgeType),
  mdStruct<CCollisionMeshEdge>("CCollisionMeshEdge").Members(_admCollisionMeshEdge),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Physics/Collision/Meshes", _adrCollisionMeshes);
