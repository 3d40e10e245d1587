/*
 * Builds the proxy settings dialog and keeps its widgets in step with FSettings, the form's own
 * copy of the settings. SetInternetSettings fills that copy and redraw shows it. A change of mode
 * or of the "same settings" box is written to FSettings first and then shown by another redraw,
 * while the text fields are read only when the user saves. Because redraw itself changes the
 * widgets, the redrawing_ flag keeps the handlers from answering those changes.
 */
#include "desktop/netdialog/InternetSettingsForm.h"

#include "desktop/widgets/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vimo {
namespace {

// Returns the pointer it was given, with its own type, so a widget can be created, named and
// stored in one expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TKuvoLIBInternetSettingsForm::TKuvoLIBInternetSettingsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TKuvoLIBInternetSettingsForm"));
    setWindowTitle(QStringLiteral("Ustawienia połączenia internetowego"));
    auto* tabs = new QTabWidget(this);
    // Has no parent yet; addTab hands the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Proxy"));
    auto* group = new QGroupBox(QStringLiteral("Konfiguracja serwera proxy "), page);
    RBNoProxy = named(new QRadioButton(QStringLiteral("Bez proxy")), "RBNoProxy");
    RBProxySystem = named(new QRadioButton(QStringLiteral("Używaj systemowych ustawień proxy")),
                          "RBProxySystem");
    RBSetProxyApp = named(new QRadioButton(QStringLiteral("Ustaw serwer proxy dla aplikacji")),
                          "RBSetProxyApp");
    LEAdresHTTP = named(new QLineEdit, "LEAdresHTTP");
    LEPortHTTP = named(new QLineEdit, "LEPortHTTP");
    LEAdresHTTPS = named(new QLineEdit, "LEAdresHTTPS");
    LEPortHTTPS = named(new QLineEdit, "LEPortHTTPS");
    cb_SameSettings =
        named(new QCheckBox(QStringLiteral("Tak samo jak dla http")), "cb_SameSettings");
    GBDodatkowe = named(new QGroupBox(QStringLiteral("Ustawienia dodatkowe")), "GBDodatkowe");
    LEUser = named(new QLineEdit, "LEUser");
    LEPass = named(new QLineEdit, "LEPass");
    LEPass->setEchoMode(QLineEdit::Password);
    cb_RememberPassword = named(new QCheckBox(QStringLiteral("Pamiętaj hasło na tym komputerze")),
                                "cb_RememberPassword");
    const char* texts[] = {"Adres http", "Port http",         "Adres https",
                           "Port https", "Nazwa użytkownika", "Hasło"};
    // The order of the texts matters: redraw greys labels 2 and 3 together with the https fields,
    // and the rows below pick their labels by index.
    for (int i = 0; i < 6; ++i)
        labels_[i] = new QLabel(QString::fromUtf8(texts[i]));

