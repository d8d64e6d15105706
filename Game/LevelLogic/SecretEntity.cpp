#include "Game/LevelLogic/SecretEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSecretProperties::mdGetDataType(void) const { return mdTypeOf<CSecretProperties>(); }
CDataType *CSecretEntity::mdGetDataType(void) const { return mdTypeOf<CSecretEntity>(); }

namespace {
constexpr SDeclRecord _adrSecret[] = {
  mdStruct<CSecretProperties>("CSecretProperties").Base("SBaseProperties").Display("Secret"),
  mdStruct<CSecretEntity>("CSecretEntity").Base("SBaseEntity").Display("Secret"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/SecretEntity", _adrSecret);
