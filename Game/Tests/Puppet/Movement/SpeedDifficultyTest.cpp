// Evil puppets move at the difficulty's enemy speed, unless their
// parameters ask for the same speed on every difficulty.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Puppet/Support/MovingTestPuppet.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

class PuppetSpeedDifficulty : public GameInfoFixture {};

TEST_F(PuppetSpeedDifficulty, OnlyEvilPuppetsFollowTheEnemySpeedOfTheDifficulty) {
  gi_pgie->en_dpDifficulty.dif_fEnemySpeedMultiplier = 1.5f;
  struct {
    EBrainAligment ba;
    BOOL bSameOnAll;
    FLOAT fMaxSpeed;
  } aCases[] = {{BA_EVIL, FALSE, 6.0f}, {BA_EVIL, TRUE, 4.0f}, {BA_NEUTRAL, FALSE, 4.0f}, {BA_GOOD, FALSE, 4.0f}};
  for (const auto &c : aCases) {
    CMovingTestPuppet *pen = memNewTypedObject<CMovingTestPuppet>(mdTypeOf<CPuppetEntity>());
    Ptr<CCharacterBehavior> pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_baAligment = c.ba;
    pen->en_pcbCharacterBehavior = pcb;
    pen->Abilities().ma_bSameVelocityAllDifficulties = c.bSameOnAll;
    EXPECT_FLOAT_EQ(pen->GetMaxSpeed(), c.fMaxSpeed) << c.ba << " " << c.bSameOnAll;
    obDeleteObject(pen);
  }
  // Without a behaviour the difficulty does not count.
  CMovingTestPuppet *pen = memNewTypedObject<CMovingTestPuppet>(mdTypeOf<CPuppetEntity>());
  EXPECT_FLOAT_EQ(pen->GetMaxSpeed(), 4.0f);
  obDeleteObject(pen);
}

}  // namespace
