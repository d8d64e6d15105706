/*
 * Builds the small world in which movers are tested and registers the test types with the
 * reflection, so that they can be created and cloned like the game's own. SetUp swaps global state
 * for the fixture's, and TearDown restores the parameters, random state and navigation switch.
 * NewWalker has to come first, since the foe, areas and step record all hang on the walker's brain
 * or behaviour.
 */
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CMvtPuppet::mdGetDataType(void) const { return mdTypeOf<CMvtPuppet>(); }
CDataType *CMvtCountingMover::mdGetDataType(void) const { return mdTypeOf<CMvtCountingMover>(); }

namespace {
constexpr SDeclMember _admCountingMover[] = {
  MD_MEMBER(CMvtCountingMover, cm_ctGoalsReached, "INDEX"),
  MD_MEMBER(CMvtCountingMover, cm_ctSteps, "INDEX"),
  MD_MEMBER(CMvtCountingMover, cm_cmrAnswer, "CharacterMoverResult"),
  MD_MEMBER(CMvtCountingMover, cm_bWithoutFoe, "BOOL"),
};
constexpr SDeclRecord _adrMoverTest[] = {
  mdStruct<CMvtPuppet>("CMvtPuppet").Base("CAicPuppet"),
  mdStruct<CMvtCountingMover>("CMvtCountingMover").Base("SMoveCharacter").Members(_admCountingMover),
};
}  // namespace
MD_DECLARE_BLOCK("MoverTest", "MoverTest", _adrMoverTest);

void MoverFixture::SetUp(void) {
  PuppetAIFixture::SetUp();
  // The module outlives a single test: the first SetUp declares it, later ones find it by name and
  // declare only its blocks.
  if (modFindModule("MoverTest") == nullptr) mdDeclareModule("MoverTest");
  else mdDeclareModuleBlocks("MoverTest");
  mf_pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&mf_ggp);
  wldSetWorldInfo(&mf_wi);
  mf_rsSaved = mth_rsRandom;
  // A fixed seed makes random choices repeat from run to run.
  mthSetRandomSeed(12345, 678);
  mf_bNavigationSaved = gam_bMoversUseNavigation;
  gam_bMoversUseNavigation = FALSE;
  // Tests that set the clock count from these 10 s.
  ecf_game.ftg_tmNow = Time{10 * TIM_ONESECOND};
}

void MoverFixture::TearDown(void) {
  gam_bMoversUseNavigation = mf_bNavigationSaved;
  mth_rsRandom = mf_rsSaved;
  wldSetWorldInfo(nullptr);
  prjSetGlobalGameJorrParams(mf_pggpSaved);
  PuppetAIFixture::TearDown();
}

CMvtPuppet *MoverFixture::NewWalker(const Vector3f &vPosition) {
  CMvtPuppet *pen = new (mdTypeOf<CMvtPuppet>()) CMvtPuppet;
  wldAddEntity(pen);
  pen->ap_qvPlacement.v = vPosition;
  pen->en_qvOriginalPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_bTouchedFloorOnce = TRUE;
  pen->en_fAllowedMovingRange = -1.0f;
  pen->en_fRnd = 0.5f;
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pcb->cb_acsCharacterStates.Add(memNewObject<CCharacterState>());
  pen->en_pcbCharacterBehavior = pcb;
  CAicBrain *pbr = GiveBrain(pen, TRUE);
  mf_pen = pen;
  mf_pbr = pbr;
  return pen;
}

CMvtPuppet *MoverFixture::SetFoeAt(const Vector3f &vPosition) {
  // The foe is created once; later calls only move it and report it as seen again.
  if (mf_penFoe == nullptr) {
    mf_penFoe = new (mdTypeOf<CMvtPuppet>()) CMvtPuppet;
    wldAddEntity(mf_penFoe);
    mf_penFoe->en_pnfNetFlags |= PNF_ALIVE;
    CAicBrain *pbrFoe = new (mdTypeOf<CAicBrain>()) CAicBrain;
    wldAddEntity(pbrFoe);
    pbrFoe->en_henPuppet = mf_penFoe;
    mf_penFoe->en_henBrain = pbrFoe;
  }
  mf_penFoe->ap_qvPlacement.v = vPosition;
  CFoeManagerEntity *pfm = FoeManager();
  // The manager holds the foe's brain, not its puppet; PrepareStep goes back from one to the
  // other.
  pfm->en_henFoe = mf_penFoe->GetBrain();
  pfm->en_vFoeLastSeenPos = vPosition;
  pfm->en_bFoeSeenOnLastTest = TRUE;
  return mf_penFoe;
}

CCharacterState *MoverFixture::DefaultState(void) {
  return mf_pen->en_pcbCharacterBehavior.Get()->cb_acsCharacterStates[0];
}

CCustomBehaviorArea *MoverFixture::AddArea(const char *strName, FLOAT fDistance, SMoveCharacter *pmcMover) {
  CCustomBehaviorArea *pcba = memNewObject<CCustomBehaviorArea>();
  pcba->cba_idArea = IDENT(strName);
  pcba->cba_fDistance = fDistance;
  pcba->cba_pmcMoveCharacter = pmcMover;
  DefaultState()->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
  return pcba;
}

void MoverFixture::PrepareStep(void) {
  CMoveCharacterData &mcd = mf_pbr->en_mcd;
  // The record is reset first, so that without a foe in the manager, where the cast below gives
  // null, no earlier foe remains.
  mcd = CMoveCharacterData();
  mcd.mcd_henBrain = mf_pbr;
  mcd.mcd_vBrain = mf_pen->GetPlacement().v;
  mcd.mcd_fMovePeriod = 0.5f;
  CFoeManagerEntity *pfm = FoeManager();
  if (CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get())) {
    mcd.mcd_henFoe = pbrFoe->GetPuppet();
    mcd.mcd_vLastSeenFoe = pfm->en_vFoeLastSeenPos;
    mcd.mcd_bFoeSeenOnLastTest = pfm->en_bFoeSeenOnLastTest;
  }
  mf_pbr->FillActionSelectionData();
}

// Game time has 2^32 units to the second, so 0.5 s becomes 2147483648.
void MoverFixture::SetSeconds(DOUBLE dSeconds) { ecf_game.ftg_tmNow = Time{(SQUAD)(dSeconds * 4294967296.0)}; }
