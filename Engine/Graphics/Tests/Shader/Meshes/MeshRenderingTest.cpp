// Precached models drawn surface by surface: GPU and processor skinning,
// model material overrides, statistics and the guards against render
// meshes that address what they do not have.
#include "Engine/Graphics/Tests/Shader/Meshes/MeshTestKit.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include <gtest/gtest.h>

namespace {

// A scene with the quad mesh and a one-layer material of a capturing shader.
class MeshRendering : public testing::Test {
protected:
  // The order of the fields matters: members are initialised as declared, the shader comes from
  // the scene and the material from the shader. Destruction runs the other way, so the scene goes
  // last.
  CMtkScene mr_ms;
  Ptr<CMesh> mr_pmesh = mtkNewQuadMesh();
  Ptr<CRtkShader> mr_psh = mr_ms.NewShader();
  Ptr<CShaderPreset> mr_pspMaterial = mtkNewMaterial(mr_psh, 1);
  CModelInstance mr_mi;

  // Tells a stream that reads the mesh's own buffer from one that reads an override buffer.
  INDEX VertexBufferHandle(void) { return mr_pmesh->GetRenderMesh()->rm_avbVertexBuffers[0].vbh_vb->vb_iBuffer; }
  // A reference into the mesh itself, so a test can spoil elements and counts and the next draw
  // sees the change.
  CRenderMeshSurface &Surface(void) { return mr_pmesh->GetRenderSurface(0, 0); }
};

// Profiling on for one test; the sum of a counter's samples since.
class CMrsCounters {
public:
  // Resets the three counters, so Sum covers only what is drawn during this object's life. Create
  // it before the DrawAll to be measured.
  CMrsCounters() {
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
    for (const char *str : {"Shader passes", "Triangles", "Vertices"}) Node(str)->Reset();
  }
  ~CMrsCounters() {
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
  }
  FLOAT Sum(const char *strName) { return Node(strName)->pt_fSampleSum; }

private:
  // The counters are looked up under the profiler node current at the time of the call, so the
  // constructor and Sum must run under the same node to reach the same counters.
  CProfileTimer *Node(const char *strName) { return prfGetChildNode(prfGetCurrentNode(), IDENT(strName)); }
};

}  // namespace

TEST_F(MeshRendering, FortyBonesUnderTheMaterialsLimitSkinOnTheGPU) {
  // The last argument is the surface's bone count, which the draw must report back as md_ctBones.
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial, 40);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  const SMtkDraw &md = mr_ms.ms_amdDraws[0];
  EXPECT_TRUE(md.md_bPalette);
  EXPECT_EQ(md.md_ctBones, 40);
  // Straight from the mesh's buffer, with the skinning streams.
  EXPECT_EQ(md.md_assStreams[SHA_POSITION].ss_iBuffer, VertexBufferHandle());
  EXPECT_EQ(md.md_assStreams[SHA_WEIGHTS].ss_ulOffset, (ULONG)MTK_WEIGHTS_OFFSET);
  EXPECT_EQ(md.md_assStreams[SHA_INDICES].ss_gutUsage, GFX_UBYTE4);
  EXPECT_EQ(md.md_ctPrimitives, MTK_TRIANGLES);
  EXPECT_EQ(md.md_idSurface, IDENT("Quad"));
  // The palette and the current surface do not outlive the surface.
  EXPECT_FALSE(shaHasBonePalette());
  EXPECT_EQ(mdlGetCurrentSurfaceName(), IDENT());
}

