#pragma once
// The record a caller owns and polls while a choice box is open: the box
// writes the chosen answer's identifier into it, unless the record was
// freed meanwhile (the box holds it by a handle). Small on purpose: the
// project instance keeps one without the menu screens' headers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstddef>

class CDataType;
class CMSChoiceBox;

class CChoiceBoxResult {
public:
  // 1 while the box is open; 0 once an answer was chosen.
  BOOL cbr_bActive = FALSE;
  // The chosen answer's identifier; empty until one is chosen.
  IDENT cbr_idResult;
  Handle<CMSChoiceBox> cbr_hmsChoiceBox;

  // In blocks of the memory manager, so that handles resolve to it.
  static void *operator new(size_t size) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pv) noexcept { memDelete(pv); }
  static void operator delete(void *, void *) noexcept {}
  CDataType *mdGetDataType(void) const;
};
