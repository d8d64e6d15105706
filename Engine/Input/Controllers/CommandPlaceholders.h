#pragma once
// Texts that name commands in braces ("Press {plcmdUse,plcmdAltFire} to
// open") shown with the controls that the player has bound to them, and the
// clear a view makes when it has nothing to draw.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <functional>
#include <string>
#include <vector>

class CInputController;

// Replaces, in place, every group of comma-separated names between "{" and
// "}" by the first non-empty text the controller gives for one of them
// with the value. Groups without such a text, empty groups and an unclosed
// "{" stay as written.
void inpExpandCommandPlaceholders(CInputController *pic, INDEX iValue, CString &strText);
// The text with every "{a,b,...}" group replaced by what the function gives
// for its names (empty names included, in order); a group it answers FALSE
// for stays as written. An unclosed "{" and the rest are copied.
typedef std::function<BOOL(const std::vector<std::string> &astrNames, std::string &strReplacement)>
  FCommandGroupReplacer;
CString inpReplaceCommandGroups(const CString &strText, const FCommandGroupReplacer &fReplace);

// Clears the current device's whole target to the colour, for views that
// have nothing to render.
void gfxDrawNothing(COLOR col);
