#pragma once
// A widget's reflected member found by its name and type, for code that
// treats several widget kinds alike by the members they share (a caption,
// a font size) without knowing each kind.

#include "Engine/Base/Types.h"

class CWidget;

// Whether the widget's class is the named class or derives from it.
BOOL widIsOfClass(const CWidget *pwid, const char *strClass);
// The member of the widget's class (or of its bases) with the name, when
// its type is the named type; else null.
void *widFindMember(CWidget *pwid, const char *strMember, const char *strType);
template<class T> T *widFindMember(CWidget *pwid, const char *strMember, const char *strType) {
  return static_cast<T *>(widFindMember(pwid, strMember, strType));
}
