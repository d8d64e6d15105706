/*
 * Builds the rides and riders that the ride tests use, from declared test classes up to booted
 * entities. SetUp declares the test types and pairs entity classes with properties classes, which
 * must happen before any character is made. NewRideParams describes the seats and also remembers
 * them in rf_artsSeats, from which NewRide gives the model a matching attachment for each seat.
 * NewRide therefore fits the latest call of NewRideParams, and the two have to be called in step.
 * Deleted entities stay until FlushDeleted runs the scripting domain's scheduled deletions.
 */
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"

// These overrides report the declared type of the object itself; without them an object would pass
// for its base class wherever its type is looked up at run time.
CDataType *CTestRiderPuppetParams::mdGetDataType(void) const { return mdTypeOf<CTestRiderPuppetParams>(); }
CDataType *CTestRiderCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CTestRiderCharacterProperties>();
}
CDataType *CTestRiderPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CTestRiderPuppetEntity>(); }
Ptr<CModelConfiguration> CTestRiderPuppetEntity::GetModel(void) { return lcpBoxModel(); }
CDataType *CTestCratePuppetParams::mdGetDataType(void) const { return mdTypeOf<CTestCratePuppetParams>(); }
CDataType *CTestCargoParams::mdGetDataType(void) const { return mdTypeOf<CTestCargoParams>(); }
CDataType *CTestCrateCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CTestCrateCharacterProperties>();
}

namespace {
// The bases drive the tests: the rider's properties derive from CPuppetProperties and can make a
// character, while the crate's derive from CBaseProperties and are refused. No properties class
// matches CTestCargoParams, whose name does not end in "PuppetParams".
constexpr SDeclRecord _adrRideTest[] = {
  mdStruct<CTestRiderPuppetParams>("CTestRiderPuppetParams").Base("CPuppetParams"),
  mdStruct<CTestRiderCharacterProperties>("CTestRiderCharacterProperties").Base("CPuppetProperties"),
  mdStruct<CTestRiderPuppetEntity>("CTestRiderPuppetEntity").Base("CPuppetEntity"),
  mdStruct<CTestCratePuppetParams>("CTestCratePuppetParams").Base("CPuppetParams"),
  mdStruct<CTestCargoParams>("CTestCargoParams").Base("CPuppetParams"),
  mdStruct<CTestCrateCharacterProperties>("CTestCrateCharacterProperties").Base("CBaseProperties"),
};
}  // namespace
MD_DECLARE_BLOCK("RideTest", "RideTest", _adrRideTest);

void RideFixture::SetUp(void) {
  PuppetLifecycleFixture::SetUp();
  // The parameters' file names the input module's types too.
  for (const char *strModule : {"Input", "RideTest"}) {
    // A module can still be known from an earlier test in the same process. In that case only its
    // blocks are declared.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    else mdDeclareModuleBlocks(strModule);
  }
  RegisterClass("CTestRiderPuppetEntity", "CTestRiderCharacterProperties", 9120);
  RegisterClass("SBaseEntity", "CTestCrateCharacterProperties", 9121);
}

void RideFixture::TearDown(void) {
  // The base fixture goes first, so that its entities let go of their resources before the unused
  // stock is freed. The file is deleted last and exists only if the test wrote one.
  PuppetLifecycleFixture::TearDown();
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(RF_PARAMS_FILE)) filDeleteFile_t(ec, RF_PARAMS_FILE);
}

Ptr<CPuppetParams> RideFixture::NewRideParams(std::initializer_list<SRideTestSeat> arts) {
  // Copies the structures but not the text behind rts_strName, so the names must outlive the
  // fixture's use of them, as string literals do.
  rf_artsSeats.assign(arts.begin(), arts.end());
  Ptr<CPuppetParams> ppp = NewParams();
  for (const SRideTestSeat &rts : arts) {
    CPuppetSeatData &psd = ppp->pp_csoSeats.Push();
    psd.psd_idSeatName = IDENT(rts.rts_strName);
    // The seat "Driver" gets the attachment "DriverAttachment" and the entry point "DriverDoor".
    // NewRide builds the first name again for the model's child, so both places must use the same
    // ending.
    psd.psd_idSeatAttachment = IDENT((std::string(rts.rts_strName) + "Attachment").c_str());
    psd.psd_sfSeatFlags = rts.rts_ulFlags;
    psd.psd_idRiderAnimRideNotMoving = IDENT("Sit");
    psd.psd_idRidePartToAttachTo = IDENT("Root");
    CWayToSeat &wts = psd.psd_csoWaysToSeat.Push();
    wts.wts_idEnterPointAttachment = IDENT((std::string(rts.rts_strName) + "Door").c_str());
    wts.wts_csoEnteringAnimSequence.Push().rra_idRiderAnim = IDENT("ClimbIn");
  }
  return ppp;
}

