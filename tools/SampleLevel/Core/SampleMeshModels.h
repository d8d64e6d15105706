#pragma once
// Models the sample level builds from a collision mesh or a primitive of its
// own, kept in the level's file (or the parameters' file that shows them),
// each drawn by a mesh of the hull's size in its material.

#include "tools/SampleLevel/Surfaces/SampleHitMarks.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"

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

// A sphere's size is its diameter on every axis.
inline Vector3f smpGetPrimitiveSize(const CPrimitiveDesc &pd) {
  const BOOL bSphere = pd.pd_prtType == PRT_SPHERE;
  return Vector3f(pd.pd_fSizeX, bSphere ? pd.pd_fSizeX : pd.pd_fSizeY, bSphere ? pd.pd_fSizeX : pd.pd_fSizeZ);
}

// The mesh (one of the file's) under a mechanism "Default" whose root part,
// of the name, carries one primitive hull of the file's hit material and is
// boxed by it: a dynamic body of the mass when the mass is above 0, else no
// body (it stands where it is put).
inline CModelConfiguration *smpNewPrimitiveModel(CResourceFile *prf, const char *strPart, const CPrimitiveDesc &pd,
                                                 FLOAT fMass, CMesh *pmesh) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT("Default");
  if (fMass > 0.0f) pmt->mt_fTotalMass = fMass;
  CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
  mpt.mpt_idPartName = IDENT(strPart);
  mpt.mpt_pmaMaterial = smpHitMaterial(prf);
  if (fMass > 0.0f) mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = pd;
  mpt.mpt_astShapes[0].mst_phtHull = pht;
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(pmt);
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_pmthMechanisms = pmth;
  const Vector3f vHalf = smpGetPrimitiveSize(pd) * 0.5f;
  pmc->SetBoundingBox(Box3f(-vHalf, vHalf));
  prf->AssignResourceID(pmth, -1);
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// The same, drawn as the primitive itself in the material: a block of the
// box's size, a ball of the sphere's.
inline CModelConfiguration *smpNewPrimitiveModel(CResourceFile *prf, const char *strPart, const CPrimitiveDesc &pd,
                                                 FLOAT fMass, SampleMaterial smt) {
  CMeshBuildLevel mbl;
  if (pd.pd_prtType == PRT_SPHERE) {
    mbl.AddSphere(Vector3f(0, 0, 0), pd.pd_fSizeX * 0.5f, 24, 1.0f);
  } else {
    mbl.AddBlock(Vector3f(0, 0, 0), smpGetPrimitiveSize(pd), 1.0f);
  }
  return smpNewPrimitiveModel(prf, strPart, pd, fMass, smpNewMesh(prf, mbl, {smt}));
}

// The mesh (one of the file's) boxed to the size, without a mechanism: a
// brush.
inline CModelConfiguration *smpNewBoxMeshModel(CResourceFile *prf, const Vector3f &vSize, CMesh *pmesh) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(Box3f(vSize * -0.5f, vSize * 0.5f));
  prf->AssignResourceID(pmc, -1);
  return pmc;
}

// A block of the size in the material, without a mechanism.
inline CModelConfiguration *smpNewBoxMeshModel(CResourceFile *prf, const Vector3f &vSize, SampleMaterial smt) {
  return smpNewBoxMeshModel(prf, vSize, smpNewBlockMesh(prf, vSize, smt));
}