TEST_F(MeshRendering, WithoutHardwareSkinningTheSurfaceDrawsFromOverrideBuffers) {
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial, 40);
  // Switches off the palette path for the whole scene, although 40 bones would be few enough for
  // it.
  mdlGetPrecacheDrawState().pds_bHardwareSkinning = FALSE;
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  const SMtkDraw &md = mr_ms.ms_amdDraws[0];
  EXPECT_FALSE(md.md_bPalette);
  // Each skinned channel has a buffer of its own: the data starts at offset 0 and fills exactly
  // vertices times stride, unlike the mesh's buffer, where elements lie at offsets.
  for (INDEX iChannel : {SHA_POSITION, SHA_NORMAL, SHA_TANGENT}) {
    const SShaderStream &ss = md.md_assStreams[iChannel];
    EXPECT_NE(ss.ss_iBuffer, VertexBufferHandle()) << iChannel;
    EXPECT_EQ(ss.ss_ulOffset, 0u) << iChannel;
    EXPECT_EQ(ss.ss_ctSize, MTK_VERTICES * ss.ss_iStride) << iChannel;
    // The override held the mesh's data and was deleted after the surface.
    EXPECT_EQ(gfxGetBufferSize(ss.ss_iBuffer), 0u) << iChannel;
  }
  EXPECT_EQ(md.md_assStreams[SHA_TANGENT].ss_gutUsage, GFX_FLOAT4);
  // -1 marks a channel with no override, so no handle of a deleted buffer is left for the next
  // surface.
  for (INDEX iOverride : mdlGetPrecacheDrawState().pds_aiOverrides) EXPECT_EQ(iOverride, -1);
}

TEST_F(MeshRendering, TooManyBonesForTheMaterialsShadersSkinOnTheProcessor) {
  // The material takes 255, its shader 40: 40 bones are one too many.
  mr_psh->rs_iMaxBones = 40;
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial, 40);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_FALSE(mr_ms.ms_amdDraws[0].md_bPalette);
  // The limit is exclusive: 40 bones are refused at 40 and accepted at 41. The model is not
  // precached again, so the shader's limit is asked for at draw time.
  mr_psh->rs_iMaxBones = 41;
  // Draws add up over DrawAll calls, so the earlier one is dropped to make index 0 the new draw.
  mr_ms.ms_amdDraws.clear();
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_TRUE(mr_ms.ms_amdDraws[0].md_bPalette);
}

TEST_F(MeshRendering, TooManyBonesForTheMaterialSkinOnTheProcessor) {
  // Here the material itself carries the limit of 40, and the same exclusive comparison sends 40
  // bones to the processor.
  Ptr<CShaderPreset> pspFew = mtkNewMaterial(mr_psh, 1, 40);
  mtkPrecacheModel(&mr_mi, mr_pmesh, pspFew, 40);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_FALSE(mr_ms.ms_amdDraws[0].md_bPalette);
  EXPECT_NE(mr_ms.ms_amdDraws[0].md_assStreams[SHA_POSITION].ss_iBuffer, VertexBufferHandle());
}

TEST_F(MeshRendering, OverrideBuffersHoldTheSkinnedDataOnlyWhileTheSurfaceIsCurrent) {
  const INDEX iModel = mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial, 4);
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // This test takes the steps by hand instead of calling DrawAll, to look at the buffers in
  // between: make the model current, collect the mesh's resources, select the surface, upload,
  // then release the locks.
  pds.pds_iModel = iModel;
  pds.pds_bHardwareSkinning = FALSE;
  mdlCollectRenderMeshResources(*mr_pmesh->GetRenderMesh());
  const INDEX iSurface = mtkSurfaceIndexOf(iModel);
  // Tangents are left out on purpose: their override must stay -1 below, as only what was locked
  // is uploaded.
  const ULONG ulBits = MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES;
  mdlSelectPrecachedSurface(iSurface, ulBits);
  mdlUploadPrecachedSurface();
  // Ends the locks with the same bits they were taken with. The override buffers stay, but the
  // pointer to the locked positions must be null afterwards.
  mdlReleaseSurfaceStreams(ulBits);
  // The palette is all identity: the skinned positions are the mesh's.
  const INDEX iPositions = pds.pds_aiOverrides[PCO_POSITIONS];
  ASSERT_GT(iPositions, 0);
  EXPECT_EQ(pds.pds_aiOverrides[PCO_TANGENTS], -1);
  const FLOAT *pf = (const FLOAT *)gfx_pGfxDevice->LockBuffer(iPositions, GFX_READ, 0, 0);
  ASSERT_NE(pf, nullptr);
  // With three floats to a position, 6 and 7 are x and y of the third vertex.
  EXPECT_EQ(pf[6], 1.0f);
  EXPECT_EQ(pf[7], 1.0f);
  gfx_pGfxDevice->UnlockBuffer(iPositions);
  EXPECT_EQ(pds.pds_lePositions.le_pvData, nullptr);
  // Deletes the override buffers; the handle was copied to iPositions beforehand so that its size
  // can still be asked for.
  mdlResetPrecacheBuffers();
  EXPECT_EQ(gfxGetBufferSize(iPositions), 0u);
  // Drops the resources collected by hand above, so they do not carry over into another test.
  mdlResetPrecacheCounters();
}

