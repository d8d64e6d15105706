#pragma once
// The plain setters and getters the screens call on their widgets, where
// the widget has none of its own. Each is an assignment or a read with no
// other effect; a null widget trips the code guard (a getter then gives -1
// or FALSE). The widgets' own setters serve the rest:
// CLabelWidget::SetFontTemplate, SetValueAlignment (the text's alignments,
// offset reset), SetFontSize; CSaveGameItem::SetNameText, SetTimestampText,
// SetFontSize, SetFontTemplate and HideQuickSaveIcon.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CLabelWidget;
class CSliderWidget;
class CMultichoiceWidget;
class CVirtualListWidget;

// The translation key and the text of the label's title (its caption) or
// of its text.
void menSetLabelCaption(CLabelWidget *plbl, const CTransString &tsCaption);
void menSetLabelText(CLabelWidget *plbl, const CTransString &tsText);
void menSetLabelMultiline(CLabelWidget *plbl, BOOL bMultiline);
void menSetLabelDecorateEditBox(CLabelWidget *plbl, BOOL bDecorate);
void menSetLabelTargetSizeEditBox(CLabelWidget *plbl, BOOL bTargetSize);

FLOAT menGetSliderValue(const CSliderWidget *psw);
// -1 when none is selected.
INDEX menGetMultichoiceSelectedItem(const CMultichoiceWidget *pmcw);
INDEX menGetVirtualListSelectedIndex(const CVirtualListWidget *pvlw);
// The list shows its scroll column: it has one and rows beside it.
BOOL menIsVirtualListScrollBarVisible(const CVirtualListWidget *pvlw);
