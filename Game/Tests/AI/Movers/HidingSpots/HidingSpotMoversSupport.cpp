/*
 * Builds the small world the hiding-spot mover tests run in and fills the step record those movers
 * read. SetUp extends the mover fixture and declares the legged puppet's type, by which NewLegged
 * allocates its puppet. Puppets, spots and markers are then added one at a time, and PrepareStepOf
 * copies the puppet's position and its foe manager's knowledge into the brain before a mover
 * steps. Spots are the one thing tracked here: TearDown deletes them before the base fixture is
 * torn down.
 */
#include "Game/Tests/AI/Movers/HidingSpots/HidingSpotMoversSupport.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"

CDataType *CHsmLeggedPuppet::mdGetDataType(void) const { return mdTypeOf<CHsmLeggedPuppet>(); }

namespace {
constexpr SDeclRecord _adrHidingSpotMoversTest[] = {
  mdStruct<CHsmLeggedPuppet>("CHsmLeggedPuppet").Base("CLeggedPuppetEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("HidingSpotMoversTest", "HidingSpotMoversTest", _adrHidingSpotMoversTest);

void HidingSpotMoversFixture::SetUp(void) {
  MoverFixture::SetUp();
  // SetUp runs once per test while the module can outlast a test, so a later run that finds it
  // declares only its blocks again.
  if (modFindModule("HidingSpotMoversTest") == nullptr) mdDeclareModule("HidingSpotMoversTest");
  else mdDeclareModuleBlocks("HidingSpotMoversTest");
}

void HidingSpotMoversFixture::TearDown(void) {
  for (CHidingSpot *phs : hsm_aphs) obDeleteObject(phs);
  hsm_aphs.clear();
  MoverFixture::TearDown();
}

CHsmLeggedPuppet *HidingSpotMoversFixture::NewLegged(const Vector3f &vPosition) {
  CHsmLeggedPuppet *pen = new (mdTypeOf<CHsmLeggedPuppet>()) CHsmLeggedPuppet;
  wldAddEntity(pen);
  pen->lp_qvPlacement.v = vPosition;
  pen->en_qvOriginalPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_bTouchedFloorOnce = TRUE;
  pen->en_bLastTouchedFloor = TRUE;
  pen->en_fAllowedMovingRange = -1.0f;
  pen->en_boxCachedMechBoundingBox = Box3f(-0.5f, 0.0f, -0.5f, 0.5f, 2.0f, 0.5f);
  mf_pbr = GiveBrain(pen, TRUE);
  return pen;
}

CHidingSpot *HidingSpotMoversFixture::AddSpot(HidingSpotType hst, const Vector3f &vPosition, FLOAT fWidth) {
  CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  phs->SetFromParams(QuatVect(Quaternion::Identity(), vPosition), CHidingSpotParams{hst, fWidth, 3.0f, fWidth});
  phs->RegisterWithWorld();
  hsm_aphs.push_back(phs);
  return phs;
}

CHidingSpotProximityMarkerEntity *HidingSpotMoversFixture::AddProximityMarker(const Vector3f &vPosition) {
  CHidingSpotProximityMarkerEntity *pen = new (mdTypeOf<CHidingSpotProximityMarkerEntity>()) CHidingSpotProximityMarkerEntity;
  wldAddEntity(pen);
  pen->OnCreate(nullptr);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  pen->OnUpdateProperties(nullptr);
  return pen;
}

void HidingSpotMoversFixture::PrepareStepOf(CPuppetEntity *pen) {
  CBrainEntity *pbr = pen->GetBrain();
  CMoveCharacterData &mcd = pbr->en_mcd;
  mcd = CMoveCharacterData();
  mcd.mcd_henBrain = pbr;
  mcd.mcd_vBrain = pen->GetPlacement().v;
  mcd.mcd_fMovePeriod = 0.5f;
  CFoeManagerEntity *pfm = pbr->GetFoeManager();
  // The foe handle holds a brain, while the record wants that brain's puppet. With no foe manager
  // or no foe, the foe fields keep the values of the fresh record.
  if (CBrainEntity *pbrFoe = pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr) {
    mcd.mcd_henFoe = pbrFoe->GetPuppet();
    mcd.mcd_vLastSeenFoe = pfm->en_vFoeLastSeenPos;
    mcd.mcd_bFoeSeenOnLastTest = pfm->en_bFoeSeenOnLastTest;
  }
}
