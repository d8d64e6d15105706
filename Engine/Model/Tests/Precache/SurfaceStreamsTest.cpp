// Precached surfaces: selection and locking by stream bits and mask, the
// checks of element paths and indices, upload only of deformed streams,
// release; processor morphing and skinning and the skinning decision.
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every test starts with the bar as surface 0 of an animated model with two identity bones, all
// lock bits allowed and hardware skinning off. The draw state, the precache tables and the log
// listeners are shared, so whatever SetUp changes there has to be undone in TearDown.
class SurfaceStreams : public CModelConfigTest {
protected:
  CCurrentDevice ss_cd;
  Ptr<CMesh> ss_pmesh;
  // Only the four settings that SetUp overwrites are kept here; its other fields are not used.
  SPrecacheDrawState ss_pdsSaved;
  std::vector<std::string> ss_astrHeard;
  // The text arrives with its length and is copied by that length. Being static, the function
  // reaches the fixture's list only through pv.
  static void Hear(void *pv, ULONG, const char *pch, INDEX ct) {
    static_cast<std::vector<std::string> *>(pv)->emplace_back(pch, (size_t)ct);
  }

  void SetUp() override {
    CModelConfigTest::SetUp();
    // The same function and pointer pair must be passed to conRemoveLogListener, and before the
    // fixture goes away, because the list is one of its members.
    conAddLogListener(Hear, &ss_astrHeard);
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    ss_pdsSaved.pds_ulAllowedLockMask = pds.pds_ulAllowedLockMask;
    ss_pdsSaved.pds_bHardwareSkinning = pds.pds_bHardwareSkinning;
    ss_pdsSaved.pds_iGPUBoneLimit = pds.pds_iGPUBoneLimit;
    ss_pdsSaved.pds_ctMaxInfluences = pds.pds_ctMaxInfluences;
    pds.pds_ulAllowedLockMask = 0xFFFFFFFFUL;
    pds.pds_bHardwareSkinning = FALSE;
    pds.pds_iGPUBoneLimit = 0;
    pds.pds_ctMaxInfluences = 4;
    // The mesh must exist before Precache, which takes the surface and the render mesh from it.
    ss_pmesh = tbmMesh();
    Precache(TRUE, 2);
  }
  void TearDown() override {
    // Streams a test selected and left locked would stay in the shared draw
    // state for the next selection.
    mdlGetPrecacheDrawState().pds_ulAllowedLockMask = MDL_LOCK_ALL;
    mdlReleaseSurfaceStreams(MDL_LOCK_ALL);
    mdlResetPrecacheBuffers();
    mdlResetPrecacheCounters();
    // The surface record holds the address of a surface inside the mesh, so the tables are emptied
    // before ss_pmesh lets go of it.
    mdlClearPrecacheTables();
    SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
    pds.pds_ulAllowedLockMask = ss_pdsSaved.pds_ulAllowedLockMask;
    pds.pds_bHardwareSkinning = ss_pdsSaved.pds_bHardwareSkinning;
    pds.pds_iGPUBoneLimit = ss_pdsSaved.pds_iGPUBoneLimit;
    pds.pds_ctMaxInfluences = ss_pdsSaved.pds_ctMaxInfluences;
    conRemoveLogListener(Hear, &ss_astrHeard);
    ss_pmesh = nullptr;
    CModelConfigTest::TearDown();
  }

  // This is a reference into the mesh itself and the surface record points at the same object, so
  // a test's edits take effect without another Precache.
  CRenderMeshSurface &Surface(void) { return ss_pmesh->GetRenderSurface(0, 0); }

