/*
 * Declares the secret and its placed record to the reflection, so that both can be identified by
 * their own type.
 */
#include "Game/LevelLogic/SecretEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSecretProperties::mdGetDataType(void) const { return mdTypeOf<CSecretProperties>(); }
CDataType *CSecretEntity::mdGetDataType(void) const { return mdTypeOf<CSecretEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeeSecretEntityState[] = {
  {SES_NONE, "SES_NONE", "None"},
  {SES_FULFILLED, "SES_FULFILLED", "Fulfilled"},
};
// The state is the one member declared. A field added to CSecretEntity needs a line here for the
// reflection to know it.
constexpr SDeclMember _admSecret[] = {
  MD_MEMBER(CSecretEntity, en_sesState, "SecretEntityState"),
};
// The properties record lists no members, as the class adds none to its base.
constexpr SDeclRecord _adrSecret[] = {
  mdEnum<SecretEntityState>("SecretEntityState", _adeeSecretEntityState),
  mdStruct<CSecretProperties>("CSecretProperties").Base("SBaseProperties").Display("Secret"),
  mdStruct<CSecretEntity>("CSecretEntity").Base("SBaseEntity").Display("Secret").Members(_admSecret),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/SecretEntity", _adrSecret);
