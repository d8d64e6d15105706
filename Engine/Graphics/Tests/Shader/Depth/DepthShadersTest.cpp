// The depth shaders: the software depth shader draws the depth of the list
// being drawn into the software device (alpha tested with the list's
// texture where it can be), and no depth shader draws in colour passes.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/Depth/DepthShaderSWR.h"
#include "Engine/Graphics/Shader/Depth/SoftwareDepthDrawing.h"
#include "Engine/Graphics/Shader/Render/DepthCapture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

namespace {

// A layer whose shader reports the state the test gives it.
class CDstStateShader : public CShader {
public:
  // Copied out whole whenever the state is asked for, so a test can change it between draws
  // without making a new shader.
  SShaderState dss_ss;
  CDstStateShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDstStateShader>(); }
  void GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) override { *pss = dss_ss; }
};

// Makes the test's shader class known to the type system with CShader as its base. The block is
// registered under the module name that SetUp declares, and mdTypeOf needs that before the fixture
// creates the shader.
constexpr SDeclRecord _adrDepthShadersTest[] = {
  mdStruct<CDstStateShader>("CDstStateShader").Base("CShader"),
};

}  // namespace

MD_DECLARE_BLOCK("DepthShadersTest", "Types", _adrDepthShadersTest);

namespace {

// A quad over the whole view at clip depth 0.5: the left half has texture
// coordinates 0 to 0.5, the right half 0.5 to 1.
const Vector3f _avDstQuad[4] = {Vector3f(-1, -1, 0.5f), Vector3f(1, -1, 0.5f), Vector3f(1, 1, 0.5f),
                                Vector3f(-1, 1, 0.5f)};
const Vector2f _avDstUV[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
// Two triangles along the diagonal from corner 0 to corner 2; the 32 bit array repeats the same
// numbers so that both index formats describe one quad.
const UWORD _auwDstIndices[6] = {0, 1, 2, 0, 2, 3};
const ULONG _aulDstIndices[6] = {0, 1, 2, 0, 2, 3};

// Draws the list in a depth capture: a flat box around depth 0.5.
class CDstCaptureObject : public CDepthCaptureObject {
public:
  // Lets DrawDepth tell an object that was not drawn from one that was drawn but wrote no depth.
  INDEX dco_ctDrawn = 0;
  CShaderLayerList *dco_psll;
  explicit CDstCaptureObject(CShaderLayerList *psll) : dco_psll(psll) {}
  // Centred on depth 0.5 with a box of 0.1 to either side, so the bounds run from 0.4 to 0.6 and
  // enclose the flat quad.
  QuatVect GetCaptureAbsolutePlacement(void) override { return QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0.5f)); }
  Box3f GetCaptureBox(void) override { return Box3f(-1, -1, -0.1f, 1, 1, 0.1f); }
  // The matrix is not used: the list is drawn with the placement that Describe set, which is the
  // identity.
  void RenderDepthCapture(const Matrix34f &) override {
    dco_ctDrawn++;
    shaRenderSurfaces(dco_psll, FALSE);
  }
};

