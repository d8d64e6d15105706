// The assistant-count gauge's step: the unread messages of the owner's holder.
#include "Game/Hud/Elements/Messages/OrvantaSimpleHudElement.h"
#include "Game/Hud/Elements/Messages/AssistantMessages.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"

void COrvantaSimpleHudElement::Step(void) {
  // The base step runs first, so that the text, visibility and blinking set below are not
  // overwritten by it.
  CSimpleHudElement::Step();
  const COrvantaMessageHolder *pnmh = prjGetOrvantaMessageHolder(hudGetOwnerPlayer(this));
  // Without messages the step ends before the count, and the text is not renewed.
  if (pnmh == nullptr || hudIsMessageHolderEmpty(*pnmh)) {
    he_bIsVisible = IsRenderedNow(FALSE);
    return;
  }
  const INDEX ctUnread = hudCountUnreadMessages(*pnmh);
  hshe_strText = CString::PrintF("%1", ctUnread);
  he_bIsVisible = IsRenderedNow(ctUnread > 0);
  SetIconBlinkingMode(IBM_SLOW);
}
