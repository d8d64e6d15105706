#include "Engine/Rendering/Domains/IntKeys.h"

void RemoveIntKey(CStaticStackArray<INDEX> &aiKeys, INDEX iKey) {
  for (INDEX i = aiKeys.Count() - 1; i >= 0; i--) {
    if (aiKeys[i] != iKey) continue;
    aiKeys.RemoveAt(i);
    // The slot stays allocated behind the count; readers of the raw block
    // see it free.
    aiKeys.sa_pItems[aiKeys.Count()] = -1;
    return;
  }
}