  // The bar as surface record 0 of model record 1, with a palette of
  // ctBones matrices (identity unless changed) and no morphs.
  void Precache(BOOL bAnimated, INDEX ctBones) {
    // Starting from empty tables lets a test call this again with other settings; bones and morphs
    // of the earlier call do not linger.
    mdlClearPrecacheTables();
    SModelPrecache &mp = mdlGetPrecache();
    // An empty record takes index 0, so the bar's model index (1) differs from its mesh and
    // surface index (0) and mixing them up would show.
    mp.mp_apmModels.Push() = SPrecachedModel();
    SPrecachedModel &pm = mp.mp_apmModels.Push();
    pm.pm_bAnimated = bAnimated;
    pm.pm_ctBones = ctBones;
    SPrecachedMesh &pme = mp.mp_apmeMeshes.Push();
    pme.pme_iModel = 1;
    pme.pme_iFirstSurface = 0;
    pme.pme_ctSurfaces = 1;
    pme.pme_prmMesh = ss_pmesh->GetRenderMesh();
    SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
    psu.psu_iMesh = 0;
    psu.psu_prmsSurface = &Surface();
    psu.psu_iFirstSurfaceBone = 0;
    // The surface claims exactly as many bones as the palette gets below. A count of 0 leaves the
    // palette empty, which keeps skinning out of a morph test.
    psu.psu_ctSurfaceBones = ctBones;
    for (INDEX i = 0; i < ctBones; i++) mp.mp_amBonePalette.Push() = Matrix34f::Identity();
    mdlCollectSurfaceResources(0);
  }
  // Adds a morph record of the weight and map to surface 0.
  void AddMorph(FLOAT fWeight, CSurfaceMorphMap *psmm) {
    SModelPrecache &mp = mdlGetPrecache();
    SPrecachedMorph &pmr = mp.mp_apmrMorphs.Push();
    pmr.pmr_fWeight = fWeight;
    // Only the pointer is stored, so the caller's map must stay alive until the last upload that
    // uses it.
    pmr.pmr_psmmMap = psmm;
    SPrecachedSurface &psu = mp.mp_apsuSurfaces[0];
    // The range covers the whole morph table, which is right only while surface 0 is the only
    // surface with morphs.
    psu.psu_iFirstMorph = 0;
    psu.psu_ctMorphs = mp.mp_apmrMorphs.Count();
    // One morph of weight 0.001 or more makes the surface active, and a lighter one added later
    // does not switch it off again. A single weight of 0.0009 leaves it inactive.
    psu.psu_bActiveMorphs = psu.psu_bActiveMorphs || fWeight >= 0.001f;
  }
  // Selects, uploads and returns the current positions' copy.
  std::vector<Vector3f> Deformed(ULONG ulBits) {
    // The streams stay locked on return; the caller releases and resets them before the next
    // selection, or leaves that to TearDown.
    mdlSelectPrecachedSurface(0, ulBits);
    mdlUploadPrecachedSurface();
    std::vector<Vector3f> av;
    const Vector3f *pv = mdlGetPrecachedPositions();
    // Without current positions the result is empty, which is why callers assert the size before
    // they index into it.
    if (pv != nullptr) av.assign(pv, pv + TBM_VERTICES);
    return av;
  }
  BOOL Heard(const char *strPart) const {
    for (const std::string &str : ss_astrHeard) {
      if (str.find(strPart) != std::string::npos) return TRUE;
    }
    return FALSE;
  }
};

// The streams that morphing and skinning work on; triangle indices and UV maps are left out.
#define SS_DEFORM (MDL_LOCK_POSITIONS | MDL_LOCK_NORMALS | MDL_LOCK_TANGENTS | MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES)

// A relative morph that moves vertex 6 by (1, 2, 3) and vertex 2 by (0, 0, 4).
void FillMorph(CSurfaceMorphMap &smm, BOOL bRelative) {
  // The two arrays run in parallel and the indices are deliberately unsorted. With bRelative FALSE
  // the same vectors are target positions instead of offsets.
  smm.smm_bRelative = bRelative;
  smm.smm_aulIndices.New(2);
  smm.smm_aulIndices[0] = 6;
  smm.smm_aulIndices[1] = 2;
  smm.smm_avPositions.New(2);
  smm.smm_avPositions[0] = Vector3f(1, 2, 3);
  smm.smm_avPositions[1] = Vector3f(0, 0, 4);
}

}  // namespace

