/*
 * Tests conditions around the deciding brain: the recent war measure, a player near the puppet and
 * the game's difficulty. Only the player distance uses the selection data; the other two read the
 * world info and the current application state, so their answer does not depend on which brain
 * asks. Whatever is missing on the way gives FALSE from Evaluate, which IsTrue turns into TRUE for
 * a negated term.
 */
#include "Game/AI/Behaviors/Terms/WorldTerms.h"
#include "Game/AI/Behaviors/Terms/TermSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBAVTWarMeasure::mdGetDataType(void) const { return mdTypeOf<CBAVTWarMeasure>(); }
CDataType *CBAVTPlayerDistance::mdGetDataType(void) const { return mdTypeOf<CBAVTPlayerDistance>(); }
CDataType *CBAVTGameDifficulty::mdGetDataType(void) const { return mdTypeOf<CBAVTGameDifficulty>(); }

BOOL CBAVTWarMeasure::Evaluate(const CActionSelectionData &asd) {
  (void)asd;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return FALSE;
  // The world info logs a period outside 1 to 60 s and clamps it.
  return pwie->GetWarMeasure(wm_fPastPeriod) >= wm_iWarMeasure;
}

BOOL CBAVTPlayerDistance::Evaluate(const CActionSelectionData &asd) {
  CPuppetEntity *pen = aiTermPuppet(asd);
  if (pen == nullptr) return FALSE;
  // The set distance goes into the search itself, and only whether a puppet comes back counts, not
  // which one.
  return GetClosestPlayerPuppet(pen->GetPlacement().v, pd_fPlayerDistance) != nullptr;
}

BOOL CBAVTGameDifficulty::Evaluate(const CActionSelectionData &asd) {
  (void)asd;
  // The current state need not be a project instance: the cast gives null for one of another
  // class, and also for no state at all.
  CProjectInstance *ppi = dynamic_cast<CProjectInstance *>(appGetCurrentState());
  if (ppi == nullptr || ppi->pi_pppParams == nullptr) return FALSE;
  const INDEX iDifficulty = ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty;
  // A shift by a negative count, or by the width of the type or more, is undefined. 1UL has at
  // least 32 bits, so 0 to 31 are the counts that hold on any platform.
  if (iDifficulty < 0 || iDifficulty > 31) return FALSE;
  // The difficulty's number is the position of its bit: difficulty 2 gives the mask 4, so flags of
  // 6 hold for the difficulties 1 and 2 and for no other.
  return (gd_ulDifficultyFlags & (1UL << iDifficulty)) != 0;
}

namespace {
// Evaluate tests bit n for difficulty number n, so a flag added here has to sit at its
// difficulty's position.
constexpr SDeclEnumEntry _adeeDifficultyFlags[] = {
  {GDF_CASUAL, "GDF_CASUAL", "Casual"},
  {GDF_EASY, "GDF_EASY", "Easy"},
  {GDF_NORMAL, "GDF_NORMAL", "Normal"},
  {GDF_HARD, "GDF_HARD", "Hard"},
  {GDF_BROVIK, "GDF_BROVIK", "Brovik"},
  {GDF_FRANTIC, "GDF_FRANTIC", "Frantic"},
};
constexpr SDeclMember _admWarMeasure[] = {
  MD_MEMBER(CBAVTWarMeasure, wm_iWarMeasure, "INDEX").Display("Min war measure"),
  MD_MEMBER(CBAVTWarMeasure, wm_fPastPeriod, "FLOAT").Display("Past period"),
};
constexpr SDeclMember _admPlayerDistance[] = {
  MD_MEMBER(CBAVTPlayerDistance, pd_fPlayerDistance, "FLOAT").Display("Player distance"),
};
constexpr SDeclMember _admGameDifficulty[] = {
  MD_MEMBER(CBAVTGameDifficulty, gd_ulDifficultyFlags, "EGameDifficultyFlags").Display("Difficulty flags"),
};
constexpr SDeclRecord _adrWorldTerms[] = {
  mdFlagSet<EGameDifficultyFlags>("EGameDifficultyFlags", _adeeDifficultyFlags),
  mdStruct<CBAVTWarMeasure>("CBAVTWarMeasure").Base("CBAValidityTerm").Display("War measure")
    .Members(_admWarMeasure),
  mdStruct<CBAVTPlayerDistance>("CBAVTPlayerDistance").Base("CBAValidityTerm").Display("Player distance")
    .Members(_admPlayerDistance),
  mdStruct<CBAVTGameDifficulty>("CBAVTGameDifficulty").Base("CBAValidityTerm").Display("Game difficulty")
    .Members(_admGameDifficulty),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Terms/World", _adrWorldTerms);
