#include "Game/Player/Texts/ControlNames.h"

// The bound controls' names come with the profile's control display; until
// then the text shows as written.
CString ReplaceControlNames(const CString &strText) { return strText; }
