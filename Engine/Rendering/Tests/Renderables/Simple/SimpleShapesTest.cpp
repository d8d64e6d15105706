// Primitives, pie slices, the sky cube and joints: their sort keys and
// states by colour, cull distances, editor picking, the cube's geometry and
// its buffer, and the joint the renderable owns.
#include "Engine/Rendering/Tests/Support/RecordedViews.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

class SimpleShapes : public CRecordedViewFixture {
protected:
  // The pick ray is a global that the tests overwrite, so each test saves it after the base set-up
  // and restores it before the base tear-down.
  SEditorPickRay ss_eprSaved;
  void SetUp() override {
    CRecordedViewFixture::SetUp();
    ss_eprSaved = renEditorPickRay;
  }
  void TearDown() override {
    renEditorPickRay = ss_eprSaved;
    CRecordedViewFixture::TearDown();
  }
  // A ray from the point along the direction, nothing hit yet.
  static void AimPickRay(const Vector3f &vOrigin, const Vector3f &vDirection) {
    // Starting from a fresh ray also resets the nearest hit, to 3e38. A distance left by an
    // earlier test of the ray would otherwise decide the next one.
    renEditorPickRay = SEditorPickRay();
    renEditorPickRay.epr_vOrigin = vOrigin;
    renEditorPickRay.epr_vDirection = vDirection;
  }
  // No rotation, so boxes stay parallel to the axes and the expected distances can be worked out
  // by hand.
  static QuatVect At(FLOAT fX, FLOAT fY, FLOAT fZ) { return QuatVect(Quaternion::Identity(), Vector3f(fX, fY, fZ)); }
};

TEST_F(SimpleShapes, APrimitiveSortsAndBlendsByItsAlphaAndATransparentOneIsNotPicked) {
  // Alpha is the top byte of the colour: 0xFF is opaque, while 0x80 and 0x00 both sort as
  // translucent and blend. Only alpha 0 is refused by picking, although it is still collected and
  // drawn.
  struct SCase { COLOR col; ULONG ulKey; BOOL bBlend, bPicked; } acase[] = {
    {0xFFFF0000UL, RCK_OPAQUE, FALSE, TRUE},
    {0x80FF0000UL, RCK_TRANSLUCENT, TRUE, TRUE},
    {0x00FF0000UL, RCK_TRANSLUCENT, TRUE, FALSE},
  };
  for (const SCase &c : acase) {
    CPrimitiveRenderable *ppr = tstPlacePrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), c.col, At(0, 0, -10));
    CObjRenCmd *porc = ppr->CollectRenderCommands();
    ASSERT_NE(porc, nullptr) << std::hex << c.col;
    EXPECT_EQ(porc->rc_ulSortKey, c.ulKey) << std::hex << c.col;
    // Translucent ones draw far to near: the distance is negated.
    if (c.bBlend) {
      EXPECT_LT(porc->rc_fDistance, 0.0f) << std::hex << c.col;
    } else {
      EXPECT_GT(porc->rc_fDistance, 0.0f) << std::hex << c.col;
    }
    // Drawn in every case, blending and writing depth by the alpha.
    rv_dev.ForgetDraws();
    ppr->Render(porc);
    EXPECT_FALSE(rv_dev.rd_ardDraws.empty()) << std::hex << c.col;
    EXPECT_EQ(rv_dev.gd_bAlphaBlend, c.bBlend) << std::hex << c.col;
    EXPECT_EQ(rv_dev.gd_bDepthWrite, !c.bBlend) << std::hex << c.col;
    EXPECT_TRUE(rv_dev.gd_bDepthTest);
    if (c.bBlend) {
      EXPECT_EQ(rv_dev.gd_gbBlendSrc, GFX_SRC_ALPHA);
    }
    AimPickRay(Vector3f(0, 0, 0), Vector3f(0, 0, -1));
    const FLOAT fHit = ppr->TestRay();
    if (c.bPicked) {
      // The box is 2 deep and centred at z = -10, so its near face is at z = -9, a distance of 9
      // from the origin. The hit is both returned and stored in the ray.
      EXPECT_FLOAT_EQ(fHit, 9.0f) << std::hex << c.col;
      EXPECT_FLOAT_EQ(renEditorPickRay.epr_fNearest, 9.0f);
    } else {
      // A miss returns 0 and leaves the ray's nearest distance as it was, so 0 must not be read as
      // a hit at the origin.
      EXPECT_EQ(fHit, 0.0f) << std::hex << c.col;
      EXPECT_EQ(renEditorPickRay.epr_fNearest, 3e38f);
    }
    ppr->DeleteSubtree();
  }
}

