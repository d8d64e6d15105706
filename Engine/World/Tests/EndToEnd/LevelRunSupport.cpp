/*
 * Builds a small level, writes it to a file, runs it in a simulation and captures the simulation's
 * state, so that a test can follow a script through load, save and restore. SetUp has to come
 * first, as it declares the modules and starts the resource loader. WriteLevel wires the entities
 * and the script together in memory; StartLevel loads the file into the simulation that Ticks and
 * SaveState then use through m_psim. The relay entities report into one shared set of notes, which
 * SetUp clears for each test.
 */
#include "Engine/World/Tests/EndToEnd/LevelRunSupport.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Sources/ScriptSource.h"

namespace {

constexpr SDeclMember _admE2eRelayEntity[] = {
  MD_MEMBER(CE2eRelayEntity, re_strRole, "CString"),
  MD_MEMBER(CE2eRelayEntity, re_eetEvent, "EventEType"),
  MD_MEMBER(CE2eRelayEntity, re_penTarget, mdByIndex(0)),
  MD_MEMBER(CE2eRelayEntity, re_bSent, "BOOL"),
};
// The pointer type's number 0 is what mdByIndex(0) in the member table above refers to, so the two
// must change together.
constexpr SDeclRecord _adrLevelRun[] = {
  mdPointerType(0, "CE2eRelayEntity*", "CE2eRelayEntity"),
  mdStruct<CE2eRelayEntity>("CE2eRelayEntity").Base("SBaseEntity").Members(_admE2eRelayEntity),
};

// Waits for the target's start, tells who caused it, waits a second.
const char *strE2eLevelScript =
  "local ev = Wait(Event(target.VQ1Start))\n"
  "local who = 'someone else'\n"
  "if ev:GetCaused() == relay then who = 'the relay' end\n"
  "print('Level script: started by ' .. who)\n"
  "Wait(Delay(1))\n"
  "print('Level script: one second later')\n";

CVariant E2eHandleOf(CEntity *pen) { return CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType())); }

}  // namespace

MD_DECLARE_BLOCK("LevelRunTest", "Types", _adrLevelRun);

SE2eNotes &e2eGetNotes(void) {
  static SE2eNotes en;
  return en;
}

CDataType *CE2eRelayEntity::mdGetDataType(void) const { return mdTypeOf<CE2eRelayEntity>(); }

void CE2eRelayEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // The main thread looks only once the load has finished.
  if (resIsLoaderThread()) e2eGetNotes().en_ctReadOnLoader++;
  else e2eGetNotes().en_ctReadElsewhere++;
}

void CE2eRelayEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  e2eGetNotes().en_ctBoots++;
  StartStepping(0);
}

void CE2eRelayEntity::OnStep(void) {
  // The flag is set before the event goes out and is a declared member, so a relay restored after
  // it has sent stays silent. The target has no target of its own and returns here at each step.
  if (re_bSent || re_penTarget == nullptr) return;
  re_bSent = TRUE;
  SendEntityEvent(this, re_penTarget, re_eetEvent, this);
}

INDEX CE2eRelayEntity::HandleEvent(const CEntityEvent &ee) {
  e2eGetNotes().en_astrEvents.push_back(std::string(re_strRole.ConstData()) + " " + std::to_string(ee.ee_iEventID));
  return 0;
}

void LevelRunFixture::SetUp() {
  SimulationFixture::SetUp();
  // The game module declares the chapter entity that SBaseEntity refers to.
  for (const char *strModule : {"BrovikVimo_Project", "LevelRunTest"}) {
    // SetUp runs for each test, so a module that an earlier test in the same process declared is
    // not declared again.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  thrRegisterMainThread();
  svcStartResourceLoader();
  // A tick is 1/10 s, so Ticks(5) falls short of the script's one-second wait and Ticks(12) passes
  // it.
  sim_fFixedRate = 10.0f;
  e2eGetNotes().Clear();
}

void LevelRunFixture::TearDown() {
  // The level goes before the loader it was loaded through, and the base fixture goes last: SetUp
  // undone in reverse.
  StopLevel();
  svcStopResourceLoader();
  thrUnregisterMainThread();
  SimulationFixture::TearDown();
}

void LevelRunFixture::WriteLevel(const char *strFile) {
  CWorld *pwo = NewFileWorld();
  CE2eRelayEntity *penRelay = new (mdTypeOf<CE2eRelayEntity>()) CE2eRelayEntity;
  CE2eRelayEntity *penTarget = new (mdTypeOf<CE2eRelayEntity>()) CE2eRelayEntity;
  penRelay->re_strRole = "relay";
  penRelay->re_eetEvent = EET_START;
  penRelay->re_penTarget = penTarget;
  penTarget->re_strRole = "target";
  CScriptEntity *pense = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  // The script's text goes in the level's own file.
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(strE2eLevelScript);
  pwo->GetFile()->AssignResourceID(pss, -1);
  pense->en_pssScriptSource = pss;
  // The script's text uses target and relay by these names, so renaming one here means changing
  // strE2eLevelScript too.
  const struct {
    const char *strName;
    CEntity *pen;
  } aVariables[] = {{"thisScript", pense}, {"target", penTarget}, {"relay", penRelay}};
  for (const auto &v : aVariables) {
    CScriptVariable &scrv = pense->en_ascrvVariables.Push();
    scrv.scrv_idName = IDENT(v.strName);
    scrv.scrv_vntValue = E2eHandleOf(v.pen);
  }
  ULONG ulID = 1;
  for (CEntity *pen : {(CEntity *)penRelay, (CEntity *)penTarget, (CEntity *)pense}) {
    pen->en_ulEntityID = ulID++;
    pwo->wo_cenEntities.Add(pen);
  }
  ASSERT_EQ(wldtWriteFile(strFile, wldtWriteToMemory(pwo)), "");
  DeleteFileOf(pwo);
}

void LevelRunFixture::StartLevel(const char *strFile, CSavedGame *psgSaved) {
  StopLevel();
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld(strFile, psgSaved, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  ASSERT_TRUE(m_psim->IsRunning());
}

void LevelRunFixture::StopLevel(void) {
  // A test may stop the level itself before TearDown does; the null check makes the second call do
  // nothing.
  if (m_psim == nullptr) return;
  delete m_psim;
  m_psim = nullptr;
}

void LevelRunFixture::Ticks(INDEX ct) {
  for (INDEX i = 0; i < ct; i++) m_psim->Step();
}

std::string LevelRunFixture::SaveState(void) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  m_psim->Save_t(ec, strm);
  std::string strBytes;
  if (!ec.HasException()) {
    strBytes.resize((size_t)strm.GetSize());
    // Saving leaves the position behind the written bytes, so reading has to start again from 0.
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  }
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The read can raise an exception too, so it is checked again here: the caller gets an empty
  // string rather than partly read bytes.
  return ec.HasException() ? std::string() : strBytes;
}

CScriptEntity *LevelRunFixture::FindScriptEntity(CWorld *pwo) {
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    if (CScriptEntity *pense = dynamic_cast<CScriptEntity *>(pwo->wo_cenEntities[i])) return pense;
  }
  return nullptr;
}
