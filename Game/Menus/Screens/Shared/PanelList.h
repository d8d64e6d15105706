#pragma once
// The list most menu screens keep their entries in: centred in its box of
// the panel, rows of one of the palette's font sizes, and a scroll bar
// beside it that scrolls it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"

class CListWidget;
class CWidget;

// A new list under the parent with the relative box, its entries centred
// both ways, each row as high as the palette's size (left as it is without
// a palette), and a scroll bar under the same parent that scrolls it.
CListWidget *menCreatePanelList(CWidget *pwidParent, const Box2f &boxList, FLOAT CMenuPalette::*pfRowHeight);
