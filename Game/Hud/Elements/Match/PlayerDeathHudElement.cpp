/*
 * Keeps a list of dated death messages and draws it as a fading column. AddDeath cleans, limits
 * and dates the entries; Render removes those that ran out and draws the rest. Both read the same
 * game clock, so an entry's age is a plain difference. Entries age out only in Render, while the
 * record's maximum is applied only in AddDeath.
 */
#include "Game/Hud/Elements/Match/PlayerDeathHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

CPlayerDeathHudElementParams::CPlayerDeathHudElementParams() {
  if (const CFontInstance *pfi = fntGetDefaultFontInstance()) pdhep_fiMessage = *pfi;
}

CPlayerDeathHudElementParams *CPlayerDeathHudElement::GetParams(void) const {
  return dynamic_cast<CPlayerDeathHudElementParams *>(he_hhepParams.Get());
}

void CPlayerDeathHudElement::Step(void) { he_bIsVisible = IsRenderedNow(prjIsDeathmatch()); }

// A time read from a record that is no time at all counts as none.
static FLOAT SoundSeconds(FLOAT f) { return std::isfinite(f) ? std::max(f, 0.0f) : 0.0f; }

// With a stay time of 3 and a fade of 1, an age of 3.25 gives 1 - 0.25 / 1 = 0.75. A fade of 0 is
// answered before the division.
FLOAT CPlayerDeathHudElement::OpacityAtAge(FLOAT fAge, FLOAT fStayTime, FLOAT fFadeOutTime) {
  if (fAge <= fStayTime) return 1.0f;
  if (fFadeOutTime <= 0.0f) return 0.0f;
  return std::clamp(1.0f - (fAge - fStayTime) / fFadeOutTime, 0.0f, 1.0f);
}

void CPlayerDeathHudElement::AddDeath(const CString &strMessage) {
  const CPlayerDeathHudElementParams *ppdhep = GetParams();
  if (ppdhep == nullptr) return;
  // The list lays out its own lines.
  CString strLine = strMessage;
  while (!strLine.IsEmpty() && strLine.GetChar(strLine.Length() - 1) == '\n') strLine.RemoveRight(1);
  // A message of nothing but line breaks would otherwise take a place in the list.
  if (strLine.IsEmpty()) return;
  // Room is made before the new entry is pushed: with a maximum of 6 and 6 held, the oldest goes
  // and the list ends at 6 again. A lowered maximum takes effect here too, as the loop removes as
  // many as needed.
  const INDEX ctMax = ppdhep->pdhep_ctMaxDeaths;
  while (ctMax > 0 && pdhe_apdPlayersDeaths.Count() >= ctMax) pdhe_apdPlayersDeaths.RemoveAtKeepOrder(0);
  CPlayerDeath &pd = pdhe_apdPlayersDeaths.Push();
  pd.pd_strMessage = strLine;
  pd.pd_tmDeath = prjGetCurrentTime();
}

INDEX CPlayerDeathHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const CPlayerDeathHudElementParams *ppdhep = GetParams();
  if (ppdhep == nullptr) return 1;
  // Both times must be real numbers: with a NaN the age comparison below would be false for every
  // entry, and none would be removed.
  const FLOAT fStay = SoundSeconds(ppdhep->pdhep_fStayTime);
  const FLOAT fFade = SoundSeconds(ppdhep->pdhep_fFadeOutTime);
  const Time tmNow = prjGetCurrentTime();
  // Runs from the end, so a removal shifts only entries already looked at.
  for (INDEX i = pdhe_apdPlayersDeaths.Count() - 1; i >= 0; i--) {
    if (timToSeconds(tmNow - pdhe_apdPlayersDeaths[i].pd_tmDeath) > fStay + fFade) {
      pdhe_apdPlayersDeaths.RemoveAtKeepOrder(i);
    }
  }
  // Comes after the removal, so the list still shrinks when the record has no font to draw with.
  if (ppdhep->pdhep_fiMessage.GetFont() == nullptr || fFade <= 0.0f) return 1;
  // A copy with its shadow derived again from its own settings (a record
  // read from a file keeps only the direction and distance).
  CFontInstance fi = ppdhep->pdhep_fiMessage;
  fi.SetShadowDirection(fi.fi_aShadowDirection);
  fi.SetShadowDistance(fi.fi_fShadowDistance);
  CFontInstance *pfiWas = gfxGetDefaultFont();
  gfxSetDefaultFont(&fi);
  const FLOAT fX = ppdhep->hep_vPosition.x;
  FLOAT fY = ppdhep->hep_vPosition.y;
  for (INDEX i = 0; i < pdhe_apdPlayersDeaths.Count(); i++) {
    const CPlayerDeath &pd = pdhe_apdPlayersDeaths[i];
    const FLOAT fOpacity = OpacityAtAge(timToSeconds(tmNow - pd.pd_tmDeath), fStay, fFade);
    // The opacity goes into the top byte over white: 0.75 * 255 = 191.25, cut to 191, gives
    // 0xBFFFFFFF.
    const COLOR col = ((COLOR)std::trunc(fOpacity * 255.0f) << 24) | 0x00FFFFFFUL;
    gfxDrawText3D(pd.pd_strMessage.ConstData(), Vector3f(fX, fY, 0.0f), col);
    Vector2f vSize(0, 0);
    // Advancing by the measured height lets a message of several lines push the next one further
    // down.
    fY += txtMeasureText(vSize, pd.pd_strMessage.ConstData(), &fi).y;
  }
  // fi is a local, so the default font must not be left pointing at it.
  gfxSetDefaultFont(pfiWas);
  return 1;
}
