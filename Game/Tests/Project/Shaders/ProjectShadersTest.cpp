// The project module's start-up files its shaders under the identifiers
// other files name them by and registers the shaders' program texts under
// their stored names.
#include "Game/Project/Startup/GameModule.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

TEST(ProjectShaders, TheStartUpFilesTheShadersAndTheirTexts) {
  rttDeclareCore("Engine");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  {
    CLogLines ll(LL_WARNING);  // no module loader runs here
    BrovikVimo_Project_Startup_t(ec, prf);
  }
  // The start-up's file-name pairs and categories are not the test's.
  BrovikVimo_Project_Cleanup();
  resClearReplaceHistory();
  EXPECT_FALSE(ec.HasException());
  Ptr<CResource> pres = prf->GetResourceByID(0x30002);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CParticleShader>());
  pres = prf->GetResourceByID(0x30000);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CArchitectureShader>());
  pres = prf->GetResourceByID(0x30003);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CMultiLayerShader>());
  pres = nullptr;
  for (const char *strName : {"Sources/BrovikJorr3/Project/Shaders/ParticleShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/ParticleShader.vsh",
                              "Sources/BrovikJorr3/Project/Shaders/ArchitectureShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/ArchitectureShader.vsh",
                              "Sources/BrovikJorr3/Project/Shaders/MultiLayerShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/MultiLayerShader.vsh"}) {
    EXPECT_NE(filFindEmbeddedFile(strName), nullptr) << strName;
  }
  obDeleteObject(prf);
}
