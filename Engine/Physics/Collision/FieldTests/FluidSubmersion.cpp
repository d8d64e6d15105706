/*
 * Ties every fluid's lists to one shared step counter, so that advancing it outdates them all at
 * once without visiting any fluid.
 */
#include "Engine/Physics/Collision/FieldTests/FluidSubmersion.h"

namespace {
ULONG _ulFieldStep = 0;
}  // namespace

ULONG phyGetFieldStep(void) { return _ulFieldStep; }
void phyAdvanceFieldStep(void) { _ulFieldStep++; }

BOOL CFluidSubmersion::IsCurrent(void) const { return fs_ulStep == _ulFieldStep; }

void CFluidSubmersion::Renew(void) {
  // Only a step's first record clears: at step 5, lists stamped 4 are emptied and restamped, and
  // later records append.
  if (IsCurrent()) return;
  fs_apshPartly.PopAll();
  fs_asshSubmerged.PopAll();
  fs_ulStep = _ulFieldStep;
}

const CStaticStackArray<SPartlySubmergedHull> &CFluidSubmersion::GetPartlySubmerged(void) const {
  static const CStaticStackArray<SPartlySubmergedHull> apshNone;
  return IsCurrent() ? fs_apshPartly : apshNone;
}

const CStaticStackArray<SSubmergedHull> &CFluidSubmersion::GetSubmerged(void) const {
  static const CStaticStackArray<SSubmergedHull> asshNone;
  return IsCurrent() ? fs_asshSubmerged : asshNone;
}

void CFluidSubmersion::AddPartlySubmerged(const SPartlySubmergedHull &psh) {
  Renew();
  fs_apshPartly.Push(psh);
}

void CFluidSubmersion::AddSubmerged(const SSubmergedHull &ssh) {
  Renew();
  fs_asshSubmerged.Push(ssh);
}
