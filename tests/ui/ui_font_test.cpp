// The family the window's texts use where the system asks for one it lacks.
#include <gtest/gtest.h>

#include "ui/ui_font.h"

namespace quorvel {
namespace {

// Cases checked against ReplacementUiFamily. An empty replacement means the asked family is left
// as it is. Otherwise the answer is the first usual family found in the installed list.
TEST(UiFontTest, ReplacesOnlyAFamilyDrawnWithSomethingElseByTheFirstUsualOneInstalled) {
    struct Case {
        const char* what;
        QString asked;
        QString drawnWith;
        QStringList installed;
        QString replacement;
    };
    // The cases show the rules. A family drawn with itself, ignoring case, or drawn with a usual
    // family, is kept. "Earlier" follows the function's own order, not the installed order: DejaVu
    // Sans beats the listed-first Liberation Sans. A Chinese family is picked only when no other
    // usual family is installed.
    const Case cases[] = {
        {"Windows: the asked-for family is there", "Segoe UI", "Segoe UI", {"Arial", "Segoe UI", "SimSun"}, {}},
        {"drawn with it under another case", "segoe ui", "Segoe UI", {"Segoe UI"}, {}},
        {"Windows: a substitute name drawn with a usual family", "MS Shell Dlg 2", "Tahoma",
         {"MS Shell Dlg 2", "Tahoma", "Segoe UI"}, {}},
        {"Wine: a listed substitute name drawn with the first family, a serif", "MS Shell Dlg",
         "DejaVu Math TeX Gyre", {"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Serif", "MS Shell Dlg"},
         "DejaVu Sans"},
        {"Wine: Tahoma missing, a serif first in the list", "Tahoma", "C059",
         {"C059", "DejaVu Sans", "DejaVu Serif", "Droid Sans Fallback"}, "DejaVu Sans"},
        {"the earlier usual family wins over the later", "MS Shell Dlg 2", "Z003",
         {"Liberation Sans", "DejaVu Sans", "Noto Sans"}, "DejaVu Sans"},
        {"a Chinese family only when nothing else", "Tahoma", "C059", {"C059", "WenQuanYi Micro Hei"},
         "WenQuanYi Micro Hei"},
        {"none of the usual families: left to Qt", "Tahoma", "C059", {"C059", "Z003"}, {}},
        {"no fonts at all", "Tahoma", "", {}, {}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReplacementUiFamily(c.asked, c.drawnWith, c.installed), c.replacement);
    }
}

}  // namespace
}  // namespace quorvel
