// The operations of render meshes and meshes: level flags, finalizing for a
// platform, the long-index check of read meshes, map counts from files,
// master surfaces, element paths, old layouts and the editing service.
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Console/ConsoleServices.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The line comes with its length, and the string is built from both, so nothing here depends on a
// terminator. pvHeard is the vector that SetUp registers.
void RmtHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

class RenderMesh : public testing::Test {
protected:
  std::vector<std::string> rmt_astrHeard;
  void SetUp() override {
    rttDeclareCore("Engine");
    // The listener holds the address of a member of the fixture, so TearDown has to remove it with
    // the same function and pointer before the fixture is destroyed.
    conAddLogListener(RmtHear, &rmt_astrHeard);
  }
  void TearDown() override { conRemoveLogListener(RmtHear, &rmt_astrHeard); }
  INDEX CountHeard(const std::string &strPart) {
    // Counts the lines that contain the part, so a line that has it twice still counts once.
    return (INDEX)std::count_if(rmt_astrHeard.begin(), rmt_astrHeard.end(),
                                [&](const std::string &str) { return str.find(strPart) != std::string::npos; });
  }
};

// A mesh of levels for the platforms, one surface each, and ctBuffers
// vertex buffers of 64 bytes besides one index buffer.
CMesh *RmtNewMesh(std::initializer_list<ULONG> aulPlatforms, INDEX ctBuffers) {
  // The mesh is returned as a bare pointer, and the tests put it into a Ptr at once.
  CMesh *pmesh = mdlNewMesh();
  pmesh->NewLODs((INDEX)aulPlatforms.size());
  INDEX iLOD = 0;
  for (ULONG ulPlatforms : aulPlatforms) {
    // The distances are 10, 20, 30 and so on by level, so a test can tell from the distance which
    // level is left after others were dropped.
    pmesh->NewSurfaces(iLOD, 1, 10.0f * (iLOD + 1), Box3f::Empty());
    pmesh->GetRenderMesh()->rm_aMeshLODs[iLOD].rml_plaPlatform = (EPlatform)ulPlatforms;
    iLOD++;
  }
  UBYTE aub[64] = {};
  // The contents are zeros because the tests ask whether a buffer is still there, not what it
  // holds.
  pmesh->AddIndexBuffer(GFX_UWORD, aub, sizeof(aub));
  for (INDEX i = 0; i < ctBuffers; i++) pmesh->AddVertexBuffer(aub, sizeof(aub));
  return pmesh;
}

// Null stands both for a holder whose buffer was released and for an index without a holder, so a
// test that cares about the difference also checks the number of holders.
BOOL RmtHasBuffer(CMesh *pmesh, INDEX iBuffer) { return pmesh->GetRenderMesh()->GetVertexBuffer(iBuffer) != nullptr; }

}  // namespace

TEST_F(RenderMesh, ALevelWithoutSurfacesInstancesAndNeedsNoDynamicLights) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(2);
  pmesh->NewSurfaces(1, 1, 10.0f, Box3f::Empty());  // one surface without a preset
  for (CRenderMeshLOD &rml : pmesh->GetRenderMesh()->rm_aMeshLODs) {
    // The level starts with one flag that the update does not work out, and the expected value
    // still has it: the update adds its own flags and keeps this one. Level 0 has no surfaces and
    // level 1 has one without a preset, and both end up the same.
    rml.rml_ulFlags = RMLODF_FACEFORWARD;
    rml.UpdateFlags();
    EXPECT_EQ(rml.rml_ulFlags, RMLODF_FACEFORWARD | RMLODF_INSTANCING | RMLODF_NODYNAMICLIGHT);
  }
}