Ptr<CPuppetParams> RideFixture::WriteRideParams(Ptr<CPuppetParams> ppp, std::initializer_list<CResource *> apresParts) {
  Ptr<CResource> pres(ppp.Get());
  // Drops the second reference, so pres is the only one this function holds while the file is
  // written and read.
  ppp = nullptr;
  Ptr<CResource> presRead = tstWriteResourceFile(RF_PARAMS_FILE, pres, apresParts);
  // Returns the object read from the file, not the one passed in, or null if that object is not
  // puppet parameters. Callers must go on with the result.
  return Ptr<CPuppetParams>(dynamic_cast<CPuppetParams *>(presRead.Get()));
}

CPuppetEntity *RideFixture::NewRide(const Ptr<CPuppetParams> &ppp, const Vector3f &vPosition,
                                    CCharacterMounts *pcmsInstance) {
  CPuppetProperties *pprp = NewProperties(vPosition);
  pprp->ep_pppPuppetParams = ppp;
  // The list passes to the properties, so a caller hands over a new one for each ride. Null means
  // no instance mounts.
  pprp->ep_hcpInstanceMounts = pcmsInstance;
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(2.0f);
  pmc->mc_pmcchChildrenHolder = Ptr<CModelConfigChildrenHolder>(
    new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder);
  for (const SRideTestSeat &rts : rf_artsSeats) {
    CModelConfigChild *pmcc =
      pmc->mc_pmcchChildrenHolder->AddChild(IDENT((std::string(rts.rts_strName) + "Attachment").c_str()));
    // The seat's place on the ride comes from this offset: "Gunner" at (0, 1, 1) lies one unit up
    // and one along z from the ride's origin.
    pmcc->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), rts.rts_vPosition);
  }
  pprp->ep_pmcInstanceModel = pmc;
  // Riders from the mount lists are already made during creation, so the model and both lists must
  // be set on the properties before this call.
  CPuppetEntity *pen = CreateOf<CPuppetEntity>(pprp);
  pen->OnBoot();
  return pen;
}

CPuppetEntity *RideFixture::NewRider(const Vector3f &vPosition) {
  CPuppetProperties *pprp = NewProperties(vPosition);
  Ptr<CModelConfiguration> pmc = pprp->ep_pmcInstanceModel;
  // "Sit" is the animation that NewRideParams gives each seat; without it in the model, a seated
  // rider would have nothing to play.
  tstAddAnimations(pmc, {{"Sit", 4}});
  CPuppetEntity *pen = CreateOf<CPuppetEntity>(pprp);
  pen->OnBoot();
  return pen;
}

// The list is a plain pointer that the receiver has to take over. A null entry in amounts becomes
// a mount without parameters, and an empty name a mount without a chosen seat.
CCharacterMounts *rtsNewMounts(std::initializer_list<std::pair<const char *, CEntityParams *>> amounts) {
  CCharacterMounts *pcms = memNewTypedObject<CCharacterMounts>(mdTypeOf<CCharacterMounts>());
  for (const auto &m : amounts) {
    CCharacterMount &cm = pcms->cm_acmMounts.Push();
    cm.cm_idSeat = IDENT(m.first);
    cm.cm_pppPuppetParams = Ptr<CEntityParams>(m.second);
  }
  return pcms;
}

void RideFixture::FlushDeleted(void) { ecf_pwo->wo_psdScripting->DeleteScheduledEntities(); }

BOOL rtsPlays(CPuppetEntity *pen, const char *strAnimation) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return FALSE;
  // FindAnim answers an animation that is not in the queue with an entry whose pa_ulAnim has all
  // bits set, so any other value means it is playing or queued.
  return CAnimQueue::FindAnim(&pmi->mi_aqAnimQueue, IDENT(strAnimation)).pa_ulAnim != (ULONG)-1;
}

std::string rtsSeatOf(CPuppetEntity *penRider) { return penRider->en_idSeat.GetName(); }
