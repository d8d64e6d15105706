#pragma once
// What the HUD reads of the assistant's messages: the holder that a player
// character's messages are kept in, whether it holds any, how many are
// unread and the held record of one message.

#include "Engine/Base/Types.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"

class CPlayerPuppetEntity;

// The holder of the player character's messages: outside the single-player
// game the running project instance's (the code guard once when none
// runs), else, or after that failure, the one of the character's
// inventory. Null without a character.
COrvantaMessageHolder *prjGetOrvantaMessageHolder(CPlayerPuppetEntity *ppup);
// Whether the holder keeps no message in any category.
BOOL hudIsMessageHolderEmpty(const COrvantaMessageHolder &nmh);
// The held messages not marked read, over every category.
INDEX hudCountUnreadMessages(const COrvantaMessageHolder &nmh);
// The holder's record of the message; null when it is not held.
const COrvantaMessage2 *hudFindHeldMessage(const COrvantaMessageHolder &nmh, const CResource *pnmdMessage);