TEST_F(SurfaceStreams, SelectionLocksTheStreamsOfTheBitsWithinTheMask) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  mdlSelectPrecachedSurface(0, MDL_LOCK_INDICES | MDL_LOCK_POSITIONS);
  EXPECT_EQ(pds.pds_iSurface, 0);
  EXPECT_EQ(pds.pds_ctVertices, TBM_VERTICES);
  EXPECT_EQ(pds.pds_ctTriangles, TBM_TRIANGLES);
  EXPECT_NE(pds.pds_leIndices.le_pvData, nullptr);
  EXPECT_NE(pds.pds_lePositions.le_pvData, nullptr);
  // A stream that was not asked for keeps a null pointer, so the pointer tells whether it is
  // locked.
  EXPECT_EQ(pds.pds_leNormals.le_pvData, nullptr);
  mdlReleaseSurfaceStreams(MDL_LOCK_INDICES | MDL_LOCK_POSITIONS);
  EXPECT_EQ(pds.pds_lePositions.le_pvData, nullptr);
  mdlResetPrecacheBuffers();
  EXPECT_EQ(pds.pds_iSurface, -1);

  // A mask of 2 lets only the positions through.
  pds.pds_ulAllowedLockMask = MDL_LOCK_POSITIONS;
  // The indices are requested as well, but the mask removes their bit and only the positions get
  // locked.
  mdlSelectPrecachedSurface(0, MDL_LOCK_INDICES | MDL_LOCK_POSITIONS);
  EXPECT_EQ(pds.pds_leIndices.le_pvData, nullptr);
  EXPECT_NE(pds.pds_lePositions.le_pvData, nullptr);
  mdlReleaseSurfaceStreams(MDL_LOCK_INDICES | MDL_LOCK_POSITIONS);
  // With no bit left the surface still becomes current.
  mdlSelectPrecachedSurface(0, MDL_LOCK_NORMALS);
  EXPECT_EQ(pds.pds_iSurface, 0);
  EXPECT_EQ(pds.pds_leNormals.le_pvData, nullptr);
}

TEST_F(SurfaceStreams, ASurfaceWithoutBoneWeightsLocksNothingForThem) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  for (INDEX iCase = 0; iCase < 2; iCase++) {
    CRenderMeshElementPath &rmep = Surface().rms_rmepBoneWeights;
    // rmep refers to the mesh, so a copy is kept and put back at the end of each pass. The second
    // case then starts from an intact path with only its buffer flag cleared.
    const CRenderMeshElementPath rmepSaved = rmep;
    if (iCase == 0) rmep.rmep_ubIndex = RMEP_ABSENT;
    else rmep.rmep_ubType &= ~RMEP_IN_BUFFER;
    mdlSelectPrecachedSurface(0, MDL_LOCK_BONEWEIGHTS | MDL_LOCK_BONEINDICES);
    EXPECT_EQ(pds.pds_leBoneWeights.le_pvData, nullptr) << iCase;
    // Missing weights do not hold back the bone indices, which are locked on their own.
    EXPECT_NE(pds.pds_leBoneIndices.le_pvData, nullptr) << iCase;
    mdlReleaseSurfaceStreams(MDL_LOCK_BONEWEIGHTS);
    // The bone indices were not released with bit 8 alone, only forgotten.
    EXPECT_EQ(pds.pds_leBoneIndices.le_pvData, nullptr) << iCase;
    mdlResetPrecacheBuffers();
    rmep = rmepSaved;
  }
  // An absent stream is a normal state of a mesh and must not raise the warning meant for bad
  // ranges.
  EXPECT_FALSE(Heard("outside its buffer"));
}

