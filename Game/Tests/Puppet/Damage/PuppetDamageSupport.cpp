/*
 * Backs the damage tests with puppets, hulls and a script interface of their own. SetUp declares
 * the test types before a test creates any objects and saves two globals that TearDown restores.
 * Puppets are added to the world, while hulls are listed and deleted by the fixture. A hit is
 * wrapped in a damage record and enters through the puppet's normal reception. An event recorder
 * replaces the current script interface for its lifetime, so recorders must end in reverse order
 * of creation.
 */
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CDmgTestPuppet::mdGetDataType(void) const { return mdTypeOf<CDmgTestPuppet>(); }
CDataType *CDmgTestBrain::mdGetDataType(void) const { return mdTypeOf<CDmgTestBrain>(); }
CDataType *CDmgTestHull::mdGetDataType(void) const { return mdTypeOf<CDmgTestHull>(); }

namespace {
constexpr SDeclRecord _adrPuppetDamageTest[] = {
  mdStruct<CDmgTestPuppet>("CDmgTestPuppet").Base("CPuppetEntity"),
  mdStruct<CDmgTestHull>("CDmgTestHull").Base("CHull"),
  mdStruct<CDmgTestBrain>("CDmgTestBrain").Base("CBrainEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetDamageTest", "PuppetDamageTest", _adrPuppetDamageTest);

CRecordingEvents::CRecordingEvents(std::initializer_list<const char *> astrEvents)
  : re_astrHandled(astrEvents.begin(), astrEvents.end()) {
  re_psiOld = conSetCurrentConsole(this);
}

CRecordingEvents::~CRecordingEvents() { conSetCurrentConsole(re_psiOld); }

BOOL CRecordingEvents::IsEventNeeded(const ULONG *, const IDENT &idEvent) {
  for (const std::string &str : re_astrHandled) {
    if (idEvent == IDENT(str.c_str())) return TRUE;
  }
  return FALSE;
}

void CRecordingEvents::SignalEvent(const ULONG *, CScriptEvent *pse) {
  if (pse == nullptr) return;
  re_astrSent.push_back(pse->GetName().ConstData());
  // The amount must be read here, before the event is deleted below.
  if (CDamagedScriptEvent *pdse = dynamic_cast<CDamagedScriptEvent *>(pse)) re_aslDamaged.push_back(pdse->se_slDamageAmount);
  // The event is ours as it would be Lua's.
  mdDeleteObject(pse->mdGetDataType(), pse);
}

void PuppetDamageFixture::SetUp(void) {
  GameInfoFixture::SetUp();
  // The first test in the process declares the module; later ones find it and declare just its
  // blocks.
  if (modFindModule("PuppetDamageTest") == nullptr) mdDeclareModule("PuppetDamageTest");
  else mdDeclareModuleBlocks("PuppetDamageTest");
  pdf_pggpSaved = prjGetGlobalGameJorrParams();
  pdf_bGibsSaved = prj_bAllowGibs;
}

void PuppetDamageFixture::TearDown(void) {
  // Hulls go first because each points at an owner, which may be gone after the base TearDown.
  for (CHull *phu : pdf_aphuHulls) obDeleteObject(phu);
  pdf_aphuHulls.clear();
  prj_bAllowGibs = pdf_bGibsSaved;
  prjSetGlobalGameJorrParams(pdf_pggpSaved);
  GameInfoFixture::TearDown();
}

CDmgTestPuppet *PuppetDamageFixture::NewPuppet(SLONG slHealth, SLONG slArmor) {
  CDmgTestPuppet *pen = new (mdTypeOf<CDmgTestPuppet>()) CDmgTestPuppet;
  wldAddEntity(pen);
  // Parameters are made per puppet, so a test can change one puppet's without touching another's.
  pen->dtp_ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  pen->en_pppPuppetParams = pen->dtp_ppp;
  // Marked alive by hand, as no spawning code runs here.
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->SetHealth(slHealth);
  pen->en_slArmor.Set(slArmor);
  return pen;
}

CHull *PuppetDamageFixture::NewHullOf(CEntity *pen) {
  CHull *phu = new (mdTypeOf<CDmgTestHull>()) CDmgTestHull;
  phu->as_penOwner = pen;
  pdf_aphuHulls.push_back(phu);
  return phu;
}

void PuppetDamageFixture::Hit(CPuppetEntity *pen, SLONG slAmount, EDamageType dmt) {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = dmt;
  pen->ReceiveDamage(dmg);
}
