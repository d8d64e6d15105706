// The last pick-up's record: summed over quick pick-ups of one item.
#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

// Amounts from saved games may be anything: the sum saturates.
SLONG PickedAmountSum(SLONG sl1, SLONG sl2) {
  // The addition is done in the wider type, so it cannot overflow before it is limited: 0x7FFFFFFF
  // plus 10 stays 0x7FFFFFFF instead of turning negative.
  const SQUAD sq = (SQUAD)sl1 + (SQUAD)sl2;
  return sq > 0x7FFFFFFF ? 0x7FFFFFFF : sq < -0x7FFFFFFF - 1 ? -0x7FFFFFFF - 1 : (SLONG)sq;
}

}  // namespace

void CItemPickedHudElement::ItemPicked(const CString &strName, SLONG slAmount) {
  if (strName.IsEmpty()) return;
  const Time tmNow = prjGetCurrentTime();
  const BOOL bSame = strCompareNoCase(strName.ConstData(), iphe_strLastPickedItem.ConstData()) == 0;
  // The comparison is strict: a pick-up exactly two seconds after the last starts a new record.
  if (bSame && tmNow < iphe_tmLastItemPicked + Time{2 * TIM_ONESECOND}) {
    iphe_slAccumulatedAmount = PickedAmountSum(iphe_slAccumulatedAmount, slAmount);
  } else {
    iphe_strLastPickedItem = strName;
    iphe_slAccumulatedAmount = slAmount;
  }
  // Both branches move the time, so the window runs from the latest pick-up: the same item at 0,
  // 1.5 and 3 seconds gives one sum.
  iphe_tmLastItemPicked = tmNow;
}

void CItemPickedHudElement::Reset(void) {
  iphe_strLastPickedItem = CString();
  // A time far in the past, as in a new element, so that a reset record does not look like a
  // recent pick-up.
  iphe_tmLastItemPicked = Time{-100 * TIM_ONESECOND};
  iphe_slAccumulatedAmount = 0;
}

void CItemPickedHudElement::Step(void) { he_bIsVisible = IsRenderedNow(TRUE); }

INDEX CItemPickedHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  return 1;
}
