// The render-mesh formats as reflected types: the stored field names at the
// places the program keeps them, and the sizes the program has.
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The offset of a member of a reflected class, -1 when it has none.
SLONG RmdMemberOffset(CDataType *pdt, const char *strMember) {
  // The cast is unchecked, so the type passed in must be a class or struct. The array types that
  // the test looks up further down are asked for their size alone and never come through here.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strMember)) return pdts->dtst_astmMembers[i].stm_slOffset;
  }
  // No real offset is negative, so a field that is missing or stored under another name fails the
  // comparison in the test, with its name printed, and does not pass for offset 0.
  return -1;
}

}  // namespace

TEST(RenderMeshDeclarations, FieldsAndSizesAreThoseOfTheProgram) {
  rttDeclareCore("Engine");
  struct SCase {
    const char *strType;
    SLONG slSize;
    const char *strMember;
    SLONG slOffset;
  };
  // The expected numbers come from sizeof and MD_OFFSETOF, so a field added to a class moves them
  // by itself. What fails is a declaration that disagrees with the class as compiled.
  // CRenderMeshSurface has three rows because three of its members are checked.
  const SCase acases[] = {
    {"CRenderMeshElementPath", sizeof(CRenderMeshElementPath), "rmep_ulOffset", MD_OFFSETOF(CRenderMeshElementPath, rmep_ulOffset)},
    {"CRenderMeshSurface", sizeof(CRenderMeshSurface), "rms_armepColorMaps", MD_OFFSETOF(CRenderMeshSurface, rms_armepColorMaps)},
    {"CRenderMeshSurface", sizeof(CRenderMeshSurface), "rms_psmlModifiers", MD_OFFSETOF(CRenderMeshSurface, rms_psmlModifiers)},
    {"CRenderMeshLOD", sizeof(CRenderMeshLOD), "rml_armsSurfaces", MD_OFFSETOF(CRenderMeshLOD, rml_armsSurfaces)},
    {"CRenderMeshSurface", sizeof(CRenderMeshSurface), "rms_tcOctTree", MD_OFFSETOF(CRenderMeshSurface, rms_tcOctTree)},
    {"CMesh", sizeof(CMesh), "msh_pnsmNavigation", MD_OFFSETOF(CMesh, msh_pnsmNavigation)},
    {"CRenderMesh", sizeof(CRenderMesh), "rm_aMeshLODs", MD_OFFSETOF(CRenderMesh, rm_aMeshLODs)},
    {"CModelMutator", sizeof(CModelMutator), "mm_bNoHierarchyMaterials", MD_OFFSETOF(CModelMutator, mm_bNoHierarchyMaterials)},
    {"CSurfaceDecalHolder", sizeof(CSurfaceDecalHolder), "sdh_iMeshInstance", MD_OFFSETOF(CSurfaceDecalHolder, sdh_iMeshInstance)},
    {"CModelDecalHolder", sizeof(CModelDecalHolder), "mdh_csdh", MD_OFFSETOF(CModelDecalHolder, mdh_csdh)},
  };
  for (const SCase &c : acases) {
    CDataType *pdt = mdFindDataType(IDENT(c.strType));
    // An assertion and not an expectation, because the next two lines go through the pointer.
    ASSERT_NE(pdt, nullptr) << c.strType;
    EXPECT_EQ(pdt->GetMemorySize(), c.slSize) << c.strType;
    EXPECT_EQ(RmdMemberOffset(pdt, c.strMember), c.slOffset) << c.strType << "::" << c.strMember;
  }
  // The fixed arrays of map names and paths take the program's room.
  EXPECT_EQ(mdFindDataType(IDENT("IDENT[8]"))->GetMemorySize(), (SLONG)sizeof(IDENT) * 8);
  // A literal, unlike the size above that follows sizeof(IDENT): eight paths of 8 bytes each. A
  // path that grows fails here even when its declaration grows with it.
  EXPECT_EQ(mdFindDataType(IDENT("CRenderMeshElementPath[8]"))->GetMemorySize(), 64);
}