TEST_F(SurfaceStreams, ReleasingUnlocksTheUVMapsThatWereLocked) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // Maps 1 and 2 reuse the path of map 0, so all three locks succeed on real data and the count
  // can reach 3.
  Surface().rms_ctUVMaps = 3;
  for (INDEX i = 1; i < 3; i++) {
    Surface().rms_aidUVMapIDs[i] = IDENT("More");
    Surface().rms_armepUVMaps[i] = Surface().rms_armepUVMaps[0];
  }
  mdlSelectPrecachedSurface(0, MDL_LOCK_UVMAPS);
  ASSERT_EQ(pds.pds_ctLockedUVMaps, 3);
  for (INDEX i = 0; i < 3; i++) EXPECT_NE(pds.pds_aleUVMaps[i].le_pvData, nullptr) << i;
  mdlReleaseSurfaceStreams(MDL_LOCK_UVMAPS);
  EXPECT_EQ(pds.pds_ctLockedUVMaps, 0);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(pds.pds_aleUVMaps[i].le_pvData, nullptr) << i;
  Surface().rms_ctUVMaps = 1;
}

// Mesh data comes from files.
TEST_F(SurfaceStreams, AStreamOutsideItsBufferIsNotLockedAndWarnsOncePerMesh) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  struct SCase {
    const char *strWhat;
    ULONG ulOffset;
    INDEX ctVertices;
  };
  // The last two cases target 32-bit arithmetic: adding 16 or more to 0xFFFFFFF0 wraps round to a
  // small number, which a check done in 32 bits would take for a valid end.
  const SCase acases[] = {
    {"an offset past the end", TBM_VERTEX_BYTES - 8, TBM_VERTICES},
    {"an offset whose sum passes 32 bits", 0xFFFFFFF0UL, TBM_VERTICES},
    {"a count whose size passes 32 bits", 0, 0x7FFFFFFF},
  };
  for (const SCase &c : acases) {
    // Offset and count are both restored after each case, so every case fails for its own reason
    // alone.
    const CRenderMeshElementPath rmepSaved = Surface().rms_rmepNormals;
    const INDEX ctVerticesSaved = Surface().rms_ctVertices;
    Surface().rms_rmepNormals.rmep_ulOffset = c.ulOffset;
    Surface().rms_ctVertices = c.ctVertices;
    mdlSelectPrecachedSurface(0, MDL_LOCK_NORMALS);
    EXPECT_EQ(pds.pds_leNormals.le_pvData, nullptr) << c.strWhat;
    mdlReleaseSurfaceStreams(MDL_LOCK_NORMALS);
    mdlResetPrecacheBuffers();
    Surface().rms_rmepNormals = rmepSaved;
    Surface().rms_ctVertices = ctVerticesSaved;
  }
  // Three selections were refused, yet a single line is expected, because the warning is given
  // once for the mesh and not once for each failure.
  INDEX ctWarnings = 0;
  for (const std::string &str : ss_astrHeard) ctWarnings += str.find("outside its buffer") != std::string::npos;
  EXPECT_EQ(ctWarnings, 1);
}

TEST_F(SurfaceStreams, IndicesBeyondTheVerticesMakeTheSurfaceUndrawableOnce) {
  // The memory copy of the index buffer is what is checked.
  CVertexBuffer *pvbIndices = ss_pmesh->GetRenderMesh()->GetIndexBuffer(Surface().rms_rmepIndices.rmep_ubIndex);
  // This fills vb_aubContent; the assertion below confirms two bytes for each index before one of
  // them is changed.
  pvbIndices->Download();
  ASSERT_EQ(pvbIndices->vb_aubContent.Count(), TBM_TRIANGLES * 3 * 2);
  // This is the low byte of the last 16-bit index. The value 8 is the first one out of range, as
  // the vertices run from 0 to 7.
  pvbIndices->vb_aubContent[TBM_TRIANGLES * 3 * 2 - 2] = TBM_VERTICES;
  mdlSelectPrecachedSurface(0, MDL_LOCK_INDICES);
  EXPECT_FALSE(mdlIsPrecachedSurfaceDrawable());
  mdlReleaseSurfaceStreams(MDL_LOCK_INDICES);
  mdlResetPrecacheBuffers();
  // The second selection finds the same bad index; the surface stays undrawable, but no second
  // warning may appear.
  mdlSelectPrecachedSurface(0, MDL_LOCK_INDICES);
  EXPECT_FALSE(mdlIsPrecachedSurfaceDrawable());
  INDEX ctWarnings = 0;
  for (const std::string &str : ss_astrHeard) ctWarnings += str.find("indices beyond its 8 vertices") != std::string::npos;
  EXPECT_EQ(ctWarnings, 1);

  // A surface without its positions is not drawn either.
  Surface().rms_ubIndexCheck = RMSIC_VALID;
  // The index verdict has been overwritten with a valid one, so from here on the positions alone
  // decide. No stream needs to be locked for the surface to count as drawable.
  mdlSelectPrecachedSurface(0, 0);
  EXPECT_TRUE(mdlIsPrecachedSurfaceDrawable());
  // There is no new selection after this change, so the answer has to come from the surface's
  // present path and not from a stored result.
  Surface().rms_rmepPositions.rmep_ubIndex = RMEP_ABSENT;
  EXPECT_FALSE(mdlIsPrecachedSurfaceDrawable());
}

