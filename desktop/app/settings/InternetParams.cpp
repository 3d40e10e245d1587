/*
 * Lets the user decide on the update check at start, on the question before it, and on the
 * connection settings. The constructor loads the stored choices, and clicks change only the page's
 * own state until OnUse stores them. A grey box stands for a choice not yet made and is not
 * written. The connection settings travel as one text, which EditConnection passes through a
 * dialog and OnUse saves to the program's settings and to a registry key of the current user.
 */
#include "base/net/InternetSettings.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/netdialog/InternetSettingsForm.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo {

using namespace settings;

namespace {

constexpr char16_t kSharedKey[] = u"Software\\ZOQKT\\Internet";

// Only 1 and 2 are decided values; any other number, 0 included, shows as grey. OnUse writes the
// same two codes.
Qt::CheckState updateState(int32_t value) {
    switch (value) {
    case 1:
        return Qt::Unchecked;
    case 2:
        return Qt::Checked;
    default:
        return Qt::PartiallyChecked;
    }
}

// Here 0 counts as ticked, unlike in updateState, where it is grey. Once the update check is
// decided, OnUse turns such a 0 into 2.
Qt::CheckState queryState(int32_t value) {
    switch (value) {
    case 0:
    case 2:
        return Qt::Checked;
    case 1:
        return Qt::Unchecked;
    default:
        return Qt::PartiallyChecked;
    }
}

} // namespace

TFrame_InternetParams::TFrame_InternetParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_InternetParams"));
    auto* box = new QVBoxLayout(this);
    c_AutoUpdate = new QCheckBox(
        QStringLiteral("Sprawdzaj dostępność aktualizacji po uruchomieniu programu"), this);
    c_AutoUpdate->setObjectName(QStringLiteral("c_AutoUpdate"));
    c_NoQuery = new QCheckBox(QStringLiteral("Nie pytaj o pozwolenie"), this);
    c_NoQuery->setObjectName(QStringLiteral("c_NoQuery"));
    for (QCheckBox* c : {c_AutoUpdate, c_NoQuery})
        c->setTristate(true);
    Button1 = new QPushButton(QStringLiteral("Ustawienia połączenia internetowego"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    box->addWidget(c_AutoUpdate);
    box->addWidget(c_NoQuery);
    box->addWidget(Button1, 0, Qt::AlignLeft);
    box->addStretch(1);

    // The text under the shared key comes first. The program's own Internet_Settings is read only
    // when the key does not open or its value is absent or empty.
    if (auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kSharedKey, false))
        FInternetSettings = key->ReadString(u"Settings").value_or(u"");
    if (FInternetSettings.empty())
        FInternetSettings = ParamText(u"Internet_Settings");
    c_AutoUpdate->setCheckState(updateState(ParamInt(u"AutoUpdate")));
    c_NoQuery->setCheckState(queryState(ParamInt(u"AutoUpdateQuery")));
    Modify = false;
    UpdateEnabling();
    // The handler listens to clicked, which setCheckState does not emit, so correcting the state
    // inside it does not run it again. A three-state box goes from unticked to grey on a click,
    // and the handler moves it on to ticked at once.
    for (QCheckBox* c : {c_AutoUpdate, c_NoQuery})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // A click never brings back the grey state.
            if (c->checkState() == Qt::PartiallyChecked)
                c->setCheckState(Qt::Checked);
            Modify = true;
            UpdateEnabling();
        });
    connect(Button1, &QPushButton::clicked, this, [this] { EditConnection(); });
    ExecDialog = [](QDialog* d) { return d->exec(); };
    AddToDialog(owner, u"Internet");
}

TFrame_InternetParams::~TFrame_InternetParams() = default;

void TFrame_InternetParams::UpdateEnabling() {
    // The question matters only when the check is on. A disabled box keeps its state, and OnUse
    // still saves it when the check is off.
    c_NoQuery->setEnabled(c_AutoUpdate->checkState() == Qt::Checked);
}

void TFrame_InternetParams::EditConnection() {
    TKuvoLIBInternetSettingsForm form(window());
    TKuvoLIBInternetSettings settings;
    settings.setAsString(FInternetSettings);
    form.SetInternetSettings(&settings);
    // The text is taken from the form after loading rather than from FInternetSettings, so a mere
    // difference in how the form writes the same settings does not count as a change.
    const std::u16string before = form.InternetSettings().asString();
    if (ExecDialog(&form) != QDialog::Accepted)
        return;
    const std::u16string after = form.InternetSettings().asString();
    if (after == before)
        return;
    FInternetSettings = after;
    FInternetModify = true;
}

bool TFrame_InternetParams::OnUse() {
    const bool modified = Modify;
    // Grey leaves the stored value as it was.
    if (c_AutoUpdate->checkState() != Qt::PartiallyChecked)
        SetParamInt(u"AutoUpdate", c_AutoUpdate->checkState() == Qt::Checked ? 2 : 1);
    // The question is decided only with the update check: while that is grey, neither is written.
    if (c_AutoUpdate->checkState() != Qt::PartiallyChecked &&
        c_NoQuery->checkState() != Qt::PartiallyChecked)
        SetParamInt(u"AutoUpdateQuery", c_NoQuery->checkState() == Qt::Checked ? 2 : 1);
    if (FInternetModify) {
        // The settings text never holds the proxy password (it stays in memory or in the
        // user's own password store).
        SetParamText(u"Internet_Settings", FInternetSettings);
        // The shared key must get the same text, since the constructor prefers it to
        // Internet_Settings and would otherwise show the old one.
        if (auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kSharedKey, true)) {
            key->WriteString(u"Settings", FInternetSettings);
            key->Commit();
        }
    }
    return modified;
}

} // namespace vimo