// A software device with one shader layer whose state the tests choose and a texture for the alpha
// test. The usual order is Describe for the geometry, LayerState for the material, then DrawDepth,
// which clears and fills the depth buffer. The list is given raw pointers to the layer's shader
// and arguments; it is declared after them and so is destroyed first.
class DepthShadersSWR : public SoftDeviceFixture {
protected:
  Ptr<CShader> ds_pshDepth;
  Ptr<CDstStateShader> ds_pshLayer;
  Ptr<CStaticTexture> ds_ptx;
  CDummyShaderArgs ds_saDummy;
  CShaderLayerList ds_sll;

  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    // Declared types outlive a single test, so the module is declared only by the first SetUp that
    // finds it missing.
    if (modFindModule("DepthShadersTest") == nullptr) mdDeclareModule("DepthShadersTest");
    ds_pshDepth = new (mdTypeOf<CDepthShaderSWR>()) CDepthShaderSWR;
    // A global pointer to an object this fixture holds; TearDown clears it before the shader goes
    // away.
    shaSetDepthCaptureShader(ds_pshDepth.Get());
    ds_pshLayer = new (mdTypeOf<CDstStateShader>()) CDstStateShader;
    ds_sll.AddLayer(ds_pshLayer.Get(), &ds_saDummy);
    // Two texels: the left one transparent, the right one opaque.
    ds_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ds_ptx->Initialize(2, 1, TXF_RGBA8, 0);
    ULONG *pul = (ULONG *)ds_ptx->LockPixels(TEX_LOCK_WRITE);
    ASSERT_NE(pul, nullptr);
    // Alpha is the top byte. Both texels are white, so alpha alone decides what the test lets
    // through.
    pul[0] = 0x00FFFFFFUL;
    pul[1] = 0xFFFFFFFFUL;
    Describe(GFX_UWORD);
  }
  void TearDown() override {
    // The capture shader and the streams are dropped while the device still exists; the base
    // class's TearDown comes last.
    shaSetDepthCaptureShader(nullptr);
    shaResetStreams();
    SoftDeviceFixture::TearDown();
  }

  // The quad in the draw state, its coordinates on the UV map "Base".
  void Describe(GfxUsageType gutIndices) {
    // Starts from empty channels, so streams a test has replaced do not stay behind. A test that
    // changes a stream must do so after this call.
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, _avDstQuad, GFX_FLOAT3, sizeof(_avDstQuad), 12, IDENT());
    if (gutIndices == GFX_ULONG) {
      shaSetStreamFromMemory(SHA_INDEX, _aulDstIndices, GFX_ULONG, sizeof(_aulDstIndices), 4, IDENT());
    } else {
      shaSetStreamFromMemory(SHA_INDEX, _auwDstIndices, GFX_UWORD, sizeof(_auwDstIndices), 2, IDENT());
    }
    shaSetStreamFromMemory(SHA_TEXCOORD0, _avDstUV, GFX_FLOAT2, sizeof(_avDstUV), 8, IDENT("Base"));
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, 0, 1, 1, 1), TRUE, FALSE);
  }

  // The layer's state: opaque or translucent, with the texture on "Base"
  // or none.
  void LayerState(BOOL bOpaque, BOOL bTextured, FLOAT fAlphaThreshold = -1.0f) {
    SShaderState &ss = ds_pshLayer->dss_ss;
    // Back to the defaults first, so an offset or stretch set for an earlier draw is gone. Tests
    // set those fields after calling LayerState.
    ss = SShaderState();
    ss.bOpaque = bOpaque;
    ss.eBlendType = bOpaque ? GFU_BT_OPAQUE : GFU_BT_TRANSLUCENT;
    ss.fAlphaThreshold = fAlphaThreshold;
    if (bTextured) {
      ss.ptexTexture = ds_ptx.Get();
      // The name links the texture to its coordinates: it matches the map name that Describe gives
      // the texture coordinate stream.
      ss.idUVMap = IDENT("Base");
    }
  }

  // A depth capture of the list through the software depth shader, seen
  // with identity view and projection.
  void DrawDepth(void) {
    // Clears to the far depth, which the quad at 0.5 is in front of and which Written takes as
    // untouched.
    std::fill(sdf_aulDepth.begin(), sdf_aulDepth.end(), DepthBits(1.0f));
    CDstCaptureObject dco(&ds_sll);
    CDepthCaptureObject *apdco[1] = {&dco};
    // With identity matrices the positions are already clip coordinates, so the quad from -1 to 1
    // covers the whole view.
    shaCaptureDepth(Matrix34f::Identity(), Matrix44f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), apdco, 1);
    EXPECT_EQ(dco.dco_ctDrawn, 1);
  }
  // Works by comparison with the cleared value, so geometry drawn at a depth of exactly 1 would
  // not be seen.
  BOOL Written(PIX x, PIX y) { return Depth(x, y) != DepthBits(1.0f); }
  INDEX CountWritten(void) {
    INDEX ct = 0;
    for (ULONG ul : sdf_aulDepth) ct += ul != DepthBits(1.0f);
    return ct;
  }
};

}  // namespace

