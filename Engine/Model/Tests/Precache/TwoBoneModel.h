#pragma once
// A model made in code for the precache's tests and pictures: a bar of two
// quads standing on the origin, the lower quad on bone "Root", the upper one
// on bone "Arm" (one unit up, child of "Root"), and the animation "Bend"
// that turns "Arm" from rest to 90 degrees about z in one second (frames 0
// to 10 at 10 per second). The bar faces +z, x from -0.25 to 0.25, y from 0
// to 2.

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimEnvelope.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include <cmath>
#include <initializer_list>
#include <utility>

#define TBM_VERTICES 8
#define TBM_TRIANGLES 4
// One vertex buffer: positions, normals, tangents, bone weights, bone
// indices, UVs.
#define TBM_NORMALS_OFFSET (TBM_VERTICES * 12)
#define TBM_TANGENTS_OFFSET (TBM_VERTICES * 24)
#define TBM_WEIGHTS_OFFSET (TBM_VERTICES * 40)
#define TBM_INDICES_OFFSET (TBM_VERTICES * 44)
#define TBM_UVS_OFFSET (TBM_VERTICES * 48)
#define TBM_VERTEX_BYTES (TBM_VERTICES * 56)

inline Quaternion tbmRotationZ(FLOAT fRadians) {
  return Quaternion{0.0f, 0.0f, std::sin(fRadians * 0.5f), std::cos(fRadians * 0.5f)};
}

// A bone at rest: relative placement and its bind matrices.
inline SkeletonBone &tbmAddBone(CSkeletonLOD &slod, const char *strName, const char *strParent,
                                const Vector3f &vRelative, const Vector3f &vAbsolute) {
  SkeletonBone &sb = slod.slod_asbBones.Push();
  sb.sb_idName = IDENT(strName);
  sb.sb_idParent = IDENT(strParent);
  sb.sb_qvRelPlacement = QuatVect(Quaternion::Identity(), vRelative);
  sb.sb_mAbsPlacement = Matrix34f(1, 0, 0, vAbsolute.x, 0, 1, 0, vAbsolute.y, 0, 0, 1, vAbsolute.z);
  sb.sb_mInvAbsPlacement = Matrix34f(1, 0, 0, -vAbsolute.x, 0, 1, 0, -vAbsolute.y, 0, 0, 1, -vAbsolute.z);
  return sb;
}

// The two-bone skeleton, one level.
inline Ptr<CSkeleton> tbmSkeleton(void) {
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  slod.slod_fMaxDistance = 1e9f;
  tbmAddBone(slod, "Root", "", Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  tbmAddBone(slod, "Arm", "Root", Vector3f(0, 1, 0), Vector3f(0, 1, 0));
  psk->RebuildDerivedData();
  return psk;
}

// The bar, its one surface "Bar" skinned by the weight maps "Root" and "Arm".
inline Ptr<CMesh> tbmMesh(void) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(-0.25f, 0, 0, 0.25f, 2, 0));
  UBYTE aubVertices[TBM_VERTEX_BYTES] = {};
  FLOAT *pf = (FLOAT *)aubVertices;
  const FLOAT afCorners[TBM_VERTICES][2] = {{-0.25f, 0}, {0.25f, 0}, {0.25f, 1}, {-0.25f, 1},
                                            {-0.25f, 1}, {0.25f, 1}, {0.25f, 2}, {-0.25f, 2}};
  for (INDEX i = 0; i < TBM_VERTICES; i++) {
    pf[i * 3] = afCorners[i][0];
    pf[i * 3 + 1] = afCorners[i][1];
    pf[TBM_NORMALS_OFFSET / 4 + i * 3 + 2] = 1.0f;
    pf[TBM_TANGENTS_OFFSET / 4 + i * 4] = 1.0f;
    pf[TBM_TANGENTS_OFFSET / 4 + i * 4 + 3] = 1.0f;
    aubVertices[TBM_WEIGHTS_OFFSET + i * 4] = 255;
    aubVertices[TBM_INDICES_OFFSET + i * 4] = i < 4 ? 0 : 1;
    pf[TBM_UVS_OFFSET / 4 + i * 2] = afCorners[i][0] + 0.5f;
    pf[TBM_UVS_OFFSET / 4 + i * 2 + 1] = afCorners[i][1] * 0.5f;
  }
  const UWORD auwIndices[TBM_TRIANGLES * 3] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices, sizeof(auwIndices));
  const INDEX iVertices = pmesh->AddVertexBuffer(aubVertices, sizeof(aubVertices));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_idName = IDENT("Bar");
  rms.rms_ctTriangles = TBM_TRIANGLES;
  rms.rms_ctVertices = TBM_VERTICES;
  rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, TBM_NORMALS_OFFSET);
  rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, TBM_TANGENTS_OFFSET);
  rms.rms_rmepBoneWeights.Set(RMET_UBYTE4N, iVertices, TBM_WEIGHTS_OFFSET);
  rms.rms_rmepBoneIndices.Set(RMET_UBYTE4, iVertices, TBM_INDICES_OFFSET);
  rms.rms_ctUVMaps = 1;
  rms.rms_aidUVMapIDs[0] = IDENT("Default");
  rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, TBM_UVS_OFFSET);
  rms.rms_aidWeightMaps.Push() = IDENT("Root");
  rms.rms_aidWeightMaps.Push() = IDENT("Arm");
  pmesh->GetRenderMesh()->rm_fMaxDistance = 3.0e38f;
  pmesh->Finish();
  return pmesh;
}

// The animation "Bend" (and any others given) in a set.
inline Ptr<CAnimSet> tbmAnimSet(void) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT("Bend"));
  pan->an_iFirstFrame = 0;
  pan->an_iLastFrame = 10;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
  CQuatAnimEnvelope *pae = new (mdTypeOf<CQuatAnimEnvelope>()) CQuatAnimEnvelope;
  pae->ae_idTargetName = IDENT("Arm");
  pae->ae_aafKeyFrames.New(2);
  pae->ae_aafKeyFrames[0].af_iFrameNumber = 0;
  pae->ae_aafKeyFrames[0].af_Value = Quaternion::Identity();
  pae->ae_aafKeyFrames[1].af_iFrameNumber = 10;
  pae->ae_aafKeyFrames[1].af_Value = tbmRotationZ(1.5707964f);
  pan->an_caeAnimEnvelopes.Add(pae);
  pas->mdPostRead();
  return pas;
}

// The configuration: the bar, the skeleton and a host with "Bend".
inline Ptr<CModelConfiguration> tbmConfiguration(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(tbmMesh());
  pmc->mc_psklSkeletion = tbmSkeleton();
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  return pmc;
}

// Appends a child of the name carrying the configuration.
inline CModelConfigChild *tbmAddChild(CModelConfiguration *pmc, const char *strName, CModelConfiguration *pmcChild,
                                      const char *strTargetBone = "") {
  if (pmc->mc_pmcchChildrenHolder.Get() == nullptr) {
    pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  }
  CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT(strName));
  pmcc->SetConfiguration(pmcChild);
  pmcc->mcc_idTargetBone = IDENT(strTargetBone);
  return pmcc;
}