TEST_F(MeshRendering, AChildDrawsWithTheRootsMutatorUnlessItKeepsItsOwn) {
  Ptr<CRtkShader> pshRoot = mr_ms.NewShader(), pshChild = mr_ms.NewShader();
  CModelInstance miChild;
  mr_mi.mi_pmmMutator = memNewTypedObject<CModelMutator>(mdTypeOf<CModelMutator>());
  mr_mi.mi_pmmMutator->mm_pmtrMaterial = mtkNewMaterial(pshRoot, 1);
  miChild.mi_pmmMutator = memNewTypedObject<CModelMutator>(mdTypeOf<CModelMutator>());
  miChild.mi_pmmMutator->mm_pmtrMaterial = mtkNewMaterial(pshChild, 1);
  // The order of the two calls counts: the first model precached becomes the root, the second its
  // child.
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  mtkPrecacheModel(&miChild, mr_pmesh, mr_pspMaterial);
  mr_ms.DrawAll();
  // Both models draw with the root's mutator material, one call each, so neither the child's
  // mutator nor the surface's material is used.
  EXPECT_EQ(pshRoot->rs_arcCalls.size(), 2u);
  EXPECT_TRUE(pshChild->rs_arcCalls.empty());
  EXPECT_TRUE(mr_psh->rs_arcCalls.empty());

  miChild.mi_pmmMutator->mm_bNoHierarchyMaterials = TRUE;
  mr_ms.DrawAll();
  // The counts go on from the first draw: the root's shader goes from 2 to 3 for the root alone,
  // and the child's own shader gets its first call. The flag takes effect without precaching
  // again.
  EXPECT_EQ(pshRoot->rs_arcCalls.size(), 3u);
  EXPECT_EQ(pshChild->rs_arcCalls.size(), 1u);
}

TEST_F(MeshRendering, CombinedMaterialsSumTheirPassesAndTriangles) {
  Ptr<CRtkShader> pshOverlay = mr_ms.NewShader();
  // Two layers here and three in the mutator's material give 2 + 3 = 5 passes when combined.
  mr_pspMaterial = mtkNewMaterial(mr_psh, 2);
  mr_mi.mi_pmmMutator = memNewTypedObject<CModelMutator>(mdTypeOf<CModelMutator>());
  mr_mi.mi_pmmMutator->mm_pmtrMaterial = mtkNewMaterial(pshOverlay, 3);
  mr_mi.mi_pmmMutator->mm_bCombineMaterials = TRUE;
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  // Made after precaching and before the draw, so the sums start at zero for this DrawAll.
  CMrsCounters mc;
  mr_ms.DrawAll();
  EXPECT_EQ(mr_psh->rs_arcCalls.size(), 2u);
  EXPECT_EQ(pshOverlay->rs_arcCalls.size(), 3u);
  EXPECT_EQ(mc.Sum("Shader passes"), 5.0f);
  // Every pass submits the whole surface again, so triangles and vertices count five times, once
  // per pass.
  EXPECT_EQ(mc.Sum("Triangles"), 5.0f * MTK_TRIANGLES);
  EXPECT_EQ(mc.Sum("Vertices"), 5.0f * MTK_VERTICES);

  // Without combining, the override replaces the surface's material.
  mr_mi.mi_pmmMutator->mm_bCombineMaterials = FALSE;
  mr_ms.DrawAll();
  // The surface's shader stays at its 2 calls, while the overlay's three layers bring it from 3 to
  // 6.
  EXPECT_EQ(mr_psh->rs_arcCalls.size(), 2u);
  EXPECT_EQ(pshOverlay->rs_arcCalls.size(), 6u);
}

