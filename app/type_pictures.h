#pragma once

#include <QImage>

#include "question_catalogue.h"

namespace sumwick {

// The picture of a type's row in its grade's list, 350 by 80 pixels, drawn from the catalogue row:
// for grade one a coloured banner with the type's name at the upper left and its samples at the
// lower right (number splitting shows a small split diagram); for the other grades the samples in
// large digits on light green, written vertically for the types printed in vertical form. The
// samples of the kinds printed as drawings are drawn as they print (kind_samples.h).
QImage TypePicture(const QuestionTypeRule& type);

}  // namespace sumwick
