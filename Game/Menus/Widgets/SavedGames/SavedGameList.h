#pragma once
// The scrolling list the load and save screens put their saved-game rows
// (CSaveGameItem) into.

class CListWidget;
class CWidget;

// A new list under the parent, one row as high as the palette's small font
// size, with a scroll bar "SavedGameScroller" at the parent's right edge
// that scrolls it. A null parent trips the code guard and makes nothing.
CListWidget *menCreateSavedGameList(CWidget *pwidParent);
