#pragma once
// Models the sample level builds from a collision mesh of its own, kept in
// the level's file.

#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Collision/CollisionMesh.h"

// A configuration of one mesh that only collides, boxed by the collision
// mesh; null without one.
inline CModelConfiguration *smpNewCollisionMeshModel(CResourceFile *prf, CCollisionMesh *pcm) {
  if (pcm == nullptr) return nullptr;
  CMesh *pmesh = mdlNewMesh();
  pmesh->msh_pcmCollision = pcm;
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(pcm->cm_boxMesh);
  prf->AssignResourceID(pmesh, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}
