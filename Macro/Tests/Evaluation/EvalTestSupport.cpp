/*
 * Sets up the surroundings in which the evaluation tests run macro expressions, and takes them
 * down again. SetUp installs the game and a current world, then makes an interpreter with one
 * thread and switches the macro context to it. Variables are read and written through the current
 * thread, so they follow a context switch made by a test. The tree builders return segments
 * without identifiers; NumberTree hands these out from one running counter, and expressions with
 * state need them.
 */
#include "Macro/Tests/Evaluation/EvalTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/Running/ProjectGame.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <cmath>

namespace {

CScriptInterface *EvtCreateInterface(void) { return scrCreateInterface(); }

class CEvtNumberer : public CMacroCodeSegmentVisitor {
public:
  // Refers to the fixture's own counter, so numbering goes on from tree to tree and no two
  // segments numbered in a test share an identifier.
  INDEX &nv_iNext;
  explicit CEvtNumberer(INDEX &iNext) : nv_iNext(iNext) {}
  void Visit(CMacroCodeSegment *pmcs) override {
    // Segments that have a number keep it, so a part numbered earlier can be put into a larger
    // tree that is then numbered as a whole.
    if (pmcs->mcs_iID == -1) pmcs->mcs_iID = nv_iNext++;
  }
};

}  // namespace

void EvalFixture::SetUp() {
  MacroTest::SetUp();
  prjSetProjectInstance(&m_game);
  m_pwo = evtBeginWorld();
  m_pmii = new (mdTypeOf<CMacroInterpreterImp>()) CMacroInterpreterImp;
  m_pmt = NewThread();
  m_mcs.emplace();
  m_mcs->SwitchToThread(m_pmt);
}

void EvalFixture::TearDown() {
  // Ends the switch first, so that the context no longer points to a thread that is about to be
  // deleted.
  m_mcs.reset();
  // The threads go first: their instances unregister from the world.
  obDeleteObject(m_pmii);
  evtEndWorld();
  prjSetProjectInstance(nullptr);
  MacroTest::TearDown();
}

CWorld *evtBeginWorld(void) {
  sltDeclareScriptLua();
  // Has to come before the world is created, because its scripting domain asks the factory for an
  // interface.
  scrSetInterfaceFactory(&EvtCreateInterface);
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  return pwo;
}

void evtEndWorld(void) {
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}

CMacroThread *EvalFixture::NewThread(void) {
  CMacroThread *pmt = new (mdTypeOf<CMacroThread>()) CMacroThread;
  // The link back to the interpreter gives the thread access to the interpreter's variables. The
  // list on the next line makes the thread go when the interpreter is deleted.
  pmt->mt_pmiiMacroInterpreterImp = m_pmii;
  m_pmii->mi_cThreads.Add(pmt);
  return pmt;
}

void EvalFixture::NumberTree(CMacroCodeSegment *pmcs) {
  CEvtNumberer nv(m_iNextID);
  pmcs->Accept(nv);
}

// Time counts in steps of 1/2^32 second, rounded to the nearest. 12.5 is exact in these steps, so
// a test can hit a deadline precisely.
void EvalFixture::SetTime(double dSeconds) { m_game.ftg_tmNow = Time{(SQUAD)std::llround(dSeconds * 4294967296.0)}; }

void EvalFixture::SetVar(const char *strName, const CVariant &vnt) { macGetCurrentThread()->SetVariable(IDENT(strName), vnt); }

CVariant EvalFixture::GetVar(const char *strName) { return macGetCurrentThread()->GetVariable(IDENT(strName)); }

CObjectExpression *evtInt(SLONG sl) { return macNewSegment<CIntegerConstObjectExpression>(sl); }
CObjectExpression *evtFloat(FLOAT f) { return macNewSegment<CFloatConstObjectExpression>(f); }
CObjectExpression *evtString(const char *str) { return macNewSegment<CStringConstObjectExpression>(str); }
CObjectExpression *evtVar(const char *strName) { return macNewSegment<CVarObjectExpression>(IDENT(strName)); }

CBoolMacroExpression *evtFlag(const char *strName) {
  CObjectAdapterBoolExpression *pbme = macNewSegment<CObjectAdapterBoolExpression>();
  pbme->me_poeObject = evtVar(strName);
  return pbme;
}

// The assignment gives the assigned value, 1, which the adapter turns into true.
CBoolMacroExpression *evtMarks(const char *strName) {
  CAssignmentObjectExpression *poe = macNewSegment<CAssignmentObjectExpression>(IDENT(strName));
  poe->me_poeValue = evtInt(1);
  CObjectAdapterBoolExpression *pbme = macNewSegment<CObjectAdapterBoolExpression>();
  pbme->me_poeObject = poe;
  return pbme;
}
