#pragma once
// Objects made by class name and asked for their class, for scripts,
// macros and engine code that creates objects by name. Every object handed
// out is referred to by a handle, so no caller keeps a pointer that dangles.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"

class CObject;

// A new object of the class with its declared defaults. An unknown class or
// a failed creation logs a warning and gives the empty handle; an object of
// a class that does not derive from CObject is deleted at once and gives
// the empty handle too.
Handle<CObject> mdCreateObjectByClassName(const char *strClass);
// Whether the object's own type is the class or derives from it; an unknown
// class warns. False for a dead handle.
BOOL obIsObjectDerivedFromClassImp(Handle<CObject> hob, const IDENT &idBaseClass);

// The script functions.
Handle<CObject> obCreateObjectOfClass(const CString &strClass);
BOOL obIsObjectDerivedFromClass(Handle<CObject> hob, IDENT idBaseClass);
// The name of the object's class; the empty name for a dead handle.
IDENT obGetClassName(Handle<CObject> hob);