    // Created without a parent. Its fields become children of group when the layout is added to
    // groupLayout, so none of them has to be deleted by hand.
    auto* proxyForm = new QFormLayout;
    proxyForm->addRow(labels_[0], LEAdresHTTP);
    proxyForm->addRow(labels_[1], LEPortHTTP);
    proxyForm->addRow(QString(), cb_SameSettings);
    proxyForm->addRow(labels_[2], LEAdresHTTPS);
    proxyForm->addRow(labels_[3], LEPortHTTPS);
    auto* groupLayout = new QVBoxLayout(group);
    // The three radio buttons end up with the same parent, group, and that makes Qt treat them as
    // one exclusive choice.
    groupLayout->addWidget(RBNoProxy);
    groupLayout->addWidget(RBProxySystem);
    groupLayout->addWidget(RBSetProxyApp);
    groupLayout->addLayout(proxyForm);
    auto* extraForm = new QFormLayout(GBDodatkowe);
    extraForm->addRow(labels_[4], LEUser);
    extraForm->addRow(labels_[5], LEPass);
    extraForm->addRow(QString(), cb_RememberPassword);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pageLayout->addWidget(GBDodatkowe);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok =
        buttons->addButton(QStringLiteral("Zapamiętaj"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("BZapamietaj"));
    cancel->setObjectName(QStringLiteral("BAnuluj"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // A change of choice toggles two buttons, the one going off and the one coming on. Acting only
    // on the latter handles each change once.
    for (QRadioButton* rb : {RBNoProxy, RBProxySystem, RBSetProxyApp})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeChosen();
        });
    connect(cb_SameSettings, &QCheckBox::toggled, this, [this] { sameSettingsTicked(); });
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the starting state of FSettings, so the dialog is filled even before
    // SetInternetSettings is called.
    redraw();
}

// Copies the settings and keeps no pointer to them, so the caller's object may go away after the
// call. A null pointer is allowed and passes an empty text.
void TKuvoLIBInternetSettingsForm::SetInternetSettings(const TKuvoLIBInternetSettings* settings) {
    FSettings.setAsString(settings ? settings->asString() : std::u16string());
    if (settings) {
        // The password never travels in the text.
        FSettings.Password = settings->Password;
        FSettings.RememberPassword = settings->RememberPassword;
    }
    redraw();
}

void TKuvoLIBInternetSettingsForm::redraw() {
    // setChecked below emits toggled, which leads to modeChosen and sameSettingsTicked. The flag
    // makes them return at once; otherwise they would write half-updated widget states back into
    // FSettings.
    if (redrawing_)
        return;
    redrawing_ = true;
    const bool own = FSettings.UseUserProxy();
    const bool none = FSettings.IgnoreProxy();
    // Passing false does not clear the checked button of an exclusive group; it goes off when
    // another one is checked. The system button is the choice left when neither other mode is set.
    RBNoProxy->setChecked(none);
    RBSetProxyApp->setChecked(own);
    RBProxySystem->setChecked(!none && !own);
    QWidget* fields[] = {LEAdresHTTP, LEPortHTTP, LEAdresHTTPS,        LEPortHTTPS, cb_SameSettings,
                         LEUser,      LEPass,     cb_RememberPassword, labels_[0],  labels_[1],
                         labels_[2],  labels_[3], labels_[4],          labels_[5]};
    // Without an own proxy the fields are for reading only. The user name and password are cleared
    // on screen but stay in FSettings, so they show again when the own proxy is chosen.
    if (!own) {
        for (QWidget* w : fields)
            w->setEnabled(false);
        LEUser->clear();
        LEPass->clear();
        THTTPAddress shown;
        shown.FSameSettings = true;
        // The system mode shows the addresses found by SysProxy; with no proxy a fresh
        // THTTPAddress is shown, with the box ticked.
        if (!none)
            shown = FSettings.SysProxy();
        LEAdresHTTP->setText(ToQString(shown.FAddressHTTP));
        LEPortHTTP->setText(ToQString(shown.FPortHTTP));
        LEAdresHTTPS->setText(ToQString(shown.FAddressHTTPS));
        LEPortHTTPS->setText(ToQString(shown.FPortHTTPS));
        cb_SameSettings->setChecked(shown.FSameSettings);
    } else {
        const THTTPAddress& p = FSettings.ProxyRaw();
        for (QWidget* w : fields)
            w->setEnabled(true);
        LEAdresHTTP->setText(ToQString(p.FAddressHTTP));
        LEPortHTTP->setText(ToQString(p.FPortHTTP));
        LEAdresHTTPS->setText(ToQString(p.FAddressHTTPS));
        LEPortHTTPS->setText(ToQString(p.FPortHTTPS));
        cb_SameSettings->setChecked(p.FSameSettings);
        LEUser->setText(ToQString(FSettings.UserName));
        LEPass->setText(ToQString(FSettings.Password));
        cb_RememberPassword->setChecked(FSettings.RememberPassword);
        // Has to follow the loop that enables everything, or that loop would undo it. The casts
        // give the braced list one element type, which the range-based loop needs.
        for (QWidget* w : {static_cast<QWidget*>(LEAdresHTTPS), static_cast<QWidget*>(LEPortHTTPS),
                           static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(labels_[3])})
            w->setEnabled(!p.FSameSettings);
    }
    redrawing_ = false;
}

void TKuvoLIBInternetSettingsForm::modeChosen() {
    if (redrawing_)
        return;
    // The system mode has no flag of its own: it is the state in which both of these are false.
    FSettings.FIgnoreProxy = RBNoProxy->isChecked();
    FSettings.FUseUserProxy = RBSetProxyApp->isChecked();
    redraw();
}

void TKuvoLIBInternetSettingsForm::sameSettingsTicked() {
    // Outside the own-proxy mode the box only displays a state, so a tick there must not reach the
    // stored proxy.
    if (redrawing_ || !FSettings.UseUserProxy())
        return;
    // Works on a copy and hands it back through SetProxy. The redraw after it greys or frees the
    // https fields to match the new tick.
    THTTPAddress p = FSettings.ProxyRaw();
    p.FSameSettings = cb_SameSettings->isChecked();
    FSettings.SetProxy(p);
    redraw();
}

void TKuvoLIBInternetSettingsForm::save() {
    FSettings.FUseUserProxy = !RBProxySystem->isChecked();
    if (FSettings.UseUserProxy()) {
        // All five parts are filled from the widgets, so nothing of the earlier proxy is carried
        // over.
        THTTPAddress p;
        p.FAddressHTTP = FromQString(LEAdresHTTP->text());
        p.FPortHTTP = FromQString(LEPortHTTP->text());
        p.FAddressHTTPS = FromQString(LEAdresHTTPS->text());
        p.FPortHTTPS = FromQString(LEPortHTTPS->text());
        p.FSameSettings = cb_SameSettings->isChecked();
        FSettings.SetProxy(p);
        FSettings.UserName = FromQString(LEUser->text());
        FSettings.Password = FromQString(LEPass->text());
        FSettings.RememberPassword = cb_RememberPassword->isChecked();
        // Takes no arguments, so the name, password and tick must already be in FSettings when it
        // is called.
        FSettings.SavePassword();
    }
    accept();
}

} // namespace vimo
