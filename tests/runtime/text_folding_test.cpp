#include "runtime/text_folding.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(TextFolding, FoldsCaseAndMarksButKeepsNorwegianLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Å", "a"},
        {"Ø", "ø"},
        {"É", "e"},
        {"ÆØÅ", "æøa"},
        {"Blåbærsyltetøy", "blabærsyltetøy"},
        {"A\xCC\x8A", "a"},  // A followed by a combining ring
        {"Crème Brûlée", "creme brulee"},
        {"Ñandú", "nandu"},
        {"한국", "한국"},  // decomposes into letters only, which compose again
        {"", ""},
    };
    for (const auto& [text, folded] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(foldForSearch(QString::fromUtf8(text)), QString::fromUtf8(folded));
    }
}

}  // namespace
}  // namespace ovinta
