// The render-mesh formats and meshes as reflected
// types, with the field names the stored data use.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <array>

// Each class here returns the reflected type declared by its own mdStruct record in _adrMeshes, so
// a class that gains this method needs a record there too.
CDataType *CRenderMeshSurface::mdGetDataType(void) const { return mdTypeOf<CRenderMeshSurface>(); }
CDataType *CRenderMeshSection::mdGetDataType(void) const { return mdTypeOf<CRenderMeshSection>(); }
CDataType *CCombinedMeshSurface::mdGetDataType(void) const { return mdTypeOf<CCombinedMeshSurface>(); }
CDataType *CSurfaceMorphMap::mdGetDataType(void) const { return mdTypeOf<CSurfaceMorphMap>(); }
CDataType *CRenderMeshLOD::mdGetDataType(void) const { return mdTypeOf<CRenderMeshLOD>(); }
CDataType *VBufferHolder::mdGetDataType(void) const { return mdTypeOf<VBufferHolder>(); }
CDataType *CRenderMesh::mdGetDataType(void) const { return mdTypeOf<CRenderMesh>(); }
CDataType *CTCNode::mdGetDataType(void) const { return mdTypeOf<CTCNode>(); }
CDataType *CTriangleClassifier::mdGetDataType(void) const { return mdTypeOf<CTriangleClassifier>(); }
// CEditMesh is declared with no member list, so reflection can name the type and point to it but
// knows none of its fields.
CDataType *CEditMesh::mdGetDataType(void) const { return mdTypeOf<CEditMesh>(); }
CDataType *CVisibilityMesh::mdGetDataType(void) const { return mdTypeOf<CVisibilityMesh>(); }
CDataType *CVisibilitySector::mdGetDataType(void) const { return mdTypeOf<CVisibilitySector>(); }
CDataType *CAIVisibilityMesh::mdGetDataType(void) const { return mdTypeOf<CAIVisibilityMesh>(); }
CDataType *CNavigationSrcMesh::mdGetDataType(void) const { return mdTypeOf<CNavigationSrcMesh>(); }
CDataType *CMesh::mdGetDataType(void) const { return mdTypeOf<CMesh>(); }
CDataType *CFixMeshPostTask::mdGetDataType(void) const { return mdTypeOf<CFixMeshPostTask>(); }

