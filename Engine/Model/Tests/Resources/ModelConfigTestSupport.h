#pragma once
// For the model configuration tests: meshes built in memory with named
// levels of given maximum distances, materials that are opaque, blended or
// alpha tested, and configurations holding such meshes and children.

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include <gtest/gtest.h>
#include <initializer_list>

// A shader whose state is fixed when it is made.
class CMctShader : public CShader {
public:
  BOOL ms_bOpaque = TRUE;
  FLOAT ms_fAlphaThreshold = -1.0f;
  void GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) override {
    pss->bOpaque = ms_bOpaque;
    pss->fAlphaThreshold = ms_fAlphaThreshold;
  }
};

enum EMctLook { MCT_OPAQUE, MCT_BLENDED, MCT_ALPHATESTED };

// A material of one layer drawn by a shader of the look.
inline Ptr<CShaderPreset> mctMaterial(EMctLook eLook) {
  CMctShader *psh = new (mdTypeOf<CShader>()) CMctShader;
  psh->ms_bOpaque = eLook != MCT_BLENDED;
  psh->ms_fAlphaThreshold = eLook == MCT_ALPHATESTED ? 0.5f : -1.0f;
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->ResizeConfigs(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh;
  return psp;
}

struct SMctLevel {
  FLOAT ml_fMaxDistance;
  CShaderPreset *ml_pspMaterial;  // of its one surface, "Body"; may be null
  const char *ml_strName = "";
};

// A mesh of one level per entry, each with one surface named "Body".
inline Ptr<CMesh> mctMesh(std::initializer_list<SMctLevel> aml, FLOAT fFadeLength = 0.0f) {
  Ptr<CMesh> pmesh = CMesh::CreateObject();
  pmesh->NewLODs((INDEX)aml.size());
  INDEX iLOD = 0;
  for (const SMctLevel &ml : aml) {
    pmesh->NewSurfaces(iLOD, 1, ml.ml_fMaxDistance, Box3f(-1, -1, -1, 1, 1, 1));
    pmesh->GetRenderMesh()->rm_aMeshLODs[iLOD].rml_idName = IDENT(ml.ml_strName);
    CRenderMeshSurface &rms = pmesh->GetRenderSurface(iLOD, 0);
    rms.rms_idName = IDENT("Body");
    rms.rms_ctTriangles = 10 * (iLOD + 1);
    rms.SetShaderPreset(ml.ml_pspMaterial, nullptr);
    iLOD++;
  }
  pmesh->GetRenderMesh()->rm_fFadeLength = fFadeLength;
  return pmesh;
}

inline Ptr<CModelConfiguration> mctConfiguration(std::initializer_list<CMesh *> apmesh = {}) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  for (CMesh *pmesh : apmesh) pmc->AddMesh(pmesh);
  return pmc;
}

// Appends a child of the name carrying the configuration.
inline CModelConfigChild *mctAddChild(CModelConfiguration *pmc, const char *strName, CModelConfiguration *pmcChild) {
  if (pmc->mc_pmcchChildrenHolder.Get() == nullptr) {
    pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  }
  CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT(strName));
  pmcc->SetConfiguration(pmcChild);
  return pmcc;
}

// Declares the engine's types.
class CModelConfigTest : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    mdUpdateBoundDataTypes();
    // Fix tasks of configurations read here run at once.
    thrRegisterMainThread();
  }
  void TearDown() override {
    resRunPendingResourceTasks();
    thrUnregisterMainThread();
  }
};
