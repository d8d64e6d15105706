// The menu simulation's reflection. The simulation it runs is not itself
// reflected: its pointer names a bare record of its size.
#include "Network/MenuSimulation/MenuSimulation.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"

CDataType *CMenuSimulation::mdGetDataType(void) const { return mdTypeOf<CMenuSimulation>(); }

namespace {
// Each mdByIndex number refers to the type record carrying the same number in _adrMenuSimulation,
// so 1, 2 and 3 must change in both tables together. The simulation, the preloaded world and the
// failure flag are marked as neither saved nor copied; the imposter, the world name and the two
// switches carry no such mark.
constexpr SDeclMember _admMenuSimulation[] = {
  MD_MEMBER(CMenuSimulation, ms_psimWorldSim, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMenuSimulation, ms_pimImposter, mdByIndex(2)).Display("Imposter"),
  MD_MEMBER(CMenuSimulation, ms_strWorldFN, "CString").Display("World"),
  MD_MEMBER(CMenuSimulation, ms_pwldPreloaded, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMenuSimulation, ms_bApplyPostprocessing, "BOOL").Display("Apply post-processing"),
  MD_MEMBER(CMenuSimulation, ms_bUseWorldFromStock, "BOOL").Display("Use world from stock"),
  MD_MEMBER(CMenuSimulation, ms_bFailedLoading, "BOOL").Flags(MDF_NOTSAVEDORCOPIED),
};
// The pointer record names its target by string, so "CMenuWorldSimulation" has to read the same in
// the first two records.
constexpr SDeclRecord _adrMenuSimulation[] = {
  mdStructType("CMenuWorldSimulation", (SLONG)sizeof(CSimulation)),
  mdPointerType(1, "CMenuWorldSimulation*", "CMenuWorldSimulation"),
  mdSmartPointerType(2, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdSmartPointerType(3, "Ptr<CWorld>", "CWorld"),
  mdStruct<CMenuSimulation>("CMenuSimulation").Display("Menu simulation").Members(_admMenuSimulation),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Network/MenuSimulation/MenuSimulation", _adrMenuSimulation);
