#pragma once
// The glue of a class followed by operations the class provides itself (a
// read or copy of its own), kept in a constant of the unit:
//
//   constexpr auto adoThing = mdGlueWith<CThing>({{DTOB_READ, &mdOperationOf<&ReadThing_t>}});
//   mdStruct<CThing>("CThing").Operations(mdListOf(adoThing))

#include "Engine/Reflection/Declare/DeclareGlue.h"
#include <array>
#include <cstddef>

template<class T, size_t N>
consteval std::array<SDeclOperation, mdCountGlue<T>() + N> mdGlueWith(const SDeclOperation (&adoOwn)[N]) {
  std::array<SDeclOperation, mdCountGlue<T>() + N> ado{};
  size_t i = 0;
  for (const SDeclOperation &doGlue : mdMakeGlue<T>()) ado[i++] = doGlue;
  for (const SDeclOperation &doOwn : adoOwn) ado[i++] = doOwn;
  return ado;
}

template<size_t N> constexpr SDeclList<SDeclOperation> mdListOf(const std::array<SDeclOperation, N> &ado) {
  return SDeclList<SDeclOperation>(ado.data(), (INDEX)N);
}
