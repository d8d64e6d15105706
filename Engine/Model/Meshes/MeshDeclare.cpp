// The render-mesh formats, meshes, mutators and decal holders as reflected
// types, with the field names the stored data use.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRenderMeshSurface::mdGetDataType(void) const { return mdTypeOf<CRenderMeshSurface>(); }
CDataType *CRenderMeshLOD::mdGetDataType(void) const { return mdTypeOf<CRenderMeshLOD>(); }
CDataType *CRenderMesh::mdGetDataType(void) const { return mdTypeOf<CRenderMesh>(); }
CDataType *CMeshSurface::mdGetDataType(void) const { return mdTypeOf<CMeshSurface>(); }
CDataType *CMeshLOD::mdGetDataType(void) const { return mdTypeOf<CMeshLOD>(); }
CDataType *CMesh::mdGetDataType(void) const { return mdTypeOf<CMesh>(); }
CDataType *CModelMutator::mdGetDataType(void) const { return mdTypeOf<CModelMutator>(); }
CDataType *CModelDecalHolder::mdGetDataType(void) const { return mdTypeOf<CModelDecalHolder>(); }
CDataType *CSurfaceDecalHolder::mdGetDataType(void) const { return mdTypeOf<CSurfaceDecalHolder>(); }

namespace {

constexpr SLONG _aslMaps[] = {RMS_MAX_MAPS};

constexpr SDeclMember _admElementPath[] = {
  MD_MEMBER(CRenderMeshElementPath, rmep_ubType, "UBYTE"),
  MD_MEMBER(CRenderMeshElementPath, rmep_ubIndex, "UBYTE"),
  MD_MEMBER(CRenderMeshElementPath, rmep_ulOffset, "ULONG"),
};
constexpr SDeclMember _admRenderMeshSurface[] = {
  MD_MEMBER(CRenderMeshSurface, rms_ctTriangles, "INDEX"),
  MD_MEMBER(CRenderMeshSurface, rms_ctVertices, "INDEX"),
  MD_MEMBER(CRenderMeshSurface, rms_ctUVMaps, "INDEX"),
  MD_MEMBER(CRenderMeshSurface, rms_ctColorMaps, "INDEX"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepIndices, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepPositions, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepNormals, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepTangents, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepBoneWeights, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepBoneIndices, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_rmepPosPivots, "CRenderMeshElementPath"),
  MD_MEMBER(CRenderMeshSurface, rms_aidUVMapIDs, mdByIndex(0)),
  MD_MEMBER(CRenderMeshSurface, rms_armepUVMaps, mdByIndex(1)),
  MD_MEMBER(CRenderMeshSurface, rms_aidColorMapIDs, mdByIndex(0)),
  MD_MEMBER(CRenderMeshSurface, rms_armepColorMaps, mdByIndex(1)),
  MD_MEMBER(CRenderMeshSurface, rms_prmsMasterSurface, mdByIndex(2)),
  MD_MEMBER(CRenderMeshSurface, rms_psmlModifiers, mdByIndex(3)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admRenderMeshLOD[] = {
  MD_MEMBER(CRenderMeshLOD, rml_fMaxDistance, "FLOAT"),
  MD_MEMBER(CRenderMeshLOD, rml_boxBounds, "Box3f"),
  MD_MEMBER(CRenderMeshLOD, rml_arsSurfaces, mdByIndex(4)),
  MD_MEMBER(CRenderMeshLOD, rml_psmlModifiers, mdByIndex(3)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admRenderMesh[] = {
  MD_MEMBER(CRenderMesh, rm_avbIndexBuffers, mdByIndex(6)),
  MD_MEMBER(CRenderMesh, rm_avbVertexBuffers, mdByIndex(6)),
  MD_MEMBER(CRenderMesh, rm_aMeshLODs, mdByIndex(7)),
  MD_MEMBER(CRenderMesh, rm_psmlModifiers, mdByIndex(3)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admMeshSurface[] = {
  MD_MEMBER(CMeshSurface, msu_idName, "IDENT"),
  MD_MEMBER(CMeshSurface, msu_pmtrMaterial, mdByIndex(8)),
};
constexpr SDeclMember _admMeshLOD[] = {
  MD_MEMBER(CMeshLOD, mlod_amsuSurfaces, mdByIndex(9)),
};
constexpr SDeclMember _admMesh[] = {
  MD_MEMBER(CMesh, me_rmRenderMesh, "CRenderMesh"),
  MD_MEMBER(CMesh, me_amlodLODs, mdByIndex(10)),
  MD_MEMBER(CMesh, me_boxBounds, "Box3f"),
};
constexpr SDeclMember _admModelMutator[] = {
  MD_MEMBER(CModelMutator, mm_bCombineMaterials, "BOOL"),
  MD_MEMBER(CModelMutator, mm_bForceTranslucent, "BOOL"),
  MD_MEMBER(CModelMutator, mm_bNoHierarchyMaterials, "BOOL"),
  MD_MEMBER(CModelMutator, mm_pmtrMaterial, mdByIndex(8)),
  MD_MEMBER(CModelMutator, mm_psmlModifiers, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CModelMutator, mm_cmiChildren, mdByIndex(11)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admSurfaceDecalHolder[] = {
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshLOD, "INDEX"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshSurface, "INDEX"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_iMeshInstance, "INDEX"),
  MD_MEMBER(CSurfaceDecalHolder, sdh_pdh, mdByIndex(12)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admModelDecalHolder[] = {
  MD_MEMBER(CModelDecalHolder, mdh_ctTriangles, "INDEX"),
  MD_MEMBER(CModelDecalHolder, mdh_csdh, mdByIndex(13)).Flags(MDF_OWNS),
};

constexpr SDeclRecord _adrMeshes[] = {
  mdArrayType(0, "IDENT[8]", "IDENT", (SLONG)sizeof(IDENT), _aslMaps),
  mdArrayType(1, "CRenderMeshElementPath[8]", "CRenderMeshElementPath", (SLONG)sizeof(CRenderMeshElementPath),
              _aslMaps),
  mdPointerType(2, "CRenderMeshSurface*", "CRenderMeshSurface"),
  mdPointerType(3, "CShaderModifierList*", "CShaderModifierList"),
  mdStaticArrayType(4, "CStaticArray<CRenderMeshSurface>", "CRenderMeshSurface"),
  mdSmartPointerType(5, "Ptr<CVertexBuffer>", "CVertexBuffer"),
  mdStaticArrayType(6, "CStaticArray<Ptr<CVertexBuffer>>", mdByIndex(5)),
  mdStaticArrayType(7, "CStaticArray<CRenderMeshLOD>", "CRenderMeshLOD"),
  mdSmartPointerType(8, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStaticArrayType(9, "CStaticArray<CMeshSurface>", "CMeshSurface"),
  mdStaticArrayType(10, "CStaticArray<CMeshLOD>", "CMeshLOD"),
  mdDynamicContainerType(11, "CDynamicContainer<CModelMutator>", "CModelMutator"),
  mdPointerType(12, "CDecalHolder*", "CDecalHolder"),
  mdDynamicContainerType(13, "CDynamicContainer<CSurfaceDecalHolder>", "CSurfaceDecalHolder"),
  mdStruct<CRenderMeshElementPath>("CRenderMeshElementPath").Members(_admElementPath),
  mdStruct<CRenderMeshSurface>("CRenderMeshSurface").Members(_admRenderMeshSurface),
  mdStruct<CRenderMeshLOD>("CRenderMeshLOD").Members(_admRenderMeshLOD),
  mdStruct<CRenderMesh>("CRenderMesh").Members(_admRenderMesh),
  mdStruct<CMeshSurface>("CMeshSurface").Members(_admMeshSurface),
  mdStruct<CMeshLOD>("CMeshLOD").Members(_admMeshLOD),
  mdStruct<CMesh>("CMesh").Base("CResource").Members(_admMesh),
  mdStruct<CModelMutator>("CModelMutator").Members(_admModelMutator),
  mdStruct<CSurfaceDecalHolder>("CSurfaceDecalHolder").Members(_admSurfaceDecalHolder),
  mdStruct<CModelDecalHolder>("CModelDecalHolder").Members(_admModelDecalHolder),
  // Handles name model instances (decal fragments); their members come with
  // the model system.
  mdStruct<CModelInstance>("CModelInstance"),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Meshes", _adrMeshes);