namespace {

// Extent of the fixed arrays in records 0 and 1. Their type names spell out [8], so a change of
// RMS_MAX_MAPS has to be carried into those names.
constexpr SLONG _aslMaps[] = {RMS_MAX_MAPS};
constexpr SLONG _aslChildren[] = {8};

// The stored format of a render mesh is its file version.
void ReadRenderMesh_t(CExceptionContext &ec, CMetaValue &mv) {
  // The type the data were stored with supplies the number; without one, the data count as the
  // current RM_FORMAT.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : RM_FORMAT;
  // The default read comes first because rm_iFileVersion is itself a declared member, under
  // identifier 14, and reading it later could overwrite the version set below.
  mdReadDefault_t(ec, mv);
  if (mv.mv_pvValue != nullptr) static_cast<CRenderMesh *>(mv.mv_pvValue)->rm_iFileVersion = slFormat;
}
constexpr INDEX ctRenderMeshGlue = (INDEX)md_adoGlue<CRenderMesh>.size();
// Copies the glue operations of CRenderMesh and puts the read function in the one extra slot at
// the end: with three glue entries the result has four, and the read sits at index 3.
constexpr std::array<SDeclOperation, ctRenderMeshGlue + 1> MakeRenderMeshOperations(void) {
  std::array<SDeclOperation, ctRenderMeshGlue + 1> ado{};
  for (INDEX i = 0; i < ctRenderMeshGlue; i++) ado[i] = md_adoGlue<CRenderMesh>[i];
  ado[ctRenderMeshGlue] = {DTOB_READ, &mdOperationOf<&ReadRenderMesh_t>};
  return ado;
}
// Kept as a named constant because the CRenderMesh record takes data() and size() from it; the
// address has to outlast the initializer.
constexpr auto adoRenderMesh = MakeRenderMeshOperations();

constexpr SDeclEnumEntry _adeeMeshFlags[] = {{MF_SECTOR_HOLDER, "MF_SECTOR_HOLDER", "Sector holder"}};
// CRenderMeshLOD::UpdateFlags recomputes RMLODF_INSTANCING and RMLODF_NODYNAMICLIGHT from the
// shaders, so stored values of these two can be replaced later; RMLODF_FACEFORWARD is left alone
// there.
constexpr SDeclEnumEntry _adeeMeshLODFlags[] = {
  {RMLODF_FACEFORWARD, "RMLODF_FACEFORWARD", "Face forward"},
  {RMLODF_INSTANCING, "RMLODF_INSTANCING", "Instancing"},
  {RMLODF_NODYNAMICLIGHT, "RMLODF_NODYNAMICLIGHT", "No dynamic light"},
};
constexpr SDeclEnumEntry _adeeMeshSurfaceFlags[] = {{RMSF_COMBINED, "RMSF_COMBINED", "Combined"}};

// Two members share identifier 24: data stored under it goes to the one
// whose type it matches.
constexpr SDeclHint _adhPosPivots[] = {{"ignoreduplicatealias", "rms_tcOctTree"}};
// The two hints name each other's field as plain text, so renaming either field means editing the
// other's hint as well; the compiler does not compare these strings with the members.
constexpr SDeclHint _adhOctTree[] = {{"ignoreduplicatealias", "rms_rmepPosPivots"}};

// Alias gives the number that stored data use for a member. Changing or reusing a number can send
// existing data to the wrong field, while the order of the rows need not follow the numbers, as
// _admRenderMeshSurface shows.
constexpr SDeclMember _admElementPath[] = {
  MD_MEMBER(CRenderMeshElementPath, rmep_ubType, "UBYTE").Alias("1"),
  MD_MEMBER(CRenderMeshElementPath, rmep_ubIndex, "UBYTE").Alias("2"),
  MD_MEMBER(CRenderMeshElementPath, rmep_ulOffset, "ULONG").Alias("3"),
};
constexpr SDeclMember _admTCNode[] = {
  MD_MEMBER(CTCNode, tcn_vCenter, "Vector3f"),
  MD_MEMBER(CTCNode, tcn_fSize, "FLOAT"),
  MD_MEMBER(CTCNode, tcn_aiChild, mdByIndex(14)),
  MD_MEMBER(CTCNode, tcn_iOffset, "INDEX"),
  MD_MEMBER(CTCNode, tcn_iSize, "INDEX"),
};
// tc_bFirstPass is declared but marked as not saved, so its value must not be expected back from
// stored data.
constexpr SDeclMember _admTriangleClassifier[] = {
  MD_MEMBER(CTriangleClassifier, tc_boxEnvelope, "Box3f"),
  MD_MEMBER(CTriangleClassifier, tc_auwClassifiedPolygons, mdByIndex(15)),
  MD_MEMBER(CTriangleClassifier, tc_atcnNodes, mdByIndex(16)),
  MD_MEMBER(CTriangleClassifier, tc_fLooseness, "FLOAT"),
  MD_MEMBER(CTriangleClassifier, tc_bFirstPass, "BOOL").Flags(MDF_NOTSAVED),
};
// Positions and normals share record 18, an array of Vector3f, while tangents need record 19
// because their elements are Vector4f.
constexpr SDeclMember _admSurfaceMorphMap[] = {
  MD_MEMBER(CSurfaceMorphMap, smm_idMorphMap, "IDENT").Alias("1"),
  MD_MEMBER(CSurfaceMorphMap, smm_bRelative, "BOOL").Alias("2"),
  MD_MEMBER(CSurfaceMorphMap, smm_aulIndices, mdByIndex(17)).Alias("3"),
  MD_MEMBER(CSurfaceMorphMap, smm_avPositions, mdByIndex(18)).Alias("4"),
  MD_MEMBER(CSurfaceMorphMap, smm_avNormals, mdByIndex(18)).Alias("5"),
  MD_MEMBER(CSurfaceMorphMap, smm_avTangents, mdByIndex(19)).Alias("6"),
};
// Number 19 is absent and 24 appears twice, so a new member is best given a number above 24. The
// master surface is saved as the index rms_iMasterSurface; the pointer beside it is marked as not
// saved and is found again by ResolveMasterSurface. rms_psmlModifiers is marked as owned, in line
// with the destructor, which deletes it. The ray tree pointer is not listed, so this table tells
// reflection nothing of it.
constexpr SDeclMember _admRenderMeshSurface[] = {
  MD_MEMBER(CRenderMeshSurface, rms_idName, "IDENT").Alias("23"),
  MD_MEMBER(CRenderMeshSurface, rms_ulFlags, "MeshSurfaceFlags").Alias("1"),
  MD_MEMBER(CRenderMeshSurface, rms_ctTriangles, "INDEX").Alias("2"),
  MD_MEMBER(CRenderMeshSurface, rms_ctVertices, "INDEX").Alias("3"),
  MD_MEMBER(CRenderMeshSurface, rms_ctUVMaps, "INDEX").Alias("4"),
  MD_MEMBER(CRenderMeshSurface, rms_ctColorMaps, "INDEX").Alias("5"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepIndices, "CRenderMeshElementPath").Alias("6"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepPositions, "CRenderMeshElementPath").Alias("7"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepNormals, "CRenderMeshElementPath").Alias("8"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepTangents, "CRenderMeshElementPath").Alias("9"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepBoneWeights, "CRenderMeshElementPath").Alias("10"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepBoneIndices, "CRenderMeshElementPath").Alias("11"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepPosPivots, "CRenderMeshElementPath").Alias("24").Hints(_adhPosPivots),
  MD_MEMBER(CRenderMeshSurface, rms_aidUVMapIDs, mdByIndex(0)).Alias("12"),
  MD_MEMBER(CRenderMeshSurface, rms_aidColorMapIDs, mdByIndex(0)).Alias("13"),
  MD_MEMBER(CRenderMeshSurface, rms_armepUVMaps, mdByIndex(1)).Alias("14"),
  MD_MEMBER(CRenderMeshSurface, rms_armepColorMaps, mdByIndex(1)).Alias("15"),
  MD_MEMBER(CRenderMeshSurface, rms_aidWeightMaps, mdByIndex(20)).Alias("18"),
  MD_MEMBER(CRenderMeshSurface, rms_asmmMorphs, mdByIndex(21)).Alias("22"),
  MD_MEMBER(CRenderMeshSurface, rms_iMasterSurface, "INDEX").Alias("20"),
  MD_MEMBER(CRenderMeshSurface, rms_prmsMasterSurface, mdByIndex(2)).Alias("21").Flags(MDF_NOTSAVED),
  MD_MEMBER(CRenderMeshSurface, rms_pspShaderPreset, mdByIndex(8)).Alias("16"),
  MD_MEMBER(CRenderMeshSurface, rms_psmlModifiers, mdByIndex(3)).Alias("17").Flags(MDF_OWNS),
  MD_MEMBER(CRenderMeshSurface, rms_tcOctTree, "CTriangleClassifier").Alias("24").Hints(_adhOctTree),
};
// The array type is that of rml_armsSurfaces, record 4, which lets CRenderMeshLOD::mdPostRead move
// a section's surfaces straight into the level.
constexpr SDeclMember _admRenderMeshSection[] = {
  MD_MEMBER(CRenderMeshSection, rmsec_aOLD, mdByIndex(4)).Alias("1"),
};
constexpr SDeclMember _admCombinedMeshSurface[] = {
  MD_MEMBER(CCombinedMeshSurface, cms_ctTriangles, "INDEX").Alias("1"),
  MD_MEMBER(CCombinedMeshSurface, cms_ctUsedVertices, "INDEX").Alias("2"),
  MD_MEMBER(CCombinedMeshSurface, cms_rmepIndices, "CRenderMeshElementPath").Alias("3"),
  MD_MEMBER(CCombinedMeshSurface, cms_rmepPositions, "CRenderMeshElementPath").Alias("4"),
  MD_MEMBER(CCombinedMeshSurface, cms_pvbIndex, mdByIndex(5)).Alias("5"),
};
// Both surface layouts stay declared: 5 receives the old sections and 9 the plain surface array.
// Without 5, mdPostRead would have nothing to convert when old data are read.
constexpr SDeclMember _admRenderMeshLOD[] = {
  MD_MEMBER(CRenderMeshLOD, rml_ulFlags, "MeshLODFlags").Alias("1"),
  MD_MEMBER(CRenderMeshLOD, rml_idName, "IDENT").Alias("8"),
  MD_MEMBER(CRenderMeshLOD, rml_fMaxDistance, "FLOAT").Alias("6"),
  MD_MEMBER(CRenderMeshLOD, rml_plaPlatform, "EPlatform").Alias("12"),
  MD_MEMBER(CRenderMeshLOD, rml_boxBoundingBox, "Box3f").Alias("3"),
  MD_MEMBER(CRenderMeshLOD, rml_psmlModifiers, mdByIndex(3)).Alias("4").Flags(MDF_OWNS),
  MD_MEMBER(CRenderMeshLOD, rml_aOLD, mdByIndex(22)).Alias("5"),
  MD_MEMBER(CRenderMeshLOD, rml_armsSurfaces, mdByIndex(4)).Alias("9"),
  MD_MEMBER(CRenderMeshLOD, rml_rmepShadows, "CCombinedMeshSurface").Alias("10"),
};
constexpr SDeclMember _admVBufferHolder[] = {
  MD_MEMBER(VBufferHolder, vbh_vb, mdByIndex(5)).Alias("1"),
};
// The old arrays, 3 and 4, hold buffers by value; the newer ones, 12 and 13, hold references to
// them. mdPostRead rebuilds the second pair from the first, so the old pair must stay declared for
// old data to load. A value read under 14 is replaced by the stored format in ReadRenderMesh_t.
constexpr SDeclMember _admRenderMesh[] = {
  MD_MEMBER(CRenderMesh, rm_iFileVersion, "INDEX").Alias("14"),
  MD_MEMBER(CRenderMesh, rm_ulExternIndexBuffers, "ULONG").Alias("1"),
  MD_MEMBER(CRenderMesh, rm_ulExternVertexBuffers, "ULONG").Alias("2"),
  MD_MEMBER(CRenderMesh, rm_aIB_OLD, mdByIndex(23)).Alias("3"),
  MD_MEMBER(CRenderMesh, rm_aVB_OLD, mdByIndex(23)).Alias("4"),
  MD_MEMBER(CRenderMesh, rm_avbIndexBuffers, mdByIndex(6)).Alias("12"),
  MD_MEMBER(CRenderMesh, rm_avbVertexBuffers, mdByIndex(6)).Alias("13"),
  MD_MEMBER(CRenderMesh, rm_aMeshLODs, mdByIndex(7)).Alias("5"),
  MD_MEMBER(CRenderMesh, rm_psmlModifiers, mdByIndex(3)).Alias("6").Flags(MDF_OWNS),
  MD_MEMBER(CRenderMesh, rm_fFadeOutStart, "FLOAT").Alias("7"),
  MD_MEMBER(CRenderMesh, rm_fFadeOutEnd, "FLOAT").Alias("8"),
  MD_MEMBER(CRenderMesh, rm_fMaxDistance, "FLOAT").Alias("9"),
  MD_MEMBER(CRenderMesh, rm_fFadeLength, "FLOAT").Alias("11"),
};
constexpr SDeclMember _admAIVisibilityMesh[] = {
  MD_MEMBER(CAIVisibilityMesh, aivm_avPoints, mdByIndex(24)),
  MD_MEMBER(CAIVisibilityMesh, aivm_aulIndices, mdByIndex(25)),
};
// vs_baOLD keeps number 3 and the polygon flags have their own number 5, so data stored under one
// are not mistaken for the other.
constexpr SDeclMember _admVisibilitySector[] = {
  MD_MEMBER(CVisibilitySector, vs_idName, "IDENT").Alias("4"),
  MD_MEMBER(CVisibilitySector, vs_avPoints, mdByIndex(24)).Alias("1"),
  MD_MEMBER(CVisibilitySector, vs_actPolygons, mdByIndex(28)).Alias("2"),
  MD_MEMBER(CVisibilitySector, vs_baOLD, "CBitArray").Alias("3"),
  MD_MEMBER(CVisibilitySector, vs_aulPolygonFlags, mdByIndex(25)).Alias("5"),
};
// Argument list for record 31. The type is given by name and has to match the real signature of
// CVisibilitySector::mdPostRead; the hooks of CVisibilityMesh, records 29 and 30, list no
// arguments.
constexpr SDeclArgument _adaVisibilitySectorPostRead[] = {{"CMetaPointer", "mp"}};
constexpr SDeclTypeLink _adtlVisibilitySectorMethods[] = {mdByIndex(31)};
constexpr SDeclMember _admVisibilityMesh[] = {
  MD_MEMBER(CVisibilityMesh, vm_cvsSectors, mdByIndex(27)),
};
constexpr SDeclTypeLink _adtlVisibilityMeshMethods[] = {mdByIndex(29), mdByIndex(30)};
constexpr SDeclMember _admNavigationSrcMesh[] = {
  MD_MEMBER(CNavigationSrcMesh, nsm_avPoints, mdByIndex(18)).Alias("1"),
  MD_MEMBER(CNavigationSrcMesh, nsm_aulIndices, mdByIndex(17)).Alias("2"),
};
// The six pointers are marked as owned, so each part belongs to a single mesh. The edit,
// visibility, AI visibility and navigation meshes are also marked as editor-only, while the render
// and collision meshes are not.
constexpr SDeclMember _admMesh[] = {
  MD_MEMBER(CMesh, msh_ulFlags, "MeshFlags").Alias("7"),
  MD_MEMBER(CMesh, msh_prmRender, mdByIndex(9)).Alias("1").Flags(MDF_OWNS),
  MD_MEMBER(CMesh, msh_pcmCollision, mdByIndex(10)).Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CMesh, msh_pemEdit, mdByIndex(11)).Alias("3").Flags(MDF_OWNS | MDF_EDITONLY),
  MD_MEMBER(CMesh, msh_pvmVisibility, mdByIndex(12)).Alias("4").Flags(MDF_OWNS | MDF_EDITONLY),
  MD_MEMBER(CMesh, msh_paivmAIVisibility, mdByIndex(13)).Alias("5").Flags(MDF_OWNS | MDF_EDITONLY),
  MD_MEMBER(CMesh, msh_pnsmNavigation, mdByIndex(26)).Alias("6").Flags(MDF_OWNS | MDF_EDITONLY),
};
// The first argument of a numbered row is the number mdByIndex uses, and it equals the row's
// position: mdByIndex(22) in _admRenderMeshLOD leads to CStaticArray<CRenderMeshSection>. Rows 0
// to 31 therefore stay in order ahead of the unnumbered ones, and a new numbered row belongs
// directly after 31. Types written as strings are linked by name, so CCollisionMesh can be used
// without a row here. Format(RM_FORMAT) states the current version of CRenderMesh, the same
// constant ReadRenderMesh_t falls back on.
constexpr SDeclRecord _adrMeshes[] = {
  mdArrayType(0, "IDENT[8]", "IDENT", (SLONG)sizeof(IDENT), _aslMaps),
  mdArrayType(1, "CRenderMeshElementPath[8]", "CRenderMeshElementPath", (SLONG)sizeof(CRenderMeshElementPath),
              _aslMaps),
  mdPointerType(2, "CRenderMeshSurface*", "CRenderMeshSurface"),
  mdPointerType(3, "CShaderModifierList*", "CShaderModifierList"),
  mdStaticArrayType(4, "CStaticArray<CRenderMeshSurface>", "CRenderMeshSurface"),
  mdSmartPointerType(5, "Ptr<CVertexBuffer>", "CVertexBuffer"),
  mdStaticArrayType(6, "CStaticArray<VBufferHolder>", "VBufferHolder"),
  mdStaticArrayType(7, "CStaticArray<CRenderMeshLOD>", "CRenderMeshLOD"),
  mdSmartPointerType(8, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(9, "CRenderMesh*", "CRenderMesh"),
  mdPointerType(10, "CCollisionMesh*", "CCollisionMesh"),
  mdPointerType(11, "CEditMesh*", "CEditMesh"),
  mdPointerType(12, "CVisibilityMesh*", "CVisibilityMesh"),
  mdPointerType(13, "CAIVisibilityMesh*", "CAIVisibilityMesh"),
  mdArrayType(14, "INDEX[8]", "INDEX", (SLONG)sizeof(INDEX), _aslChildren),
  mdStaticStackArrayType(15, "CStaticStackArray<UWORD>", "UWORD"),
  mdStaticStackArrayType(16, "CStaticStackArray<CTCNode>", "CTCNode"),
  mdStaticArrayType(17, "CStaticArray<ULONG>", "ULONG"),
  mdStaticArrayType(18, "CStaticArray<Vector3f>", "Vector3f"),
  mdStaticArrayType(19, "CStaticArray<Vector4f>", "Vector4f"),
  mdStaticStackArrayType(20, "CStaticStackArray<IDENT>", "IDENT"),
  mdStaticArrayType(21, "CStaticArray<CSurfaceMorphMap>", "CSurfaceMorphMap"),
  mdStaticArrayType(22, "CStaticArray<CRenderMeshSection>", "CRenderMeshSection"),
  mdStaticArrayType(23, "CStaticArray<CVertexBuffer>", "CVertexBuffer"),
  mdStaticStackArrayType(24, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(25, "CStaticStackArray<ULONG>", "ULONG"),
  mdPointerType(26, "CNavigationSrcMesh*", "CNavigationSrcMesh"),
  mdStaticStackArrayType(27, "CStaticStackArray<CVisibilitySector>", "CVisibilitySector"),
  mdStaticStackArrayType(28, "CStaticStackArray<INDEX>", "INDEX"),
  MD_METHOD(29, CVisibilityMesh, mdPostRead, "void"),
  MD_METHOD(30, CVisibilityMesh, mdPostCopy, "void"),
  MD_METHOD(31, CVisibilitySector, mdPostRead, "void", _adaVisibilitySectorPostRead),
  mdFlagSet<MeshFlags>("MeshFlags", _adeeMeshFlags),
  mdFlagSet<MeshLODFlags>("MeshLODFlags", _adeeMeshLODFlags),
  mdFlagSet<MeshSurfaceFlags>("MeshSurfaceFlags", _adeeMeshSurfaceFlags),
  mdStruct<CRenderMeshElementPath>("CRenderMeshElementPath").Members(_admElementPath),
  mdStruct<CTCNode>("CTCNode").Members(_admTCNode),
  mdStruct<CTriangleClassifier>("CTriangleClassifier").Members(_admTriangleClassifier),
  mdStruct<CSurfaceMorphMap>("CSurfaceMorphMap").Members(_admSurfaceMorphMap),
  mdStruct<CRenderMeshSurface>("CRenderMeshSurface").Format(26).Members(_admRenderMeshSurface),
  mdStruct<CRenderMeshSection>("CRenderMeshSection").Members(_admRenderMeshSection),
  mdStruct<CCombinedMeshSurface>("CCombinedMeshSurface").Members(_admCombinedMeshSurface),
  mdStruct<CRenderMeshLOD>("CRenderMeshLOD").Format(8).Members(_admRenderMeshLOD),
  mdStruct<VBufferHolder>("VBufferHolder").Members(_admVBufferHolder),
  mdStruct<CRenderMesh>("CRenderMesh")
    .Format(RM_FORMAT)
    .Members(_admRenderMesh)
    .Operations(SDeclList<SDeclOperation>(adoRenderMesh.data(), (INDEX)adoRenderMesh.size())),
  mdStruct<CEditMesh>("CEditMesh"),
  mdStruct<CVisibilitySector>("CVisibilitySector")
    .Format(VS_POLYGON_FLAGS_FORMAT)
    .Members(_admVisibilitySector)
    .Methods(_adtlVisibilitySectorMethods),
  mdStruct<CVisibilityMesh>("CVisibilityMesh").Members(_admVisibilityMesh).Methods(_adtlVisibilityMeshMethods),
  mdStruct<CAIVisibilityMesh>("CAIVisibilityMesh").Members(_admAIVisibilityMesh),
  mdStruct<CNavigationSrcMesh>("CNavigationSrcMesh").Members(_admNavigationSrcMesh),
  mdStruct<CMesh>("CMesh").Base("CResource").Format(6).Members(_admMesh),
  mdStruct<CFixMeshPostTask>("CFixMeshPostTask").Base("CResourceTask"),
};

}  // namespace

// The block takes the whole table, so a record left out of _adrMeshes is not declared by it.
MD_DECLARE_BLOCK("Engine", "Model/Meshes", _adrMeshes);
