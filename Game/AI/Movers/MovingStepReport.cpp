/*
 * Writes the brain's moving-step values to the debugging view and keeps a process-wide list of the
 * labels it has used. DumpMovingStep opens one CReportSection per category and sends each value
 * through it. The section registers the label first and then writes the value if its category is
 * on. The two public queries read the same list, which RegisterLabel alone extends.
 */
#include "Game/AI/Movers/MovingStepReport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>
#include <utility>
#include <vector>

namespace {

// (category, label), in the order of registration; main thread only.
std::vector<std::pair<std::string, std::string>> &RegisteredLabels(void) {
  // Being a function-local static, the list is built on the first call, so a query made before any
  // report finds it empty rather than unconstructed.
  static std::vector<std::pair<std::string, std::string>> aLabels;
  return aLabels;
}

// The lookup keeps each pair of category and label single, so a report repeated at every step does
// not lengthen the list.
void RegisterLabel(IDENT idCategory, const char *strLabel) {
  if (aiIsMovingStepLabelRegistered(idCategory, strLabel)) return;
  RegisteredLabels().emplace_back(idCategory.GetName(), strLabel);
}

// One category of the report: its labels are registered, and written only
// while the category is on.
class CReportSection {
public:
  // The category's state is read once here, so all values of one section are written or none are,
  // and a change shows in the next report.
  CReportSection(const CMetaHandle &mh, IDENT idCategory)
    : rs_mh(mh), rs_idCategory(idCategory), rs_bActive(dbgIsCategoryActive(idCategory)) {}
  void Label(const char *strLabel) const { RegisterLabel(rs_idCategory, strLabel); }
  // Label must run before the rs_bActive test; inside it, a category that is off would register
  // nothing.
  void String(const char *strLabel, const CString &strText) const {
    Label(strLabel);
    if (rs_bActive) dbgGetDebugString(rs_mh, rs_idCategory, strLabel, strText);
  }
  void Float(const char *strLabel, FLOAT fValue) const {
    Label(strLabel);
    if (rs_bActive) dbgGetDebugFloat(rs_mh, rs_idCategory, strLabel, fValue);
  }

private:
  CMetaHandle rs_mh;
  IDENT rs_idCategory;
  BOOL rs_bActive;
};

const char *ContentName(INDEX dc) {
  switch (dc) {
    case DC_LAND: return "Land";
    case DC_AIR: return "Air";
    case DC_WATER: return "Water";
    default: return "None";
  }
}

// Prefers the display name of a struct type, such as "Navigation moving" for
// CMNavigationMovingType, and falls back to the type's own name. A null type gives an empty
// string. The IsStruct test has to precede the static_cast, which checks nothing itself.
CString MoverClassName(const SMoveCharacter &mc) {
  CDataType *pdt = mc.mdGetDataType();
  if (pdt != nullptr && pdt->IsStruct()) {
    const IDENT idDisplay = static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName;
    if (!idDisplay.IsEmpty()) return CString(idDisplay.GetName());
  }
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString();
}

}  // namespace

// Compares the text of both parts, so the same label in another category does not match.
BOOL aiIsMovingStepLabelRegistered(IDENT idCategory, const char *strLabel) {
  for (const auto &label : RegisteredLabels()) {
    if (label.first == idCategory.GetName() && label.second == strLabel) return TRUE;
  }
  return FALSE;
}

// Counts distinct labels, not reports: after one or more runs of DumpMovingStep,
// dbg_idGenChaThinkData has 12, of which "fOscilatorTime" carries no value.
INDEX aiCountMovingStepLabels(IDENT idCategory) {
  INDEX ct = 0;
  for (const auto &label : RegisteredLabels()) {
    if (label.first == idCategory.GetName()) ct++;
  }
  return ct;
}

// pcba may be null: the area then reads "None" and the action period stays -1. The values come
// from the brain's current fields and mcd, so they are as fresh as those are at the call.
void CBrainEntity::DumpMovingStep(const CCharacterBehavior *pcb, const CCustomBehaviorArea *pcba,
                                  const CMoveCharacterData &mcd) {
  (void)pcb;
  const CMetaHandle mh(this, mdGetDataType());
  const FLOAT fNow = timToSeconds(prjGetCurrentTime());

  const CReportSection rsState(mh, dbg_idBrainMomentHandling);
  rsState.String("Current state", en_idState.GetName());

  const CReportSection rsMover(mh, dbg_idCharacterMovers);
  if (const SMoveCharacter *pmc = en_hmcCharacterMover) {
    // Both branches use the same label, so the entry switches between a mover and "Null" instead
    // of leaving an old one beside it. The time in the text shows when the step last ran.
    rsMover.String("Current mover", mdGetEnumValueName(IDENT("MoverReason"), en_mrMoverReason) + ", " +
                                      CString::PrintF("%1(%2)", MoverClassName(*pmc), fNow));
  } else {
    rsMover.String("Current mover", CString::PrintF("Null (%1)", fNow));
  }

  const CReportSection rsThink(mh, dbg_idGenChaThinkData);
  rsThink.Float("en_tmLastActionTime", timToSeconds(en_tmLastActionTime));
  rsThink.String("Current content", ContentName(en_asd.asd_dcDipContent));
  rsThink.String("Current area", pcba != nullptr ? CString(pcba->cba_idArea.GetName()) : CString("None"));
  rsThink.Float("fMovePeriod", mcd.mcd_fMovePeriod);
  // -1 means no period could be worked out, for want of an area, its graph or a puppet. Otherwise
  // the graph's value at the area ratio is divided by the think multiplier: 2 with a multiplier of
  // 4 gives 0.5.
  FLOAT fActionPeriod = -1.0f;
  if (pcba != nullptr && pcba->cba_pgrActionFrequencyOverAreaRatio != nullptr && GetPuppet() != nullptr) {
    fActionPeriod =
      pcba->cba_pgrActionFrequencyOverAreaRatio->Evaluate(en_asd.asd_fAreaRatio) / aiThinkFrequencyMultiplier();
  }
  rsThink.Float("fActionPeriod (no rnd)", fActionPeriod);
  rsThink.Float("asd_fAreaRatio", en_asd.asd_fAreaRatio);
  rsThink.Float("asd_fDistanceRatio", en_asd.asd_fDistanceRatio);
  rsThink.Float("asd_fInnerAreaDistance", en_asd.asd_fInnerAreaDistance);
  rsThink.Float("asd_fAreaDistance", en_asd.asd_fAreaDistance);
  rsThink.Float("asd_fOuterAreaDistance", en_asd.asd_fOuterAreaDistance);
  rsThink.Float("asd_fHealthRatio", en_asd.asd_fHealthRatio);
  // The oscillator's own time has a place in the view but no value here.
  rsThink.Label("fOscilatorTime");
}
