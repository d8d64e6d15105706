/*
 * Puts puppets, brains, foe managers and hulls into the world for the AI tests and resets the
 * global network state after each one. NewPuppet builds a puppet and, when a brain is asked for,
 * leaves it to GiveBrain to link puppet, brain and foe manager by handles in both directions.
 * AddHull notes its hulls in paf_aphuHulls, from which TearDown deletes them.
 */
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"

// Each class reports the same type that its objects are allocated with in NewPuppet and GiveBrain.
CDataType *CAicPuppet::mdGetDataType(void) const { return mdTypeOf<CAicPuppet>(); }
CDataType *CAicBrain::mdGetDataType(void) const { return mdTypeOf<CAicBrain>(); }

namespace {
constexpr SDeclRecord _adrPuppetAITest[] = {
  mdStruct<CAicPuppet>("CAicPuppet").Base("CPuppetEntity"),
  mdStruct<CAicBrain>("CAicBrain").Base("CBrainEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetAITest", "PuppetAITest", _adrPuppetAITest);

void PuppetAIFixture::SetUp(void) {
  EntityCommandsFixture::SetUp();
  // SetUp runs for every test, but the module is new only the first time; after that only its
  // blocks are declared again.
  if (modFindModule("PuppetAITest") == nullptr) mdDeclareModule("PuppetAITest");
  else mdDeclareModuleBlocks("PuppetAITest");
  // The behaviours a brain makes for its activities, under the game's IDs.
  RegisterClass("CGoToPointEntity", "CGoToPointProperties", 0x12011);
  RegisterClass("CPossessRideEntity", "CPossessRideProperties", 0x12012);
  RegisterClass("CExitFromRideEntity", "CExitFromRideProperties", 0x12013);
  paf_nsSaved = netGetState();
}

void PuppetAIFixture::TearDown(void) {
  for (CPrimitiveHull *phu : paf_aphuHulls) obDeleteObject(phu);
  netSetNetworkInterface(nullptr);
  netSetState(paf_nsSaved);
  // A test may leave these set, and the next one would then take its own local calls for received
  // ones.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  netGetFunctionCaller().nfc_iSenderClient = -1;
  EntityCommandsFixture::TearDown();
}

CAicPuppet *PuppetAIFixture::NewPuppet(ULONG ulParts, const Vector3f &vPosition) {
  CAicPuppet *pen = new (mdTypeOf<CAicPuppet>()) CAicPuppet;
  wldAddEntity(pen);
  // Only the position is written; the rotation stays the identity.
  pen->ap_qvPlacement.v = vPosition;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  if (ulParts & AIC_CHARACTER_BEHAVIOR) {
    pen->en_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  }
  // AIC_FOE_MANAGER without AIC_BRAIN gives nothing, since the manager hangs on the brain.
  if (ulParts & AIC_BRAIN) GiveBrain(pen, (ulParts & AIC_FOE_MANAGER) != 0);
  return pen;
}

CAicBrain *PuppetAIFixture::GiveBrain(CPuppetEntity *pen, BOOL bFoeManager) {
  CAicBrain *pbr = new (mdTypeOf<CAicBrain>()) CAicBrain;
  wldAddEntity(pbr);
  pbr->en_henPuppet = pen;
  pen->en_henBrain = pbr;
  if (bFoeManager) {
    CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    wldAddEntity(pfm);
    pfm->en_henBrain = pbr;
    pbr->en_henFoeManager = pfm;
  }
  return pbr;
}

CPrimitiveHull *PuppetAIFixture::AddHull(CEntity *penOwner, const Vector3f &vPosition) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  // The owner is what leads from a hull found in a box back to its puppet.
  phu->as_penOwner = penOwner;
  phu->SetCollisionType(CCollisionCategory("solid"));
  phu->Activate();
  paf_aphuHulls.push_back(phu);
  return phu;
}
