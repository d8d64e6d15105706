/*
 * Gathers entities without duplicates; the class test accepts derived types, and a null filter
 * skips it.
 */
#include "Engine/World/Entities/RelatedEntities.h"
#include "Engine/Reflection/Types/TypeRelations.h"

void CRelatedEntities::AddIfOfClass(CEntity *pen) {
  if (pen == nullptr || re_cenEntities.Contains(pen)) return;
  if (re_pdtClass != nullptr && !mdIsDerivedFrom(pen->mdGetDataType(), re_pdtClass)) return;
  re_cenEntities.Add(pen);
}