TEST_F(MeshRendering, ModelRecordZeroIsNeverDrawn) {
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  // Record 0 made to look like a real model.
  mdlGetPrecache().mp_apmModels[0] = mdlGetPrecache().mp_apmModels[1];
  shaRenderPrecachedModel(0);
  shaRenderPrecachedModel(-1);
  // The table holds records 0 and 1, so 2 is the first index past its end.
  shaRenderPrecachedModel(2);
  EXPECT_TRUE(mr_ms.ms_amdDraws.empty());
  // The counterpart: the same scene does draw with a valid index, so the empty list above is due
  // to the indices.
  shaRenderPrecachedModel(1);
  EXPECT_EQ(mr_ms.ms_amdDraws.size(), 1u);
}

TEST_F(MeshRendering, ASurfaceWithoutMaterialDrawsTheDefaultShader) {
  mtkPrecacheModel(&mr_mi, mr_pmesh, nullptr);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_EQ(mr_ms.ms_rs.rs_pshDefault->rs_arcCalls.size(), 1u);
}

TEST_F(MeshRendering, AbsentElementsGetNoStream) {
  Surface().rms_rmepNormals.rmep_ubIndex = RMEP_ABSENT;
  Surface().rms_rmepTangents.rmep_ubIndex = RMEP_ABSENT;
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  const SMtkDraw &md = mr_ms.ms_amdDraws[0];
  // A stream that was not set shows as size 0.
  EXPECT_EQ(md.md_assStreams[SHA_NORMAL].ss_ctSize, 0);
  EXPECT_EQ(md.md_assStreams[SHA_TANGENT].ss_ctSize, 0);
  EXPECT_GT(md.md_assStreams[SHA_POSITION].ss_ctSize, 0);
  // Bone streams only for a surface with bones.
  EXPECT_EQ(md.md_assStreams[SHA_WEIGHTS].ss_ctSize, 0);
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD0].ss_idMapName, IDENT("Default"));
}

TEST_F(MeshRendering, ElementsOutsideWhatTheyAddressAreNotSet) {
  struct SCase {
    const char *strWhat;
    // The lambdas capture nothing and so convert to plain function pointers. Each is applied to
    // the normals and to the first UV map alike.
    void (*pfSpoil)(CRenderMeshElementPath &rmep);
  };
  // Each case breaks one field of an element path. The offset near 4 GB is there for wraparound:
  // 0xFFFFFFF0 + 16 is 0 in 32 bits, so a sum taken in 32 bits would seem to lie inside the
  // buffer.
  const SCase acases[] = {
    {"buffer beyond the table", [](CRenderMeshElementPath &rmep) { rmep.rmep_ubIndex = 7; }},
    {"items past the end", [](CRenderMeshElementPath &rmep) { rmep.rmep_ulOffset = MTK_VERTEX_BYTES - 8; }},
    {"offset near 4 GB", [](CRenderMeshElementPath &rmep) { rmep.rmep_ulOffset = 0xFFFFFFF0UL; }},
    {"unknown type", [](CRenderMeshElementPath &rmep) { rmep.rmep_ubType = 0x7F; }},
    {"undefined type", [](CRenderMeshElementPath &rmep) { rmep.rmep_ubType = RMET_UNDEFINED8; }},
  };
  for (const SCase &c : acases) {
    mr_ms.ms_amdDraws.clear();
    // A fresh mesh per case, so that the damage of one case does not carry over to the next.
    Ptr<CMesh> pmesh = mtkNewQuadMesh();
    CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
    c.pfSpoil(rms.rms_rmepNormals);
    c.pfSpoil(rms.rms_armepUVMaps[0]);
    // Without this the previous case's model would still be in the tables and be drawn as well,
    // giving more than one draw.
    mdlClearPrecacheTables();
    mtkPrecacheModel(&mr_mi, pmesh, mr_pspMaterial);
    mr_ms.DrawAll();
    // The surface itself is still drawn, as its positions and indices are intact; only the spoiled
    // elements lose their streams.
    ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u) << c.strWhat;
    EXPECT_EQ(mr_ms.ms_amdDraws[0].md_assStreams[SHA_NORMAL].ss_ctSize, 0) << c.strWhat;
    EXPECT_EQ(mr_ms.ms_amdDraws[0].md_assStreams[SHA_TEXCOORD0].ss_ctSize, 0) << c.strWhat;
  }
}

