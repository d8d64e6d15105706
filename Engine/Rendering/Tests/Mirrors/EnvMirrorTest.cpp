// Environment mirrors: the six cube faces a mirror makes once per frame,
// their sizes and cameras, and what the faces see.
#include "Engine/Rendering/Tests/Mirrors/MirrorFrameFixture.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Entities/BaseEntity.h"

TEST(EnvMirrorSettings, FaceSizesFollowTheEdgeAndTheQuality) {
  // A plain TEST has no fixture to restore settings, so the quality is saved here and put back on
  // the last line. EXPECT_EQ carries on after a mismatch, so that line is reached even when a case
  // fails.
  const FLOAT fSaved = ren_fMirrorQuality;
  // 256 at 0.75 gives 192. Results are held between 64 and 1024, which catches 256 at 0.05 and
  // 2000 at 1.0. 100 becomes 96, so sizes are rounded down, and an edge of zero or less gives the
  // smallest face.
  struct { PIX pixEdge; FLOAT fQuality; PIX pixFace; } aCases[] = {
    {256, 0.75f, 192}, {256, 0.05f, 64}, {2000, 1.0f, 1024}, {100, 1.0f, 96}, {0, 1.0f, 64}, {-5, 1.0f, 64},
  };
  for (const auto &c : aCases) {
    ren_fMirrorQuality = c.fQuality;
    EXPECT_EQ(renGetEnvMirrorFaceSize(c.pixEdge), c.pixFace) << c.pixEdge << " at " << c.fQuality;
  }
  ren_fMirrorQuality = fSaved;
}

TEST(EnvMirrorSettings, EachFaceLooksAlongItsAxisAndTheBoxIsSymmetric) {
  const Vector3f avLooks[6] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                               Vector3f(0, -1, 0), Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
  const GfxCubeFace agcf[6] = {GFX_EAST, GFX_WEST, GFX_CEIL, GFX_FLOOR, GFX_NORTH, GFX_SOUTH};
  for (INDEX i = 0; i < 6; i++) {
    // A camera looks down its own -z, so rotating (0, 0, -1) gives the direction in which the face
    // sees. Index 4 is -z and north, index 5 is +z and south.
    EXPECT_EQ(renGetEnvMirrorFaceRotation(i) * Vector3f(0, 0, -1), avLooks[i]) << i;
    EXPECT_EQ(renGetEnvMirrorCubeFace(i), agcf[i]);
  }
  CEnvMirrorRenderable em;
  // The box reaches half the size to each side of the mirror's centre: a size of 4 in y gives -2
  // to 2.
  em.mr_vSize = Vector3f(2, 4, 6);
  EXPECT_EQ(em.GetBoundingBox(), Box3f(-1, -2, -3, 1, 2, 3));
}

