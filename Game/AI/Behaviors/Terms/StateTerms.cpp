/*
 * Tests the current area, the time in the AI state and the puppet's tools. The area comes straight
 * from the selection data, so that term needs neither brain nor puppet; the other two reach theirs
 * through TermSupport and are FALSE when it is missing, before IsTrue applies a negation.
 */
#include "Game/AI/Behaviors/Terms/StateTerms.h"
#include "Game/AI/Behaviors/Terms/TermSupport.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBAVTCurrentArea::mdGetDataType(void) const { return mdTypeOf<CBAVTCurrentArea>(); }
CDataType *CBAVTCurrentStateDuration::mdGetDataType(void) const { return mdTypeOf<CBAVTCurrentStateDuration>(); }
CDataType *CBAVTHasTool::mdGetDataType(void) const { return mdTypeOf<CBAVTHasTool>(); }

BOOL CBAVTCurrentArea::Evaluate(const CActionSelectionData &asd) { return asd.asd_idCurrentArea == vtr_idCurrentArea; }

BOOL CBAVTCurrentStateDuration::Evaluate(const CActionSelectionData &asd) {
  CBrainEntity *pbr = aiTermBrain(asd);
  // The foe manager is only tested for, not read: the start time itself is kept by the brain.
  if (pbr == nullptr || pbr->GetFoeManager() == nullptr) return FALSE;
  // The difference is taken in game time and only then turned into seconds. The comparison is
  // strict: with the default of 5, a state that started exactly 5 seconds ago is still FALSE.
  return timToSeconds(prjGetCurrentTime() - pbr->en_tmAIStateStarted) > csd_fCurrentStateDuration;
}

BOOL CBAVTHasTool::Evaluate(const CActionSelectionData &asd) {
  CPuppetEntity *pen = aiTermPuppet(asd);
  if (pen == nullptr) return FALSE;
  // Stops at the first match, so a tool attached twice counts like one; with no tools attached the
  // loop is skipped and the answer is FALSE.
  for (INDEX i = 0; i < pen->en_aactAttachedTools.Count(); i++) {
    if (pen->en_aactAttachedTools[i].act_idTool == csd_idTool) return TRUE;
  }
  return FALSE;
}

namespace {
constexpr SDeclMember _admCurrentArea[] = {
  MD_MEMBER(CBAVTCurrentArea, vtr_idCurrentArea, "IDENT").Display("Current area"),
};
constexpr SDeclMember _admCurrentStateDuration[] = {
  MD_MEMBER(CBAVTCurrentStateDuration, csd_fCurrentStateDuration, "FLOAT").Display("Duration"),
};
constexpr SDeclMember _admHasTool[] = {
  MD_MEMBER(CBAVTHasTool, csd_idTool, "IDENT").Display("Tool"),
};
constexpr SDeclRecord _adrStateTerms[] = {
  mdStruct<CBAVTCurrentArea>("CBAVTCurrentArea").Base("CBAValidityTerm").Display("Current area")
    .Members(_admCurrentArea),
  mdStruct<CBAVTCurrentStateDuration>("CBAVTCurrentStateDuration").Base("CBAValidityTerm")
    .Display("Current state duration").Members(_admCurrentStateDuration),
  mdStruct<CBAVTHasTool>("CBAVTHasTool").Base("CBAValidityTerm").Display("Has tool").Members(_admHasTool),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Terms/State", _adrStateTerms);
