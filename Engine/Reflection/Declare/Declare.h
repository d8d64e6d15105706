#pragma once
// Declaring reflected types and globals beside the code that defines them.
// A unit lists its records in one constant table and registers it as its
// block; the module's declaration function runs the block (DeclareModules.h).
//
//   static constexpr SDeclEnumEntry _adeeColor[] = {
//     {0, "COL_RED", "Red"}, {1, "COL_GREEN", "Green"},
//   };
//   static constexpr SDeclMember _admThing[] = {
//     MD_MEMBER(CThing, th_fSpeed, "FLOAT").Alias("1").Display("Speed"),
//     MD_MEMBER(CThing, th_eColor, "EColor").Alias("2").Flags(MDF_NOTCOPIED),
//   };
//   static constexpr SDeclArgument _adaSetSpeed[] = {{"FLOAT", "fSpeed"}};
//   static constexpr SDeclTypeLink _adtlThingMethods[] = {mdByIndex(0)};
//   static constexpr SDeclRecord _adrThing[] = {
//     mdEnum<EColor>("EColor", _adeeColor),
//     MD_METHOD(0, CThing, SetSpeed, "void", _adaSetSpeed),
//     mdStruct<CThing>("CThing").Base("CObject").Members(_admThing).Methods(_adtlThingMethods),
//     MD_GLOBAL(thi_fGravity, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
//   };
//   MD_DECLARE_BLOCK("Engine", "Thing", _adrThing);
//
// Classes, enumerations and typedefs are referred to by name; pointer-like
// and function types by block index, declared before their users in the
// same block (or by name once some block has declared them).

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Reflection/Declare/DeclareGlue.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <array>
#include <cstddef>
#include <type_traits>

// Declared sizes of the pointer-like kinds and the containers.
#define MD_POINTER_SIZE          4
#define MD_CSTATICARRAY_SIZE     8
#define MD_CSTATICSTACKARRAY_SIZE 16
#define MD_CDYNAMICCONTAINER_SIZE 16

// ---- Members ----------------------------------------------------------------

