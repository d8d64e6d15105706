/*
 * Builds the world the foe manager tests run in. SetUp declares the test types and registers the
 * manager's class before any entity is made, then seeds the random numbers so that runs repeat;
 * TearDown restores them. NewMonster links puppet, behaviour and brain, whose birth makes the
 * manager, and RunFor lets the pending thinks happen.
 */
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CFmtPuppet::mdGetDataType(void) const { return mdTypeOf<CFmtPuppet>(); }
CDataType *CFmtBrain::mdGetDataType(void) const { return mdTypeOf<CFmtBrain>(); }

namespace {
constexpr SDeclRecord _adrFoeManagerTest[] = {
  mdStruct<CFmtPuppet>("CFmtPuppet").Base("CPuppetEntity"),
  mdStruct<CFmtBrain>("CFmtBrain").Base("CBrainEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("FoeManagerTest", "FoeManagerTest", _adrFoeManagerTest);

void FoeManagerFixture::SetUp(void) {
  GameInfoFixture::SetUp();
  // If an earlier test has already declared the module, only its blocks are declared again.
  if (modFindModule("FoeManagerTest") == nullptr) mdDeclareModule("FoeManagerTest");
  else mdDeclareModuleBlocks("FoeManagerTest");
  RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9401);
  fmf_rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
}

void FoeManagerFixture::TearDown(void) {
  mthSetRandomSeed(fmf_rsSaved.rs_ulA, fmf_rsSaved.rs_ulB);
  GameInfoFixture::TearDown();
}

CFmtPuppet *FoeManagerFixture::NewMonster(EBrainAligment ba, const Vector3f &vPosition) {
  CFmtPuppet *pen = new (mdTypeOf<CFmtPuppet>()) CFmtPuppet;
  wldAddEntity(pen);
  pen->fp_qvPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_baAlignment = ba;
  pen->en_fGiveUpTime = 30.0f;
  pen->en_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  gi_pwie->AddPuppetInExisting(pen);
  CFmtBrain *pbr = new (mdTypeOf<CFmtBrain>()) CFmtBrain;
  wldAddEntity(pbr);
  pbr->en_henPuppet = pen;
  pen->en_henBrain = pbr;
  // Must come last: the birth makes the manager, which reads its ranges through the linked puppet
  // and its behaviour.
  pbr->OnBorn();
  return pen;
}

CPlayerPuppetEntity *FoeManagerFixture::NewRegisteredPlayer(const Vector3f &vPosition) {
  // The counter moves on with each call, so no two players of a test share a slot.
  CPlayerPuppetEntity *ppup = NewPlayer(fmf_ctPlayers++, "Player", vPosition);
  ppup->en_baAlignment = BA_GOOD;
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  gi_pwie->AddPuppetInExisting(ppup);
  return ppup;
}

void FoeManagerFixture::RunFor(FLOAT fSeconds) {
  // The added half rounds to the nearest step: 1.9 s gives 19.5, cut to 19. Without it a product
  // slightly below 19 would lose a step.
  const INDEX ctSteps = (INDEX)(fSeconds * 10.0f + 0.5f);
  for (INDEX i = 0; i < ctSteps; i++) StepTo(Now() + ectDelay(0.1f));
}

BOOL FoeManagerFixture::IsWithoutFoe(CPuppetEntity *pen) {
  const Handle<CEntity> henBrain(pen->GetBrain());
  for (INDEX i = 0; i < gi_pwie->en_eaBrainsWithoutFoe.Count(); i++) {
    if (gi_pwie->en_eaBrainsWithoutFoe[i] == henBrain) return TRUE;
  }
  return FALSE;
}
