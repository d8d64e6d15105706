/*
 * Walks the HUD database's parameter records and fills in the text settings of the match elements:
 * time remaining, frags counter, player death and voting. Records are told apart by their dynamic
 * type, and other kinds pass untouched. The gauges' font is the shared input, read from the
 * database's common parameters, so it must be in place before smpDressHudMatch runs. The first two
 * elements get a notice built for them and added to the file; the other two take only the font.
 */
#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Hud/Elements/Match/TimeRemainHudElement.h"
#include "Game/Hud/Elements/Match/VotingInfoHudElement.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"

namespace {

// A notice in the gauges' font, amber and twice its size, centred on the
// point of the text space: it drops in from the top, stays a moment to be
// read and fades.
CTextEffectConfiguration *NewNotice(CResourceFile *prf, const CFontInstance &fiGauges, const Vector2f &vAt) {
  CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  ptfxc->tfxc_fAppearTime = 0.3f;
  ptfxc->tfxc_fStayTime = 3.0f;
  ptfxc->tfxc_fDisappearTime = 0.5f;
  ptfxc->tfxc_fiFontInstance = fiGauges;
  // Scale and colour come after the copy of the gauges' font, which would overwrite them if it
  // came later; the gauges' own font stays as it was.
  ptfxc->tfxc_fiFontInstance.fi_fScale = 2.0f;
  ptfxc->tfxc_fiFontInstance.fi_colDefault = SMP_MATCH_NOTICE_COLOR;
  ptfxc->tfxc_v2fOrigin = vAt;
  ptfxc->tfxc_tahAlignmentH = TAH_CENTER;
  ptfxc->tfxc_tahAlignmentV = TAV_CENTER;
  CAppearFromSideTextEffect *pafs = new (mdTypeOf<CAppearFromSideTextEffect>()) CAppearFromSideTextEffect;
  pafs->afstfx_tsSide = TS_TOP;
  ptfxc->tfxc_ctfxEffects.Add(pafs);
  prf->AssignResourceID(ptfxc, -1);
  return ptfxc;
}

}  // namespace

void smpDressHudMatch(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  const CFontInstance &fiGauges = phed->hed_chpCommonSimpleHudElmParams.cshep_fiFont;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
    if (auto *ptrhep = dynamic_cast<CTimeRemainHudElementParams *>(phep)) {
      ptrhep->trhep_ptfxcMessage = NewNotice(prf, fiGauges, Vector2f(SMP_TIME_NOTICE_X, SMP_TIME_NOTICE_Y));
    }
    if (auto *pfchep = dynamic_cast<CFragsCounterHudElementParams *>(phep)) {
      // Thirty units from the time notice along Y, so that the two do not share a point when both
      // show.
      pfchep->fchep_ptfxcMessage = NewNotice(prf, fiGauges, Vector2f(SMP_TIME_NOTICE_X, SMP_TIME_NOTICE_Y + 30.0f));
    }
    if (auto *ppdhep = dynamic_cast<CPlayerDeathHudElementParams *>(phep)) ppdhep->pdhep_fiMessage = fiGauges;
    if (auto *pvihep = dynamic_cast<CVotingInfoHudElementParams *>(phep)) pvihep->shep_fiMessage = fiGauges;
  }
}
