#pragma once
// What the menu screens do for a list's rows: scroll a row into view, and
// line the rows' captions and values up in two columns.

#include "Engine/Base/Types.h"

class CListWidget;

// With the list's alignment on: the captions of its shown rows go into a
// first column as wide as the widest of them, the values start there, and
// the list gets the width of both columns, or of the widest text of a row
// that has no two columns (a button, a heading) when that is wider, at
// most its parent's less a margin of 5 units each side; it is placed across
// its parent by its horizontal anchor and offset. Rows without both a
// caption and a value keep their own parts. Nothing with the alignment off.
void menAlignListColumns(CListWidget *plw);