TEST_F(SurfaceStreams, ASurfaceNeitherMorphedNorSkinnedUploadsNothing) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  Precache(FALSE, 2);
  const std::vector<Vector3f> av = Deformed(SS_DEFORM);
  // An override of -1 means that no deformed buffer was uploaded for that stream.
  for (INDEX iOverride : pds.pds_aiOverrides) EXPECT_EQ(iOverride, -1);
  // The current positions are the locked ones.
  ASSERT_EQ(av.size(), (size_t)TBM_VERTICES);
  EXPECT_EQ(av[6], Vector3f(0.25f, 2, 0));
  mdlReleaseSurfaceStreams(SS_DEFORM);
  // No deformed copy exists here, so the current positions disappear together with the lock,
  // unlike those of a skinned surface.
  EXPECT_EQ(mdlGetPrecachedPositions(), nullptr);
}

TEST_F(SurfaceStreams, SkinnedStreamsAreUploadedAndFollowTheirBones) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  // Bone 1 ("Arm") moves everything it carries by (1, 0, 0) and turns it
  // half a turn about y.
  mdlGetPrecache().mp_amBonePalette[1] = Matrix34f(-1, 0, 0, 1, 0, 1, 0, 0, 0, 0, -1, 0);
  const std::vector<Vector3f> av = Deformed(SS_DEFORM);
  ASSERT_EQ(av.size(), (size_t)TBM_VERTICES);
  EXPECT_EQ(av[1], Vector3f(0.25f, 0, 0));     // on "Root"
  // Vertex 6 rests at (0.25, 2, 0), and 1 - 0.25 gives 0.75. Its normal and tangent below are
  // turned but not shifted, and the tangent's w is kept.
  EXPECT_EQ(av[6], Vector3f(0.75f, 2, 0));     // on "Arm"
  EXPECT_EQ(pds.pds_avNormals[6], Vector3f(0, 0, -1));
  EXPECT_EQ(pds.pds_avTangents[6], Vector4f(-1, 0, 0, 1));
  for (INDEX iOverride : pds.pds_aiOverrides) EXPECT_GT(iOverride, 0);
  // The reset sets the override back to -1, so the buffer number is copied first to ask for its
  // size afterwards.
  const INDEX iPositions = pds.pds_aiOverrides[PCO_POSITIONS];
  mdlReleaseSurfaceStreams(SS_DEFORM);
  // The skinned positions stay current until the reset.
  EXPECT_NE(mdlGetPrecachedPositions(), nullptr);
  mdlResetPrecacheBuffers();
  EXPECT_EQ(gfxGetBufferSize(iPositions), 0u);
  for (INDEX iOverride : pds.pds_aiOverrides) EXPECT_EQ(iOverride, -1);
  EXPECT_EQ(mdlGetSurfaceScratch().ss_avSkinnedPositions.Count(), 0);
}

