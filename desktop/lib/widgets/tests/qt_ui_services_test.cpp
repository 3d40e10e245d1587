#include "desktop/lib/widgets/QtUiServices.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

TEST(QtUiServicesTest, FiltersAreWrittenTheQtWay) {
    struct Case {
        std::u16string_view filter;
        const char* expected;
    };
    const Case cases[] = {
        {u"Zeznania PIT za 2016 r.|*.VIMO2016NG", "Zeznania PIT za 2016 r. (*.VIMO2016NG)"},
        {u"Definicja formularza|*.ZrDef|Wszystkie pliki|*.*",
         "Definicja formularza (*.ZrDef);;Wszystkie pliki (*.*)"},
        {u"Teksty|*.txt;*.dtx", "Teksty (*.txt *.dtx)"},
        {u"Obrazy (*.png)|*.png", "Obrazy (*.png)"},
        {u"Bez wzorca", ""},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QtFileFilter(c.filter).toStdString(), c.expected);
    }
}
