#pragma once
// A widget's reflected member found by its name and type, for code that
// treats several widget kinds alike by the members they share (a caption,
// a font size) without knowing each kind. Names are identifiers, so that a
// caller looking up the same names every layout interns them once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CWidget;

// Whether the widget's class, or a class it derives from, has the name.
BOOL widIsOfClass(const CWidget *pwid, const IDENT &idClass);
// The member of the widget's class (or of its bases) with the name, when
// its type has the type name given; else null.
void *widFindMember(CWidget *pwid, const IDENT &idMember, const IDENT &idType);
template<class T> T *widFindMember(CWidget *pwid, const IDENT &idMember, const IDENT &idType) {
  return static_cast<T *>(widFindMember(pwid, idMember, idType));
}