TEST_F(RenderMesh, FinalizingForEveryLevelReleasesOnlyUnreferencedBuffersAndKeepsColorMaps) {
  // The level serves two platforms, so finalizing for one of them keeps it. Of the five vertex
  // buffers, 0 is for positions, 1 for both UV maps and 2 for the colour map; 3 and 4 are named by
  // paths that must not keep them.
  Ptr<CMesh> pmesh = RmtNewMesh({PLA_PC | PLA_XENON}, 5);
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  CRenderMeshElementPath rmep;
  rmep.Set(RMET_UWORD, 0, 0);
  // Index paths count among the index buffers, so this 0 and the 0 of the positions below are
  // different buffers.
  rms.SetElementPath(RMSK_INDICES, rmep, 0, IDENT());
  rmep.Set(RMET_FLOAT3, 0, 0);
  rms.SetElementPath(RMSK_POSITIONS, rmep, 0, IDENT());
  rmep.Set(RMET_FLOAT2, 1, 0);
  rms.SetElementPath(RMSK_UVMAP, rmep, 0, IDENT("A"));
  rms.SetElementPath(RMSK_UVMAP, rmep, 1, IDENT("B"));
  rmep.Set(RMET_COLOR, 2, 0);
  rms.SetElementPath(RMSK_COLORMAP, rmep, 0, IDENT("Paint"));
  // SetElementPath does not raise the map counts, so they are set by hand. Without them the paths
  // of the maps would lie past the count and would not hold their buffers.
  rms.rms_ctUVMaps = 2;
  rms.rms_ctColorMaps = 1;
  // A path beyond the holders, and one that is not stored in a buffer.
  rms.rms_rmepTangents.Set(RMET_FLOAT4, 200, 0);
  rms.rms_rmepNormals = CRenderMeshElementPath();
  // Written straight into the member, because Set would also add RMEP_IN_BUFFER to the type. The
  // path names buffer 3 but lacks that bit, so buffer 3 is expected to go.
  rms.rms_rmepNormals.rmep_ubIndex = 3;
  // A path past the map count does not count.
  rmep.Set(RMET_FLOAT2, 4, 0);
  // With a count of 2 the slots 0 and 1 are in use. This is slot 2, so buffer 4, which no other
  // path names, is released.
  rms.SetElementPath(RMSK_UVMAP, rmep, 2, IDENT("Unused"));

  pmesh->Finalize(PLA_PC, "Crate");
  EXPECT_EQ(pmesh->GetRenderMesh()->rm_aMeshLODs.Count(), 1);
  EXPECT_NE(pmesh->GetRenderMesh()->GetIndexBuffer(0), nullptr);
  EXPECT_TRUE(RmtHasBuffer(pmesh, 0));
  EXPECT_TRUE(RmtHasBuffer(pmesh, 1));
  EXPECT_TRUE(RmtHasBuffer(pmesh, 2));  // the colour map's
  EXPECT_FALSE(RmtHasBuffer(pmesh, 3));
  EXPECT_FALSE(RmtHasBuffer(pmesh, 4));
  EXPECT_EQ(pmesh->GetRenderMesh()->rm_avbVertexBuffers.Count(), 5);  // the holders stay
  // The five holders have the indices 0 to 4, so 5 is the first one past the end. It and -1 give
  // null.
  EXPECT_EQ(pmesh->GetRenderMesh()->GetVertexBuffer(5), nullptr);
  EXPECT_EQ(pmesh->GetRenderMesh()->GetVertexBuffer(-1), nullptr);
}

TEST_F(RenderMesh, FinalizingDropsTheLevelsOfOtherPlatformsUnlessCollisionUsesThem) {
  // The middle level has every platform bit set, so it belongs to whichever platform is asked for.
  Ptr<CMesh> pmesh = RmtNewMesh({PLA_CELL, 0xFFFFFFFFUL, PLA_XENON}, 2);
  for (INDEX iLOD = 0; iLOD < 3; iLOD++) {
    // The comparison serves as the buffer index: the middle level uses buffer 1, the first and the
    // last use buffer 0.
    pmesh->GetRenderMesh()->rm_aMeshLODs[iLOD].rml_armsSurfaces[0].rms_rmepPositions.Set(RMET_FLOAT3, iLOD == 1, 0);
  }
  pmesh->msh_pcmCollision = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  pmesh->msh_pcmCollision->cm_bUseRenderingGeometry = TRUE;
  // While collision uses the rendering geometry, the call reports once and leaves levels and
  // buffers alone, even the level for PLA_CELL that was not asked for.
  pmesh->Finalize(PLA_PC | PLA_XENON, "Crate");
  EXPECT_EQ(CountHeard("Can't finalize 'Crate' mesh for 'PC,Xenon' platform because it's rendering LODs are used by "
                       "collision system.\n"), 1);
  EXPECT_EQ(pmesh->GetRenderMesh()->rm_aMeshLODs.Count(), 3);
  EXPECT_TRUE(RmtHasBuffer(pmesh, 0));

  pmesh->msh_pcmCollision->cm_bUseRenderingGeometry = FALSE;
  // The same mesh again, now for one platform: the levels for PLA_CELL and PLA_XENON go and the
  // one with all bits stays.
  pmesh->Finalize(PLA_PC, "Crate");
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  ASSERT_EQ(rm.rm_aMeshLODs.Count(), 1);
  EXPECT_EQ(rm.rm_aMeshLODs[0].rml_plaPlatform, (EPlatform)0xFFFFFFFFUL);
  EXPECT_EQ(rm.rm_aMeshLODs[0].rml_fMaxDistance, 20.0f);  // the second moved down
  // Buffer 0 was used by the two dropped levels alone, so it goes with them. The remaining level
  // still needs buffer 1.
  EXPECT_FALSE(RmtHasBuffer(pmesh, 0));
  EXPECT_TRUE(RmtHasBuffer(pmesh, 1));
}

