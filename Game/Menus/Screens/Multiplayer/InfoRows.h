#pragma once
// The rows of the leaderboard's details and similar tables: labels of a
// title and a text under a parent, made in the order they are shown.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CWidget;
class CLabelWidget;

// A focusable, not editable row: the title right-aligned with a colon, the
// text left-aligned beside it, both in the font template. Null, with the
// code guard, without a parent.
CLabelWidget *menAddInfoRow(CWidget *pwidParent, const char *strTitle, const char *strText,
                            const IDENT &idFontTemplate);
// The same row showing the difficulty's display name.
CLabelWidget *menAddDifficultyInfoRow(CWidget *pwidParent, const char *strTitle, INDEX iDifficulty,
                                      const IDENT &idFontTemplate);
// Adds the count of empty rows to fill later: the font size and template on
// both texts, the box split at half the width, the title left- and the text
// right-aligned.
void menAddLabelRows(INDEX ctRows, CWidget *pwidParent, FLOAT fFontSize, const IDENT &idFontTemplate);
