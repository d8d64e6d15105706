// The world's light-map atlas is stored and read with the world's data.

#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

// The world is written, deleted and read back, so the values below are compared with what the file
// gave and not with the atlas still in memory.
TEST_F(WorldFixture, TheLightmapAtlasIsStoredWithTheWorld) {
  CWorld *pwo = NewFileWorld();
  CLightmapAtlas *pla = new (mdTypeOf<CLightmapAtlas>()) CLightmapAtlas;
  // Two slots are made and one is filled: slot 1 stays null, so an empty page has to survive the
  // round trip as well.
  pla->la_aptxTextures.New(2);
  CStaticTexture *ptxPage = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxPage->Initialize(8, 8, TXF_RGBA8, TXF_MIPMAPS | TXF_LIGHTMAP);
  pla->la_aptxTextures[0] = ptxPage;
  CLightmapAtlasPart &lap = pla->la_alapParts.Push();
  lap.lap_ulEntityID = 77;
  lap.lap_idAtlasGroup = IDENT::FromString("Walls");
  lap.lap_iTexture = 0;
  lap.lap_boxPart = Box2l(1, 2, 5, 6);
  pla->la_pixMaxAtlasSize = 1024;
  pla->la_pixMaxPaddingSize = 2;
  pla->la_bAppendPrebakedDynamicLights = TRUE;
  pwo->wo_plaLightmaps = pla;
  CExceptionContext ec;
  pwo->GetFile()->SetName("Temp/Worlds/Lightmaps.wld");
  pwo->GetFile()->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The saved world goes before the file is obtained; a file still loaded under that name would be
  // handed back without being read.
  DeleteFileOf(pwo);

  Ptr<CResource> pres;
  CLogLines ll(LL_ERROR | LL_WARNING);
  CWorld *pwoRead = wldtObtainWorld("Temp/Worlds/Lightmaps.wld", pres);
  ASSERT_NE(pwoRead, nullptr);
  // The message indexes the first line, which gtest evaluates only when the check fails, that is,
  // when there is a line.
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  CLightmapAtlas *plaRead = pwoRead->wo_plaLightmaps;
  ASSERT_NE(plaRead, nullptr);
  ASSERT_EQ(plaRead->la_aptxTextures.Count(), 2);
  ASSERT_NE(plaRead->GetPage(0), nullptr);
  EXPECT_EQ(plaRead->GetPage(0)->GetWidth(), 8);
  // With two slots, index 1 is in range but empty, while 2 and -1 lie outside; GetPage answers
  // null for all three.
  EXPECT_EQ(plaRead->GetPage(1), nullptr);
  EXPECT_EQ(plaRead->GetPage(2), nullptr);
  EXPECT_EQ(plaRead->GetPage(-1), nullptr);
  ASSERT_EQ(plaRead->la_alapParts.Count(), 1);
  EXPECT_EQ(plaRead->la_alapParts[0].lap_ulEntityID, 77u);
  EXPECT_EQ(plaRead->la_alapParts[0].lap_idAtlasGroup, IDENT::FromString("Walls"));
  EXPECT_EQ(plaRead->la_alapParts[0].lap_iTexture, 0);
  EXPECT_EQ(plaRead->la_alapParts[0].lap_boxPart, Box2l(1, 2, 5, 6));
  EXPECT_EQ(plaRead->la_pixMaxAtlasSize, 1024);
  EXPECT_EQ(plaRead->la_pixMaxPaddingSize, 2);
  EXPECT_TRUE(plaRead->la_bAppendPrebakedDynamicLights);
}