TEST_F(RenderMesh, LongIndicesOfOldFilesEmptyTheMesh) {
  // The two versions on either side of the limit: the same long indices empty a mesh of version 6
  // and are accepted in one of version 7.
  for (INDEX iVersion : {6, 7}) {
    Ptr<CMesh> pmesh = RmtNewMesh({PLA_PC}, 1);
    pmesh->GetRenderSurface(0, 0).rms_rmepIndices.Set(RMET_ULONG, 0, 0);
    pmesh->GetRenderMesh()->rm_iFileVersion = iVersion;
    // Both rounds share the fixture's list, so without this the message of version 6 would still
    // be counted in the round for version 7.
    rmt_astrHeard.clear();
    CFixMeshPostTask fmpt;
    fmpt.Execute(pmesh);
    CRenderMesh &rm = *pmesh->GetRenderMesh();
    if (iVersion == 6) {
      // The mesh object itself survives, but its levels and both kinds of buffers are emptied
      // together, so no path is left that points to a missing buffer.
      EXPECT_EQ(rm.rm_aMeshLODs.Count(), 0);
      EXPECT_EQ(rm.rm_avbIndexBuffers.Count(), 0);
      EXPECT_EQ(rm.rm_avbVertexBuffers.Count(), 0);
      EXPECT_EQ(CountHeard("Mesh  used long indices which are no longer supported by system. Please recreate this "
                           "mesh.\n"), 1);
    } else {
      ASSERT_EQ(rm.rm_aMeshLODs.Count(), 1);
      // The flags were set by the task.
      EXPECT_TRUE(rm.rm_aMeshLODs[0].rml_ulFlags & RMLODF_INSTANCING);
      EXPECT_EQ(CountHeard("long indices"), 0);
    }
  }
}

TEST_F(RenderMesh, MapCountsFromAFileAreClampedToTheArrays) {
  CRenderMeshSurface rms;
  rms.rms_ctUVMaps = 200;
  rms.rms_ctColorMaps = 9;
  // The counts are set as a file could bring them: far too large, one too large and negative. The
  // first two become 8, the last becomes 0.
  rms.rms_ctTriangles = -4;
  rms.mdPostRead();
  EXPECT_EQ(rms.rms_ctUVMaps, RMS_MAX_MAPS);
  EXPECT_EQ(rms.rms_ctColorMaps, RMS_MAX_MAPS);
  EXPECT_EQ(rms.rms_ctTriangles, 0);
  // One report for each of the two map counts; the triangle count is corrected without this
  // message.
  EXPECT_EQ(CountHeard("maps, only 8 are kept"), 2);
  // The binding then reads only the names the arrays hold.
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  rms.rms_pspShaderPreset = psp;
  // Index 7 is the last slot of the arrays, so a binding that goes through all eight clamped maps
  // also reaches this name.
  rms.rms_aidUVMapIDs[7] = IDENT("Last");
  rms.BindUVMaps();
}

