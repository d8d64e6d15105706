/*
 * Declares the counting oscillator to the engine's type system, so that it can be made by its
 * type, and prepares the pacing tests: a walker at the origin, the clock at 10 s and a think
 * frequency that tests can change.
 */
#include "Game/Tests/AI/Brains/Pacing/PacingSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CPctCountingOscilator::mdGetDataType(void) const { return mdTypeOf<CPctCountingOscilator>(); }

namespace {
constexpr SDeclRecord _adrPacingTest[] = {
  mdStruct<CPctCountingOscilator>("CPctCountingOscilator").Base("CThinkPointOscilatorEntity"),
};
}  // namespace
// Declared with the mover tests' module, which their fixture declares.
MD_DECLARE_BLOCK("MoverTest", "PacingTest", _adrPacingTest);

void PacingFixture::SetUp(void) {
  MoverFixture::SetUp();
  mf_ggp.ggp_fMinIdlePeriod = 2.0f;
  mf_ggp.ggp_fMaxIdlePeriod = 4.0f;
  NewWalker(Vector3f(0, 0, 0));
  SyncTo(10.0);
}

void PacingFixture::SetThinkFrequency(FLOAT fMultiplier) {
  // Made on the first call only; later calls just change its multiplier.
  if (pf_pgi == nullptr) {
    pf_pgi = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(pf_pgi);
    mf_wi.en_henGameInfoEntity = pf_pgi;
  }
  pf_pgi->en_dpDifficulty.dif_fThinkFrequencyMultiplier = fMultiplier;
}