TEST_F(SurfaceStreams, BoneBytesBeyondThePaletteUseTheIdentity) {
  // Both bones shift x by 5, so a vertex that ends up on either of them is easy to tell from one
  // that got the identity.
  mdlGetPrecache().mp_amBonePalette[0] = Matrix34f(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0);
  mdlGetPrecache().mp_amBonePalette[1] = Matrix34f(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0);
  // The upper quad's bytes name bone 7 of a palette of two.
  CVertexBuffer *pvb = ss_pmesh->GetRenderMesh()->GetVertexBuffer(Surface().rms_rmepPositions.rmep_ubIndex);
  UBYTE *pub = (UBYTE *)gfx_pGfxDevice->LockBuffer(pvb->vb_iBuffer, GFX_WRITE, 0, 0);
  ASSERT_NE(pub, nullptr);
  // Each vertex has four bone bytes. Changing the first is enough, because it carries the whole
  // weight in this mesh.
  for (INDEX i = 4; i < 8; i++) pub[TBM_INDICES_OFFSET + i * 4] = 7;
  gfx_pGfxDevice->UnlockBuffer(pvb->vb_iBuffer);
  const std::vector<Vector3f> av = Deformed(SS_DEFORM);
  ASSERT_EQ(av.size(), (size_t)TBM_VERTICES);
  // Vertex 0 still follows a real bone: -0.25 + 5 = 4.75. Vertex 6 names bone 7 and keeps its rest
  // position.
  EXPECT_EQ(av[0], Vector3f(4.75f, 0, 0));
  EXPECT_EQ(av[6], Vector3f(0.25f, 2, 0));
}

TEST_F(SurfaceStreams, TheSkinningDecisionSharedWithTheRenderer) {
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  Precache(TRUE, 10);
  pds.pds_bHardwareSkinning = TRUE;
  pds.pds_iGPUBoneLimit = 10;
  EXPECT_EQ(mdlGetSurfaceSkinBones(0), 10);
  // Ten bones against a limit of 10 still go to the processor, while a limit of 20 lets the GPU
  // take them.
  EXPECT_EQ(mdlDecideSkinning(0), SSK_PROCESSOR);
  pds.pds_iGPUBoneLimit = 20;
  EXPECT_EQ(mdlDecideSkinning(0), SSK_GPU);
  EXPECT_EQ(Deformed(SS_DEFORM)[6], Vector3f(0.25f, 2, 0));
  // The palette is all identity, so the positions would look the same after processor skinning;
  // only the missing overrides show that nothing was deformed here.
  for (INDEX iOverride : pds.pds_aiOverrides) EXPECT_EQ(iOverride, -1);
  mdlReleaseSurfaceStreams(SS_DEFORM);
  mdlResetPrecacheBuffers();
  // The limit is still 20, so the switch alone sends the surface back to the processor.
  pds.pds_bHardwareSkinning = FALSE;
  EXPECT_EQ(mdlDecideSkinning(0), SSK_PROCESSOR);
  // No influences: nothing is skinned.
  pds.pds_ctMaxInfluences = 0;
  EXPECT_EQ(mdlDecideSkinning(0), SSK_NONE);
  pds.pds_ctMaxInfluences = 4;
  // A model that is not animated is neither morphed nor skinned.
  Precache(FALSE, 10);
  // The ten bones are in the tables, but they do not count for a model that is not animated. The
  // full-weight morph added below has no effect either.
  EXPECT_EQ(mdlGetSurfaceSkinBones(0), 0);
  EXPECT_EQ(mdlDecideSkinning(0), SSK_NONE);
  CSurfaceMorphMap smm;
  FillMorph(smm, TRUE);
  AddMorph(1.0f, &smm);
  EXPECT_EQ(Deformed(SS_DEFORM)[6], Vector3f(0.25f, 2, 0));
  // A palette shorter than the surface's bones skins nothing.
  Precache(TRUE, 2);
  // Three bones are claimed from a palette of two.
  mdlGetPrecache().mp_apsuSurfaces[0].psu_ctSurfaceBones = 3;
  EXPECT_EQ(mdlDecideSkinning(0), SSK_NONE);
}