TEST_F(DepthShadersSWR, OpaqueListsDrawAndTranslucentOnesOnlyWithATexture) {
  LayerState(TRUE, FALSE);
  DrawDepth();
  EXPECT_EQ(CountWritten(), sdf_pixWidth * sdf_pixHeight);
  EXPECT_EQ(CountPixels(0xFF000000UL), sdf_pixWidth * sdf_pixHeight) << "no colour written";

  LayerState(FALSE, FALSE);
  DrawDepth();
  EXPECT_EQ(CountWritten(), 0);

  // Translucent and textured: alpha tested, only the opaque texel's half.
  LayerState(FALSE, TRUE);
  DrawDepth();
  // Column 10 lies in the left half, over the transparent texel, and column 54 in the right half,
  // over the opaque one.
  EXPECT_FALSE(Written(10, 24));
  EXPECT_TRUE(Written(54, 24));
  EXPECT_EQ(CountWritten(), sdf_pixWidth * sdf_pixHeight / 2);
}

TEST_F(DepthShadersSWR, StretchAndOffsetMoveTheAlphaTest) {
  LayerState(TRUE, TRUE, 0.5f);
  // The left half now samples u from 0.5 to 1, the opaque texel; the right half samples 1 to 1.5,
  // which wraps round to the transparent one.
  ds_pshLayer->dss_ss.fOffsetU = 0.5f;
  DrawDepth();
  EXPECT_TRUE(Written(10, 24));
  EXPECT_FALSE(Written(54, 24));
  // Stretched twice: four bands, alternately written.
  ds_pshLayer->dss_ss.fOffsetU = 0.0f;
  ds_pshLayer->dss_ss.fStretchU = 2.0f;
  DrawDepth();
  // u runs from 0 to 2 across the view, so the texture repeats once; the four columns tested lie
  // one in each band.
  EXPECT_FALSE(Written(4, 24));
  EXPECT_TRUE(Written(20, 24));
  EXPECT_FALSE(Written(36, 24));
  EXPECT_TRUE(Written(52, 24));
}

TEST_F(DepthShadersSWR, AUVMapOutsideTheTextureChannelsIsSkipped) {
  static const COLOR acol[4] = {};
  // Takes the name "Base" off the texture coordinates and gives it to the colour channel, so the
  // layer's map name leads to a stream that cannot serve as coordinates.
  shaSetStreamFromMemory(SHA_TEXCOORD0, _avDstUV, GFX_FLOAT2, sizeof(_avDstUV), 8, IDENT());
  shaSetStreamFromMemory(SHA_COLOR0, acol, GFX_COLOR, sizeof(acol), 4, IDENT("Base"));
  LayerState(TRUE, TRUE, 0.5f);
  DrawDepth();
  // The layer is opaque but asks for an alpha test, and with such a map it is left out instead of
  // being drawn solid.
  EXPECT_EQ(CountWritten(), 0);
}

TEST_F(DepthShadersSWR, CoordinatesOfAnotherFormatDrawOpaqueWithoutAlphaTest) {
  // Four floats a vertex, or two floats spread over 16 bytes.
  static const FLOAT afUV4[16] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0};
  // The second entry has the right type and the wrong stride, 16 bytes instead of 8, so both
  // properties have to be looked at.
  struct SFormat {
    GfxUsageType gut;
    INDEX iStride;
  } const afmt[] = {{GFX_FLOAT4, 16}, {GFX_FLOAT2, 16}};
  for (const SFormat &fmt : afmt) {
    shaSetStreamFromMemory(SHA_TEXCOORD0, afUV4, fmt.gut, sizeof(afUV4), fmt.iStride, IDENT("Base"));
    LayerState(TRUE, TRUE, 0.5f);
    DrawDepth();
    EXPECT_EQ(CountWritten(), sdf_pixWidth * sdf_pixHeight) << fmt.gut;
    LayerState(FALSE, TRUE);
    DrawDepth();
    // Without usable coordinates a translucent layer is treated as if it had no texture, and those
    // draw no depth.
    EXPECT_EQ(CountWritten(), 0) << fmt.gut;
  }
}

