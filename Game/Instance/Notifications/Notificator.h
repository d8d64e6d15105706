#pragma once
// The running game's notifications: messages for the player (network and
// simulation failures, the host's off-line warning, game notices) queued by
// priority and shown one at a time as message boxes. Accepting one runs its
// action; without menus (a dedicated server) each is accepted at once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/MenuFramework.h"

class CProjectInstance;
class CNotificator;

// What accepting a notification does: the instance and the notification's
// name.
typedef void (*FNotificationAction)(CProjectInstance *ppi, const IDENT &idName);

class CNotification {
public:
  // Also the name of the box that shows it (its menu name).
  IDENT nt_idName;
  INDEX nt_iPriority = 100;
  // Already translated.
  CString nt_strMessage = "Invalid";
  FNotificationAction nt_pfAction = nullptr;
  // Milliseconds its box stays up before it counts as accepted; 0 keeps it
  // until the player accepts it.
  INDEX nt_iDuration = 0;
  // Real time its box was opened (while it is shown).
  Time nt_tmShown = Time{0};
};

// Takes the results of the notifications' boxes to the notificator.
class CNotificatorEventCallback : public CBaseMenuEventCallback {
public:
  CNotificator *nec_pntNotificator = nullptr;
  CDataType *mdGetDataType(void) const override;
  // "OnOk" (letter case ignored) for a queued name accepts that
  // notification; anything else is ignored.
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override;
};

class CNotificator {
public:
  CProjectInstance *ntf_ppiInstance = nullptr;
  CNotificatorEventCallback ntf_necCallback;
  // In the order queued.
  CStaticStackArray<CNotification> ntf_antQueue;

  explicit CNotificator(CProjectInstance *ppi);
  CNotificator(const CNotificator &) = delete;
  CNotificator &operator=(const CNotificator &) = delete;

  // Queues a copy: TRUE when queued. A name already queued is refused; an
  // empty name or text or a negative priority also trips the code guard.
  // While anything is queued the callback is among the instance's menu
  // event callbacks.
  BOOL Notify(const CNotification &nt);
  // Once a frame: shows (or, without menus, accepts) the notification of
  // the highest priority, the first queued among equals, unless the current
  // state refuses notifications now or its box is already open; a box open
  // for its notification's duration closes as accepted.
  void Step(void);
  // Removes the notification of that name; the code guard when none is
  // queued.
  void Unqueue(const IDENT &idName);
  // The queued notification of that name (letter case ignored), or null.
  const CNotification *Find(const char *strName) const;

private:
  INDEX FindIndex(const char *strName) const;
  // Closes the open box of a notification shown for its duration.
  void CloseIfShownLongEnough(const CNotification &nt);
};
