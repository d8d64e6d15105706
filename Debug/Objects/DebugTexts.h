#pragma once
// Short texts that game code leaves in the world at a point, on the channel
// of the debug category "Debug texts": they show while that category is on
// and go by themselves once their time has passed (dbgExpireDebugObjects).
// Main thread only.
//
//   if (dbgIsDebugTextChannelOpen()) dbgDrawDebugText(mhThis, strText, vAbove, tmNow, 2.0f);

#include "Debug/Objects/DebugViews.h"
#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idDebugTexts, "Debug texts");

// Whether debugging is allowed and the category "Debug texts" is on.
BOOL dbgIsDebugTextChannelOpen(void);
// The text of the owner at the point (a labelled point of the kind "Text",
// named by the text), shown until the given seconds after now have passed.
CDebugViewPoint *dbgDrawDebugText(const CMetaHandle &mhOwner, const CString &strText, const Vector3f &vPoint,
                                  const Time &tmNow, FLOAT fSeconds);
