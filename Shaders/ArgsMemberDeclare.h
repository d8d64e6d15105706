#pragma once
// Declaring the members of shader arguments classes: each an argument value
// with its display text (the key modifiers and warnings use), its stored
// identifier and its editor group.

#include "Engine/Reflection/Declare/Declare.h"

#define SHA_ARG_MEMBER(Class, Member, strKind, strDisplay, strID, strGroup) \
  MD_MEMBER(Class, Member, strKind).Display(strDisplay).Alias(strID).Group(strGroup)
