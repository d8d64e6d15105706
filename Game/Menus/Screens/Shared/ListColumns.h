#pragma once
// The two columns of the option-like lists: every two-part row (slider,
// check box, multiple choice, label, key binding) shares one separator
// between its caption and its value, and the list takes the width of both
// columns, or of its widest button, placed across its parent by its anchor.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CListWidget;
class CInputBindingWidget;

// Measures the shown rows at the list's row height and sets every two-part
// row's separator fractions and the list's horizontal relative box. The
// list's layout runs it while its alignment is on.
void menLayoutListColumns(CListWidget *plw);

// The names of the keyboard-and-mouse keys bound to the row's command, in
// the order the bindings give them (the latest first, as the row shows
// them), joined by the translated " or "; empty for no key.
CString menJoinBindingKeys(CInputBindingWidget *pibw);