TEST_F(SurfaceStreams, MorphsOfTheSurfaceMoveItsVertices) {
  struct SCase {
    const char *strWhat;
    FLOAT fWeight;
    BOOL bRelative;
    Vector3f v6, v2;
  };
  // Worked for the last case: vertex 6 goes from (0.25, 2, 0) by half of (1, 2, 3) to (0.75, 3,
  // 1.5). In the first case an applied morph would give x = 0.2509, which the exact comparison
  // would catch.
  const SCase acases[] = {
    {"below the threshold", 0.0009f, TRUE, Vector3f(0.25f, 2, 0), Vector3f(0.25f, 1, 0)},
    {"absolute at weight 1", 1.0f, FALSE, Vector3f(1, 2, 3), Vector3f(0, 0, 4)},
    {"relative at half", 0.5f, TRUE, Vector3f(0.75f, 3, 1.5f), Vector3f(0.25f, 1, 2)},
  };
  for (const SCase &c : acases) {
    // With no bones, only the morph can move a vertex.
    Precache(TRUE, 0);
    CSurfaceMorphMap smm;
    FillMorph(smm, c.bRelative);
    AddMorph(c.fWeight, &smm);
    const std::vector<Vector3f> av = Deformed(SS_DEFORM);
    ASSERT_EQ(av.size(), (size_t)TBM_VERTICES) << c.strWhat;
    EXPECT_EQ(av[6], c.v6) << c.strWhat;
    EXPECT_EQ(av[2], c.v2) << c.strWhat;
    // No map entry names vertex 5, so it must stay at rest in every case, the absolute one
    // included.
    EXPECT_EQ(av[5], Vector3f(0.25f, 1, 0)) << c.strWhat;
    mdlReleaseSurfaceStreams(SS_DEFORM);
    mdlResetPrecacheBuffers();
  }
}

// Morph maps come from files.
TEST_F(SurfaceStreams, MorphIndicesAndArraysThatDoNotFitChangeNothing) {
  CSurfaceMorphMap smm;
  FillMorph(smm, TRUE);
  smm.smm_aulIndices[0] = TBM_VERTICES;  // not below the vertex count
  CSurfaceMorphMap smmShort;
  FillMorph(smmShort, TRUE);
  // The index list still has two entries. The whole map has to be passed over: adding even its
  // first entry would move vertex 6 to (9.25, 11, 9).
  smmShort.smm_avPositions.New(1);  // shorter than its index list
  smmShort.smm_avPositions[0] = Vector3f(9, 9, 9);
  AddMorph(1.0f, &smm);
  AddMorph(1.0f, &smmShort);
  const std::vector<Vector3f> av = Deformed(SS_DEFORM);
  ASSERT_EQ(av.size(), (size_t)TBM_VERTICES);
  EXPECT_EQ(av[6], Vector3f(0.25f, 2, 0));
  // Only the entry with the bad index is skipped. The other entry of the same map still applies,
  // exactly once: z = 0 + 4.
  EXPECT_EQ(av[2], Vector3f(0.25f, 1, 4));
}

TEST(SurfaceDeform, RenormalisingUsesTheOneStepInverseSquareRootAndSignsTheHandedness) {
  // The estimate of the float bits, refined once.
  const FLOAT x = 4.0f;
  const FLOAT y0 = std::bit_cast<FLOAT>(0x5F3759DFU - (std::bit_cast<ULONG>(x) >> 1));
  // For 4 the estimate is about 0.4831 and the refined value about 0.4992. The comparison is
  // exact, so a second refinement step or an ordinary square root would fail it.
  EXPECT_EQ(mdlFastInvSqrt(x), y0 * (1.5f - 0.5f * x * y0 * y0));
  EXPECT_NEAR(mdlFastInvSqrt(x), 0.5f, 0.001f);

  Vector3f avNormals[5] = {Vector3f(0, 2, 0), Vector3f(3, 0, 0), Vector3f(0, 0, 0.5f), Vector3f(0, 0, 7),
                           Vector3f(1, 1, 0)};
  // The w values cover both signs, magnitudes below and above 1, and zero, which counts as
  // positive.
  Vector4f avTangents[5] = {Vector4f(2, 0, 0, -0.3f), Vector4f(0, 2, 0, 0.2f), Vector4f(0, 0, 2, 0),
                            Vector4f(0, 0, 2, -5), Vector4f(0, 0, 2, 1)};
  mdlRenormaliseMorphed(5, avNormals, avTangents);
  for (INDEX i = 0; i < 5; i++) {
    const Vector3f &n = avNormals[i];
    EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 0.002f) << i;
  }
  EXPECT_EQ(avTangents[0].w, -1.0f);
  EXPECT_EQ(avTangents[1].w, 1.0f);
  EXPECT_EQ(avTangents[2].w, 1.0f);
  EXPECT_EQ(avTangents[3].w, -1.0f);
  // A length of 2 times about 0.4992 gives about 0.998, so the tolerance has to allow for the
  // single refinement step.
  EXPECT_NEAR(avTangents[0].x, 1.0f, 0.002f);
}

