/*
 * Builds a model from one mesh and a new animation set, then gives the set, its host and the model
 * IDs in the file. The cube variant first makes the default mesh and gives it an ID, which the
 * general one expects of its caller.
 */
#include "tools/SampleLevel/Core/SampleAnimatedModels.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

CModelConfiguration *smpNewAnimatedCube(CResourceFile *prf, std::initializer_list<SSampleAnimation> asa) {
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  prf->AssignResourceID(pmesh, -1);
  return smpNewAnimatedModel(prf, pmesh, asa);
}

CModelConfiguration *smpNewAnimatedModel(CResourceFile *prf, CMesh *pmesh, std::initializer_list<SSampleAnimation> asa) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  CAnimSet *pas = mdlNewAnimSet();
  for (const SSampleAnimation &sa : asa) {
    CAnimation *pan = mdlNewAnimation(IDENT(sa.sa_strName));
    pan->an_iFirstFrame = 0;
    // The count becomes the last frame's index: 20 gives frames 0 to 20, twenty steps of 0.1 s.
    pan->an_iLastFrame = sa.sa_ctFrames;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  prf->AssignResourceID(pas, -1);
  prf->AssignResourceID(pmc->mc_pahAnimHost.Get(), -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}
