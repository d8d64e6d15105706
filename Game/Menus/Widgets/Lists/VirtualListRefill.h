#pragma once
// The realisation of a virtual list's rows: the row widgets made, kept and
// deleted as the visible window moves.

#include "Engine/Base/Types.h"

class CVirtualListWidget;

// Makes the list's rows the window of items from the index on: as many rows
// as fit (no more than there are to scroll through), the index pulled back
// so that the window ends at the last row. A row whose item stays in the
// window keeps its widget, its data and its mark; an item new to the window
// gets a new row (a markable button named "VirtualList" in the list's
// colours whose single click goes to the list, waiting for its data; the
// blank row after the last item greyed; the selected item marked in
// "WidgetGroup.Default"); a row that leaves gives up its focus and mark and
// is deleted. Then the rows are laid out.
void menRefillVirtualList(CVirtualListWidget *pvl, INDEX iFirst);
