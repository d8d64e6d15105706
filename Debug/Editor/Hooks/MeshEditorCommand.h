#pragma once
// What a world editor runs when it opens properties whose look is a mesh
// (puppets, characters, barrier fields): it switches to its mesh editor.

#include "Engine/Base/Types.h"

class CString;
class CVariantList;

// Sets the command "Command.SwitchToEditor" and appends its argument, the
// string "Mesh editor", after any arguments already in the list; TRUE.
BOOL edtGetMeshEditorCommand(CString &strCommand, CVariantList &vlArguments);