TEST_F(DepthShadersSWR, ThirtyTwoAndSixteenBitIndicesGiveTheSameDepth) {
  static const Vector3f avSlanted[4] = {Vector3f(-0.8f, -0.6f, 0.2f), Vector3f(0.9f, -0.7f, 0.4f),
                                        Vector3f(0.7f, 0.8f, 0.9f), Vector3f(-0.6f, 0.5f, 0.6f)};
  LayerState(FALSE, TRUE);
  Describe(GFX_UWORD);
  // Replaces the flat quad's positions, and has to follow Describe because that resets the
  // streams.
  shaSetStreamFromMemory(SHA_POSITION, avSlanted, GFX_FLOAT3, sizeof(avSlanted), 12, IDENT());
  DrawDepth();
  // A copy, since the next DrawDepth clears and refills the same buffer.
  const std::vector<ULONG> aul16 = sdf_aulDepth;
  Describe(GFX_ULONG);
  shaSetStreamFromMemory(SHA_POSITION, avSlanted, GFX_FLOAT3, sizeof(avSlanted), 12, IDENT());
  DrawDepth();
  // Two empty buffers would be equal as well, so this makes sure that something was drawn.
  EXPECT_GT(CountWritten(), 100);
  EXPECT_EQ(sdf_aulDepth, aul16);
}

TEST_F(DepthShadersSWR, DeviceStateIsPutBackAfterADraw) {
  LayerState(TRUE, TRUE, 0.5f);
  DrawDepth();
  // A depth draw shares the device with other drawing, so bias, culling, samplers and the index
  // pointer must be back at their resting values.
  EXPECT_EQ(sdf_pgd->swr_slFrontBiasUnits, 0);
  EXPECT_EQ(sdf_pgd->swr_fFrontBiasFactor, 0.0f);
  EXPECT_EQ(sdf_pgd->gd_fPolygonOffsetFactor, 0.0f);
  EXPECT_EQ(sdf_pgd->gd_gpfCullFace, GFX_BACK);
  // The layer's texture is 2 texels wide, so a width of 1 shows that another one is bound again.
  EXPECT_EQ(sdf_pgd->swr_atxSamplers[0].st_pixWidth, 1) << "the texture's texels are not left bound";
  EXPECT_EQ(sdf_pgd->swr_pvIndices, nullptr);
}

TEST_F(DepthShadersSWR, GeometryThatCannotBeReadDrawsNothing) {
  LayerState(TRUE, FALSE);
  // Positions of another format, indices missing, a buffer handle that does not exist.
  shaSetStreamFromMemory(SHA_POSITION, _avDstQuad, GFX_FLOAT4, sizeof(_avDstQuad), 16, IDENT());
  DrawDepth();
  EXPECT_EQ(CountWritten(), 0);
  // Puts readable positions back, so the index stream is the only fault in the second draw.
  Describe(GFX_UWORD);
  shaSetStream(SHA_INDEX, 12345, GFX_UWORD, 0, 12, 2, IDENT());
  DrawDepth();
  EXPECT_EQ(CountWritten(), 0);
}

TEST_F(DepthShadersSWR, TheDepthRenderingServiceInstallsTheCaptureShader) {
  // Removes the shader the fixture installed, so the one found afterwards can only come from the
  // service.
  shaSetDepthCaptureShader(nullptr);
  svcStartDepthRendering();
  CShader *psh = shaGetDepthCaptureShader();
  ASSERT_NE(dynamic_cast<CDepthShaderSWR *>(psh), nullptr);
  // A second start keeps the shader it holds.
  svcStartDepthRendering();
  EXPECT_EQ(shaGetDepthCaptureShader(), psh);
  LayerState(TRUE, FALSE);
  DrawDepth();
  EXPECT_EQ(CountWritten(), sdf_pixWidth * sdf_pixHeight);
  // Stopping has to clear the global capture pointer as well as the service's own reference, or
  // the pointer would outlast the shader.
  svcStopDepthRendering();
  EXPECT_EQ(shaGetDepthCaptureShader(), nullptr);
  EXPECT_EQ(sha_sdsSoftwareDepth.sds_pshDepthShader.Get(), nullptr);
}