TEST_F(SimpleShapes, APrimitiveIsCulledBeyondAHundredDiagonals) {
  CPrimitiveRenderable *ppr = tstPlacePrimitive(CPrimitiveDesc(PRT_BOX, 2, 2, 2), 0xFFFFFFFFUL, At(0, 0, -10));
  // The diagonal of a 2 x 2 x 2 box is the root of 4 + 4 + 4, about 3.46, which gives a cull
  // distance of about 346.4.
  const FLOAT fCull = 100.0f * std::sqrt(12.0f);
  EXPECT_FLOAT_EQ(ppr->GetCullDistance(), fCull);
  EXPECT_EQ(ppr->GetBoundingBox(), Box3f(-1, -1, -1, 1, 1, 1));
  // Measured to the box: its near face inside the distance, then beyond.
  ppr->SetAbsolutePlacement(At(0, 0, -(fCull + 1.0f - 2.0f)));
  // The centre is at fCull - 1, so the near face is at fCull - 2. In the next placement the centre
  // is at fCull + 3 and the near face at fCull + 2.
  EXPECT_NE(ppr->CollectRenderCommands(), nullptr);
  ppr->SetAbsolutePlacement(At(0, 0, -(fCull + 1.0f + 2.0f)));
  EXPECT_EQ(ppr->CollectRenderCommands(), nullptr);
  ppr->DeleteSubtree();
}

TEST_F(SimpleShapes, APieSliceIsAnEditorAidOfItsRingsBox) {
  CPieSliceRenderable *pps = tstPlacePieSlice(0.5f, 2.0f, 0, 360, 1.5f, 0x190000FFUL, At(0, 0, -10));
  EXPECT_NE(pps->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  // The outer radius of 2 sets x and z, and the height of 1.5 rises from y = 0. The inner radius
  // of 0.5 has no effect on the box.
  EXPECT_EQ(pps->GetBoundingBox(), Box3f(-2, 0, -2, 2, 1.5f, 2));
  CObjRenCmd *porc = pps->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_TRANSLUCENT);
  rv_dev.ForgetDraws();
  pps->Render(porc);
  EXPECT_FALSE(rv_dev.rd_ardDraws.empty());
  EXPECT_TRUE(rv_dev.gd_bAlphaBlend);
  // The colour is read at each collection, so changing the field is enough to move the slice from
  // translucent to opaque.
  pps->re_colColor = 0xFF0000FFUL;
  porc = pps->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_OPAQUE);
  pps->DeleteSubtree();
}

