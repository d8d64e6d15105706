// The brain's has-a-foe query: a foe manager that resolves with a foe that
// resolves.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"

class FoeManager : public GameTypesFixture {};

TEST_F(FoeManager, ABrainHasAFoeOnlyWhileManagerAndFoeExist) {
  EXPECT_FALSE(aiBrainHasFoe(nullptr));
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  const Handle<CFoeManagerEntity> hfm(pfm);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
  CFoeManagerEntity *penFoe = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  pfm->en_henFoe = penFoe;
  pfm->en_fmsState = FMS_TRACKING_CURRENT_FOE;
  EXPECT_TRUE(aiBrainHasFoe(hfm));
  obDeleteObject(penFoe);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
  pfm->en_henFoe = pfm;
  EXPECT_TRUE(aiBrainHasFoe(hfm));
  obDeleteObject(pfm);
  EXPECT_FALSE(aiBrainHasFoe(hfm));
}
