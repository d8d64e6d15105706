/*
 * Checks which coefficient set a probe hands out, how contrast scales it, and that a probe
 * survives being written to a metadata file and read back. The round trip stays in memory:
 * ProbeFileBytes turns a probe into bytes and ProbeFromBytes builds a second probe from them,
 * which is compared with the first. The choice of set depends on the global
 * ren_bPrebakedDynamicLights, so the tests set it themselves and the fixture puts it back.
 */
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Graphics/Texture/Probes/ProbeBuilder.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include <algorithm>
#include <vector>

namespace {

class ProbeResource : public CTextureTypesTest {
protected:
  BOOL prt_bPrebaked = FALSE;
  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    // Saved before a test body can change it. TearDown also runs after a failed ASSERT, so the
    // value does not leak into later tests.
    prt_bPrebaked = ren_bPrebakedDynamicLights;
  }
  void TearDown(void) override { ren_bPrebakedDynamicLights = prt_bPrebaked; }
};

// Failures are reported with EXPECT because the ASSERT macros need a function that returns void.
std::vector<UBYTE> ProbeFileBytes(CProbeResource *ppr) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CProbeResource>(), ppr);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  // Writing leaves the position behind the data, so the stream is rewound before it is read.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}

Ptr<CProbeResource> ProbeFromBytes(const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return (CProbeResource *)mp.mp_pvObject;
}

TEST_F(ProbeResource, ActiveSetFollowsThePrebakedSettingAndContrastScalesAllButTheFirst) {
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  EXPECT_EQ(ppr->pr_fContrast, 1.0f);
  EXPECT_EQ(ppr->pr_avSHC[4], Vector4f(0, 0, 0, 0));
  ppr->pr_avSHC[0] = Vector4f(1, 1, 1, 0);
  ppr->pr_avSHCPrebaked[0] = Vector4f(2, 2, 2, 0);
  ppr->pr_avSHCPrebaked[3] = Vector4f(1, 0, 0, 0);
  ren_bPrebakedDynamicLights = FALSE;
  EXPECT_EQ(ppr->GetActiveCoefficients(), ppr->pr_avSHC);
  ren_bPrebakedDynamicLights = TRUE;
  EXPECT_EQ(ppr->GetActiveCoefficients(), ppr->pr_avSHCPrebaked);
  ppr->pr_fContrast = 0.5f;
  Vector4f av[SHC_COEFFICIENTS];
  // The setting is still TRUE, so the prebaked set is scaled: entry 0 stays at 2 and entry 3
  // becomes 1 * 0.5.
  ppr->GetScaledCoefficients(av);
  EXPECT_EQ(av[0], Vector4f(2, 2, 2, 0));
  EXPECT_EQ(av[3], Vector4f(0.5f, 0, 0, 0));
}

TEST_F(ProbeResource, StoredFileRoundTripsUnderTheFormerClassName) {
  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    // The values vary with k and differ between the two sets, so swapped entries or sets would
    // show. All are exact in binary floating point, which lets the comparisons after reading be
    // exact.
    ppr->pr_avSHC[k] = Vector4f((FLOAT)k, -0.5f * k, 0.25f, 0);
    ppr->pr_avSHCPrebaked[k] = Vector4f(0.125f, (FLOAT)k * 3, -1.0f, 0);
  }
  ppr->pr_fContrast = 1.75f;
  // A reflection texture from a small bake.
  std::vector<ULONG> aulFaces(6 * 4);
  // Six faces of 2 x 2 texels, with red rising from 0 to 2.3 so that faces and texels can be told
  // apart.
  for (size_t i = 0; i < aulFaces.size(); i++) aulFaces[i] = gfxEncodeRGBE8(0.1f * (FLOAT)i, 1.0f, 0.5f);
  ren_bPrebakedDynamicLights = FALSE;
  {
    Ptr<CProbeResource> pprBake = new (mdTypeOf<CProbeResource>()) CProbeResource;
    CProbeBuilder pb;
    pb.Setup(pprBake.Get(), 2, Vector3f(0, 0, 0), TRUE, TRUE);
    pb.AddCubeMap(aulFaces.data());
    pb.Finish();
    // The texture is held through a smart pointer, so it outlives the baking probe, which goes at
    // the end of this block.
    ppr->pr_ptxEnvReflection = pprBake->pr_ptxEnvReflection;
  }
  const std::vector<UBYTE> aub = ProbeFileBytes(ppr.Get());
  const char *strFormer = "CSHCResource";
  // 12 is the length of the name without its terminating zero.
  EXPECT_NE(std::search(aub.begin(), aub.end(), strFormer, strFormer + 12), aub.end());

  Ptr<CProbeResource> pprRead = ProbeFromBytes(aub);
  ASSERT_NE(pprRead.Get(), nullptr);
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    EXPECT_EQ(pprRead->pr_avSHC[k], ppr->pr_avSHC[k]) << k;
    EXPECT_EQ(pprRead->pr_avSHCPrebaked[k], ppr->pr_avSHCPrebaked[k]) << k;
  }
  EXPECT_EQ(pprRead->pr_fContrast, 1.75f);
  ASSERT_NE(pprRead->pr_ptxEnvReflection.Get(), nullptr);
  CTexture *ptxRead = pprRead->pr_ptxEnvReflection.Get();
  EXPECT_EQ(ptxRead->GetWidth(), 2);
  EXPECT_EQ(ptxRead->GetFormat(), TXF_RGBE8);
  const UBYTE *pubRead = ptxRead->LockPixels(TEX_LOCK_READ);
  const UBYTE *pubOld = ppr->pr_ptxEnvReflection->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pubRead, nullptr);
  ASSERT_NE(pubOld, nullptr);
  // Six faces of 5 texels each, 2 x 2 and the 1 x 1 level below it, at 4 bytes a texel: 120 bytes.
  EXPECT_EQ(memcmp(pubRead, pubOld, (size_t)6 * 5 * 4), 0);
}

}  // namespace
