#pragma once
// Sending entity events: the one sender that logic entities and scripts use.
// It mirrors the event as a named script event on the target first (only
// when a script waits for it there), then delivers the entity event to the
// target's HandleEvent; with debugging allowed it also shows the event as
// text and arrows in the debug view.
//
//   SendEntityEvent(this, penTarget, eetOnTouch, penToucher);
//
// Main thread only. Re-entrant: a receiver may send further events, which
// finish before the outer call returns.

#include "Engine/World/Events/EntityEvents.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/Startup/StaticRegistration.h"

// Debug categories of the event trace: the latest event each entity sent and
// the latest it received.
DEBUG_CATEGORY(dbg_idEventSenders, "VQ1 event senders");
DEBUG_CATEGORY(dbg_idEventReceivers, "VQ1 event receivers");

// Sends the event of the type from the sender (null: none) to the target
// (null: none) on behalf of the causer (null: none). Answers the target's
// HandleEvent; 0 and nothing sent where the instance has no authority
// over the game (a network client); the value itself for
// EET_IGNORE and for a value outside the type; 0 without a target.
INDEX SendEntityEvent(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused);
// The same with the causer's handle (a stale one is none), for senders that
// keep it as one: the event takes it as it is.
INDEX SendEntityEvent(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet,
                      const Handle<SBaseEntity> &henCaused);

// The script function: the type is looked up by display text ignoring ASCII
// case; an unknown text sends nothing and logs nothing. Stale or null handles
// are passed on as none.
void eeSendToTarget(const Handle<SBaseEntity> &henSender, const Handle<SBaseEntity> &henTarget,
                    const CString &strEventType, const Handle<SBaseEntity> &henCaused);

// The text the debug view shows for an event: the sender's and target's
// names and class texts, the causer's data type, the type's display text and
// the simulation time.
CString eeFormatEventText(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused);
