// The recipe file's reader on arbitrary bytes: it refuses or reads, never crashes; what it reads
// is written and read back to the same recipe, and makes a source.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "paper_recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const sumwick::Outcome<sumwick::PaperRecipe> read = sumwick::ReadRecipe(text);
  if (!read) {
    if (read.error().isEmpty()) std::abort();  // a refusal always says why
    return 0;
  }
  const QByteArray written = sumwick::RecipeText(read.value());
  const sumwick::Outcome<sumwick::PaperRecipe> again = sumwick::ReadRecipe(written);
  if (!again || !(again.value() == read.value())) {
    std::fprintf(stderr, "recipe_fuzzer: the recipe read does not read back:\n%s\n",
                 written.constData());
    std::abort();
  }
  if (!sumwick::RecipeSource(read.value())) {
    std::fprintf(stderr, "recipe_fuzzer: a recipe read makes no source:\n%s\n", written.constData());
    std::abort();
  }
  return 0;
}
