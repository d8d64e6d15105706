// The texture facts of the device report: which texture owns a device
// texture (only textures in a file or exposed by one, through any frame of
// an animation) and the quality texts.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/Kinds/AnimTexture.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureFacts.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include <gtest/gtest.h>

namespace {

class TextureFacts : public CTextureTypesTest {
protected:
  CResourceFile *tf_prf = nullptr;

  void SetUp(void) override {
    CTextureTypesTest::SetUp();
    tf_prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    tf_prf->SetName("Content/Test/Facts.rsc");
  }
  void TearDown(void) override { obDeleteObject(tf_prf); }
};

// Handles far above what any device made in the tests.
constexpr INDEX TF_HANDLE_LOOSE = 900001;
constexpr INDEX TF_HANDLE_FILED = 900002;
constexpr INDEX TF_HANDLE_FRAME0 = 900003;
constexpr INDEX TF_HANDLE_FRAME2 = 900005;

TEST_F(TextureFacts, OnlyTexturesInAFileAreFoundAndAnimationsThroughAnyFrame) {
  // Not in a file and not exposed: never the answer, though it holds the handle.
  Ptr<CStaticTexture> ptxLoose = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxLoose->tx_iGfxTexture = TF_HANDLE_LOOSE;
  EXPECT_EQ(texFindTextureOfGfxTexture(TF_HANDLE_LOOSE), nullptr);

  CStaticTexture *ptxFiled = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  tf_prf->AddResource(1, "Filed", ptxFiled);
  ptxFiled->tx_iGfxTexture = TF_HANDLE_FILED;
  EXPECT_EQ(texFindTextureOfGfxTexture(TF_HANDLE_FILED), ptxFiled);

  CAnimTexture *ptxAnim = new (mdTypeOf<CAnimTexture>()) CAnimTexture;
  tf_prf->AddResource(2, "Anim", ptxAnim);
  ptxAnim->Initialize(4, 4, TXF_RGBA8, 0, 3);
  INDEX *piFrames = ptxAnim->GetGfxTextureArray();
  ASSERT_NE(piFrames, nullptr);
  piFrames[0] = TF_HANDLE_FRAME0;
  piFrames[2] = TF_HANDLE_FRAME2;
  EXPECT_EQ(texFindTextureOfGfxTexture(TF_HANDLE_FRAME0), ptxAnim);
  EXPECT_EQ(texFindTextureOfGfxTexture(TF_HANDLE_FRAME2), ptxAnim);

  // A device texture no texture holds (a render target, a canvas) and no
  // texture at all.
  EXPECT_EQ(texFindTextureOfGfxTexture(TF_HANDLE_FRAME0 + 1), nullptr);
  EXPECT_EQ(texFindTextureOfGfxTexture(0), nullptr);

  // The handles were never the device's: nothing to release.
  piFrames[0] = piFrames[2] = 0;
  ptxFiled->tx_iGfxTexture = 0;
  ptxLoose->tx_iGfxTexture = 0;
}

TEST_F(TextureFacts, QualityTextsFollowTheSwitches) {
  const BOOL bHighQualityRGBE = tex_bHighQualityRGBE;
  struct SCase {
    BOOL bLow;
    BOOL bHighRGBE;
    const char *strQuality;
    const char *strHDR;
  } acases[] = {
    {TRUE, TRUE, "Compressed", "32-bit HDR"},
    {TRUE, FALSE, "Compressed", "32-bit HDR"},
    {FALSE, TRUE, "Default", "64-bit HDR"},
    {FALSE, FALSE, "Default", "32-bit HDR"},
  };
  for (const SCase &c : acases) {
    tex_bHighQualityRGBE = c.bHighRGBE;
    CString strQuality, strHDR;
    texDescribeQuality(c.bLow, strQuality, strHDR);
    EXPECT_STREQ(strQuality, c.strQuality);
    EXPECT_STREQ(strHDR, c.strHDR);
  }
  tex_bHighQualityRGBE = bHighQualityRGBE;
}

}  // namespace
