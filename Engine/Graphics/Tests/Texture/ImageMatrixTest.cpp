// Image matrices: the cut lines of a texture.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <array>

namespace {

std::array<SLONG, 10> ImageMatrixLines(const CImageMatrix &im) {
  return {im.wim_slHSize, im.wim_slVSize, im.wim_slHLine1, im.wim_slHLine2, im.wim_slHLine3,
          im.wim_slHLine4, im.wim_slVLine1, im.wim_slVLine2, im.wim_slVLine3, im.wim_slVLine4};
}

TEST(ImageMatrix, TheWholeTextureIsTheCentreCell) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(64, 32, TXF_RGBA8, 0);
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  EXPECT_EQ(pim->wim_ptexTexture.Get(), ptx.Get());
  const std::array<SLONG, 10> aslExpected = {64, 32, 0, 0, 32, 32, 0, 0, 64, 64};
  EXPECT_EQ(ImageMatrixLines(*pim), aslExpected);
  pim->SetTexture(nullptr);
  EXPECT_EQ(ImageMatrixLines(*pim), (std::array<SLONG, 10>{}));
  EXPECT_EQ(pim->wim_ptexTexture.Get(), nullptr);
  Ptr<CImageMatrix> pimDefault = new (mdTypeOf<CImageMatrix>()) CImageMatrix;
  EXPECT_EQ(ImageMatrixLines(*pimDefault), (std::array<SLONG, 10>{}));
}

}  // namespace
