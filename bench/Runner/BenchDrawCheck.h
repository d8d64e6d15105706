#pragma once
// What a rendering case checks after its timed loop: that it drew what it
// should. A case that drew nothing fails with "drew nothing: ..."; the table
// says "drew nothing" for its row, and the run fails naming the row
// (bench/Runner/BenchMain.cpp).
//
//   for (auto _ : state) DrawFrame();
//   benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) > 0, "the boxes");

#include "Engine/Base/Types.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

// The prefix of the error of a case that drew nothing.
#define BENCH_DREW_NOTHING "drew nothing: "

// Sets the case's "Drew" counter; when bDrew is false the case fails with
// BENCH_DREW_NOTHING and strWhat. Returns bDrew.
bool benchCheckDrew(benchmark::State &state, bool bDrew, const std::string &strWhat);

// The primitives GL was given while fDraw drew one more frame with the
// current GL context (a query around it).
ULONG benchPrimitivesDrawn(const std::function<void()> &fDraw);
