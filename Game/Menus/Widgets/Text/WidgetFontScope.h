#pragma once
// The font of a widget that draws scrolling text (the text scroll, the
// credits): its template's instance at a size times the widget's menu
// scale, with a short shadow when asked, and the default font for the
// text routines. Everything it changed comes back when it closes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include <optional>

class CFontInstance;
class CWidget;

class CWidgetFontScope {
public:
  CWidgetFontScope() = default;
  CWidgetFontScope(const CWidgetFontScope &) = delete;
  CWidgetFontScope &operator=(const CWidgetFontScope &) = delete;
  // An open scope closes.
  ~CWidgetFontScope();

  // The template's instance gets the size x the widget's menu scale; with
  // the shadow a distance of 0.1 at -45 degrees. Without a widget or an
  // instance the code guard reports and nothing is set. A scope open
  // already closes first.
  void Open(const CWidget *pwid, const IDENT &idTemplate, FLOAT fSize, BOOL bShadow);
  // Puts back the size, the shadow and the default font, and forgets the
  // instance; closing what saved nothing is reported by the code guard.
  void Close(void);
  // The instance while open, else null.
  CFontInstance *GetFontInstance(void) const { return wfs_pfi; }

private:
  CFontInstance *wfs_pfi = nullptr;
  FLOAT wfs_fShadowDistanceWas = 0.0f;
  FLOAT wfs_aShadowDirectionWas = 0.0f;
  FLOAT wfs_fShadowFactorXWas = 0.0f;
  FLOAT wfs_fShadowFactorYWas = 0.0f;
  // The size and the default font.
  std::optional<CMenuFontScope> wfs_omfsSize;
};
