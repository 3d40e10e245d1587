/*
 * Shows the graphics page, where a slider from 0 to 4 sets font smoothing on screen and a check
 * box sets it for print. The constructor builds the controls, loads the stored AALevel and
 * AALevelPrint into them and adds the page to the dialog. OnUse later writes them back from the
 * controls, which are the page's only state between the two steps.
 */
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace vimo {

using namespace settings;

TFrame_GraphParams::TFrame_GraphParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_GraphParams"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Wygładzanie czcionek na ekranie"), this), 0, 0, 1,
                    2);
    tb_AliasLevel = new QSlider(Qt::Horizontal, this);
    tb_AliasLevel->setObjectName(QStringLiteral("tb_AliasLevel"));
    tb_AliasLevel->setRange(0, 4);
    tb_AliasLevel->setPageStep(1);
    tb_AliasLevel->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(tb_AliasLevel, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bez wygładzania"), this), 2, 0);
    auto* best = new QLabel(QStringLiteral("Najlepsza jakość"), this);
    best->setAlignment(Qt::AlignRight);
    grid->addWidget(best, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Szybkość rysowania tekstów"), this), 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Szybko"), this), 4, 0);
    auto* slow = new QLabel(QStringLiteral("Powoli"), this);
    slow->setAlignment(Qt::AlignRight);
    grid->addWidget(slow, 4, 1);
    c_AliasPrint = new QCheckBox(QStringLiteral("Wygładzanie czcionek na wydruku"), this);
    c_AliasPrint->setObjectName(QStringLiteral("c_AliasPrint"));
    grid->addWidget(c_AliasPrint, 5, 0, 1, 2);
    auto* note = new QLabel(
        QStringLiteral("Zastosowanie ma sens dla drukarek kolorowych\no słabej jakości wydruku"),
        this);
    grid->addWidget(note, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);

    // A level outside 0 to 4 leaves the slider at its starting 0, so a stored 7 is shown as 0 and
    // OnUse then writes 0.
    const int level = ParamInt(u"AALevel", 1);
    if (level >= 0 && level <= 4) // a value the track bar refuses is ignored
        tb_AliasLevel->setValue(level);
    c_AliasPrint->setChecked(ParamInt(u"AALevelPrint") > 0);
    // The box is hidden but still loaded, because OnUse reads it to write AALevelPrint.
    c_AliasPrint->hide();
    note->hide();
    AddToDialog(owner, u"Jakość grafiki");
}

bool TFrame_GraphParams::OnUse() {
    SetParamInt(u"AALevel", tb_AliasLevel->value());
    // The print setting is kept as 0 or 1, so a stored 3 loads as ticked and is saved as 1.
    SetParamInt(u"AALevelPrint", c_AliasPrint->isChecked() ? 1 : 0);
    return true;
}

} // namespace vimo
