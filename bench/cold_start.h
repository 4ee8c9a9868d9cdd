#pragma once

#include "glyph_batch.h"
#include "grid_geometry.h"

namespace sumwick {

// Every benchmark run starts as a new process does: no text measured or shaped yet.
inline void ColdStart() {
  ForgetMeasuredTexts();
  GlyphBatch::ForgetShapedTexts();
}

}  // namespace sumwick
