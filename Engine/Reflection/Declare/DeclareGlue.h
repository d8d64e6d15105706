#pragma once
// Per-type glue made from templates: the operations through which the
// reflection constructs, destroys and deletes objects of a declared type,
// and the forwarding of the type's own md operations to its methods. The
// operation list of a class is picked from what the class defines:
//
//   mdStruct<CThing>("CThing")        // operations: mdGlue<CThing>()
//
// Order of a list: construct in place, destruct in place, new, dynamic type,
// delete, then the md operations the class itself declares (inherited ones
// are found through the base class). An abstract class or one without a
// default constructor gets only delete, dynamic type and its md operations.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <array>
#include <new>
#include <type_traits>

// New and dynamic type hand out meta pointers; they join the lists once the
// meta pointer exists.
#if __has_include("Engine/Reflection/Values/MetaPointer.h")
#include "Engine/Reflection/Values/MetaPointer.h"
#define MD_GLUE_HAS_METAPOINTER 1
#else
#define MD_GLUE_HAS_METAPOINTER 0
#endif

// The class that declares a member function (not one it inherits it from).
template<class F> struct SMethodClass;
template<class C, class R, class... A> struct SMethodClass<R (C::*)(A...)> { typedef C Class; };
template<class C, class R, class... A> struct SMethodClass<R (C::*)(A...) const> { typedef C Class; };
template<class C, class R, class... A> struct SMethodClass<R (C::*)(A...) noexcept> { typedef C Class; };
template<class C, class R, class... A> struct SMethodClass<R (C::*)(A...) const noexcept> { typedef C Class; };

// The md operations applied over values take (data type, value address) and
// forward to a method of the same name without arguments that the class
// itself declares.
#define MD_GLUE_VALUE_OPERATION(Name)                                                          \
  template<class T> concept CDeclares_##Name = requires {                                      \
    typename SMethodClass<decltype(&T::Name)>::Class;                                          \
    requires std::is_same_v<typename SMethodClass<decltype(&T::Name)>::Class, T>;              \
    requires requires(T &t) { t.Name(); };                                                     \
  };                                                                                           \
  template<class T> void mdGlue_##Name(CDataType *, void *pvValue) {                           \
    if (pvValue != nullptr) static_cast<T *>(pvValue)->Name();                                 \
  }

MD_GLUE_VALUE_OPERATION(mdPreWrite)
MD_GLUE_VALUE_OPERATION(mdPostRead)
MD_GLUE_VALUE_OPERATION(mdPostCopy)
MD_GLUE_VALUE_OPERATION(mdPreChange)
MD_GLUE_VALUE_OPERATION(mdPostChange)
MD_GLUE_VALUE_OPERATION(mdVerify)

#undef MD_GLUE_VALUE_OPERATION

// Classes whose objects know their own data type.
template<class T> concept CHasDynamicType = requires(const T &t) {
  { t.mdGetDataType() } -> std::convertible_to<CDataType *>;
};

// Types the reflection can create: concrete and default-constructible.
template<class T> constexpr bool md_bGlueCreatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;

