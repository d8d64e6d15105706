/*
 * Builds the benchmark floor in a static made on the first request and shared by later ones, and
 * wraps its mesh configurations in new hulls on demand, so asking for hulls can also trigger type
 * declaration and the build.
 */
#include "bench/MeshBenchScene.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

struct SFloorMaker {
  SMeshBenchFloor fm_mbf;
  SFloorMaker() {
    mdDeclareBuiltinTypes();
    // The lookups keep a module from being declared again when other code in the process has
    // already declared it.
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
    phytMakeFloor(MBS_CELLS_X, MBS_CELLS_Z, MBS_HALF_X, MBS_HALF_Z, 0.0f, fm_mbf.mbf_av, fm_mbf.mbf_att);
    for (CCollisionMesh *pcm : phytNewCollisionMeshTiles(fm_mbf.mbf_av, fm_mbf.mbf_att, MBS_LEAF)) {
      fm_mbf.mbf_apmc.push_back(phytNewMeshConfiguration(pcm));
    }
  }
};

}  // namespace

const SMeshBenchFloor &benchMeshFloor(void) {
  static const SFloorMaker _fm;
  return _fm.fm_mbf;
}

std::vector<CModelHull *> benchNewMeshFloorHulls(void) {
  std::vector<CModelHull *> aphu;
  for (const Ptr<CModelConfiguration> &pmc : benchMeshFloor().mbf_apmc) {
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(pmc.Get());
    aphu.push_back(phu);
  }
  return aphu;
}
