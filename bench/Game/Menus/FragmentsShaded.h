#pragma once
// The fragments that passed while a case drew one more frame with the
// current GL context (a query around it): the pixels a software renderer
// shades, which the menu rows report beside their triangles.

#include <epoxy/gl.h>
#include <functional>

inline unsigned long benchFragmentsShaded(const std::function<void()> &fDraw) {
  GLuint uiQuery = 0;
  glGenQueries(1, &uiQuery);
  glBeginQuery(GL_SAMPLES_PASSED, uiQuery);
  fDraw();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint uiSamples = 0;
  glGetQueryObjectuiv(uiQuery, GL_QUERY_RESULT, &uiSamples);
  glDeleteQueries(1, &uiQuery);
  return uiSamples;
}
