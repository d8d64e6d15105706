#pragma once
// The profile output filter: a program-wide text that narrows the profile
// report to the first scope whose name holds it. The profile display sets it
// to the name of the line the user selects and clears it when the same line
// is selected again; it lives in prfReportState (prs_strOutputFilter).
//
// Main thread only.

#include "Engine/Base/Types.h"

class CProfileTimer;

// Sets the filter to the line's name ("Profile output filter set to ..."),
// or clears it when it already is that name (ASCII case ignored).
void prfSelectProfileOutputFilter(const char *strLineName);
// The first node, in the order the node, its first child's subtree and its
// next sibling's subtree, whose name contains the filter ignoring ASCII
// case; null when none does (or for no node).
CProfileTimer *prfFindNodeByFilter(CProfileTimer *ppt);
