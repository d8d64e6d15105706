#include "Game/Menus/Widgets/MenuText.h"
#include "Engine/Core/Translation/Translation.h"

CString CMenuText::GetDisplayText(void) const {
  CString strText = strTranslate(mtxt_strText);
  if (mtxt_bColonSuffix) strText += ":";
  return strText;
}
