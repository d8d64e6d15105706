#pragma once
// The HUD element of the short messages of a single-player game: the centre
// message (story hints, or the last pick-up with its summed amount), the
// pulsing "Analyzing..." notice after which the assistant screen may open on
// a newly received message, and the "to Use" prompt. It keeps what to show
// and until when; every time is simulation time, and every text is centred
// at x = 320 of the 640 x 480 layout.
//
//   pvq1he->ShowUseMessage(strPrompt);  // every frame while aiming at it

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"

// The x of every text of the element in the layout.
#define HUD_MESSAGES_CENTRE_X 320.0f

class CVQ1MessagesHudElementParams : public CHudElementParams {
public:
  FLOAT hep_fCenterMessagePosY = 408.0f;
  FLOAT hep_fCenterMessageFontStretch = 0.75f;
  FLOAT hep_fAnalyzingMessagePosY = 96.0f;
  FLOAT hep_fAnalyzingMessageFontStretch = 0.75f;
  FLOAT hep_fUseMessagePosY = 360.0f;
  FLOAT hep_fUseMessageFontStretch = 0.75f;
  Vector2f hep_vFilterMargins = Vector2f(5, 4);
  Ptr<CBaseSound> hep_pbsInfoSound;

  CDataType *mdGetDataType(void) const override;
};

class CBaseItemEntity;
class CPlayerPuppetEntity;

class CVQ1MessagesHudElement : public CHudElement {
public:
  CString he_strCenterMessage;
  Time he_tmCenterMessageEnd = Time{0};
  CString he_strPickedName;
  INDEX he_slPickedQuantity = 0;
  Time he_tmPickedEnd = Time{0};
  Time he_tmAnalyzeEnd = Time{0};  // 0: no analysing notice pending
  CString he_strUseMessage;
  Time he_tmUseEnd = Time{0};
  // The message the assistant screen opens when the notice ends.
  Ptr<COrvantaMessageData> he_pnmdOpenAfterAnalyzing;

  CDataType *mdGetDataType(void) const override;

  // Shows the text until now plus the duration, sounding the information
  // sound when asked.
  void ShowCenterMessage(const CString &strText, Time tmDuration, BOOL bPlaySound);
  // Shows the prompt for half a second; an empty text changes nothing.
  void ShowUseMessage(const CString &strText);
  // Shows the analysing notice for two seconds from now and sounds it; a
  // given message replaces the one to open afterwards, none keeps it.
  void ShowAnalyzing(COrvantaMessageData *pnmd);
  // The picked item's name and quantity for two seconds from now; the same
  // name again (ignoring case) adds its quantity. A pick-up while the
  // player looks through a camera clears the line.
  void ItemPicked(CBaseItemEntity *penItem);
  // The information sound of the parameters, on the next general sound
  // source of the HUD's owner; only for the local player's puppet.
  void PlayInfoSound(void);

  // Empties the centre message and the pick-up line.
  void Reset(void) override;
  void Step(void) override;
  // The centre line, the analysing notice and the use prompt, as far as
  // each lasts; when the notice has ended, the assistant screen is queued
  // on its message (MessagesHudElementRender.cpp). Always 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CVQ1MessagesHudElementParams *GetParams(void) const;
  // The player character that owns the HUD; null without one.
  CPlayerPuppetEntity *GetOwner(void) const;
  // The line the centre shows now: the centre message while it lasts, else
  // the pick-up while it lasts ("%1 +%2" with a quantity of 1 or more).
  // What has run out is cleared on the way.
  CString GetCenterLine(void);
  // After the notice: queues the assistant screen on the pending message
  // when it is held unread for the local player; forgets the message and
  // the notice in every case.
  void OpenMessageAfterAnalyzing(void);
};
