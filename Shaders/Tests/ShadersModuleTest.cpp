// The module "Shaders" declares itself, fills its resource file and brings
// the services of its shaders into the group "Group.Shaders".
#include "Shaders/ShadersModule.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>

TEST(ShadersModule, StartingDeclaresTheModuleAndFillsItsFile) {
  rttDeclareCore();
  if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  Shaders_Startup_t(ec, prf);
  EXPECT_FALSE(ec.HasException());
  EXPECT_NE(modFindModule("Shaders"), nullptr);
  // The beacon stands at 100: 1000 is the shade shader's.
  Ptr<CResource> presBeacon = prf->GetResourceByID(100);
  ASSERT_NE(presBeacon.Get(), nullptr);
  EXPECT_EQ(presBeacon->mdGetDataType(), mdTypeOf<CModuleBeacon>());
  presBeacon = nullptr;
  // Declaring the module brings its shaders' services into their group.
  const IDENT idGroup = IDENT::FromString("Group.Shaders");
  for (const char *strName : {"Service.WaterShader", "Service.BillBoardShader", "Service.BitmapShader"}) {
    CService *psvc = svcFindService(IDENT::FromString(strName));
    ASSERT_NE(psvc, nullptr) << strName;
    EXPECT_EQ(psvc->svc_idGroup, idGroup);
    EXPECT_EQ(psvc->svc_iRunLevel, 2);
    EXPECT_EQ(psvc->svc_iPriority, 100);
  }
  // Starting again (a graphics restart) declares nothing twice.
  CResourceFile *prfAgain = new (mdTypeOf<CResourceFile>()) CResourceFile;
  Shaders_Startup_t(ec, prfAgain);
  EXPECT_FALSE(ec.HasException());
  obDeleteObject(prfAgain);
  obDeleteObject(prf);
}

// Every class of the module's table is made under its stored identifier and
// name: no identifier stays empty.
TEST(ShadersModule, TheFileHoldsEveryShaderClassOfTheTable) {
  rttDeclareCore();
  if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
  if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  shaFillShadersModuleFile(prf);
  ASSERT_EQ(sha_ctShadersModule, 17);
  for (INDEX i = 0; i < sha_ctShadersModule; i++) {
    const SShaderModuleEntry &sme = sha_asmeShadersModule[i];
    Ptr<CResource> pres = prf->GetResourceByID(sme.sme_iID);
    ASSERT_NE(pres.Get(), nullptr) << sme.sme_strClass;
    EXPECT_STREQ(pres->mdGetDataType()->GetNameText(), sme.sme_strClass);
    if (sme.sme_strName[0] != 0) { EXPECT_EQ(prf->GetResourceByName(sme.sme_strName).Get(), pres.Get()) << sme.sme_strName; }
  }
  obDeleteObject(prf);
}
