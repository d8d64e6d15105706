/*
 * Prepares crumb kinds for use and turns older stored data into the present form.
 * ConvertFromFormat() works on one kind, and mdPostRead() moves the first crumbs of the bags into
 * the fixed kinds. It copies ck_grMultiplier and not ck_col_OLD, so a kind in a bag must be
 * converted before mdPostRead() runs on its configuration.
 */
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

CCrumbKind::CCrumbKind() {
  ck_grMultiplier.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF808080UL;
}

void CCrumbKind::ConvertFromFormat(SLONG slStoredFormat) {
  if (slStoredFormat > 3) return;
  ck_grMultiplier.grad_ackfColorKeyFrames.PopAll();
  CColorKeyFrame &ckf = ck_grMultiplier.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 0.0f;
  ckf.ckf_colColor = ck_col_OLD;
}

CString CCrumbKind::GetDescription(void) const {
  CModelConfiguration *pmc = ck_pmcModel.Get();
  if (pmc == nullptr) return CString("");
  static const char *const _astrChannels[CRM_KINDS] = {"R", "G", "B", "A"};
  const char *strChannel = (ck_iChannel >= 0 && ck_iChannel < CRM_KINDS) ? _astrChannels[ck_iChannel] : "?";
  return CString::PrintF("%1 (%2)", strFromModelConfigurationName(pmc).GetFileBaseName(), strChannel);
}

void CCrumbBag::mdPostChange(CMetaPointer, CMetaPointer) {
  for (CCrumbKind &ck : cb_ackCrumbs) ck.ck_fWeight = std::max(ck.ck_fWeight, 0.0f);
  cb_fDensity = std::clamp(cb_fDensity, 0.0f, 1.0f);
  FLOAT fSum = 0.0f;
  for (const CCrumbKind &ck : cb_ackCrumbs) fSum += ck.ck_fWeight;
  for (CCrumbKind &ck : cb_ackCrumbs) {
    // The shares of a bag add up to its density: weights 1 and 3 at density 0.5 give 0.125 and
    // 0.375. The test for 0 also keeps a zero sum out of the division.
    ck.ck_fWeightN = (fSum == 0.0f || cb_fDensity == 0.0f) ? 0.0f : ck.ck_fWeight * cb_fDensity / fSum;
  }
}

CCrumbConfig::CCrumbConfig() {
  for (INDEX k = 0; k < CRM_KINDS; k++) cc_ackKinds[k].ck_iChannel = k;
}

void CCrumbConfig::mdPostRead(void) {
  if (cc_acbBags.Count() == 0) return;
  const INDEX ctBags = std::min<INDEX>(cc_acbBags.Count(), CRM_KINDS);
  for (INDEX k = 0; k < ctBags; k++) {
    const CCrumbBag &cb = cc_acbBags[k];
    if (cb.cb_ackCrumbs.Count() == 0) continue;
    const CCrumbKind &ckFrom = cb.cb_ackCrumbs[0];
    CCrumbKind &ck = cc_ackKinds[k];
    // ck_iChannel is not copied: the kind keeps its own channel, not that of the bag's crumb.
    ck.ck_fOffsetY = ckFrom.ck_fOffsetY;
    ck.ck_bFaceForward = ckFrom.ck_bFaceForward;
    ck.ck_grMultiplier = ckFrom.ck_grMultiplier;
    ck.ck_vStretchRange = ckFrom.ck_vStretchRange;
    ck.ck_pmcModel = ckFrom.ck_pmcModel;
  }
  cc_acbBags.Clear();
}
