#pragma once
// The assistant browser's message list: one row per message of the chosen
// theme, or the statistics page for the statistics theme.

#include "Engine/Base/Types.h"

class CMSOrvanta2;
class COrvantaMessage2;

// Empties the browser's message list and fills it for the theme; for the
// statistics theme the page's title and text are shown first. The rows
// made; 0 for no theme and, after the code guard, without a holder.
INDEX menFillOrvantaThemeList(CMSOrvanta2 *pms, INDEX iTheme);
// A row for the message at the end of the browser's list: its text's first
// line, styled as read or unread.
void menAddOrvantaMessageRow(CMSOrvanta2 *pms, const COrvantaMessage2 &nm);
