/*
 * Counts what a draw generates with a GL query and turns a verdict of nothing drawn into a
 * benchmark error.
 */
#include "bench/Runner/BenchDrawCheck.h"
#include <epoxy/gl.h>

bool benchCheckDrew(benchmark::State &state, bool bDrew, const std::string &strWhat) {
  state.counters["Drew"] = bDrew ? 1.0 : 0.0;
  if (!bDrew) state.SkipWithError((BENCH_DREW_NOTHING + strWhat).c_str());
  return bDrew;
}

ULONG benchPrimitivesDrawn(const std::function<void()> &fDraw) {
  GLuint uiQuery = 0;
  glGenQueries(1, &uiQuery);
  glBeginQuery(GL_PRIMITIVES_GENERATED, uiQuery);
  fDraw();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  GLuint uiPrimitives = 0;
  // Asking for GL_QUERY_RESULT waits until the count is ready, so no polling is needed.
  glGetQueryObjectuiv(uiQuery, GL_QUERY_RESULT, &uiPrimitives);
  glDeleteQueries(1, &uiQuery);
  return uiPrimitives;
}
