// The reflection of the assistant's message holder.

#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr SDeclEnumEntry _adeeOrvantaTheme[] = {
  {NT_STRATEGY, "NT_STRATEGY", "Strategy"}, {NT_HINTS, "NT_HINTS", "Hints"},
  {NT_MAP, "NT_MAP", "Map"},                {NT_ENEMIES, "NT_ENEMIES", "Enemies"},
  {NT_WEAPONS, "NT_WEAPONS", "Weapons"},    {NT_STATISTICS, "NT_STATISTICS", "Statistics"},
  {NT_EXIT, "NT_EXIT", "Exit"},
};

constexpr SDeclRecord _adrOrvantaMessageHolder[] = {
  mdEnum<OrvantaTheme>("OrvantaTheme", _adeeOrvantaTheme),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/OrvantaMessageHolder", _adrOrvantaMessageHolder);
