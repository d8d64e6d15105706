// The project module's start-up files its particle shader under the
// identifier other files name it by and registers the shader's program
// texts under their stored names.
#include "Game/Project/GameModule.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

TEST(ProjectShaders, TheStartUpFilesTheParticleShaderAndItsTexts) {
  rttDeclareCore("Engine");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  {
    CLogLines ll(LL_WARNING);  // no module loader runs here
    BrovikVimo_Project_Startup_t(ec, prf);
  }
  EXPECT_FALSE(ec.HasException());
  Ptr<CResource> pres = prf->GetResourceByID(0x30002);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CParticleShader>());
  pres = nullptr;
  // The other project shaders come later; their identifiers stay empty.
  EXPECT_EQ(prf->GetResourceByID(0x30000).Get(), nullptr);
  for (const char *strName : {"Sources/BrovikJorr3/Project/Shaders/ParticleShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/ParticleShader.vsh"}) {
    EXPECT_NE(filFindEmbeddedFile(strName), nullptr) << strName;
  }
  obDeleteObject(prf);
}