TEST_F(MeshRendering, ASurfaceWithoutIndicesOrPositionsIsNotDrawnAndGuardsOnce) {
  // A guard site reports once until rearmed, so a report made earlier in the process would
  // otherwise hide the one expected here.
  dbgRearmCodeGuardSites();
  // The count runs for the whole process, so the test compares with its value at the start.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Surface().rms_rmepIndices.rmep_ulOffset = 4;  // the last index would lie past the buffer
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  mr_ms.DrawAll();
  mr_ms.DrawAll();
  EXPECT_TRUE(mr_ms.ms_amdDraws.empty());
  // Two draws fail at the same site but add one report, which keeps a broken mesh from reporting
  // every frame.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  // Vertex elements for indices, and positions of a huge vertex count.
  Surface().rms_rmepIndices.Set(RMET_FLOAT3, 0, 0);
  mr_ms.DrawAll();
  // The indices are made valid again first, so that the vertex count is the only thing left to
  // refuse the surface.
  Surface().rms_rmepIndices.Set(RMET_UWORD, 0, 0);
  // The largest signed 32-bit value: multiplied by any vertex size of two bytes or more it no
  // longer fits in 32 bits, so a size check done that way could be passed by mistake.
  Surface().rms_ctVertices = 0x7FFFFFFF;
  mr_ms.DrawAll();
  Surface().rms_ctVertices = MTK_VERTICES;
  // The vertex count is restored, leaving the negative triangle count as the only fault.
  Surface().rms_ctTriangles = -5;
  mr_ms.DrawAll();
  Surface().rms_ctTriangles = 0;  // empty: nothing to draw, no shader called
  mr_ms.DrawAll();
  EXPECT_TRUE(mr_ms.ms_amdDraws.empty());
}

TEST_F(MeshRendering, AMissingBufferIsSkipped) {
  mr_pmesh->GetRenderMesh()->rm_avbVertexBuffers.Resize(2);  // the second has no buffer
  // Index 1 lies inside the table but its entry holds no buffer, unlike the index beyond the table
  // in the test above.
  Surface().rms_rmepNormals.rmep_ubIndex = 1;
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_EQ(mr_ms.ms_amdDraws[0].md_assStreams[SHA_NORMAL].ss_ctSize, 0);
  // The whole surface goes when its positions have no buffer.
  Surface().rms_rmepPositions.rmep_ubIndex = 1;
  mr_ms.DrawAll();
  // Still the one draw from before, as the list was not cleared: the second DrawAll added nothing.
  EXPECT_EQ(mr_ms.ms_amdDraws.size(), 1u);
}

TEST_F(MeshRendering, MapCountsAboveEightAndBonesOutsideThePrecacheAreBounded) {
  // Neither count is usable as it stands: 200 is far above the eight maps and -3 is below zero.
  Surface().rms_ctUVMaps = 200;
  Surface().rms_ctColorMaps = -3;
  EXPECT_EQ(shaFindSurfaceUVMap(Surface(), IDENT("Default")), 0);
  // A name that is not there makes the search run through every map it will consider, so the bound
  // on 200 is what stops it.
  EXPECT_EQ(shaFindSurfaceUVMap(Surface(), IDENT("Other")), -1);
  const INDEX iModel = mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial, 40);
  // The range would end at 30 + 40 = 70, past the 40 matrices of the precache. The surface is
  // still drawn, but without a palette.
  mtkSurfaceOf(iModel).psu_iFirstSurfaceBone = 30;  // palette matrices 30..69 of 40
  mr_ms.DrawAll();
  ASSERT_EQ(mr_ms.ms_amdDraws.size(), 1u);
  EXPECT_FALSE(mr_ms.ms_amdDraws[0].md_bPalette);
  // The eighth and last map slot stays unset although the count claims 200 maps; the negative
  // colour count sets no colour stream either.
  EXPECT_EQ(mr_ms.ms_amdDraws[0].md_assStreams[SHA_TEXCOORD0 + 7].ss_ctSize, 0);
  EXPECT_EQ(mr_ms.ms_amdDraws[0].md_assStreams[SHA_COLOR0].ss_ctSize, 0);
}

