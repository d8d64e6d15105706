// The messages element's drawing: the centre line, the pulsing analysing
// notice with the assistant screen queued after it, and the fading prompt.
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Elements/Messages/AssistantMessages.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <algorithm>
#include <cmath>

namespace {

// The analysing notice's pulse: one sine period in about 0.63 seconds.
constexpr DOUBLE _dMessagesPulsePeriod = 0.62831855;

// The common font at the stretch.
CFontInstance MessagesFont(FLOAT fStretch) {
  // The font is copied before it is scaled; scaling the shared parameters themselves would add up
  // from call to call.
  CFontInstance fi = hudGetCommonSimpleParams()->cshep_fiFont;
  fi.fi_fScale *= hudSaneFactor(fStretch);
  return fi;
}

// The font's colours at the alpha (0..255).
CFontInstance MessagesFont(FLOAT fStretch, ULONG ulAlpha) {
  CFontInstance fi = MessagesFont(fStretch);
  // The alpha takes the top eight bits and replaces the font's own, while the lower 24 bits of
  // colour stay: alpha 128 puts 0x80 in front. The shadow gets the same alpha, so text and shadow
  // fade together.
  fi.fi_colDefault = (fi.fi_colDefault & 0x00FFFFFFUL) | (ulAlpha << 24);
  fi.fi_colShadow = (fi.fi_colShadow & 0x00FFFFFFUL) | (ulAlpha << 24);
  return fi;
}

DOUBLE MessagesSeconds(const Time &tm) { return (DOUBLE)tm.value / (DOUBLE)TIM_ONESECOND; }

// A position from content that is no number puts the text nowhere.
BOOL IsMessagesYDrawable(FLOAT fY) { return std::isfinite(fY); }

}  // namespace

CString CVQ1MessagesHudElement::GetCenterLine(void) {
  const Time tmNow = prjGetCurrentTime();
  // Returning here leaves the pick-up untouched, so it can still appear after the centre message
  // if its own time has not run out.
  if (!he_strCenterMessage.IsEmpty() && tmNow < he_tmCenterMessageEnd) return he_strCenterMessage;
  he_strCenterMessage = CString();
  CPlayerPuppetEntity *ppup = GetOwner();
  const BOOL bCamera = ppup != nullptr && ppup->GetCurrentCamera() != nullptr;
  if (bCamera || he_strPickedName.IsEmpty() || tmNow >= he_tmPickedEnd) {
    he_strPickedName = CString();
    he_slPickedQuantity = 0;
    return CString();
  }
  // A quantity below 1 shows the bare name; "Shells" with 10 reads "Shells +10".
  if (he_slPickedQuantity < 1) return he_strPickedName;
  return CString::PrintF("%1 +%2", he_strPickedName, he_slPickedQuantity);
}

void CVQ1MessagesHudElement::OpenMessageAfterAnalyzing(void) {
  Ptr<COrvantaMessageData> pnmd = he_pnmdOpenAfterAnalyzing;
  // The message and the end time are dropped before any check, with a local copy kept for the
  // rest. Whichever return is taken below, Render finds nothing pending and does not try again in
  // the next frame.
  he_pnmdOpenAfterAnalyzing = nullptr;
  he_tmAnalyzeEnd = Time{0};
  if (pnmd.Get() == nullptr) return;
  CPlayerPuppetEntity *ppup = GetOwner();
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  const COrvantaMessageHolder *pnmh = prjGetOrvantaMessageHolder(ppup);
  if (pnmh == nullptr || hudIsMessageHolderEmpty(*pnmh)) return;
  const COrvantaMessage2 *pnm = hudFindHeldMessage(*pnmh, pnmd.Get());
  // A message that was read while the notice ran does not open the screen.
  if (pnm == nullptr || pnm->nm_bRead) return;
  // Queued behind what runs now, so that the game's frame ends first.
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.OpenMessage", CVariant::FromResourcePointer(pnmd.Get()));
  prjOpenMenu(MEN_ASSISTANT_CLASS, TRUE, 0.5f, &mph);
}

INDEX CVQ1MessagesHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  const Time tmNow = prjGetCurrentTime();
  // Called before the parameters are checked, because it also clears what has run out.
  const CString strLine = GetCenterLine();
  const CVQ1MessagesHudElementParams *phep = GetParams();

  if (phep != nullptr && !strLine.IsEmpty() && IsMessagesYDrawable(phep->hep_fCenterMessagePosY)) {
    const CFontInstance fi = MessagesFont(phep->hep_fCenterMessageFontStretch);
    DrawTextWithFilter(strLine, Vector2f(HUD_MESSAGES_CENTRE_X, phep->hep_fCenterMessagePosY), fi, 1.0f);
  }

  if (tmNow < he_tmAnalyzeEnd) {
    if (phep != nullptr && IsMessagesYDrawable(phep->hep_fAnalyzingMessagePosY)) {
      // The phase runs from 0 to 1 within each period of simulation time, and the sine turns it
      // into an alpha between 1 and 255: phase 0 gives 128, 0.25 gives 255 and 0.75 gives 1. The
      // notice dims but never vanishes fully.
      const DOUBLE dPhase = std::fmod(MessagesSeconds(tmNow), _dMessagesPulsePeriod) / _dMessagesPulsePeriod;
      const DOUBLE dAlpha = std::trunc(std::sin(2.0 * M_PI * dPhase) * 127.0 + 128.0);
      const CFontInstance fi =
        MessagesFont(phep->hep_fAnalyzingMessageFontStretch, (ULONG)std::clamp(dAlpha, 0.0, 255.0));
      if (fntResolveInstance(&fi) != nullptr) {
        DrawTextWithFilter(strTranslate("RORUMessages.Analyzing=Analyzing..."),
                           Vector2f(HUD_MESSAGES_CENTRE_X, phep->hep_fAnalyzingMessagePosY), fi, 1.0f);
      }
    }
  } else if (he_tmAnalyzeEnd.value != 0) {
    // Reached in the first drawing at or after the end. The call sets the end back to 0, which
    // keeps this branch from running again until the next ShowAnalyzing. It does not depend on the
    // parameters, so the message is handled even if the notice could not be drawn.
    OpenMessageAfterAnalyzing();
  }

  const DOUBLE dLeft = MessagesSeconds(he_tmUseEnd - tmNow);
  if (phep != nullptr && dLeft > 0.0 && IsMessagesYDrawable(phep->hep_fUseMessagePosY)) {
    // Twice the seconds left: the full 0.5 gives 1, and 0.25 gives 0.5, which becomes a font alpha
    // of 127. The same factor goes to the filter call, along with the faded font.
    const FLOAT fAlpha = std::clamp((FLOAT)(2.0 * dLeft), 0.0f, 1.0f);
    const CFontInstance fi = MessagesFont(phep->hep_fUseMessageFontStretch, (ULONG)std::trunc(fAlpha * 255.0f));
    DrawTextWithFilter(he_strUseMessage, Vector2f(HUD_MESSAGES_CENTRE_X, phep->hep_fUseMessagePosY), fi, fAlpha);
  }
  return 1;
}
