/*
 * Looks up a shader by identifier in the engine module, and makes and files a new one when there
 * is none.
 */
#include "Engine/Graphics/Shader/Utility/EngineShaderResources.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Shader/Shader.h"

Ptr<CShader> shaObtainEngineShader(INDEX iID, const char *strName, CShader *(*pfCreate)(void)) {
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, "Bin/Engine.module", 3);
  // Callers must expect the null result; the services test it before registering their factories.
  if (ec.HasException() || prf == nullptr) {
    conError("%1\n", ec.GetText());
    return Ptr<CShader>();
  }
  CResource *pres = CResourceFile::FindResourceByID(mdTypeOf<CShader>(), prf, iID);
  // The search asked for CShader, which makes the static cast valid.
  if (pres != nullptr) return Ptr<CShader>(static_cast<CShader *>(pres));
  CShader *psh = pfCreate();
  prf->AddResource(iID, strName, psh);
  return Ptr<CShader>(psh);
}
