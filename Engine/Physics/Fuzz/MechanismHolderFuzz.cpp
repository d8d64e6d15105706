// A mechanism template holder from outside bytes, as a model's ".mch" file
// holds it: read through the metadata reader, then each template built into
// a mechanism with test joints for a test entity's model, placed with and
// without the move test, matched to the pose, given a velocity and cleared.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Fuzz/MechanismHolderFuzzing.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Physics/Fuzz/PhysicsFuzzWorld.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <cstdlib>

// This program links no test support: the test joint kind is compiled in
// here.
#include "Engine/Physics/Tests/Support/TestJoints.cpp"

namespace {

CBaseEntity *_penFuzzOwner = nullptr;

// Once a process: the types, a current world with a simulation, the model
// cache for the bone queries, and the entity that owns what is built.
void MhfStart(void) {
  texFuzzStart();
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  svcStartConsole();
  svcStartModelCache();
  if (modFindModule("PhysicsTest") == nullptr) mdDeclareModule("PhysicsTest");
  phyFuzzNewCurrentWorld();
  _penFuzzOwner = (CBaseEntity *)mrgNewByName("CBaseEntity");
  FUZZ_CHECK(_penFuzzOwner != nullptr);
}

// A holder of one template of the parts; with bJoints each part with a body
// carries a test joint template.
std::string SeedBytes(const char *strName, const std::vector<SMrgPart> &aparts, BOOL bJoints = FALSE) {
  Ptr<CMechanismTemplateHolder> pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  CMechanismTemplate *pmt = mrgNewTemplate(strName, aparts);
  if (bJoints) mrgAddJointTemplates(pmt->mt_mptRoot, "CTestPointJointTemplate", QuatVect::Identity());
  pmth->mts_cmtMechanisms.Add(pmt);
  const std::string str = mrgHolderBytes(pmth.Get());
  FUZZ_CHECK(!str.empty());
  return str;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  MhfStart();
  fuzzWriteSeed("MechanismHolderFuzz", "one", SeedBytes("Rig", {{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1),
                                                                  MRB_DYNAMIC}}));
  fuzzWriteSeed("MechanismHolderFuzz", "three",
                SeedBytes("Rig", {{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                  {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_KINEMATIC},
                                  {"Lid", 0, Vector3f(0, 0, 1), Vector3f(0, 0, 0), MRB_NONE}}));
  fuzzWriteSeed("MechanismHolderFuzz", "joined",
                SeedBytes("Rig", {{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
                                  {"Arm", 0, Vector3f(0, 1, 0), Vector3f(0.5f, 1, 0.5f), MRB_DYNAMIC}},
                          TRUE));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  MhfStart();
  phyFuzzMechanismHolder(pubData, ctBytes, _penFuzzOwner);
  fuzzForgetFiles();
  return 0;
}
