#pragma once
// The parameters a screen is made with: named values, in the order set.
// Whoever makes a holder owns it; making a screen only reads it. The names
// of the framework and the screens begin with "MenuParam.".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Variant/Variant.h"

// A native caller's answer callback: the chosen position and its context.
typedef void (*FMenuAnswerCallback)(INDEX iPosition, INDEX iContext);

struct SMenuParam {
  CString mp_strName;
  CVariant mp_vntValue;
};

class CMenuParamHolder {
public:
  CStaticStackArray<SMenuParam> mph_amp;
  // Set by native code only, never a named value: a list a script made
  // cannot carry a function pointer. Copied with the pairs.
  FMenuAnswerCallback mph_pfNativeCallback = nullptr;

  CMenuParamHolder();
  CMenuParamHolder(const CMenuParamHolder &mph);
  // Clears this holder, then copies every pair in order and the callback.
  CMenuParamHolder &operator=(const CMenuParamHolder &mph);

  // The position of the pair of that name (compared byte for byte), -1
  // when none.
  INDEX FindNamedValue(const char *strName) const;
  // Replaces the value of the pair of that name, else appends a pair.
  void SetNamedValue(const char *strName, const CVariant &vntValue);
  // The value of that name; a Void variant when there is none.
  CVariant GetNamedValue(const char *strName) const;
  // The value's text; empty when there is none.
  CString GetNamedString(const char *strName) const;
  // Destroys every pair and frees the storage.
  void ClearNamedValues(void);
};
