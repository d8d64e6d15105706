// What a brain shows of its decisions while its debug category is on: a
// history line per moment above the puppet for a minute, the outcome in the
// panel (green when handled, red when refused with a reason) and the values
// the decision read. Nothing here changes the decision.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idAIMoments, "AI moments");

namespace {

constexpr FLOAT BRAIN_HISTORY_SECONDS = 60.0f;
constexpr COLOR BRAIN_HANDLED_COLOR = 0xFF00FF00UL;
constexpr COLOR BRAIN_REFUSED_COLOR = 0xFFFF0000UL;

// A value outside the three known contents still gets a visible label, so a bad value shows up in
// the panel.
const char *DipContentName(INDEX dc) {
  switch (dc) {
    case DC_LAND: return "Land";
    case DC_AIR: return "Air";
    case DC_WATER: return "Water";
    default: return "<invalid>";
  }
}

}  // namespace

// Reads the outcome from en_bLastMomentHandled, en_strBAHandledBy and en_strBARejectInfo, so it
// must run after the decision has filled them and before the next one overwrites them.
void CBrainEntity::DumpAIMomentDecision(const IDENT &idAIMoment) {
  // Leaves before any text is built, so a switched-off category costs only these two checks.
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idAIMoments)) return;
  const CMetaHandle mh(this, mdGetDataType());
  const IDENT idCat = dbg_idAIMoments;
  const CString strMoment = idAIMoment.GetName();
  const BOOL bHandled = en_bLastMomentHandled;
  // A moment that was not handled counts as refused only when a reason was recorded. With an empty
  // reason it falls to the last branch and is shown as not handled, in the starting white.
  const BOOL bRefused = !bHandled && !en_strBARejectInfo.IsEmpty();
  CString strHistory, strOverlay;
  COLOR col = 0xFFFFFFFFUL;
  if (bRefused) {
    strHistory = strMoment + ", Rejected action: " + en_strBAHandledBy + ",\n" + en_strBARejectInfo;
    strOverlay = "AI Moment: " + strMoment + "\nCanceled action: " + en_strBAHandledBy + "\nError: " + en_strBARejectInfo;
    col = BRAIN_REFUSED_COLOR;
  } else if (bHandled) {
    strHistory = strMoment + ", " + en_strBAHandledBy;
    strOverlay = "AI Moment: " + strMoment + "\nStarted: " + en_strBAHandledBy;
    col = BRAIN_HANDLED_COLOR;
  } else {
    strHistory = strMoment + ", Not handled";
    strOverlay = "AI Moment: " + strMoment + "\nNot handled";
  }
  QuatVect qv;
  GetPlacement(qv);
  // The point sits at the brain's own placement, raised by 2, and its radius of 0 leaves just the
  // label to be seen.
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mh, IDENT("Text"), idCat, strHistory, qv.v + Vector3f(0.0f, 2.0f, 0.0f));
  pdvp->do_bDrawLabel = TRUE;
  pdvp->dvp_fRadius = 0.0f;
  pdvp->do_bTimed = TRUE;
  // Time counts in units of 1/4294967296 second, so 60 seconds become 257698037760 units. The
  // product is formed in DOUBLE, which holds it exactly, before the cast to a 64-bit integer.
  pdvp->do_tmEnd = prjGetCurrentTime() + Time{(SQUAD)((DOUBLE)BRAIN_HISTORY_SECONDS * 4294967296.0)};
  CDebugObject *pdoOverlay = dbgGetDebugString(mh, idCat, "AI moment decision",
                                               "Area: " + CString(en_asd.asd_idCurrentArea.GetName()) + "\n" + strOverlay);
  // Only the panel text takes the outcome's colour; the history label keeps its own.
  pdoOverlay->do_colLabel = col;
  // No action may have been selected, in which case the panel shows the word Null instead of a
  // type name.
  CBehaviorAction *pba = en_asd.asd_pbaSelectedAction;
  dbgGetDebugString(mh, idCat, "asd_idAIMoment", en_asd.asd_idAIMoment.GetName());
  dbgGetDebugString(mh, idCat, "asd_idCurrentArea", en_asd.asd_idCurrentArea.GetName());
  dbgGetDebugString(mh, idCat, "asd_pbaSelectedAction", pba != nullptr ? pba->mdGetName() : CString("Null"));
  dbgGetDebugFloat(mh, idCat, "asd_fAreaRatio", en_asd.asd_fAreaRatio);
  dbgGetDebugFloat(mh, idCat, "asd_fDistanceRatio", en_asd.asd_fDistanceRatio);
  dbgGetDebugFloat(mh, idCat, "asd_fInnerAreaDistance", en_asd.asd_fInnerAreaDistance);
  dbgGetDebugFloat(mh, idCat, "asd_fAreaDistance", en_asd.asd_fAreaDistance);
  dbgGetDebugFloat(mh, idCat, "asd_fOuterAreaDistance", en_asd.asd_fOuterAreaDistance);
  dbgGetDebugFloat(mh, idCat, "asd_fHealthRatio", en_asd.asd_fHealthRatio);
  dbgGetDebugFloat(mh, idCat, "asd_fRnd", en_asd.asd_fRnd);
  dbgGetDebugString(mh, idCat, "asd_dcDipContent", DipContentName(en_asd.asd_dcDipContent));
}
