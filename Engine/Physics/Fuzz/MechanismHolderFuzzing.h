#pragma once
// What the mechanism holder's fuzz entry does with one input, shared with
// the test that runs it over mutated holders: the holder read from the
// bytes becomes the mechanisms of a test model (its skeleton has the bones
// "Root", "Arm" and "Lid"; it plays "Bend", which turns "Arm"), each built
// for a renderable of the given owner, with the test joint kind
// ("CTestPointJointTemplate") on every part with a body that names no joint,
// placed with and without the move test, matched to the animated pose, given
// a velocity and cleared.
// Needs a current world with a simulation and the test joint kind declared.

#include "Engine/Physics/Tests/Support/MechanismTemplates.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <cstdint>

// Templates of one holder built at most; the rest are only read.
#define PHY_FUZZ_MAX_TEMPLATES 8

// The holder in the bytes, or null (anything else read is deleted).
inline Ptr<CMechanismTemplateHolder> phyFuzzReadHolder(const uint8_t *pubData, size_t ctBytes) {
  return filFuzzReadObject<CMechanismTemplateHolder>(pubData, ctBytes);
}

// A finite placement stays finite.
inline BOOL phyFuzzIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// Builds every template of the holder in the bytes; returns how many
// mechanisms got parts. Aborts (FUZZ_CHECK style) only through the
// sanitizers: any bytes must be handled.
inline INDEX phyFuzzMechanismHolder(const uint8_t *pubData, size_t ctBytes, CEntity *penOwner) {
  Ptr<CMechanismTemplateHolder> pmth = phyFuzzReadHolder(pubData, ctBytes);
  if (pmth.Get() == nullptr) return 0;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_psklSkeletion = mrgSkeleton({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_NONE},
                                       {"Arm", 0, Vector3f(0, 1, 0), Vector3f(1, 1, 1), MRB_NONE},
                                       {"Lid", 0, Vector3f(0, 0, 1), Vector3f(1, 1, 1), MRB_NONE}});
  pmc->mc_pmthMechanisms = pmth;
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  INDEX ctBuilt = 0;
  const INDEX ctTemplates = pmth->mts_cmtMechanisms.Count();
  for (INDEX i = 0; i < ctTemplates && i < PHY_FUZZ_MAX_TEMPLATES; i++) {
    CMechanismTemplate *pmt = pmth->mts_cmtMechanisms[i];
    const IDENT idName = pmt != nullptr ? pmt->mt_idTemplateName : IDENT("Missing");
    // Joints whose frame lies below the part, as a chain hangs.
    if (pmt != nullptr) {
      mrgAddJointTemplates(pmt->mt_mptRoot, "CTestPointJointTemplate",
                           QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
    }
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_penOwner = penOwner;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    pmr->Activate();
    pmr->NewClearState(0.0f);
    pmr->AddAnimation(IDENT("Bend"), PAF_LOOPING, 1.0f, 1.0f, 0);
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    pmch->CreateFromModel(idName, pmr);
    ctBuilt += pmch->GetPartCount() > 0;
    pmch->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 1, -2)), MSP_TESTMOVE);
    pmch->SetPlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.7f), Vector3f(-3, 2, 5)), 0);
    phyMatchPhysicsToAnim(pmch);
    Box3f box;
    pmch->GetBoundingBox(box);
    for (INDEX iPart = 0; iPart < pmch->GetPartCount(); iPart++) {
      (void)pmch->GetPartAspect(iPart);
      (void)phyFuzzIsFinite(pmch->mch_aptMechanismParts[iPart].GetPlacement());
    }
    pmch->SetLinearVelocity(Vector3f(1, 2, -3));
    (void)pmch->GetVelocity();
    pmch->Clear();
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
    pmr->DeleteSubtree();
  }
  return ctBuilt;
}