// Needs no device fixture: three shaders, three argument objects and three flag sets make 27
// calls, and each has to return 0 in a colour pass.
TEST(DepthShaders, NoDepthShaderDrawsInColourPasses) {
  rttDeclareCore("Engine");
  Ptr<CShader> apsh[3] = {new (mdTypeOf<CDepthShader>()) CDepthShader,
                          new (mdTypeOf<CDepthShaderSWR>()) CDepthShaderSWR,
                          new (mdTypeOf<CInverseShaderSWR>()) CInverseShaderSWR};
  CDummyShaderArgs saDummy;
  CInverseShaderArgsSWR saInverse;
  saInverse.sp_idUVMap.value = IDENT("Base");
  for (Ptr<CShader> &psh : apsh) {
    // Null and arguments of another shader's class are among them, so Render must give its 0
    // without relying on what it is passed.
    CShaderArgs *apsa[3] = {nullptr, &saDummy, &saInverse};
    const ULONG aulFlags[3] = {0, 0xFFFEFFFEUL, 0xFFFFFFFFUL};
    for (CShaderArgs *psa : apsa) {
      for (ULONG ulFlags : aulFlags) EXPECT_EQ(psh->Render(psa, ulFlags), 0);
    }
  }
  EXPECT_EQ(apsh[2]->RenderDepth(&saInverse, nullptr, TRUE), 0);
}

TEST(DepthShaders, StatesOfTheDepthShaderAndTheInverseArguments) {
  rttDeclareCore("Engine");
  // The bone limit is worked out from this global, so the test fixes it at 256 and puts the old
  // value back afterwards.
  const INDEX ctConstants = gfx_ctVertexConstantsF;
  gfx_ctVertexConstantsF = 256;
  Ptr<CShader> psh = new (mdTypeOf<CDepthShader>()) CDepthShader;
  SShaderState ss;
  shaGetShaderState(psh.Get(), psh->GetDefaultArgs(), &ss, TMM_DIFFUSE);
  // 41 constants are set aside and a bone takes 3: (256 - 41) / 3 = 215 / 3, cut down to 71.
  EXPECT_EQ(ss.iMaxBones, (256 - 41) / 3);
  EXPECT_TRUE(ss.bDoubleSided);
  EXPECT_TRUE(ss.bInstancing);
  EXPECT_TRUE(ss.bOccluding);
  gfx_ctVertexConstantsF = ctConstants;

  // The inverse shader's service: its shader and global arguments on the empty UV map.
  svcStartInverseRendering();
  ASSERT_NE(sha_sdsSoftwareDepth.sds_psaInverseArgs, nullptr);
  EXPECT_TRUE(sha_sdsSoftwareDepth.sds_psaInverseArgs->sp_idUVMap.value.IsEmpty());
  EXPECT_NE(dynamic_cast<CInverseShaderSWR *>(sha_sdsSoftwareDepth.sds_pshInverseShader.Get()), nullptr);
  CInverseShaderArgsSWR saInverse;
  saInverse.sp_idUVMap.value = IDENT("Shadow");
  // Called on the derived object, the clone must keep both the class and the UV map name. It
  // belongs to the caller, who deletes it below.
  CShaderArgs *psaClone = saInverse.Clone();
  ASSERT_NE(dynamic_cast<CInverseShaderArgsSWR *>(psaClone), nullptr);
  EXPECT_EQ(static_cast<CInverseShaderArgsSWR *>(psaClone)->sp_idUVMap.value, IDENT("Shadow"));
  obDeleteObject(psaClone);
  // Stopping must clear the arguments and the shader, since both are held in a global that
  // outlives the service.
  svcStopInverseRendering();
  EXPECT_EQ(sha_sdsSoftwareDepth.sds_psaInverseArgs, nullptr);
  EXPECT_EQ(sha_sdsSoftwareDepth.sds_pshInverseShader.Get(), nullptr);
}