template<class T> struct SGlue {
  // The type an object is counted under: its own for classes that know it,
  // else the declared type of T (the given one while T has no slot).
  static CDataType *CountedType(const T *p, CDataType *pdt) {
    if constexpr (CHasDynamicType<T>) {
      return p->mdGetDataType();
    } else {
      return md_pdtTypeSlot<T> != nullptr ? md_pdtTypeSlot<T> : pdt;
    }
  }

  static void Construct(CDataType *, void *pv) {
    if (pv != nullptr) ::new (pv) T;
  }
  static void Destruct(CDataType *, void *pv) {
    if (pv != nullptr) static_cast<T *>(pv)->~T();
  }
  // ct < 0: one object made by new; else an array made by new, whose length
  // comes from the array.
  static void Delete(CDataType *pdt, void *pv, INDEX ct) {
    if (pv == nullptr) return;
    T *p = static_cast<T *>(pv);
    if (ct >= 0) {
      memDeleteArray(p);
      return;
    }
    if constexpr (std::is_base_of_v<CSmartObject, T>) p->BeginDestruction();
    memUncount(p, CountedType(p, pdt));
    p->~T();
    memFree(p);
  }
#if MD_GLUE_HAS_METAPOINTER
  // ct < 0: one object; else an array of ct. A byte count beyond 32 bits
  // gives the null address.
  static void New(CMetaPointer &mp, CDataType *pdt, INDEX ct) {
    void *pv = nullptr;
    if (ct < 0) {
      pv = memAllocate(sizeof(T), pdt);
      ::new (pv) T;
    } else if (memGetArrayBlockSize(ct, sizeof(T), !std::is_trivially_destructible_v<T>) <= MEM_MAXREQUEST - MEM_ARRAYTRAILER) {
      pv = memNewArray<T>(ct, pdt);
    }
    mp = CMetaPointer(pdt, pv);
  }
  static void DynamicType(CMetaPointer &mp, CDataType *pdt, void *pv) {
    mp = CMetaPointer(pv != nullptr ? CountedType(static_cast<const T *>(pv), pdt) : pdt, pv);
  }
#endif
};

template<class T> consteval INDEX mdCountGlue(void) {
  INDEX ct = 1;  // delete
  if constexpr (md_bGlueCreatable<T>) ct += 2;
  if constexpr (MD_GLUE_HAS_METAPOINTER) ct += md_bGlueCreatable<T> ? 2 : 1;
  ct += CDeclares_mdPreWrite<T> + CDeclares_mdPostRead<T> + CDeclares_mdPostCopy<T>;
  ct += CDeclares_mdPreChange<T> + CDeclares_mdPostChange<T> + CDeclares_mdVerify<T>;
  return ct;
}

template<class T> consteval std::array<SDeclOperation, mdCountGlue<T>()> mdMakeGlue(void) {
  std::array<SDeclOperation, mdCountGlue<T>()> ado{};
  INDEX i = 0;
  if constexpr (md_bGlueCreatable<T>) {
    ado[i++] = {DTOB_CONSTRUCT, &mdOperationOf<&SGlue<T>::Construct>};
    ado[i++] = {DTOB_DESTRUCT, &mdOperationOf<&SGlue<T>::Destruct>};
  }
#if MD_GLUE_HAS_METAPOINTER
  if constexpr (md_bGlueCreatable<T>) ado[i++] = {DTOB_NEW, &mdOperationOf<&SGlue<T>::New>};
  ado[i++] = {DTOB_DYNAMICTYPE, &mdOperationOf<&SGlue<T>::DynamicType>};
#endif
  ado[i++] = {DTOB_DELETE, &mdOperationOf<&SGlue<T>::Delete>};
  if constexpr (CDeclares_mdPreWrite<T>) ado[i++] = {DTOB_PREWRITE, &mdOperationOf<&mdGlue_mdPreWrite<T>>};
  if constexpr (CDeclares_mdPostRead<T>) ado[i++] = {DTOB_POSTREAD, &mdOperationOf<&mdGlue_mdPostRead<T>>};
  if constexpr (CDeclares_mdPostCopy<T>) ado[i++] = {DTOB_POSTCOPY, &mdOperationOf<&mdGlue_mdPostCopy<T>>};
  if constexpr (CDeclares_mdPreChange<T>) ado[i++] = {DTOB_PRECHANGE, &mdOperationOf<&mdGlue_mdPreChange<T>>};
  if constexpr (CDeclares_mdPostChange<T>) ado[i++] = {DTOB_POSTCHANGE, &mdOperationOf<&mdGlue_mdPostChange<T>>};
  if constexpr (CDeclares_mdVerify<T>) ado[i++] = {DTOB_VERIFY, &mdOperationOf<&mdGlue_mdVerify<T>>};
  return ado;
}

template<class T> inline constexpr auto md_adoGlue = mdMakeGlue<T>();

// The glue list of T, for a class record's operations.
template<class T> constexpr SDeclList<SDeclOperation> mdGlue(void) {
  return SDeclList<SDeclOperation>(md_adoGlue<T>.data(), (INDEX)md_adoGlue<T>.size());
}