TEST_F(MirrorFrameTest, AnEnvironmentMirrorMakesSixFacesOncePerFrame) {
  CEnvMirrorRenderable *pem = Place(tstCreateEnvMirror(Vector3f(0, 0, -5), 256));
  // Set before the scene is prepared, because that is when the faces get their size: 256 * 0.75 =
  // 192.
  ren_fMirrorQuality = 0.75f;
  renPrepareScene();
  const std::vector<CEnvMirrorRenCmd *> apemc = Find<CEnvMirrorRenCmd>(RootView().GetMainList());
  ASSERT_EQ(apemc.size(), 1u);
  EXPECT_EQ(apemc[0]->rc_ulSortKey, REN_ENVMIRROR_SORT_KEY);
  const std::vector<CEnvMirrorViewRenCmd *> apev = Find<CEnvMirrorViewRenCmd>(GlobalList());
  ASSERT_EQ(apev.size(), 6u);
  CCanvasTexture *pctx = dynamic_cast<CCanvasTexture *>(pem->mr_ptxReflection.Get());
  ASSERT_NE(pctx, nullptr);
  EXPECT_EQ(pctx->GetFlags(), (ULONG)(TXF_MIPMAPS | TXF_CUBEMAP));
  for (INDEX i = 0; i < 6; i++) {
    const CEnvMirrorViewRenCmd &ev = *apev[i];
    EXPECT_EQ(ev.emvc_iFace, i);
    EXPECT_EQ(ev.vrc_dpDrawPort.GetFullWidth(), 192);
    EXPECT_EQ(ev.vrc_dpDrawPort.GetFullHeight(), 192);
    EXPECT_EQ(ev.vrc_dpDrawPort.dp_pcvCanvas, pctx->GetCanvas());
    // Each camera stands at the mirror, a square 90-degree view.
    const Matrix34f mCamera = mthInvertRigidMatrix(ev.vrc_mPlacement);
    EXPECT_NEAR(Length(mCamera.Translation() - Vector3f(0, 0, -5)), 0.0f, 1e-5f);
    // The tangent of half the field of view: tan(45 degrees) = 1.
    EXPECT_NEAR(ev.vrc_fFOVTan, 1.0f, 1e-4f);
  }
  // A second view of the frame makes no second cube and no command.
  CViewRenCmd *pvrcSecond = CollectSecondView(Matrix34f::Identity());
  EXPECT_TRUE(Find<CEnvMirrorRenCmd>(pvrcSecond->GetMainList()).empty());
  EXPECT_EQ(Find<CEnvMirrorViewRenCmd>(GlobalList()).size(), 6u);
  renRenderScene();
  // Rendering must give up every use of the texture that preparing the frame took.
  EXPECT_EQ(pctx->tx_ctInUse, 0);
}

TEST_F(MirrorFrameTest, ThePlayersOwnRenderablesAppearInTheCubeFaces) {
  Place(tstCreateEnvMirror(Vector3f(0, 0, -5), 256));
  CBaseEntity *penPlayer = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  CBoxRenderable *pbrBody = Place(tstCreateBoxRenderable(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0xFFFFFFFFUL));
  pbrBody->as_ulFlags |= ASF_IGNORE_AVATAR;
  pbrBody->as_penOwner = penPlayer;
  // The box lies between the camera and the mirror. Seen from the mirror it spans z from 2.5 to
  // 3.5 and only 0.5 to each side, well inside the 45 degrees of the +z face and outside the other
  // five.
  pbrBody->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -2)));
  CEntity *penPrevious = renSetViewerEntity(penPlayer);
  renPrepareScene();
  // Not in the player's own view, but in the face that looks at it (+z).
  EXPECT_EQ(pbrBody->br_ctCollected, 1);
  EXPECT_EQ(renGetViewerEntity(), penPlayer);
  renRenderScene();
  // The box lives until TearDown, so both references to the player, the viewer entity and the
  // box's owner, are dropped before the player is deleted.
  renSetViewerEntity(penPrevious);
  pbrBody->as_penOwner = nullptr;
  obDeleteObject(penPlayer);
}

TEST_F(MirrorFrameTest, AnEnvironmentMirrorWithoutTextureOrReflectionsIsNotDrawn) {
  CEnvMirrorRenderable *pem = Place(tstCreateEnvMirror(Vector3f(0, 0, -5), 256));
  pem->mr_ptxReflection = nullptr;
  renPrepareScene();
  EXPECT_TRUE(Find<CEnvMirrorRenCmd>(RootView().GetMainList()).empty());
  EXPECT_TRUE(Find<CEnvMirrorViewRenCmd>(GlobalList()).empty());
  renRenderScene();
  // With a texture in place again, only the reflections switch can keep the mirror out of the
  // second frame.
  pem->mr_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  ren_bMirrorReflections = FALSE;
  renPrepareScene();
  EXPECT_TRUE(Find<CEnvMirrorRenCmd>(RootView().GetMainList()).empty());
  renRenderScene();
}
