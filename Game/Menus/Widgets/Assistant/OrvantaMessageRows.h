#pragma once
// The rows of the assistant browser's message list: one label per message
// of the selected theme, titled with the message's first line; for the
// statistics theme the statistics page goes into the browser's text first.

#include "Engine/Base/Types.h"

class CLabelWidget;
class CMSOrvanta2;
class COrvantaMessage2;

// The font templates of a read and of an unread row.
#define MEN_ORVANTA_ROW_READ "OrvantaMessage.Read"
#define MEN_ORVANTA_ROW_UNREAD "OrvantaMessage.Normal"

// Replaces the browser's message rows by those of the theme (-1: none),
// one per message in holder order; the number of rows added. The statistics
// theme first puts the statistics page into the browser's text (the running
// level's while the browser shows live data, a game clock runs and the game
// is not over; else the saved data's) under the upper-case "Statistics"
// title, and then lists its messages like any theme. Without a running
// project instance the code guard trips and no row is added.
INDEX menFillOrvantaThemeList(::CMSOrvanta2 *pms, INDEX iTheme);
// Appends the message's row to the browser's message list: a focusable,
// markable, not editable label of the message's first line, left and
// middle aligned, clipped, at the palette's message font size, marked in
// the message group, in the read or unread font template. A message without
// text is reported ("Orvanta message '%1' doesn't contain valid text!\n"
// with its file) and gets a row with an empty title. The row; null (and the
// code guard) without a message list.
CLabelWidget *menAddOrvantaMessageRow(::CMSOrvanta2 *pms, const COrvantaMessage2 &nm);
