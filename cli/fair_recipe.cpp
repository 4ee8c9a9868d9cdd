/*
 * Wraps a paper's recipe in a JSON object tagged "fair" with a version, and reads such text back
 * into the paper's recipe. Text without the tag gives none.
 */
#include "fair_recipe.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sumwick {

namespace {
constexpr int kFairRecipeVersion = 1;
}  // namespace

QString FairRecipeText(const QString& recipe) {
  const QJsonObject json{
      {QStringLiteral("sumwick"), QStringLiteral("fair")},
      {QStringLiteral("version"), kFairRecipeVersion},
      {QStringLiteral("of"), QJsonDocument::fromJson(recipe.toUtf8()).object()},
  };
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

std::optional<Outcome<PaperRecipe>> ReadFairRecipe(const QString& text) {
  // Text that is not a JSON object parses to an empty object, so it ends in the none case below.
  const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
  if (json.value(QStringLiteral("sumwick")).toString() != QStringLiteral("fair"))
    return std::nullopt;
  // A missing version reads as 0 and is refused.
  if (json.value(QStringLiteral("version")).toInt() != kFairRecipeVersion)
    return Outcome<PaperRecipe>(Failure{QStringLiteral("难度一致的配方版本不对。")});
  // The nested "of" object is serialised again so that ReadRecipe parses it as it would a plain
  // recipe.
  return ReadRecipe(QJsonDocument(json.value(QStringLiteral("of")).toObject()).toJson());
}

}  // namespace sumwick
