/*
 * Runs one set of fast-light parameters through mdPostChange with different projector textures and
 * checks which of them it keeps and what it logs.
 */
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

TEST(FastLightParams, AProjectorThatIsNotACubeMapIsDroppedWithAWarning) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  Ptr<CTexture> ptxFlat = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  Ptr<CTexture> ptxCube = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Neither texture gets any content. Both carry TXF_MIPMAPS, so the cube-map flag is the only
  // difference set up between them.
  ptxFlat->SetFlags(TXF_MIPMAPS);
  ptxCube->SetFlags(TXF_MIPMAPS | TXF_CUBEMAP);
  // Made before the first mdPostChange, so that the check for silence covers both quiet cases.
  CLogLines ll(LL_WARNING);
  // Without a projector, or with a cube map, nothing happens.
  pflp->mdPostChange();
  pflp->flp_ptxProjector = ptxCube;
  pflp->mdPostChange();
  EXPECT_EQ(pflp->flp_ptxProjector.Get(), ptxCube.Get());
  EXPECT_TRUE(ll.Lines().empty());
  pflp->flp_ptxProjector = ptxFlat;
  pflp->mdPostChange();
  EXPECT_EQ(pflp->flp_ptxProjector.Get(), nullptr);
  // The message names the parameters by address and class, so the expected text has to be built at
  // run time.
  const std::string strExpected = "Projector texture '' in '" +
                                  std::string(CString::FromObjectAddress(pflp.Get(), "CFastLightParams")) +
                                  "' is must be a cube-map!\n";
  EXPECT_TRUE(ll.Has(strExpected)) << (ll.Lines().empty() ? "" : ll.Lines()[0]);
}
