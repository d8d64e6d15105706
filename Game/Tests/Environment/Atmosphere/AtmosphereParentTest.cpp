// The fog and the haze hang their renderable from a part of a parent
// entity, hang it again when booted, and are ordered after the parent.

#include "Game/Tests/Environment/Atmosphere/AtmosphereTestSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <algorithm>
#include <vector>

namespace {

class AtmosphereParent : public AtmosphereEntities {};

// Records the order in which an ordered pass visits the entities.
class COrderRecorder : public CEntityIterator {
public:
  std::vector<CEntity *> or_apen;
  void Visit(CEntity *pen) override { or_apen.push_back(pen); }
};

}  // namespace

TEST_F(AtmosphereParent, FogAndHazeHangFromTheirParentsPartWhichIsOrderedBeforeThem) {
  SHandModel hm;
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CFogProperties *pfp = NewFogProperties("Hall");
  pfp->ep_idParentPart = IDENT("Hand");
  pfp->ep_pepParent = hm.hm_psmp;
  CHazeProperties *phzp = NewHazeProperties();
  phzp->ep_idParentPart = IDENT("Hand");
  phzp->ep_pepParent = hm.hm_psmp;
  CFogEntity *penFog = Place<CFogEntity>(pfp);
  CHazeEntity *penHaze = Place<CHazeEntity>(phzp);
  ASSERT_TRUE(penFog != nullptr && penHaze != nullptr);
  ASSERT_TRUE(penFog->en_pre != nullptr && penHaze->en_pre != nullptr);
  EXPECT_EQ(penFog->en_pre->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penHaze->en_pre->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penFog->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(penHaze->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(penFog->en_idParentPart, IDENT("Hand"));

  // Booting hangs them again.
  penFog->en_pre->SetParent(nullptr);
  penHaze->en_pre->SetParent(nullptr);
  penFog->OnBoot();
  penHaze->OnBoot();
  EXPECT_EQ(penFog->en_pre->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penHaze->en_pre->as_pasParent, hm.hm_pasPart);

  COrderRecorder orr;
  wldIterateEntitiesInOrder(orr);
  const auto At = [&orr](CEntity *pen) { return std::find(orr.or_apen.begin(), orr.or_apen.end(), pen) - orr.or_apen.begin(); };
  EXPECT_LT(At(hm.hm_pen), At(penFog));
  EXPECT_LT(At(hm.hm_pen), At(penHaze));

  pfp->ep_pepParent = nullptr;
  phzp->ep_pepParent = nullptr;
  penFog->Delete();
  penHaze->Delete();
  hm.hm_pen->Delete();
}
