#pragma once
// The profile output filter: a program-wide text that narrows the profile
// report to the first scope whose name holds it. The profile display sets it
// to the name of the line the user selects and clears it when the same line
// is selected again; it lives in prfReportState (prs_strOutputFilter).
//
// Main thread only.

#include "Engine/Base/Types.h"

class CProfileTimer;

// The selected line's toggle: the filter becomes empty when it already is
// the line's name (ASCII case ignored, as texts compare), else that name; either way the info message "Profile
// output filter set to \"%1\"\n" names the line's scope path.
void prfSelectProfileOutputFilter(const char *strLineName, const char *strScopePath);
// The first node, in the order the node, its first child's subtree and its
// next sibling's subtree, whose name contains the filter ignoring ASCII
// case; null when none does (or for no node).
CProfileTimer *prfFindNodeByFilter(CProfileTimer *ppt);
