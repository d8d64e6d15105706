#pragma once
// Option rows tied to console variables: making a row's link, and putting
// every linked variable of a screen back to its declared default.

#include "Engine/Base/Types.h"

class CMenuScreen;
class CWidget;
class CWidgetCvarLink;

// Ties the widget to the variable, keeping the value it has now; a widget
// linked before trips the code guard and keeps its link (null then).
CWidgetCvarLink *menLinkCvar(CWidget *pwid, const char *strCvar);
// Writes every variable linked to a widget of the screen's tree back to its
// declared default through the main console, as a user's change would be.
void menResetLinkedCvars(CMenuScreen *pms);
