#pragma once

#include "base/net/InternetSettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vimo {

// "Ustawienia połączenia internetowego": edits a copy of the internet settings; after
// "Zapamiętaj" the caller reads InternetSettings().asString().
class TKuvoLIBInternetSettingsForm : public QDialog {
public:
    explicit TKuvoLIBInternetSettingsForm(QWidget* parent = nullptr);

    const TKuvoLIBInternetSettings& InternetSettings() const noexcept { return FSettings; }
    // Copies the settings through their text; null empties them.
    void SetInternetSettings(const TKuvoLIBInternetSettings* settings);

private:
    void redraw();
    void modeChosen();
    void sameSettingsTicked();
    void save();

    TKuvoLIBInternetSettings FSettings;
    bool redrawing_ = false;
    QRadioButton* RBNoProxy;
    QRadioButton* RBProxySystem;
    QRadioButton* RBSetProxyApp;
    QLineEdit* LEAdresHTTP;
    QLineEdit* LEPortHTTP;
    QLineEdit* LEAdresHTTPS;
    QLineEdit* LEPortHTTPS;
    QCheckBox* cb_SameSettings;
    QGroupBox* GBDodatkowe;
    QLineEdit* LEUser;
    QLineEdit* LEPass;
    QCheckBox* cb_RememberPassword;
    QLabel* labels_[6];
};

} // namespace vimo
