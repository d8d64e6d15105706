/*
 * Builds the running game in which tests of scheduled entity commands take place. SetUp declares
 * the reflected types before creating objects by them, installs the scripting factory and the
 * project instance, then makes a world and starts the clocks through StepTo. From there a test
 * moves time with StepTo, which also runs the calls that are due, and looks up what is still
 * waiting with PendingCall. The other methods build subjects in memory: an animated mover,
 * registered classes, and static models placed from their properties.
 */
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEnvelopeProvider.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

namespace {
CScriptInterface *EctCreateInterface(void) { return scrCreateInterface(); }
}  // namespace

Time ectDelay(FLOAT fSeconds) { return stmDelayToTime(fSeconds); }

void EntityCommandsFixture::SetUp(void) {
  thrRegisterMainThread();
  sltDeclareScriptLua("Engine");
  mdDeclareModuleBlocks("BrovikVimo_Project");
  scrSetInterfaceFactory(&EctCreateInterface);
  // Saved before StepTo first changes the global time, so that TearDown can put it back.
  ecf_tmSaved = tim_tmCurrentTime;
  prjSetProjectInstance(&ecf_game);
  ecf_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  ecf_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(ecf_pwo, FALSE);
  // Comes last because StepTo steps the scripting domain of the world made above. A test body
  // therefore starts with Now() at 100 seconds.
  StepTo(atsSeconds(100.0));
}

void EntityCommandsFixture::TearDown(void) {
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(ecf_prfModule);
  prjSetProjectInstance(nullptr);
  scrSetInterfaceFactory(nullptr);
  timSetCurrentTime(ecf_tmSaved);
}

// Both clocks are set before the domain steps, so a call that falls due here already reads the new
// time.
void EntityCommandsFixture::StepTo(Time tm) {
  ecf_game.ftg_tmNow = tm;
  timSetCurrentTime(tm);
  ecf_pwo->wo_psdScripting->Step();
}

// An entry is found by the object's address together with its type, so pdt has to be the type the
// call was scheduled under. With no entry the result is null and *ptm keeps its old value.
FFunctionThunk EntityCommandsFixture::PendingCall(void *pvObject, CDataType *pdt, Time *ptm) {
  CEntryList &enl = ecf_pwo->wo_psdScripting->sd_pstmStateManager->stm_enlEntries;
  const INDEX iEntry = enl.FindObject(CMetaHandle(pvObject, pdt));
  if (iEntry < 0) return nullptr;
  if (ptm != nullptr) *ptm = enl.enl_asmeEntries[iEntry].sme_tmNextThink;
  return enl.enl_asmeEntries[iEntry].sme_pfFunction;
}

CAnimatedMoverEntity *EntityCommandsFixture::NewMover(void) {
  CAnimatedMoverEntity *pen = memNewTypedObject<CAnimatedMoverEntity>(mdTypeOf<CAnimatedMoverEntity>());
  // As placed movers are by default: the path runs from the placement.
  pen->en_bRelativePath = TRUE;
  Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Open", 0, 30, 30.0f);
  atsAddEnvelope<CVec3LenAnimEnvelope>(pan, AM_TARGET_NAME, {{0, Vector3f(0, 0, -2)}})->ae_fOneOverLength = 1.0f;
  atsAddAnimation(pas, "Spin", 0, 9, 10.0f);
  // Runs once both animations are in the set, and before the set joins the host.
  pas->mdPostRead();
  peac->eac_pahAnimHost->AddAnimSet(pas);
  CAnimatedMoverEnvelopeProvider *pep =
    new (mdTypeOf<CAnimatedMoverEnvelopeProvider>()) CAnimatedMoverEnvelopeProvider;
  // The provider gets its mover before Initialize ties mover, configuration and provider together.
  pep->m_mOwner = pen;
  pen->en_peaiAnimInstance = new (mdTypeOf<CEntityAnimInstance>()) CEntityAnimInstance;
  pen->en_peaiAnimInstance->Initialize(pen, peac, pep);
  return pen;
}

CEntityClass *EntityCommandsFixture::RegisterClass(const char *strEntity, const char *strProperties, ULONG ulID) {
  CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass(strEntity, strProperties);
  CEntityClass::RegisterInModule(pec, ecf_prfModule, ulID);
  return pec;
}

// The qualified name calls the base class's CreateEntity even if the properties override it. The
// entity is then read back from the properties; the result is null when there is none or it is no
// static model.
CStaticModelEntity *EntityCommandsFixture::Place(CStaticModelProperties *pep) {
  pep->CEntityProperties::CreateEntity();
  return dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
}

void EntityCommandsFixture::PlaceHandModel(SHandModel &hm) {
  CEntityClass *pecModel = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
  hm.hm_psmp = static_cast<CStaticModelProperties *>(pecModel->CreateProperties());
  // Model and collision type are set before Place, since the entity is made from these properties.
  hm.hm_psmp->ep_pmcModel = ectNewAnimatedModel();
  hm.hm_psmp->ep_cltCollisionType = CT_NO_COLLISION;
  hm.hm_pen = Place(hm.hm_psmp);
  ASSERT_NE(hm.hm_pen, nullptr);
  hm.hm_pasPart = hm.hm_pen->GetAspect(IDENT("Hand"));
  ASSERT_NE(hm.hm_pasPart, nullptr);
}

Ptr<CModelConfiguration> ectNewAnimatedModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CAnimSet *pas = mdlNewAnimSet();
  atsAddAnimation(pas, "Wave", 0, 9, 10.0f);
  atsAddAnimation(pas, "Idle", 0, 9, 10.0f);
  pas->mdPostRead();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  return pmc;
}
