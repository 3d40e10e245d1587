// The application's style that reads the pictures of the bars' extension buttons only when one
// is drawn: the pictures are the style's own, in every size, state and direction, a bar whose
// items do not fit shows its button as before, and making bars reads no picture.

#include "desktop/widgets/ToolBarExtensionStyle.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace vimo::widgets {
namespace {

// The plain style, counting the extension pictures it is asked for.
class TCountingStyle : public QProxyStyle {
public:
    TCountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            ++asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int asked = 0;
};

// Puts a style on the application for the test and the plain one back after it.
struct ToolBarExtensionStyleTest : AppInit, ::testing::Test {
    ~ToolBarExtensionStyleTest() override {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // A window with a bar of many buttons, too narrow for them all.
    static std::unique_ptr<QWidget> narrowBar() {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* bar = new QToolBar(window.get());
        for (int i = 0; i < 12; ++i)
            bar->addAction(QStringLiteral("Przycisk %1").arg(i));
        layout->addWidget(bar);
        window->resize(160, 60);
        window->show();
        QApplication::processEvents();
        return window;
    }
    static QImage picture(QWidget& window) { return window.grab().toImage(); }
};

TEST_F(ToolBarExtensionStyleTest, ThePicturesAreTheStylesOwnInEverySizeStateAndDirection) {
    auto* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    TToolBarExtensionStyle deferring(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                               QStyle::SP_ToolBarVerticalExtensionButton};
    for (const QStyle::StandardPixmap which : pictures)
        for (const QStyleOption* option : {static_cast<const QStyleOption*>(nullptr),
                                           static_cast<const QStyleOption*>(&rightToLeft)}) {
            const QIcon wanted = fusion->standardIcon(which, option);
            const QIcon icon = deferring.standardIcon(which, option);
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(icon.availableSizes(), wanted.availableSizes());
            for (const int side : {8, 12, 16, 24, 32, 64})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                    SCOPED_TRACE(testing::Message() << which << " rtl " << (option != nullptr)
                                                    << " side " << side << " mode " << mode);
                    EXPECT_EQ(icon.actualSize(QSize(side, side), mode),
                              wanted.actualSize(QSize(side, side), mode));
                    EXPECT_EQ(icon.pixmap(QSize(side, side), mode).toImage(),
                              wanted.pixmap(QSize(side, side), mode).toImage());
                    // A copy of the icon made before or after the reading draws the same.
                    const QIcon copy = icon;
                    EXPECT_EQ(copy.pixmap(QSize(side, side), mode).toImage(),
                              wanted.pixmap(QSize(side, side), mode).toImage());
                }
        }
    // The other pictures are the style's own at once.
    EXPECT_EQ(deferring.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
              fusion->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
    delete fusion;
}

TEST_F(ToolBarExtensionStyleTest, ABarThatDoesNotFitShowsItsButtonAsWithThePlainStyle) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage wanted = picture(*narrowBar());

    auto* counting = new TCountingStyle;
    QApplication::setStyle(new TToolBarExtensionStyle(counting));
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* menus = new QMenuBar(window.get());
    menus->addMenu(QStringLiteral("Plik"));
    layout->addWidget(menus);
    auto* fits = new QToolBar(window.get());
    fits->addAction(QStringLiteral("Jeden"));
    layout->addWidget(fits);
    window->show();
    QApplication::processEvents();
    // Bars whose items fit read no picture.
    EXPECT_EQ(counting->asked, 0);

    auto narrow = narrowBar();
    const auto* more = narrow->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_EQ(picture(*narrow), wanted);
    EXPECT_EQ(counting->asked, 1);
}

} // namespace
} // namespace vimo::widgets
