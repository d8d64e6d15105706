#pragma once
// Unordered lists of integer keys, as the scene's per-frame lists keep them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// Removes the last occurrence of the key: the last entry moves into its
// place and -1 marks the freed slot behind the new end (the key's own slot
// when it was last). A key that is absent leaves the list as it is.
void RemoveIntKey(CStaticStackArray<INDEX> &aiKeys, INDEX iKey);