TEST(CubeGeometry, BelowHorizonZeroPutsTheFloorAtTheCentreAndHalfTheSideTexture) {
  FLOAT h, b, v;
  // The results are half the edge, the height of the floor, and how far down the texture the sides
  // reach. A size of 10 with nothing below the horizon gives 5, 0 and 0.5: the sides cover 5 of
  // the 10 units.
  renGetCubeGeometryParams(10.0f, 0.0f, FALSE, h, b, v);
  EXPECT_FLOAT_EQ(h, 5.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  SCubeGeometry cg;
  renMakeCubeGeometry(h, b, v, cg);
  // Each face has four vertices in a row, so face n starts at vertex 4n. On a side face, vertex 0
  // is a top corner and vertex 1 a bottom one.
  for (INDEX i = CRF_FLOOR * 4; i < CRF_FLOOR * 4 + 4; i++) EXPECT_FLOAT_EQ(cg.cg_avPositions[i].y, 0.0f) << i;
  // The sides' bottom corners reach v = 0.5; ceiling and floor the whole texture.
  for (INDEX iFace = CRF_NORTH; iFace <= CRF_EAST; iFace++) {
    EXPECT_EQ(cg.cg_avTexCoords[iFace * 4 + 1], Vector2f(0, 0.5f)) << iFace;
    EXPECT_FLOAT_EQ(cg.cg_avPositions[iFace * 4 + 1].y, 0.0f) << iFace;
    EXPECT_FLOAT_EQ(cg.cg_avPositions[iFace * 4].y, 5.0f) << iFace;
  }
  EXPECT_EQ(cg.cg_avTexCoords[CRF_CEILING * 4 + 2], Vector2f(1, 1));
  // The north face lies towards -z.
  EXPECT_EQ(cg.cg_avPositions[0], Vector3f(-5, 5, -5));
  // A north texture wider than high doubles v.
  renGetCubeGeometryParams(10.0f, 0.0f, TRUE, h, b, v);
  EXPECT_FLOAT_EQ(v, 1.0f);
  renGetCubeGeometryParams(10.0f, 1.0f, FALSE, h, b, v);
  EXPECT_FLOAT_EQ(b, -5.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(CubeGeometry, TheCRCFoldsEachValueMostSignificantByteFirst) {
  // Three arguments become five folded values: the half edge stands for itself three times, with
  // the floor height third and the texture reach last.
  const FLOAT af[5] = {5.0f, 5.0f, -2.5f, 5.0f, 0.75f};
  UBYTE aub[20];
  for (INDEX i = 0; i < 5; i++) {
    ULONG ul;
    std::memcpy(&ul, &af[i], 4);
    // Shifts of 24, 16, 8 and 0 take the top byte first whatever the machine's byte order, so
    // 5.0f, which is 0x40A00000, folds as 40 A0 00 00.
    for (INDEX j = 0; j < 4; j++) aub[i * 4 + j] = (UBYTE)(ul >> (24 - 8 * j));
  }
  EXPECT_EQ(renCubeGeometryCRC(5.0f, -2.5f, 0.75f), crcFinish(crcFoldBytes(CRC32_INITIAL, aub, 20)));
  EXPECT_NE(renCubeGeometryCRC(5.0f, -2.5f, 0.75f), renCubeGeometryCRC(5.0f, -2.5f, 1.5f));
}

class SkyCube : public SimpleShapes {
protected:
  Ptr<CStaticTexture> sc_aptx[2];
  void SetUp() override {
    SimpleShapes::SetUp();
    for (INDEX i = 0; i < 2; i++) {
      sc_aptx[i] = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
      sc_aptx[i]->tx_pixWidth = 64;
      sc_aptx[i]->tx_pixHeight = 64;
      sc_aptx[i]->tx_iGfxTexture = 70 + i;  // not the device's: no upload
    }
  }
  void TearDown() override {
    for (Ptr<CStaticTexture> &ptx : sc_aptx) {
      // The made-up handle is cleared before the pointer lets go, so that a texture being
      // destroyed doesn't carry a handle the device never gave out.
      ptx->tx_iGfxTexture = 0;
      ptx = nullptr;
    }
    SimpleShapes::TearDown();
  }
  // The faces a draw of the cube drew, by their first vertex.
  std::vector<INDEX> DrawnFaces(CCubeRenderable *pcr) {
    // Runs a whole collection and draw, so tests also call it just to bring the buffer up to date.
    // A first vertex of 16 means face 4.
    CObjRenCmd *porc = pcr->CollectRenderCommands();
    EXPECT_NE(porc, nullptr);
    rv_dev.ForgetDraws();
    pcr->Render(porc);
    std::vector<INDEX> ai;
    for (INDEX iFirst : rv_dev.drd_aiFirstVertices) ai.push_back(iFirst / 4);
    return ai;
  }
  const Vector3f *BufferPositions(CCubeRenderable *pcr) {
    return (const Vector3f *)rv_dev.LockBuffer(pcr->re_iGeometryBuffer, GFX_READ, CRF_BUFFER_BYTES, 0);
  }
};

TEST_F(SkyCube, ACeilingWithoutAFloorDrawsFiveFacesAndNeitherDrawsSix) {
  CTexture *const aptxNone[6] = {};
  CCubeRenderable *pcr = tstPlaceCube(100.0f, At(0, 0, 0), aptxNone);
  EXPECT_EQ(DrawnFaces(pcr), std::vector<INDEX>({0, 1, 2, 3, 4, 5}));
  pcr->re_ptxC = sc_aptx[0].Get();
  // Face 5, the floor, drops out when only the ceiling has a texture. With neither or both set,
  // all six are drawn.
  EXPECT_EQ(DrawnFaces(pcr), std::vector<INDEX>({0, 1, 2, 3, 4}));
  pcr->re_ptxF = sc_aptx[1].Get();
  EXPECT_EQ(DrawnFaces(pcr), std::vector<INDEX>({0, 1, 2, 3, 4, 5}));
  // Clamped, bilinear, and depth written outside background views.
  EXPECT_EQ(rv_dev.rd_arsSamplers[0].rs_gtwU, GFX_CLAMP);
  EXPECT_EQ(rv_dev.rd_arsSamplers[0].rs_gtf, GFX_BILINEAR);
  EXPECT_TRUE(rv_dev.gd_bDepthWrite);
  EXPECT_FALSE(rv_dev.gd_bAlphaBlend);
  EXPECT_EQ(pcr->GetBoundingBox(), Box3f(-50, -50, -50, 50, 50, 50));
  pcr->DeleteSubtree();
}

TEST_F(SkyCube, TheBufferIsRewrittenOnlyWhenTheSizeChanges) {
  CTexture *const aptxNone[6] = {};
  CCubeRenderable *pcr = tstPlaceCube(100.0f, At(0, 0, 0), aptxNone);
  DrawnFaces(pcr);
  ASSERT_NE(pcr->re_iGeometryBuffer, 0);
  const ULONG ulCRC = pcr->re_ulGeometryCRC;
  // Half of 100 up, the same down, and the whole height of the texture on the sides.
  EXPECT_EQ(ulCRC, renCubeGeometryCRC(50.0f, -50.0f, 1.0f));
  EXPECT_EQ(BufferPositions(pcr)[0], Vector3f(-50, 50, -50));
  // Mark the buffer: a draw with unchanged values leaves it alone...
  Vector3f *pv = (Vector3f *)rv_dev.LockBuffer(pcr->re_iGeometryBuffer, GFX_WRITE, CRF_BUFFER_BYTES, 0);
  // A position that no cube of this size has. If the next draw rewrote the buffer, (-50, 50, -50)
  // would be back.
  pv[0] = Vector3f(7, 7, 7);
  rv_dev.UnlockBuffer(pcr->re_iGeometryBuffer);
  DrawnFaces(pcr);
  EXPECT_EQ(BufferPositions(pcr)[0], Vector3f(7, 7, 7));
  EXPECT_EQ(pcr->re_ulGeometryCRC, ulCRC);
  // ...and a new size rewrites it in the next draw.
  pcr->re_fSize = 20.0f;
  DrawnFaces(pcr);
  EXPECT_EQ(BufferPositions(pcr)[0], Vector3f(-10, 10, -10));
  EXPECT_NE(pcr->re_ulGeometryCRC, ulCRC);
  // A north texture twice as wide as high takes the sides to v = 2 x 1.
  sc_aptx[0]->tx_pixWidth = 128;
  pcr->re_ptxN = sc_aptx[0].Get();
  DrawnFaces(pcr);
  // The texture coordinates follow the positions in the same buffer. Entry 1 is a bottom corner of
  // the north face, where v is now 128 / 64 = 2.
  const Vector2f *pvTex = (const Vector2f *)((const UBYTE *)BufferPositions(pcr) + CRF_POSITION_BYTES);
  EXPECT_EQ(pvTex[1], Vector2f(0, 2));
  pcr->DeleteSubtree();
}

TEST_F(SkyCube, InsideABackgroundViewTheSkyWritesNoDepth) {
  CTexture *const aptxNone[6] = {};
  CCubeRenderable *pcr = tstPlaceCube(100.0f, At(0, 0, 0), aptxNone);
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  pvrc->Activate();
  pvrc->Setup(Matrix34f::Identity(), rv_mProjection, *rv_pcv->cv_pdpDrawPort, 0.9f, 1.0f, 0x77);
  // The sort key is what marks the view as a background one. It is set after Setup and before
  // Apply, so it is in place when the cube is drawn.
  pvrc->rc_ulSortKey = RCK_BACKGROUNDVIEW;
  pvrc->Apply();
  DrawnFaces(pcr);
  EXPECT_FALSE(rv_dev.gd_bDepthWrite);
  AimPickRay(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
  // The ray starts at the cube's centre, so it meets the side from within, at half the size.
  EXPECT_FLOAT_EQ(pcr->TestRay(), 50.0f);
  pcr->DeleteSubtree();
}

// A joint template that tells when it is destroyed and drawn, and draws
// the base gizmo.
class CWatchedJointTemplate : public CJointTemplate {
public:
  // The destructor writes through this pointer without testing it, so it must be set before the
  // template is deleted, and the flag it points to must outlive the template.
  BOOL *wjt_pbDeleted = nullptr;
  COLOR wjt_colDrawn = 0;
  QuatVect wjt_qvDrawnAt = QuatVect::Identity();
  ~CWatchedJointTemplate() override { *wjt_pbDeleted = TRUE; }
  // Reports the base type, which is also the type the test passes to new, because this class has
  // no declared record of its own.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJointTemplate>(); }
  CJoint *CreateJoint(void) const override { return nullptr; }
  void RenderGizmo(const QuatVect &qvPlacement, COLOR col) const override {
    // The override has to be const, so the records are written through a cast. That is well
    // defined because the test creates the object as non-const.
    const_cast<CWatchedJointTemplate *>(this)->wjt_colDrawn = col;
    const_cast<CWatchedJointTemplate *>(this)->wjt_qvDrawnAt = qvPlacement;
    CJointTemplate::RenderGizmo(qvPlacement, col);
  }
};

TEST_F(SimpleShapes, AJointRenderableDrawsItsTemplatesGizmoAndDeletesIt) {
  CJointRenderable *pjr = new (mdTypeOf<CJointRenderable>()) CJointRenderable;
  pjr->as_ulFlags |= ASF_OWNERLESS;
  pjr->SetAbsolutePlacement(At(0, 0, -5));
  EXPECT_NE(pjr->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  CObjRenCmd *porc = pjr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, 0x80064UL);
  // Without a template, a green sphere stands in.
  rv_dev.ForgetDraws();
  pjr->Render(porc);
  EXPECT_FALSE(rv_dev.rd_ardDraws.empty());
  AimPickRay(Vector3f(0, 0, 0), Vector3f(0, 0, -1));
  EXPECT_NEAR(pjr->TestRay(), 4.9f, 1e-5f);
  // With one, its gizmo at the renderable's placement in 0x80FFFF00; the
  // base gizmo is an opaque green sphere of 0.2 drawn with the gizmo
  // render states whatever the colour.
  BOOL bDeleted = FALSE;
  CWatchedJointTemplate *pwjt = new (mdTypeOf<CJointTemplate>()) CWatchedJointTemplate;
  pwjt->wjt_pbDeleted = &bDeleted;
  pjr->jr_pjtJointToRender = pwjt;
  rv_dev.ForgetDraws();
  // Both states are set to the opposite of what is expected, so the checks after the draw pass
  // only if the gizmo sets them itself.
  rv_dev.DisableDepthWrite();
  rv_dev.EnableAlphaBlend();
  pjr->Render(porc);
  EXPECT_EQ(pwjt->wjt_colDrawn, 0x80FFFF00UL);
  EXPECT_EQ(pwjt->wjt_qvDrawnAt, At(0, 0, -5));
  EXPECT_FALSE(rv_dev.rd_ardDraws.empty());
  EXPECT_TRUE(rv_dev.gd_bDepthWrite);
  EXPECT_TRUE(rv_dev.gd_bDepthTest);
  EXPECT_FALSE(rv_dev.gd_bAlphaBlend);
  EXPECT_EQ(rv_dev.gd_mObject, At(0, 0, -5).ToMatrix());
  // The renderable owns the template assigned to it, so the test must not delete it too. The flag
  // shows that the destructor ran.
  pjr->DeleteSubtree();
  EXPECT_TRUE(bDeleted);
}

}  // namespace
