#include "desktop/widgets/ToolBarExtensionStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>
#include <optional>

namespace vimo::widgets {

namespace {

// The style's own picture, asked of it when the icon is first measured or drawn; every question
// goes to that picture as Qt's own icon would answer it.
class TDeferredIconEngine : public QIconEngine {
public:
    TDeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
        : FStyle(style), FWhich(which) {
        if (option) {
            FOption = *option;
            // What it pointed at may be gone when the picture is read.
            FOption->styleObject = nullptr;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // The size asked is in device pixels, as the style's own icon takes it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vimo.deferred"); }
    QIconEngine* clone() const override {
        // A copy shares the picture once read.
        return new TDeferredIconEngine(*this);
    }

private:
    const QIcon& icon() {
        if (!FIcon) {
            const QStyle* style = FStyle ? FStyle.data() : QApplication::style();
            FIcon =
                std::make_shared<QIcon>(style->standardIcon(FWhich, FOption ? &*FOption : nullptr));
        }
        return *FIcon;
    }

    QPointer<QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    std::optional<QStyleOption> FOption;
    std::shared_ptr<QIcon> FIcon;
};

} // namespace

TToolBarExtensionStyle::TToolBarExtensionStyle(QStyle* base) : QProxyStyle(base) {}

void InstallToolBarExtensionStyle() {
    // Over the style the application took: the desktop's, or the one its command line asks.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new TToolBarExtensionStyle(base));
}

QIcon TToolBarExtensionStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                           const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The picture depends on the option (its direction) and on nothing of the bar.
    return QIcon(new TDeferredIconEngine(baseStyle(), standardIcon, option));
}

} // namespace vimo::widgets
