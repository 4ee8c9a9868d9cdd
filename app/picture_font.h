#pragma once

#include <QFont>

namespace sumwick {

// The font of the program's pictures: a CJK sans serif that the package depends on, in pixels.
inline QFont PictureFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace sumwick