TEST(SurfaceDeform, InfluencesWeighTheBonesAndTheLastWeightFillsToOne) {
  // The first three bones shift by 1 along x, y and z and the fourth by 3 along all axes, so each
  // bone's share can be read from the coordinates of a vertex at the origin.
  const Matrix34f amPalette[4] = {
    Matrix34f(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0), Matrix34f(1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0),
    Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1), Matrix34f(1, 0, 0, 3, 0, 1, 0, 3, 0, 0, 1, 3)};
  // Five vertices, so the remainder loop runs too.
  const UBYTE aubBones[20] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
  // Weights are in 255ths: 51 is 0.2 and 102 is 0.4. The 17 and the 99 are decoys in the fourth
  // place, which must not affect the result.
  const UBYTE aubWeights[20] = {255, 0, 0, 17, 51, 102, 102, 0, 0, 255, 0, 0, 51, 51, 51, 99, 255, 0, 0, 0};
  const Vector3f avP[5] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0),
                           Vector3f(1, 1, 1)};
  SSkinInput si;
  si.si_ctVertices = 5;
  si.si_pubBones = aubBones;
  si.si_pubWeights = aubWeights;
  si.si_amPalette = amPalette;
  si.si_ctPalette = 4;
  Vector3f avOut[5];
  // Only positions are given; the null pairs leave out the other streams. The influence count
  // keeps its initial value, and the results show that all four bones are used.
  mdlSkinStreams(si, avP, avOut, nullptr, nullptr, nullptr, nullptr);
  // (255, 0, 0, any): bone b0 only.
  EXPECT_EQ(avOut[0], Vector3f(1, 0, 0));
  EXPECT_NEAR(avOut[1].x, 0.2f, 1e-6f);
  EXPECT_NEAR(avOut[1].y, 0.4f, 1e-6f);
  EXPECT_NEAR(avOut[1].z, 0.4f, 1e-6f);
  EXPECT_EQ(avOut[2], Vector3f(0, 1, 0));
  // a3 = 1 - 0.6: the last weight byte is not read.
  EXPECT_NEAR(avOut[3].x, 0.2f + 0.4f * 3, 1e-5f);
  EXPECT_EQ(avOut[4], Vector3f(2, 1, 1));

  // Fewer influences read fewer bytes: two take b0 and 1 - a0 of b1.
  si.si_ctInfluences = 2;
  mdlSkinStreams(si, avP, avOut, nullptr, nullptr, nullptr, nullptr);
  // The weights become 0.2 for bone 0 and 1 - 0.2 = 0.8 for bone 1. The third byte (102) is
  // ignored, so z is exactly 0.
  EXPECT_NEAR(avOut[1].x, 0.2f, 1e-6f);
  EXPECT_NEAR(avOut[1].y, 0.8f, 1e-6f);
  EXPECT_EQ(avOut[1].z, 0.0f);
  si.si_ctInfluences = 1;
  mdlSkinStreams(si, avP, avOut, nullptr, nullptr, nullptr, nullptr);
  // With one influence the first bone takes the full weight, even though this vertex's first
  // weight byte is 0 and its 255 belongs to bone 1.
  EXPECT_EQ(avOut[2], Vector3f(1, 0, 0));
}