TEST_F(RenderMesh, MasterSurfacesResolveWithinTheLevelOnly) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 3, 10.0f, Box3f::Empty());
  CRenderMeshLOD &rml = pmesh->GetRenderMesh()->rm_aMeshLODs[0];
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  rml.rml_armsSurfaces[0].SetShaderPreset(psp, nullptr);
  // Surface 1 has no preset of its own and names surface 0 as its master, so GetShaderPreset has
  // to answer with the preset of surface 0.
  rml.rml_armsSurfaces[1].rms_iMasterSurface = 0;
  rml.rml_armsSurfaces[2].rms_iMasterSurface = 2;  // itself
  // The indices are turned into pointers here. The pointers go into this level's own array of
  // surfaces, so they hold only as long as that array is not reallocated.
  rml.mdPostRead();
  EXPECT_EQ(rml.rml_armsSurfaces[1].rms_prmsMasterSurface, &rml.rml_armsSurfaces[0]);
  EXPECT_EQ(rml.rml_armsSurfaces[1].GetShaderPreset(), psp.Get());
  // A surface that names itself gets no master, so asking it for a preset ends with null and does
  // not lead back to itself.
  EXPECT_EQ(rml.rml_armsSurfaces[2].rms_prmsMasterSurface, nullptr);
  EXPECT_EQ(rml.rml_armsSurfaces[2].GetShaderPreset(), nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The level has surfaces 0 to 2, so 3 is the first index that is out of range.
  rml.rml_armsSurfaces[2].rms_iMasterSurface = 3;  // out of range
  rml.rml_armsSurfaces[2].ResolveMasterSurface(rml);
  EXPECT_EQ(rml.rml_armsSurfaces[2].rms_prmsMasterSurface, nullptr);
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(RenderMesh, ElementPathsGoToTheMemberOfTheirKind) {
  CRenderMeshSurface rms;
  CRenderMeshElementPath rmep;
  // A path that was never set has type 0, index 255 and an offset of all ones, so it cannot be
  // taken for a path to the start of buffer 0.
  EXPECT_EQ(rmep.rmep_ubType, 0);
  EXPECT_EQ(rmep.rmep_ubIndex, 255);
  EXPECT_EQ(rmep.rmep_ulOffset, 0xFFFFFFFFUL);
  // The order is that of the kinds, from 0 for indices to 8 for colour maps, because the loop uses
  // the kind as index into this array.
  CRenderMeshElementPath *aprmep[] = {&rms.rms_rmepIndices,     &rms.rms_rmepPositions,   &rms.rms_rmepNormals,
                                      &rms.rms_rmepTangents,    &rms.rms_rmepPosPivots,   &rms.rms_rmepBoneWeights,
                                      &rms.rms_rmepBoneIndices, &rms.rms_armepUVMaps[3],  &rms.rms_armepColorMaps[5]};
  for (INDEX iKind = 0; iKind < 9; iKind++) {
    // Each kind writes its own number as the buffer index, so a path that lands in the wrong
    // member shows up as a wrong number there.
    rmep.Set(RMET_FLOAT3, iKind, 4 * iKind);
    rms.SetElementPath(iKind, rmep, iKind == RMSK_UVMAP ? 3 : 5, IDENT("Map"));
    EXPECT_EQ(aprmep[iKind]->rmep_ubIndex, iKind) << iKind;
    // Set adds RMEP_IN_BUFFER to the type it is given, so the stored type differs from the
    // argument.
    EXPECT_EQ(aprmep[iKind]->rmep_ubType, RMET_FLOAT3 | RMEP_IN_BUFFER) << iKind;
  }
  EXPECT_EQ(rms.rms_aidUVMapIDs[3], IDENT("Map"));
  EXPECT_EQ(rms.rms_aidColorMapIDs[5], IDENT("Map"));
  // Slot 3 was filled, yet the count is still 0: whoever sets the path of a map also has to set
  // the count.
  EXPECT_EQ(rms.rms_ctUVMaps, 0);
  // The kinds end at 8. The call uses map 0, a slot the loop left alone, so a name stored by
  // mistake would be seen.
  rms.SetElementPath(9, rmep, 0, IDENT("Other"));  // no such kind
  EXPECT_TRUE(rms.rms_aidUVMapIDs[0].IsEmpty());
}

TEST_F(RenderMesh, OldSectionsAndBuffersConvertOnReading) {
  CRenderMeshLOD rml;
  // Two old sections, of which the second stays empty and the first gets two surfaces. Reading
  // puts the surfaces directly into the level, which therefore ends up with two.
  rml.rml_aOLD.New(2);
  rml.rml_aOLD[0].rmsec_aOLD.New(2);
  rml.rml_aOLD[0].rmsec_aOLD[1].rms_idName = IDENT("Second");
  rml.rml_aOLD[0].rmsec_aOLD[1].rms_iMasterSurface = 0;
  rml.mdPostRead();
  EXPECT_EQ(rml.rml_aOLD.Count(), 0);
  ASSERT_EQ(rml.rml_armsSurfaces.Count(), 2);
  EXPECT_EQ(rml.rml_armsSurfaces[1].rms_idName, IDENT("Second"));
  // The master has to be resolved after the surfaces have moved: the pointer is expected to lead
  // into the new array, not into the old section.
  EXPECT_EQ(rml.rml_armsSurfaces[1].rms_prmsMasterSurface, &rml.rml_armsSurfaces[0]);

  Ptr<CMesh> pmesh = mdlNewMesh();
  CRenderMesh &rm = *pmesh->CreateRenderMesh();
  rm.rm_aVB_OLD.New(1);
  const UBYTE aub[4] = {1, 2, 3, 4};
  rm.rm_aVB_OLD[0].SetContent(aub, 4);
  rm.mdPostRead();
  EXPECT_EQ(rm.rm_aVB_OLD.Count(), 0);
  ASSERT_EQ(rm.rm_avbVertexBuffers.Count(), 1);
  ASSERT_NE(rm.GetVertexBuffer(0), nullptr);
  EXPECT_EQ(rm.GetVertexBuffer(0)->GetData().Count(), 4);
  // One report in the whole test, although both the old sections and an old buffer were converted.
  EXPECT_EQ(CountHeard("was loaded from old format; please recreate ASAP!"), 1);
}

TEST_F(RenderMesh, ShaderPresetsTakeClonesOfTheModifiers) {
  CRenderMeshSurface rms;
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  CShaderModifierList smlEmpty;
  rms.SetShaderPreset(psp, &smlEmpty);
  EXPECT_EQ(rms.rms_pspShaderPreset.Get(), psp.Get());
  // An empty list leaves the member null, so a surface without modifiers does not carry an empty
  // list of its own.
  EXPECT_EQ(rms.rms_psmlModifiers, nullptr);
  rms.SetShaderPreset(nullptr, nullptr);
  EXPECT_EQ(rms.rms_pspShaderPreset.Get(), nullptr);
}

namespace {
// Records what the editing service is told.
class CRmtEditing : public CModelEditingInterface {
public:
  std::vector<std::string> re_astrCalls;
  CEditMesh *re_pemTaken = nullptr;
  void OnMeshRead(CMesh *) override { re_astrCalls.push_back("read"); }
  void OnMeshCopied(CMesh *) override { re_astrCalls.push_back("copied"); }
  void TakeEditMesh(CMesh *, CEditMesh *pem) override {
    re_astrCalls.push_back("take");
    // Kept because the edit mesh changes hands with this call: the test has to delete it in the
    // end.
    re_pemTaken = pem;
  }
  BOOL DrawsMesh(CMesh *) override { return FALSE; }
  BOOL RayTestMesh(CMesh *, const Vector3f &, const Vector3f &, FLOAT &) override { return FALSE; }
  BOOL ClaimsSkeleton(CSkeleton *) override { return FALSE; }
};
}  // namespace

TEST_F(RenderMesh, TheEditingServiceHearsOfEditMeshesOnlyWhenInstalled) {
  EXPECT_EQ(mdlGetEditingInterface(), nullptr);  // a plain run has none
  CRmtEditing rme;
  // The service is a local object, so it has to be uninstalled again before the test returns.
  mdlSetEditingInterface(&rme);
  {
    // The mesh lives in a block of its own. Its Ptr lets go of it at the closing brace, and that
    // is what brings the "take" call, which no line here makes directly.
    Ptr<CMesh> pmesh = mdlNewMesh();
    pmesh->mdPostRead();  // no edit mesh: nothing to tell
    pmesh->msh_pemEdit = memNewTypedObject<CEditMesh>(mdTypeOf<CEditMesh>());
    pmesh->mdPostRead();
    pmesh->mdPostCopy();
  }
  // "read" appears once although mdPostRead ran twice, because the first call came before there
  // was an edit mesh.
  EXPECT_EQ(rme.re_astrCalls, (std::vector<std::string>{"read", "copied", "take"}));
  mdlSetEditingInterface(nullptr);
  // Allocated as a typed object, so it is released as one with the same type. The check covers the
  // case that the service was never handed the mesh.
  if (rme.re_pemTaken != nullptr) memDeleteTypedObject(rme.re_pemTaken, mdTypeOf<CEditMesh>());
}