namespace {
// The renderer callback is a plain function without a context argument, so it hands the holder it
// was given to the test through this variable.
CDecalHolder *_pdhMrsDrawn = nullptr;
void MrsRecordDecals(CDecalHolder &dh) { _pdhMrsDrawn = &dh; }
}  // namespace

TEST_F(MeshRendering, DecalsOfTheSurfaceAreHandedToTheScenesDecalDrawing) {
  mr_mi.mi_pmdhDecals = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  // Added in reverse, so the holder for surface 0 sits at index 1. Picking a holder by its place
  // in the list instead of by its surface number would return the wrong one.
  for (INDEX iSurface : {1, 0}) {
    CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
    psdh->sdh_iMeshSurface = iSurface;
    psdh->sdh_iMeshLOD = 0;
    psdh->sdh_iMeshInstance = 0;
    psdh->sdh_pdh = dclNewDecalHolder();
    mr_mi.mi_pmdhDecals->mdh_csdh.Add(psdh);
  }
  mtkPrecacheModel(&mr_mi, mr_pmesh, mr_pspMaterial);
  shaSetDecalHolderRenderer(MrsRecordDecals);
  // Cleared right before drawing, so a value left from elsewhere cannot pass for a call.
  _pdhMrsDrawn = nullptr;
  mr_ms.DrawAll();
  EXPECT_EQ(_pdhMrsDrawn, nullptr);  // only when the view draws model decals
  mr_ms.ms_rs.rs_vrc.vrc_bModelDecalsDrawn = TRUE;
  mr_ms.DrawAll();
  // Index 1 is the holder whose sdh_iMeshSurface is 0, the surface the quad mesh draws.
  EXPECT_EQ(_pdhMrsDrawn, mr_mi.mi_pmdhDecals->mdh_csdh[1]->sdh_pdh);
  // Takes the callback out again, so that later tests do not draw decals into this one's recorder.
  shaSetDecalHolderRenderer(nullptr);
}

TEST_F(MeshRendering, InstancedStreamsComeFromTheDeviceBuffersWithoutBoneIndices) {
  // The streams below take their device buffers from the handles collected here, so this call has
  // to come first.
  mdlCollectRenderMeshResources(*mr_pmesh->GetRenderMesh());
  // The second argument is the number of instances.
  shaSetRenderMeshSurfaceStreams(Surface(), 5);
  EXPECT_EQ(shaGetInstanceCount(), 5);
  EXPECT_EQ(shaGetPrimitiveCount(), MTK_TRIANGLES);
  // Of the two bone streams only the weights are set for instanced drawing; the indices are left
  // out.
  EXPECT_TRUE(shaIsStreamSet(SHA_WEIGHTS));
  EXPECT_FALSE(shaIsStreamSet(SHA_INDICES));
  // A triangle has three 16-bit indices, 3 x 2 = 6 bytes.
  EXPECT_EQ(shaGetStream(SHA_INDEX)->ss_ctSize, MTK_TRIANGLES * 6);
  EXPECT_EQ(shaGetStream(SHA_POSITION)->ss_iBuffer, VertexBufferHandle());
  // Forgets the collected handles, so the same call with the same surface now finds no buffers and
  // must leave a primitive count of 0.
  mdlResetPrecacheCounters();
  // Without the handles nothing is drawn.
  shaSetRenderMeshSurfaceStreams(Surface(), 5);
  EXPECT_EQ(shaGetPrimitiveCount(), 0);
}
