#include "Engine/Graphics/Device/PriorityOrder.h"
#include <cstring>

INDEX ComparePriorityDesc(const void *pRecord1, const void *pRecord2) {
  // Copied out: a record need not be aligned for its first word.
  SLONG sl1, sl2;
  memcpy(&sl1, pRecord1, sizeof(sl1));
  memcpy(&sl2, pRecord2, sizeof(sl2));
  if (sl1 > sl2) return -1;
  if (sl1 < sl2) return 1;
  return 0;
}
