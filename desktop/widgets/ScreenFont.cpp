/*
 * Replaces one font name, matched without regard to case, with the default face; other names pass
 * unchanged.
 */
#include "desktop/widgets/ScreenFont.h"

namespace vimo::widgets {

QString ScreenFontFamily(const QString& name) {
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(kDefaultFormFont);
    return name;
}

QFont ScreenFont(const QString& name) {
    return QFont(ScreenFontFamily(name));
}

} // namespace vimo::widgets
