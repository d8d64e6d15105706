#pragma once
// The auxiliary buttons most screens show: Back, which closes the screen,
// and Select, which clicks the marked widget.

#include "Engine/Base/Types.h"

class CAuxButtonHolder;
class CWidget;

// A new bar along the bottom band of the root: button 0 "Back" on MC_BACK
// in every input mode (the pad's back picture with a game pad), closing the
// screen and marked; button 3 "Select" on MC_OK; button 3 the primary one.
CAuxButtonHolder *menCreateStandardAuxButtons(CWidget *pwidRoot);
// The bar of the in-game menu and the save, load and demo screens: a holder
// "AuxButtonHolder" under the root in the screen's bottom band, in the font
// "WidgetFont", joined to the screen's command handlers; no buttons yet.
CAuxButtonHolder *menCreateAuxButtonHolder(CWidget *pwidRoot);
// Button 1 of the option screens: "Default", on MC_F1 with the pad's
// picture in the game-pad mode and on MC_F2 ("F2") with the keyboard and
// the mouse; it runs the screen's Aux1_OnClick.
void menAddDefaultAuxButton(CAuxButtonHolder *pabh);
