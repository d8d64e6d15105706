#pragma once
// The record a caller owns and polls while a message box is open: the box
// writes the chosen button into it, unless the record was freed meanwhile
// (the box holds it by a handle). Small on purpose: the project instance
// keeps one without the menu screens' headers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstddef>

class CDataType;
class CMSMessageBox;

class CMessageBoxResult {
public:
  // 1 while the box is open; 0 once a button was chosen.
  BOOL mbr_bActive = FALSE;
  // The chosen button's position; -1 until one is chosen.
  INDEX mbr_iResult = -1;
  Handle<CMSMessageBox> mbr_hmsMessageBox;

  // In blocks of the memory manager, so that handles resolve to it.
  static void *operator new(size_t size) { return memAllocate(size, nullptr); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pv) noexcept { memDelete(pv); }
  static void operator delete(void *, void *) noexcept {}
  CDataType *mdGetDataType(void) const;
};
