/*
 * Sends a pair of a primitive and a model hull to the test registered for the primitive's kind.
 * The dispatch follows the model to its collision mesh first, and reports 0 when the mesh or the
 * test is absent.
 */
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"

namespace {
#define PMT_KINDS 4
// Written at start-up only, read by the collision threads.
FPrimitivePairTest _apfMeshTests[PMT_KINDS] = {};
BOOL IsTestKind(INDEX iKind) { return iKind >= 0 && iKind < PMT_KINDS; }
}  // namespace

// A second registration for a kind replaces the first; a kind outside 0 to 3 is ignored.
void phyRegisterPrimitiveMeshTest(PrimitiveType prt, FPrimitivePairTest pfTest) {
  if (IsTestKind(prt)) _apfMeshTests[prt] = pfTest;
}

FPrimitivePairTest phyGetPrimitiveMeshTest(PrimitiveType prt) {
  return IsTestKind(prt) ? _apfMeshTests[prt] : nullptr;
}

// Hull A must be the primitive and hull B the model, since the casts are unchecked.
INDEX phyDispatchPrimitiveMesh(SCollisionThreadContext &ctc, SHullPair &hp) {
  const CPrimitiveHull *phuA = static_cast<const CPrimitiveHull *>(hp.hp_phuA);
  const CModelHull *phuB = static_cast<const CModelHull *>(hp.hp_phuB);
  // A null at one link carries through to the single check below.
  CModelInstance *pmi = phuB->hu_pmiModel;
  CModelConfiguration *pmc = pmi != nullptr ? pmi->mi_pmcConfiguration.Get() : nullptr;
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  const CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
  if (pcm == nullptr || pcm->cm_boxMesh.IsEmpty()) return 0;
  const INDEX iKind = phuA->hu_pdPrimitive.pd_prtType;
  // This only warns: the pair still goes on to its kind's test.
  if (phuA->hu_bWalkingSupport && iKind != PRT_BOX) {
    conWarning("%1 is set up with the 'walking support' flag, but it is not set to be a box. Only boxes support "
               "that flag for now.\n",
               CString::FromObjectAddress(phuA, "CPrimitiveHull"));
  }
  if (!IsTestKind(iKind) || _apfMeshTests[iKind] == nullptr) return 0;
  return _apfMeshTests[iKind](ctc, hp);
}
