#pragma once
// CChapterInfoEntity: marks a chapter of a level; game entities belong to
// one (SBaseEntity::en_henChapter) and the boot pass selects by it.

#include "Engine/World/Entities/SBaseEntity.h"

class CChapterInfoEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