// The byte offset of a member; classes with virtual functions included (the
// compiler supports it; a lambda body is where its warning can be silenced).
#define MD_OFFSETOF(Class, Member)                                                                      \
  ([]() constexpr -> SLONG {                                                                            \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")            \
    return (SLONG)offsetof(Class, Member);                                                              \
    _Pragma("GCC diagnostic pop")                                                                       \
  }())

constexpr SDeclMember mdMember(SDeclTypeLink dtlType, const char *strName, SLONG slOffset) {
  SDeclMember dm;
  dm.dm_dtlType = dtlType;
  dm.dm_strName = strName;
  dm.dm_slOffset = slOffset;
  return dm;
}

// A member of a class by its C++ name, with its type's declared name.
#define MD_MEMBER(Class, Member, dtlType) mdMember(dtlType, #Member, MD_OFFSETOF(Class, Member))

// ---- Classes and enumerations -----------------------------------------------

// A class of the program: size, abstract flag, glue and slot from T.
template<class T> constexpr SDeclDataType mdStruct(const char *strName) {
  SDeclDataType ddt;
  ddt.ddt_slKind = DTK_STRUCT;
  ddt.ddt_strName = strName;
  ddt.ddt_slFormat = 1;
  ddt.ddt_slSize = (SLONG)sizeof(T);
  ddt.ddt_ulFlags = std::is_abstract_v<T> ? DTF_ABSTRACT : 0;
  ddt.ddt_adoOperations = mdGlue<T>();
  ddt.ddt_ppdtSlot = &md_pdtTypeSlot<T>;
  return ddt;
}

// A class record made by hand (no C++ class behind it, or glue of its own).
constexpr SDeclDataType mdStructType(const char *strName, SLONG slSize) {
  SDeclDataType ddt;
  ddt.ddt_slKind = DTK_STRUCT;
  ddt.ddt_strName = strName;
  ddt.ddt_slFormat = 1;
  ddt.ddt_slSize = slSize;
  return ddt;
}

constexpr SDeclDataType mdValueFieldType(const char *strName, BOOL bFlagSet, SDeclList<SDeclEnumEntry> adee) {
  SDeclDataType ddt;
  ddt.ddt_slKind = DTK_VALUEFIELD;
  ddt.ddt_strName = strName;
  ddt.ddt_slSize = 4;
  ddt.ddt_bFlagSet = bFlagSet;
  ddt.ddt_adeeEntries = adee;
  return ddt;
}

// A file may hold any 32-bit value in a value field: an enumeration with a
// fixed underlying type takes every one of them, so reading one never puts
// an invalid value into it.
template<class E> concept CFixedUnderlyingEnum = std::is_enum_v<E> && requires { E{std::underlying_type_t<E>{}}; };

// An enumeration or a flag set of the program, stored in 4 bytes.
template<class E> constexpr SDeclDataType mdEnum(const char *strName, SDeclList<SDeclEnumEntry> adee) {
  static_assert(sizeof(E) == 4, "value fields are stored in 4 bytes");
  static_assert(CFixedUnderlyingEnum<E>, "reflected enumerations have a fixed underlying type");
  return mdValueFieldType(strName, FALSE, adee).Slot(&md_pdtTypeSlot<E>);
}
template<class E> constexpr SDeclDataType mdFlagSet(const char *strName, SDeclList<SDeclEnumEntry> adee) {
  static_assert(sizeof(E) == 4, "value fields are stored in 4 bytes");
  static_assert(CFixedUnderlyingEnum<E>, "reflected enumerations have a fixed underlying type");
  return mdValueFieldType(strName, TRUE, adee).Slot(&md_pdtTypeSlot<E>);
}

constexpr SDeclDataType mdTypedef(const char *strName, SDeclTypeLink dtlTarget, SLONG slSize) {
  SDeclDataType ddt;
  ddt.ddt_slKind = DTK_TYPEDEF;
  ddt.ddt_strName = strName;
  ddt.ddt_slSize = slSize;
  ddt.ddt_dtlLink = dtlTarget;
  return ddt;
}

// ---- Pointer-like types, stored at a block index -----------------------------

constexpr SDeclDataType mdLinkKindType(SLONG slKind, INDEX iIndex, const char *strName, SDeclTypeLink dtl, SLONG slSize) {
  SDeclDataType ddt;
  ddt.ddt_slKind = slKind;
  ddt.ddt_iIndex = iIndex;
  ddt.ddt_strName = strName;
  ddt.ddt_slSize = slSize;
  ddt.ddt_dtlLink = dtl;
  return ddt;
}

constexpr SDeclDataType mdPointerType(INDEX iIndex, const char *strName, SDeclTypeLink dtlPointee) {
  return mdLinkKindType(DTK_POINTER, iIndex, strName, dtlPointee, MD_POINTER_SIZE);
}
constexpr SDeclDataType mdReferenceType(INDEX iIndex, const char *strName, SDeclTypeLink dtlReferenced, SLONG slSize) {
  return mdLinkKindType(DTK_REFERENCE, iIndex, strName, dtlReferenced, slSize);
}
constexpr SDeclDataType mdStaticArrayType(INDEX iIndex, const char *strName, SDeclTypeLink dtlElement) {
  return mdLinkKindType(DTK_CSTATICARRAY, iIndex, strName, dtlElement, MD_CSTATICARRAY_SIZE);
}
constexpr SDeclDataType mdStaticStackArrayType(INDEX iIndex, const char *strName, SDeclTypeLink dtlElement) {
  return mdLinkKindType(DTK_CSTATICSTACKARRAY, iIndex, strName, dtlElement, MD_CSTATICSTACKARRAY_SIZE);
}
constexpr SDeclDataType mdDynamicContainerType(INDEX iIndex, const char *strName, SDeclTypeLink dtlElement) {
  return mdLinkKindType(DTK_CDYNAMICCONTAINER, iIndex, strName, dtlElement, MD_CDYNAMICCONTAINER_SIZE);
}
constexpr SDeclDataType mdSmartPointerType(INDEX iIndex, const char *strName, SDeclTypeLink dtlTarget) {
  return mdLinkKindType(DTK_SMARTPOINTER, iIndex, strName, dtlTarget, MD_POINTER_SIZE);
}
constexpr SDeclDataType mdHandleType(INDEX iIndex, const char *strName, SDeclTypeLink dtlTarget) {
  return mdLinkKindType(DTK_HANDLE, iIndex, strName, dtlTarget, MD_POINTER_SIZE);
}

// A fixed array: its size is the element's declared size times all
// dimensions (outermost first).
constexpr SDeclDataType mdArrayType(INDEX iIndex, const char *strName, SDeclTypeLink dtlElement,
                                    SLONG slElementSize, SDeclList<SLONG> aslDimensions) {
  SLONG slSize = slElementSize;
  for (INDEX i = 0; i < aslDimensions.dl_ct; i++) slSize *= aslDimensions.dl_a[i];
  SDeclDataType ddt = mdLinkKindType(DTK_ARRAY, iIndex, strName, dtlElement, slSize);
  ddt.ddt_aslDimensions = aslDimensions;
  return ddt;
}

// ---- Functions ----------------------------------------------------------------

// The slot of the function type of a function or method.
template<auto pfFunction> inline constinit CDataType *md_pdtFunctionSlot = nullptr;

// Function types keep their arguments last first; declarations list them
// first first and get this reversed copy.
template<class T, size_t N> consteval std::array<T, N> mdReversed(const T (&a)[N]) {
  std::array<T, N> aReversed{};
  for (size_t i = 0; i < N; i++) aReversed[i] = a[N - 1 - i];
  return aReversed;
}
template<const auto &aArguments> inline constexpr auto md_adaReversed = mdReversed(aArguments);

// The record of both forms below, before any arguments are added.
template<auto pfFunction>
constexpr SDeclDataType mdFunctionTypeRecord(INDEX iIndex, const char *strOwner, const char *strName,
                                             SDeclTypeLink dtlReturn) {
  SDeclDataType ddt;
  ddt.ddt_slKind = DTK_FUNCTION;
  ddt.ddt_iIndex = iIndex;
  ddt.ddt_strName = strName;
  ddt.ddt_dtlLink = SDeclTypeLink(strOwner);
  ddt.ddt_dtlReturn = dtlReturn;
  ddt.ddt_ppdtSlot = &md_pdtFunctionSlot<pfFunction>;
  return ddt;
}
// The function type of a function or method (owner "" for a global
// function), at a block index, without arguments ...
template<auto pfFunction>
constexpr SDeclDataType mdFunctionType(INDEX iIndex, const char *strOwner, const char *strName, SDeclTypeLink dtlReturn) {
  static_assert(SFunctionTraits<decltype(pfFunction)>::ctArguments == 0, "list the function's arguments");
  return mdFunctionTypeRecord<pfFunction>(iIndex, strOwner, strName, dtlReturn);
}
// ... and with its arguments, one per parameter, first first.
template<auto pfFunction, const auto &adaArguments>
constexpr SDeclDataType mdFunctionType(INDEX iIndex, const char *strOwner, const char *strName, SDeclTypeLink dtlReturn) {
  static_assert(std::extent_v<std::remove_reference_t<decltype(adaArguments)>> ==
                (size_t)SFunctionTraits<decltype(pfFunction)>::ctArguments,
                "one argument record per parameter");
  SDeclDataType ddt = mdFunctionTypeRecord<pfFunction>(iIndex, strOwner, strName, dtlReturn);
  ddt.ddt_adaArguments = SDeclList<SDeclArgument>(md_adaReversed<adaArguments>.data(), (INDEX)md_adaReversed<adaArguments>.size());
  return ddt;
}

// The global record of a function or method: its thunk, typed by the
// function type at a block index.
template<auto pfFunction> constexpr SDeclGlobal mdFunctionGlobal(const char *strName, INDEX iTypeIndex) {
  SDeclGlobal dg;
  dg.dg_strName = strName;
  if constexpr (std::is_member_function_pointer_v<decltype(pfFunction)>) {
    dg.dg_pfThunk = &mdMethodThunk<pfFunction>;
    if constexpr (SFunctionTraits<decltype(pfFunction)>::ctArguments == 0) {
      dg.dg_pfObjectCall = &mdMethodObjectCall<pfFunction>;
    }
  } else {
    dg.dg_pfThunk = &mdFunctionThunk<pfFunction>;
  }
  dg.dg_dtlType = mdByIndex(iTypeIndex);
  return dg;
}

// A method: its function type at a block index and its global record
// "Class::Method" (two records). The argument list is optional.
#define MD_METHOD(iIndex, Class, Method, dtlReturn, ...) \
  MD_METHOD_FLAGGED(0, iIndex, Class, Method, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// A global function, the same way.
#define MD_FUNCTION(iIndex, Function, dtlReturn, ...) \
  MD_FUNCTION_FLAGGED(0, iIndex, Function, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// A global function open to level content (Engine/Reflection/Calls/
// LevelContent.h): world scripts and macros may call it.
#define MD_WORLD_FUNCTION(iIndex, Function, dtlReturn, ...) \
  MD_FUNCTION_FLAGGED(DTF_WORLDDATA, iIndex, Function, dtlReturn __VA_OPT__(,) __VA_ARGS__)
// With the flags of the function type given.
#define MD_METHOD_FLAGGED(ulTypeFlags, iIndex, Class, Method, dtlReturn, ...)                                   \
  mdFunctionType<&Class::Method __VA_OPT__(,) __VA_ARGS__>(iIndex, #Class, #Method, dtlReturn).Flags(ulTypeFlags), \
  mdFunctionGlobal<&Class::Method>(#Class "::" #Method, iIndex)
#define MD_FUNCTION_FLAGGED(ulTypeFlags, iIndex, Function, dtlReturn, ...)                               \
  mdFunctionType<&Function __VA_OPT__(,) __VA_ARGS__>(iIndex, "", #Function, dtlReturn).Flags(ulTypeFlags), \
  mdFunctionGlobal<&Function>(#Function, iIndex)

// ---- Globals ------------------------------------------------------------------

template<class T> constexpr SDeclGlobal mdGlobal(const char *strName, T *pVariable, SDeclTypeLink dtlType) {
  SDeclGlobal dg;
  dg.dg_strName = strName;
  dg.dg_pvVariable = pVariable;
  dg.dg_dtlType = dtlType;
  return dg;
}

// A global variable under its C++ name.
#define MD_GLOBAL(Variable, dtlType) mdGlobal(#Variable, &Variable, dtlType)
